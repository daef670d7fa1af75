#include "generator/puzzlegen_runs.h"

#include <chrono>

#include "board/board_io.h"
#include "board/board_rules.h"
#include "generator/daily.h"
#include "platform/data_file.h"
#include "platform/storage.h"

namespace vt {

namespace {

// With chance 0.1 a second draw times 0.3, else 0.
double rare_chance(random_source& r) {
    // Makes one draw or two, so later draws shift with the outcome: 0.05 then 0.5 gives 0.15,
    // while 0.4 gives 0 at once.
    const double c = r();
    return c < 0.1 ? r() * 0.3 : 0.0;
}

}  // namespace

board_build draw_long_test_state(random_source& r) {
    board_build d;
    d.state = std::make_shared<board_state>();
    generator_params& p = d.setup.gen;
    p.target_fill_ratio = r() * 0.7 + 0.3;
    p.max_colors = r.range(3, 10);
    p.fixed_chance = rare_chance(r);
    p.dot_chance = rare_chance(r);
    p.non_obvious_swap_chance = rare_chance(r);
    p.max_fixed = r.range(1, 8);
    board_state& b = *d.state;
    b.depth = r.range(1, 3);
    b.num_cols = r.range(4, 7);
    b.num_rows = r.range(4, 7);
    b.match_sz = 3;
    return d;
}

board_build make_interactive_test_state(std::int64_t seed) {
    board_build d;
    d.state = std::make_shared<board_state>();
    board_state& b = *d.state;
    b.num_rows = 8;
    b.num_cols = 10;
    b.depth = 1;
    b.match_sz = 3;
    b.mode = board_mode::puzzle;
    b.name = "GEN";
    generator_params& p = d.setup.gen;
    p.target_fill_ratio = 0.75;
    p.max_colors = 8;
    p.fixed_chance = 0.0;
    p.dot_chance = 0.7;
    p.non_obvious_swap_chance = 0.0;
    p.max_fixed = 0;
    p.max_density = 9;
    d.setup.rand = std::make_shared<random_source>(static_cast<std::uint64_t>(seed));
    return d;
}

std::string generator_param_text(const board_build& d) {
    const generator_params& p = d.setup.gen;
    data_value rec = data_value::make_table();
    if (p.target_fill_ratio) rec.set("target_fill_ratio", *p.target_fill_ratio);
    if (p.max_colors) rec.set("max_colors", *p.max_colors);
    if (p.fixed_chance) rec.set("fixed_chance", *p.fixed_chance);
    if (p.dot_chance) rec.set("dot_chance", *p.dot_chance);
    if (p.non_obvious_swap_chance) rec.set("non_obvious_swap_chance", *p.non_obvious_swap_chance);
    if (p.max_fixed) rec.set("max_fixed", *p.max_fixed);
    if (p.max_density) rec.set("max_density", *p.max_density);
    if (d.state) {
        const board_state& b = *d.state;
        data_value st = data_value::make_table();
        st.set("num_rows", b.num_rows);
        st.set("num_cols", b.num_cols);
        st.set("depth", b.depth);
        st.set("match_sz", b.match_sz);
        if (b.mode != board_mode::none) st.set("mode", board_mode_name(b.mode));
        if (!b.name.empty()) st.set("name", b.name);
        rec.set("state", std::move(st));
    }
    return write_data_file(rec);
}

double run_timed_generation(board_build& d, std::int64_t seed, std::FILE* out) {
    board_state& b = *d.state;
    b.mode = board_mode::puzzle;
    b.name = "GEN";
    d.setup.rand = std::make_shared<random_source>(static_cast<std::uint64_t>(seed));
    std::fprintf(out, "start gen %lld\n", static_cast<long long>(seed));
    std::fflush(out);
    install_puzzle_generator();
    const auto t0 = std::chrono::steady_clock::now();
    new_board(b, d.setup);
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::fprintf(out, "finished gen %lld (%0.4fs)\n", static_cast<long long>(seed), secs);
    std::fflush(out);
    return secs;
}

std::int64_t draw_first_seed(random_source& general) { return general.range(1, 100000000); }

}  // namespace vt

namespace vt {

// Counts like an odometer over four capital letters: AAZZ becomes ABAA. ZZZZ, and names of another
// form, have no successor.
std::optional<std::string> following_level_name(const std::string& name) {
    if (name.size() != 4) return std::nullopt;
    for (char c : name)
        if (c < 'A' || c > 'Z') return std::nullopt;
    std::string next = name;
    for (int i = 3; i >= 0; --i) {
        if (next[static_cast<std::size_t>(i)] < 'Z') {
            ++next[static_cast<std::size_t>(i)];
            return next;
        }
        if (i == 0) return std::nullopt;  // the carry would pass the first letter
        next[static_cast<std::size_t>(i)] = 'A';
    }
    return std::nullopt;
}

// A stored index is used only if it is a table with a string next_name; otherwise a new one starts
// at AAAA.
puzzlegen_session::puzzlegen_session(record_store& store, std::int64_t first_seed, std::FILE* out)
    : store_(store), seed_(first_seed), out_(out) {
    auto stored = store_.load_data("save_index");
    if (stored && stored->is_table() && stored->get("next_name").is_string()) index_ = *stored;
    else {
        index_ = data_value::make_table();
        index_.set("next_name", "AAAA");
    }
}

board_build& puzzlegen_session::generate() {
    shown_ = make_interactive_test_state(seed_);
    run_timed_generation(*shown_, seed_, out_);
    ++seed_;
    return *shown_;
}

board_build& puzzlegen_session::generate_daily(int puzzle_num) {
    std::fprintf(out_, "start gen %lld\n", static_cast<long long>(seed_));
    const auto t0 = std::chrono::steady_clock::now();
    shown_ = gen_daily_puzzle_from_seed(seed_, puzzle_num);
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::fprintf(out_, "finished gen %lld (%0.4fs)\n", static_cast<long long>(seed_), secs);
    std::fflush(out_);
    ++seed_;
    return *shown_;
}

// Both checks come before any change. ZZZZ has no successor, so it is refused rather than used.
// Saving the same board twice stores it under two names.
std::string puzzlegen_session::save() {
    if (!shown_ || !shown_->state) throw generator_error("no board to save");
    const std::string name = index_.get("next_name").as_string();
    const auto advanced = following_level_name(name);
    if (!advanced) throw generator_error("reached name limit");
    index_.set("next_name", *advanced);
    shown_->state->name = name;
    index_.set("last_open", name);
    // The index is written first. If writing the board then fails, a name is skipped instead of
    // being handed out again.
    store_.save_data("save_index", index_);
    store_.save_data(name, board_to_data(*shown_->state));
    std::fprintf(out_, "saved %s\n", name.c_str());
    std::fflush(out_);
    return name;
}

}  // namespace vt
