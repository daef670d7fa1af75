#include <gtest/gtest.h>

#include <functional>

#include "platform/actions.h"
#include "platform/scene.h"

using namespace vt;

TEST(Actions, SeriesHandsOnLeftOverTime) {
    std::vector<std::string> log;
    auto root = make_group();
    root->run("s", series({delay(0.5), call([&] { log.push_back("a"); }), delay(0.25),
                           call([&] { log.push_back("b"); })}));
    run_scene_actions(root, 0.4, false);
    EXPECT_TRUE(log.empty());
    run_scene_actions(root, 0.2, false);  // 0.6: first delay over, 0.1 into the second
    EXPECT_EQ(log, std::vector<std::string>{"a"});
    // The 0.1 carried over plus this 0.15 fills the 0.25 delay. If the time left from the first
    // delay were dropped, "b" would still be missing here.
    run_scene_actions(root, 0.15, false);  // 0.75: second delay over
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    // A series that has run its last step frees its slot without a call to stop.
    EXPECT_FALSE(root->is_running("s"));
}

TEST(Actions, NamedSlotReplacesRunningAction) {
    int a = 0, b = 0;
    auto n = make_group();
    n->run("music", every_frame([&](double) { ++a; }));
    run_scene_actions(n, 0.1, false);
    // Running under a name already in use drops the old action, so a stays at the 1 it reached in
    // the first pass while b counts the next two.
    n->run("music", every_frame([&](double) { ++b; }));
    run_scene_actions(n, 0.1, false);
    run_scene_actions(n, 0.1, false);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    n->stop("music");
    run_scene_actions(n, 0.1, false);
    EXPECT_EQ(b, 2);
}

TEST(Actions, ActionReplacingItselfAndLatePhase) {
    std::vector<int> order;
    auto n = make_group();
    // Registered first but expected second: the phase flag decides when it runs, not the order of
    // registration.
    n->run_late("late", every_frame([&](double) { order.push_back(2); }));
    n->run("x", step_action([&](double) {
        order.push_back(1);
        // Replace own slot: the new action starts next frame, the old one is dropped.
        n->run("x", every_frame([&](double) { order.push_back(3); }));
        return false;
    }));
    run_scene_actions(n, 0.1, false);
    run_scene_actions(n, 0.1, true);
    run_scene_actions(n, 0.1, false);
    // Each pass adds one entry. A 3 before the 2 would mean the replacement had started in the
    // frame that created it, or that the late pass also ran normal actions.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(Actions, NodeTakenOutOfTheSceneStopsAtOnce) {
    auto root = make_group();
    auto screen_a = root->append(make_group());
    auto screen_b = make_group();
    int b_runs = 0;
    // A runs first and switches the screen; B, later in the same pass, must not run.
    screen_a->run("switch", call([&] { root->replace_children(screen_b); }));
    // This node hangs below screen_a, so it leaves the scene only through its parent. The pass
    // must notice that a whole branch has gone, not just the node that was replaced.
    auto old_child = screen_a->append(make_group());
    old_child->run("x", every_frame([&](double) { ++b_runs; }));
    run_scene_actions(root, 0.1, false);
    EXPECT_EQ(b_runs, 0);
    EXPECT_EQ(root->children().size(), 1u);
    EXPECT_EQ(root->children()[0], screen_b);
}

TEST(Actions, SharedNodeRunsOncePerFrame) {
    auto root = make_group();
    auto shared = make_group();
    // Both parents hold the same node, so a plain walk of the tree would reach it twice and
    // advance its actions by double the time.
    root->append(make_group())->append(shared);
    root->append(make_group())->append(shared);
    int runs = 0;
    shared->run("x", every_frame([&](double) { ++runs; }));
    run_scene_actions(root, 0.1, false);
    EXPECT_EQ(runs, 1);
}

TEST(Actions, TweenOfFieldStartsFromCurrentValueAndEndsExactly) {
    auto n = make_translate(10, 0, 0);
    n->run("slide", tween(1.0, &n->position.x, 20.0f, ease::linear));
    // The start value is read on the first step, not when the tween is made: halfway from 12 to 20
    // is 16, while a start of 10 would give 15.
    n->position.x = 12;  // changed before the tween starts
    run_scene_actions(n, 0.5, false);
    EXPECT_FLOAT_EQ(n->position.x, 16.0f);
    // The total of 1.2 overshoots the 1.0 duration. Progress is held at the end, so the field
    // lands on 20 and not on 21.6.
    run_scene_actions(n, 0.7, false);
    EXPECT_FLOAT_EQ(n->position.x, 20.0f);
    EXPECT_FALSE(n->is_running("slide"));
}

TEST(Actions, RepeatAndParallel) {
    auto n = make_group();
    int ticks = 0;
    bool done = false;
    // The parallel ends with its longest branch: three rounds of 0.1 outlast the 0.2 delay, so
    // done is set after about 0.3.
    n->run("r", series({parallel({repeat(series({delay(0.1), call([&] { ++ticks; })}), 3), delay(0.2)}),
                        call([&] { done = true; })}));
    // About six steps of 0.05 are needed. The limit of ten leaves room for rounding and keeps a
    // series that never ends from hanging the test.
    for (int i = 0; i < 10 && !done; ++i) run_scene_actions(n, 0.05, false);
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(done);
}

TEST(Actions, EasingCurves) {
    for (ease e : {ease::linear, ease::cubic_in, ease::cubic_out, ease::cubic_in_out, ease::hyperbola})
        EXPECT_DOUBLE_EQ(apply_ease(e, 0.0), 0.0);
    // The hyperbola is left out because it already reaches 1.0 at the halfway point and keeps
    // rising after it.
    for (ease e : {ease::linear, ease::cubic_in, ease::cubic_out, ease::cubic_in_out})
        EXPECT_DOUBLE_EQ(apply_ease(e, 1.0), 1.0);
    EXPECT_DOUBLE_EQ(apply_ease(ease::cubic_in, 0.5), 0.125);
    // The mirror image of cubic_in: 1 - 0.5^3 = 0.875.
    EXPECT_DOUBLE_EQ(apply_ease(ease::cubic_out, 0.5), 0.875);
    EXPECT_DOUBLE_EQ(apply_ease(ease::cubic_in_out, 0.5), 0.5);
    EXPECT_DOUBLE_EQ(apply_ease(ease::hyperbola, 0.5), 1.0);
    EXPECT_GT(apply_ease(ease::hyperbola, 0.9), apply_ease(ease::hyperbola, 0.8));
}

TEST(Scene, FindByTagDepthFirstAndRemove) {
    auto root = make_group();
    auto a = root->append(make_group());
    auto b = a->append(make_group());
    b->tag = "bind";
    auto c = root->append(make_group());
    c->tag = "bind";
    // Depth first goes down through a to b before it looks at c, although c is nearer the root.
    EXPECT_EQ(root->find("bind"), b);
    EXPECT_EQ(root->find_all("bind").size(), 2u);
    EXPECT_EQ(root->find("none"), nullptr);
    // Now a is in the child list twice; removing it must leave c alone.
    root->append(a);
    root->remove(a);  // every occurrence
    EXPECT_EQ(root->children().size(), 1u);
    EXPECT_EQ(root->find("bind"), c);
}

namespace {
// A sound-like action: counts down, never changes the picture.
class quiet_wait : public action {
public:
    explicit quiet_wait(double s) : left_(s) {}
    double update(double dt) override { return (left_ -= dt) <= 0 ? 0.0 : -1.0; }
    double rest() const override { return left_; }
    bool draws() const override { return false; }

private:
    double left_;
};
}  // namespace

TEST(Actions, RestTellsTheFrameLoopWhenTheSceneNextNeedsAFrame) {
    struct row {
        const char* what;
        std::function<action_ptr()> make;
        double all, drawing;  // after one step of 0.25 s
    };
    const double F = rest_forever;
    const std::vector<row> rows = {
        {"a tween moves every frame", [] { return tween(1.0, [](double) {}); }, 0, 0},
        {"every_frame may move", [] { return every_frame([](double) {}); }, 0, 0},
        {"a delay waits out its time", [] { return delay(1.0); }, 0.75, 0.75},
        {"a series rests as its current step", [] { return series({delay(1.0), tween(1.0, [](double) {})}); },
         0.75, 0.75},
        {"a series past its wait moves", [] { return series({delay(0.1), tween(1.0, [](double) {})}); }, 0, 0},
        {"parallel rests as its soonest", [] { return parallel({delay(2.0), delay(0.5)}); }, 0.25, 0.25},
        {"repeat rests as its action", [] { return forever(delay(0.5)); }, 0.25, 0.25},
        {"an input watcher rests until input", [] { return on_input([](double) {}); }, F, F},
        {"a moving input watcher asks for frames", [] { return on_input_moving([](double) { return true; }); },
         0, 0},
        {"a quiet action wakes the loop but draws nothing", [] { return std::make_shared<quiet_wait>(1.0); },
         0.75, F},
        {"a quiet step before a drawing one draws when due",
         [] { return series({std::make_shared<quiet_wait>(1.0), call([] {})}); }, 0.75, 0.75},
    };
    for (const row& r : rows) {
        auto root = make_group();
        root->append(make_group())->run("a", r.make());
        run_scene_actions(root, 0.25, false);
        const scene_rest rest = rest_of_scene(root);
        EXPECT_NEAR(rest.all, r.all, 1e-9) << r.what;
        EXPECT_NEAR(rest.drawing, r.drawing, 1e-9) << r.what;
    }
    const scene_rest none = rest_of_scene(make_group());
    EXPECT_EQ(none.all, F);
    EXPECT_EQ(none.drawing, F);
}
