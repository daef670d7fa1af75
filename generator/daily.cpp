#include "generator/daily.h"

#include <string>

#include "board/board_rules.h"
#include "platform/clock.h"

namespace vt {

daily_date daily_date_of(std::time_t when) {
    std::tm local{};
#if defined(_WIN32)
    localtime_s(&local, &when);
#else
    localtime_r(&when, &local);
#endif
    daily_date d;
    // std::tm counts years from 1900 and both months and weekdays from 0.
    d.year = local.tm_year + 1900;
    d.month = local.tm_mon + 1;
    d.day = local.tm_mday;
    d.weekday = local.tm_wday + 1;
    return d;
}

int weekday_of(int year, int month, int day) {
    // Sakamoto's rule: 0 = Sunday.
    static const int offsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    int y = year;
    // January and February count with the year before, which puts the leap day at the year's end.
    // For 1 March 2024 the sum is 2024 + 506 - 20 + 5 + 2 + 1 = 2518, which leaves 5, Friday,
    // returned as 6.
    if (month < 3) y -= 1;
    const int w = (y + y / 4 - y / 100 + y / 400 + offsets[(month - 1) % 12] + day) % 7;
    return (w + 7) % 7 + 1;
}

daily_date daily_today() {
    const local_date now = today();
    daily_date d;
    d.year = now.year;
    d.month = now.month;
    d.day = now.day;
    d.weekday = weekday_of(now.year, now.month, now.day);
    return d;
}

std::int64_t get_date_seed(const daily_date& d) {
    // Days stay below 50 and month * 50 + day below 1000, so the parts can't run into each other:
    // 1 March 2024 gives 202415100. The final factor leaves room to add puzzle numbers below 100
    // without reaching the next date's seed.
    return (static_cast<std::int64_t>(d.year) * 1000 + d.month * 50 + d.day) * 100;
}

namespace {

// A daily board with its stamped fields, and its puzzle source.
board_build stamped_daily_board(std::int64_t day_seed, int puzzle_num) {
    if (puzzle_num < 1) throw generator_error("daily puzzle numbers start at 1, got " + std::to_string(puzzle_num));
    board_build d;
    d.state = std::make_shared<board_state>();
    board_state& b = *d.state;
    b.match_sz = 3;
    b.version = 2;  // the cells are written in the current edge code
    b.mode = board_mode::puzzle;
    b.daily_num = puzzle_num;
    b.seed = day_seed;
    b.name = "DAILY-" + std::to_string(day_seed) + "-" + std::to_string(puzzle_num);
    d.setup.rand = std::make_shared<random_source>(static_cast<std::uint64_t>(day_seed + puzzle_num));
    return d;
}

void generate_with_rule(board_build& d, const daily_puzzle_rule& rule) {
    board_state& b = *d.state;
    b.depth = rule.depth;
    b.num_rows = rule.num_rows;
    b.num_cols = rule.num_cols;
    d.setup.gen = rule.params;
    install_puzzle_generator();
    new_board(b, d.setup);
}

}  // namespace

board_build gen_daily_puzzle_from_seed(std::int64_t day_seed, int puzzle_num) {
    board_build d = stamped_daily_board(day_seed, puzzle_num);
    d.setup.pallet_rand = std::make_shared<random_source>(static_cast<std::uint64_t>(day_seed));
    const daily_puzzle_rule rule = draw_daily_puzzle_rule(puzzle_num, *d.setup.rand);
    generate_with_rule(d, rule);
    return d;
}

board_build gen_fixed_daily_puzzle_from_seed(std::int64_t day_seed, int puzzle_num) {
    board_build d = stamped_daily_board(day_seed, puzzle_num);
    generate_with_rule(d, fixed_daily_puzzle_rule(puzzle_num));
    return d;
}

board_state gen_daily_board(std::int64_t day_seed, int puzzle_num) {
    return *gen_daily_puzzle_from_seed(day_seed, puzzle_num).state;
}

daily_set* get_daily_set(std::optional<std::vector<daily_set>>& saved, const board_state& state) {
    if (!saved || !state.seed) return nullptr;
    // The result points into the saved list, so it is valid only until that list is resized or
    // replaced.
    for (auto& set : *saved)
        if (set.seed && *set.seed == *state.seed) return &set;
    return nullptr;
}

const daily_set* get_daily_set(const std::optional<std::vector<daily_set>>& saved, const board_state& state) {
    // Casting const away is sound here because the other overload only reads, and the result is
    // const again.
    return get_daily_set(const_cast<std::optional<std::vector<daily_set>>&>(saved), state);
}

}  // namespace vt
