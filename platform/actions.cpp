#include "platform/actions.h"

#include <algorithm>
#include <cmath>

namespace vt {

namespace {
double g_dt = 0, g_time = 0;
long g_frame = 0;
}  // namespace

double frame_dt() { return g_dt; }
double frame_time() { return g_time; }
long frame_number() { return g_frame; }
void set_frame_clock(double dt, double time, long number) {
    g_dt = dt;
    g_time = time;
    g_frame = number;
}

double apply_ease(ease e, double t) {
    t = std::clamp(t, 0.0, 1.0);
    switch (e) {
        case ease::linear: return t;
        case ease::cubic_in: return t * t * t;
        case ease::cubic_out: {
            double u = 1 - t;
            return 1 - u * u * u;
        }
        // The halves meet at t = 0.5: 4 · 0.125 = 0.5 on the left, and u = 1 gives 1 - 1/2 = 0.5
        // on the right.
        case ease::cubic_in_out:
            if (t < 0.5) return 4 * t * t * t;
            else {
                double u = -2 * t + 2;
                return 1 - u * u * u / 2;
            }
        case ease::hyperbola:
            // Tested before the division, which would be by zero at t = 1. Below that, 0.5 gives 1
            // and 0.9 gives 9.
            if (t >= 1) return 1e6;
            return std::min(1e6, t / (1 - t));
    }
    return t;
}

namespace {

class call_action : public action {
public:
    explicit call_action(std::function<void()> f) : f_(std::move(f)) {}
    double update(double dt) override {
        if (f_) f_();
        return std::max(0.0, dt);
    }

private:
    std::function<void()> f_;
};

class delay_action : public action {
public:
    explicit delay_action(double s) : total_(s) {}
    double update(double dt) override {
        elapsed_ += dt;
        if (elapsed_ >= total_) return elapsed_ - total_;
        return -1;
    }
    void reset() override { elapsed_ = 0; }
    double rest() const override { return std::max(0.0, total_ - elapsed_); }

private:
    double total_, elapsed_ = 0;
};

class every_frame_action : public action {
public:
    explicit every_frame_action(std::function<void(double)> f) : f_(std::move(f)) {}
    double update(double dt) override {
        f_(dt);
        return -1;
    }

private:
    std::function<void(double)> f_;
};

class input_action : public action {
public:
    explicit input_action(std::function<bool(double)> f) : f_(std::move(f)) {}
    double update(double dt) override {
        moving_ = f_(dt);
        return -1;
    }
    double rest() const override { return moving_ ? 0.0 : rest_forever; }

private:
    std::function<bool(double)> f_;
    bool moving_ = true;  // until its first step: it may have something to do at once
};

class paced_action : public action {
public:
    paced_action(std::function<void(double)> step, std::function<double()> rest)
        : step_(std::move(step)), rest_(std::move(rest)) {}
    double update(double dt) override {
        step_(dt);
        return -1;
    }
    double rest() const override { return rest_(); }

private:
    std::function<void(double)> step_;
    std::function<double()> rest_;
};

class step_fn_action : public action {
public:
    explicit step_fn_action(std::function<bool(double)> f) : f_(std::move(f)) {}
    // Finishing reports 0 left over, so in a series the next action is still updated in this
    // frame, but with dt = 0.
    double update(double dt) override { return f_(dt) ? 0.0 : -1.0; }

private:
    std::function<bool(double)> f_;
};

class series_action : public action {
public:
    explicit series_action(std::vector<action_ptr> a) : acts_(std::move(a)) {}
    double update(double dt) override {
        while (index_ < acts_.size()) {
            double left = acts_[index_] ? acts_[index_]->update(dt) : dt;
            if (left < 0) return -1;
            ++index_;
            dt = left;
        }
        return dt;
    }
    void reset() override {
        index_ = 0;
        for (auto& a : acts_)
            if (a) a->reset();
    }
    double rest() const override {
        if (index_ >= acts_.size() || !acts_[index_]) return 0;
        return acts_[index_]->rest();
    }
    bool draws() const override {
        // A quiet step may hand over to one that draws: only a wholly quiet series is quiet.
        for (std::size_t i = index_; i < acts_.size(); ++i)
            if (acts_[i] && acts_[i]->draws()) return true;
        return false;
    }

private:
    std::vector<action_ptr> acts_;
    std::size_t index_ = 0;
};

class parallel_action : public action {
public:
    explicit parallel_action(std::vector<action_ptr> a) : acts_(std::move(a)), done_(acts_.size(), false) {}
    double update(double dt) override {
        double min_left = dt;
        bool all = true;
        for (std::size_t i = 0; i < acts_.size(); ++i) {
            if (done_[i]) continue;
            double left = acts_[i] ? acts_[i]->update(dt) : dt;
            if (left < 0) all = false;
            else {
                done_[i] = true;
                min_left = std::min(min_left, left);
            }
        }
        if (!all) return -1;
        // Left-over time is what the last finisher did not use.
        return std::max(0.0, min_left);
    }
    void reset() override {
        std::fill(done_.begin(), done_.end(), false);
        for (auto& a : acts_)
            if (a) a->reset();
    }
    double rest() const override {
        double r = rest_forever;
        for (std::size_t i = 0; i < acts_.size(); ++i)
            if (!done_[i]) r = std::min(r, acts_[i] ? acts_[i]->rest() : 0.0);
        return r;
    }
    bool draws() const override {
        for (std::size_t i = 0; i < acts_.size(); ++i)
            if (!done_[i] && acts_[i] && acts_[i]->draws()) return true;
        return false;
    }

private:
    std::vector<action_ptr> acts_;
    std::vector<bool> done_;
};

class repeat_action : public action {
public:
    repeat_action(action_ptr a, int times) : a_(std::move(a)), times_(times) {}
    double update(double dt) override {
        if (!a_ || times_ == 0) return std::max(0.0, dt);
        // Bounded work per frame even for actions that finish at once.
        for (int guard = 0; guard < 1000; ++guard) {
            double left = a_->update(dt);
            if (left < 0) return -1;
            ++count_;
            if (times_ > 0 && count_ >= times_) return left;
            a_->reset();
            dt = left;
            if (dt <= 0) return -1;
        }
        return -1;
    }
    void reset() override {
        count_ = 0;
        if (a_) a_->reset();
    }
    double rest() const override { return a_ ? a_->rest() : 0.0; }
    bool draws() const override { return !a_ || a_->draws(); }

private:
    action_ptr a_;
    int times_;
    int count_ = 0;
};

class tween_action : public action {
public:
    tween_action(double s, std::function<void(double)> apply, ease e, std::function<void()> on_start)
        : total_(s), apply_(std::move(apply)), ease_(e), on_start_(std::move(on_start)) {}
    double update(double dt) override {
        // on_start_ runs at the first update, not at construction, so a pointer tween in a series
        // starts from the value that earlier actions left in its field.
        if (!started_) {
            started_ = true;
            if (on_start_) on_start_();
        }
        elapsed_ += dt;
        // A tween without duration jumps to its end, avoiding the division below, and passes on
        // the whole dt. A 0.2 s tween at 0.15 that gets dt = 0.1 passes on 0.05.
        if (total_ <= 0 || elapsed_ >= total_) {
            apply_(apply_ease(ease_, 1.0));
            return total_ <= 0 ? std::max(0.0, dt) : elapsed_ - total_;
        }
        apply_(apply_ease(ease_, elapsed_ / total_));
        return -1;
    }
    void reset() override {
        elapsed_ = 0;
        started_ = false;
    }

private:
    double total_, elapsed_ = 0;
    std::function<void(double)> apply_;
    ease ease_;
    std::function<void()> on_start_;
    bool started_ = false;
};

}  // namespace

action_ptr call(std::function<void()> f) { return std::make_shared<call_action>(std::move(f)); }
action_ptr delay(double seconds) { return std::make_shared<delay_action>(seconds); }
action_ptr every_frame(std::function<void(double)> f) { return std::make_shared<every_frame_action>(std::move(f)); }
action_ptr on_input(std::function<void(double)> f) {
    return std::make_shared<input_action>([f = std::move(f)](double dt) {
        f(dt);
        return false;
    });
}
action_ptr on_input_moving(std::function<bool(double)> f) { return std::make_shared<input_action>(std::move(f)); }
action_ptr paced(std::function<void(double)> step, std::function<double()> rest) {
    return std::make_shared<paced_action>(std::move(step), std::move(rest));
}
action_ptr step_action(std::function<bool(double)> f) { return std::make_shared<step_fn_action>(std::move(f)); }
action_ptr series(std::vector<action_ptr> a) { return std::make_shared<series_action>(std::move(a)); }
action_ptr parallel(std::vector<action_ptr> a) { return std::make_shared<parallel_action>(std::move(a)); }
action_ptr repeat(action_ptr a, int times) { return std::make_shared<repeat_action>(std::move(a), times); }
action_ptr forever(action_ptr a) { return repeat(std::move(a), -1); }
action_ptr tween(double seconds, std::function<void(double)> apply, ease e, std::function<void()> on_start) {
    return std::make_shared<tween_action>(seconds, std::move(apply), e, std::move(on_start));
}

}  // namespace vt
