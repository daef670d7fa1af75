#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "board/board_io.h"
#include "generator/daily.h"
#include "tests/generator/replay_checker.h"

namespace vt {
namespace {

// The month is 1-based and indexes the table as m - 1, so it has to be 1 to 12.
int days_in_month(int y, int m) {
    static const int d[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Century years are leap only when divisible by 400: 2000 has 29 days in February, 1900 has
    // 28.
    if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) return 29;
    return d[m - 1];
}

// A hash of what makes a puzzle: its name, size, cells and solution.
std::uint64_t puzzle_hash(const board_state& b, std::uint64_t h = 1469598103934665603ull) {
    // Feeds a value in byte by byte, low byte first, with an xor and then a multiply. The result
    // depends on order, so swapping two cells or two moves changes the hash.
    auto mix = [&](std::int64_t v) {
        // All eight bytes are mixed even for small values, so each field takes the same width. A
        // -1 goes in as eight 0xff bytes.
        for (int i = 0; i < 8; ++i) {
            h ^= static_cast<std::uint64_t>(v >> (8 * i)) & 0xff;
            h *= 1099511628211ull;
        }
    };
    for (char c : b.name) mix(c);
    mix(b.num_rows);
    mix(b.num_cols);
    mix(b.depth);
    for (int v : b.cells) mix(v);
    // A board without a solution mixes in nothing here, whereas an absent d1 or d2 in a move is
    // mixed as -1.
    if (b.solution)
        for (const auto& m : *b.solution) {
            mix(m.row1);
            mix(m.col1);
            mix(m.row2);
            mix(m.col2);
            mix(m.d1.value_or(-1));
            mix(m.d2.value_or(-1));
        }
    return h;
}

TEST(DailySeed, DateSeeds) {
    // The formula worked through: 2024000 + 150 + 5 = 2024155, times 100 is 202415500. The weekday
    // takes no part, which is why later tests can pass 0 for it.
    EXPECT_EQ(get_date_seed({2024, 3, 5, 3}), (2024 * 1000 + 3 * 50 + 5) * 100);
    EXPECT_EQ(get_date_seed({2024, 3, 5, 3}), 202415500);
    // Distinct, multiples of 100 and growing with the date over a few years.
    std::int64_t last = 0;
    // Growth holds because 50 per month leaves room for 31 days (31 March adds 181, 1 April 201),
    // and 31 December adds 631, less than the 1000 of a new year.
    for (int y = 2023; y <= 2026; ++y)
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= days_in_month(y, m); ++d) {
                const std::int64_t s = get_date_seed({y, m, d, 0});
                EXPECT_EQ(s % 100, 0);
                EXPECT_GT(s, last);
                last = s;
            }
}

TEST(DailySeed, LocalDate) {
    // 2024-03-05 12:00 UTC was a Tuesday; read in UTC.
    const char* old = std::getenv("TZ");
    // The value is copied because setenv may overwrite or free the text that old points to;
    // afterwards old only tells whether TZ was set at all.
    std::string saved = old ? old : "";
    setenv("TZ", "UTC", 1);
    // The C library need not notice a changed TZ until tzset runs, so each change of the variable
    // is followed by this call.
    tzset();
    const daily_date d = daily_date_of(1709640000);
    EXPECT_EQ(d, (daily_date{2024, 3, 5, 3}));
    // Today follows the platform's clock, weekday included.
    setenv("VANTRELLER_DATE", "2024-03-05", 1);
    EXPECT_EQ(daily_today(), (daily_date{2024, 3, 5, 3}));
    setenv("VANTRELLER_DATE", "2000-01-01", 1);
    // Weekdays run from 1 for Sunday to 7 for Saturday. This date was a Saturday and gives 7,
    // where the C library's tm_wday would give 6.
    EXPECT_EQ(daily_today(), (daily_date{2000, 1, 1, 7}));
    // Left set, the variable would pin today's date for the tests that run after this one in the
    // same process.
    unsetenv("VANTRELLER_DATE");
    // The weekday rule agrees with the C library's calendar over a few years.
    setenv("TZ", "UTC", 1);
    tzset();
    // Starts at noon UTC on 2000-01-01 and steps by whole days. The 1098 steps cover 2000 to 2002
    // and two days of 2003, so 29 February 2000 is among them.
    for (std::time_t t = 946728000; t < 946728000 + 3 * 366 * 86400; t += 86400) {
        const daily_date d = daily_date_of(t);
        ASSERT_EQ(weekday_of(d.year, d.month, d.day), d.weekday) << d.year << "-" << d.month << "-" << d.day;
    }
    if (old) setenv("TZ", saved.c_str(), 1);
    else unsetenv("TZ");
    tzset();
}

TEST(DailyRules, RangesOverManySeeds) {
    for (std::int64_t seed = 1; seed <= 3000; ++seed) {
        for (int n = 1; n <= 7; ++n) {
            // With n below 100, seed * 100 + n never repeats: seed 12 and puzzle 3 give 1203.
            random_source r(static_cast<std::uint64_t>(seed * 100 + n));
            const daily_puzzle_rule rule = draw_daily_puzzle_rule(n, r);
            const auto& p = rule.params;
            const int sum = rule.num_rows + rule.num_cols;
            // These fields must be present for all rule numbers, and the check is fatal because
            // the cases below dereference them. max_density is left out since rules 2 and 3 have
            // none.
            ASSERT_TRUE(p.target_fill_ratio && p.max_colors && p.fixed_chance && p.dot_chance && p.max_fixed &&
                        p.non_obvious_swap_chance);
            switch (n) {
            case 1:
                EXPECT_EQ(rule.depth, 1);
                // Sides of 4 to 6 could add up to 8 or 12, so this also shows that 4 x 4 and 6 x 6
                // are never drawn.
                EXPECT_TRUE(sum >= 9 && sum <= 11);
                EXPECT_TRUE(rule.num_cols >= 4 && rule.num_cols <= 6 && rule.num_rows >= 4 && rule.num_rows <= 6);
                EXPECT_TRUE(*p.max_colors == 3 || *p.max_colors == 4);
                EXPECT_TRUE(*p.max_density == 7 || *p.max_density == 8);
                EXPECT_TRUE(*p.target_fill_ratio >= 0.4 && *p.target_fill_ratio < 0.6);
                break;
            case 2:
            case 3:
                EXPECT_EQ(rule.depth, 1);
                EXPECT_FALSE(p.max_density.has_value());
                EXPECT_TRUE(rule.num_cols == 5 || rule.num_cols == 6);
                if (n == 3) {
                    EXPECT_TRUE(rule.num_rows == 6 || rule.num_rows == 7);
                }
                break;
            case 4:
                EXPECT_EQ(rule.depth, 2);
                EXPECT_TRUE(sum == 10 || sum == 11);
                EXPECT_TRUE(*p.non_obvious_swap_chance == 0.05 || *p.non_obvious_swap_chance == 0.0);
                break;
            case 5:
                EXPECT_EQ(rule.depth, 2);
                EXPECT_GE(sum, 9);
                EXPECT_LT(*p.fixed_chance, 0.2);
                EXPECT_LT(*p.dot_chance, 0.2);
                EXPECT_TRUE(*p.max_fixed >= 1 && *p.max_fixed <= 5);
                break;
            // Takes both 6 and 7, as numbers above six share the sixth rule.
            default:
                EXPECT_TRUE(rule.depth == 2 || rule.depth == 3);
                EXPECT_EQ(rule.num_rows, 5);
                EXPECT_EQ(rule.num_cols, 5);
                // Three rings deep, the rule gives up dots altogether.
                if (rule.depth == 3) {
                    EXPECT_EQ(*p.dot_chance, 0.0);
                }
                break;
            }
        }
    }
}

TEST(DailyRules, DrawOrderOfTheFirstAndFifthRules) {
    // Rule 1: fill, colours, density, then columns before rows, redrawn together.
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        // Two sources with the same seed: the rule consumes r while ref repeats the expected draws
        // by hand. The expectations must therefore stay in exactly this order.
        random_source r(seed), ref(seed);
        const daily_puzzle_rule rule = draw_daily_puzzle_rule(1, r);
        EXPECT_EQ(*rule.params.target_fill_ratio, 0.4 + 0.2 * ref());
        // ref(2) yields 1 or 2, so this is 3 or 4 colours. The draws below work alike: 6 + ref(2)
        // is 7 or 8, and 3 + ref(3) is 4 to 6.
        EXPECT_EQ(*rule.params.max_colors, 2 + ref(2));
        EXPECT_EQ(*rule.params.max_density, 6 + ref(2));
        int cols = 0, rows = 0;
        // A bad sum throws away both sides. After 4 and 4, which make 8, columns and rows are
        // drawn afresh, costing two more draws.
        do {
            cols = 3 + ref(3);
            rows = 3 + ref(3);
        } while (rows + cols < 9 || rows + cols > 11);
        EXPECT_EQ(rule.num_cols, cols);
        EXPECT_EQ(rule.num_rows, rows);
        // If both sources have made the same number of draws, their next values agree. An extra
        // draw whose result went unused would show up only here.
        EXPECT_EQ(r.next_u64(), ref.next_u64()) << "rule 1 drew more or less than its steps";
    }
    // Rule 5: a first chance draw of 0.5 or more makes no second draw.
    int skipped = 0, taken = 0;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        random_source r(seed), ref(seed);
        const daily_puzzle_rule rule = draw_daily_puzzle_rule(5, r);
        // The result is not compared here, but the draw has to be made or each later value of ref
        // would be one step off.
        ref(2);  // colours
        const double c = ref();
        // For example, c = 0.3 costs a second draw and gives a chance below 0.2, while c = 0.7
        // gives 0 and leaves the source where it was.
        const double fixed = c < 0.5 ? 0.2 * ref() : 0.0;
        (c < 0.5 ? taken : skipped)++;
        EXPECT_EQ(*rule.params.fixed_chance, fixed);
        const double c2 = ref();
        EXPECT_EQ(*rule.params.dot_chance, c2 < 0.5 ? 0.2 * ref() : 0.0);
        EXPECT_EQ(*rule.params.max_fixed, ref(5));
    }
    // Proves that both branches occurred within the 200 seeds; otherwise one of them could go
    // untested without a failure.
    EXPECT_GT(skipped, 0);
    EXPECT_GT(taken, 0);
}

TEST(DailyRules, NumbersAboveSixFollowTheSixthAndZeroIsRejected) {
    // Equal seeds make the two draws comparable: rules 6 and 9 agree only if they run the same
    // steps.
    random_source a(5), b(5);
    const auto six = draw_daily_puzzle_rule(6, a);
    const auto nine = draw_daily_puzzle_rule(9, b);
    EXPECT_EQ(six.depth, nine.depth);
    EXPECT_EQ(six.params.target_fill_ratio, nine.params.target_fill_ratio);
    random_source c(1);
    EXPECT_THROW(draw_daily_puzzle_rule(0, c), generator_error);
    // The number is rejected on the way through the whole generator too, not just when the rule is
    // drawn directly.
    EXPECT_THROW(gen_daily_puzzle_from_seed(202415500, 0), generator_error);
}

TEST(DailyPuzzle, StampedFields) {
    const std::int64_t seed = get_date_seed({2024, 3, 5, 3});
    const board_build d = gen_daily_puzzle_from_seed(seed, 3);
    ASSERT_TRUE(d.state);
    const board_state& b = *d.state;
    EXPECT_EQ(b.name, "DAILY-202415500-3");
    EXPECT_EQ(b.seed, seed);
    EXPECT_EQ(b.daily_num, 3);
    EXPECT_EQ(b.mode, board_mode::puzzle);
    EXPECT_EQ(b.match_sz, 3);
    EXPECT_EQ(b.version, 2);
    EXPECT_FALSE(b.color_picker.has_value());
    EXPECT_TRUE(b.undo_stack.empty());
    // The size never grows past the rule's.
    EXPECT_LE(b.num_cols, 6);
    EXPECT_LE(b.num_rows, 7);
    // The game state carries the inputs that made it.
    EXPECT_TRUE(d.setup.rand && d.setup.pallet_rand);
    EXPECT_TRUE(d.setup.gen.target_fill_ratio.has_value());
    EXPECT_EQ(testing::replay_solution(b), "");
}

TEST(DailyPuzzle, SameArgumentsSameBoard) {
    // Both calls run in one process, so state carried over from one generation to the next would
    // make the boards differ.
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(gen_daily_board(202415500, n), gen_daily_board(202415500, n));
}

// Every puzzle of a whole year, checked and replayed.
class DailyYear : public ::testing::TestWithParam<int> {};

TEST_P(DailyYear, EveryPuzzleOfTheMonthIsSolvable) {
    const int month = GetParam();
    for (int day = 1; day <= days_in_month(2025, month); ++day) {
        const std::int64_t seed = get_date_seed({2025, month, day, 0});
        for (int n = 1; n <= num_daily_puzzles; ++n) {
            const board_build d = gen_daily_puzzle_from_seed(seed, n);
            const board_state& b = *d.state;
            testing::record_limits l;
            l.max_colors = d.setup.gen.max_colors;
            l.max_fixed = d.setup.gen.max_fixed;
            l.allow_fixed = d.setup.gen.fixed_chance.value_or(0) > 0;
            l.allow_dots = d.setup.gen.dot_chance.value_or(0) > 0;
            ASSERT_EQ(testing::check_generated_record(b, l), "") << b.name;
            ASSERT_EQ(testing::replay_solution(b), "") << b.name;
            EXPECT_GT(b.num_rows, 0) << b.name;
        }
    }
}

// The end of the range is excluded, giving months 1 to 12 as separate tests that can run or fail
// on their own.
INSTANTIATE_TEST_SUITE_P(Months, DailyYear, ::testing::Range(1, 13));

// Pinned sets: a change here changes every player's daily puzzles.
TEST(DailyPuzzle, GoldenSets) {
    struct golden {
        daily_date date;
        std::uint64_t hash;
    };
    const golden pinned[] = {
        {{2024, 3, 5, 3}, 10372085271402134821ull},
        {{2025, 1, 1, 4}, 11184656391055671365ull},
        {{2026, 12, 27, 1}, 7542250845568632102ull},
    };
    for (const auto& g : pinned) {
        std::uint64_t h = 1469598103934665603ull;
        // Each hash is the starting value for the next puzzle, so one number covers the whole set
        // including its order.
        for (int n = 1; n <= num_daily_puzzles; ++n) h = puzzle_hash(gen_daily_board(get_date_seed(g.date), n), h);
        EXPECT_EQ(h, g.hash) << g.date.year << "-" << g.date.month << "-" << g.date.day << ": 0x" << std::hex << h;
    }
}

// ---- The set record -----------------------------------------------------------------

TEST(DailySet, FindsTheSetOfABoard) {
    // An absent list, an empty list and a board without a seed all give null.
    std::optional<std::vector<daily_set>> saved;
    board_state b;
    b.seed = 202415500;
    EXPECT_EQ(get_daily_set(saved, b), nullptr);
    saved.emplace();
    EXPECT_EQ(get_daily_set(saved, b), nullptr);
    daily_set a, c, unseeded;
    a.seed = 202415400;
    c.seed = 202415500;
    saved->push_back(unseeded);
    saved->push_back(a);
    saved->push_back(c);
    saved->push_back(c);
    // Index 2 is the first of two sets with this seed: the first match wins. The pointer leads
    // into the vector itself, so adding a set afterwards can leave it dangling.
    EXPECT_EQ(get_daily_set(saved, b), &(*saved)[2]);
    board_state no_seed;
    // The list holds a set without a seed as well. Comparing the two optionals directly would call
    // them equal, so a missing seed has to be ruled out first.
    EXPECT_EQ(get_daily_set(saved, no_seed), nullptr);
}

TEST(DailySet, JsonRoundTrip) {
    daily_set s;
    s.date = daily_date{2024, 3, 5, 3};
    s.seed = 202415500;
    s.version = 1;
    s.num_puzzles = 6;
    // Deliberately not in ascending order: the equality check below shows that the order of
    // completion survives.
    s.completed = {2, 1};
    s.puzzles.emplace();
    for (int n = 1; n <= 6; ++n) s.puzzles->push_back(gen_daily_board(*s.seed, n));
    s.atlas_base64 = "iVBORw0KGgo=";
    s.sprites.emplace(6, stored_sprite{0, 0, 166, 166, 0, 0, 0.125, 1, 166, 166, std::nullopt});
    s.complete_sprite = stored_sprite{0, 0, 166, 166, 0.75, 0, 0.875, 1, 166, 166, std::nullopt};
    // Keys this build does not know are kept in extra and written back at the top level, so a
    // newer build's data outlives a save by this one.
    s.extra.set("from_a_newer_build", 7);
    const nlohmann::json j = s;
    EXPECT_EQ(j["date"]["weekday"], 3);
    EXPECT_EQ(j["version"], 1);
    EXPECT_EQ(j["num_puzzles"], 6);
    // Sizes have to be written as 166 and not 166.0.
    EXPECT_TRUE(j["sprites"][0]["width"].is_number_integer());
    EXPECT_EQ(j["from_a_newer_build"], 7);
    const daily_set back = j.get<daily_set>();
    EXPECT_EQ(back, s);
    // Comparing the text as well catches differences in written form, such as a whole number
    // turning into a fraction, that comparing the sets may not show.
    EXPECT_EQ(nlohmann::json(back).dump(), j.dump());

    // A fresh set has no puzzles, atlas or rectangles, and writes none.
    daily_set fresh;
    fresh.seed = 1;
    const nlohmann::json jf = fresh;
    EXPECT_FALSE(jf.contains("puzzles"));
    EXPECT_FALSE(jf.contains("atlas_base64"));
    EXPECT_EQ(jf.get<daily_set>(), fresh);
}

TEST(DailySet, DamagedRecordsReadForgivingly) {
    // Each damaged field fails by itself: the seed beside them is still read, a bad list entry is
    // skipped, and a null counts as absent.
    const auto j = nlohmann::json::parse(R"({"date": "yesterday", "seed": 202415500, "completed": [1, "x", 3],
                                           "num_puzzles": 6, "atlas_base64": "AAAA", "puzzles": [], "version": null})");
    const daily_set s = j.get<daily_set>();
    EXPECT_EQ(s.seed, 202415500);
    EXPECT_EQ(s.completed, (std::vector<int>{1, 3}));
    EXPECT_FALSE(s.date.has_value());
    EXPECT_FALSE(s.version.has_value());
    // The damaged date is kept aside, not lost.
    EXPECT_EQ(s.extra.get("date").as_string(), "yesterday");
    // An atlas without its puzzles would never be regenerated: it is dropped.
    EXPECT_FALSE(s.atlas_base64.has_value());
    // Even a value that is not an object reads without throwing and gives an empty set, whose
    // puzzle count falls back to 6.
    const daily_set none = nlohmann::json(42).get<daily_set>();
    EXPECT_FALSE(none.seed.has_value());
    EXPECT_EQ(none.num_puzzles_or_default(), 6);
}

}  // namespace
}  // namespace vt

namespace vt {
namespace {

TEST(FixedDailyRules, TableRowsAndSolvableBoards) {
    const auto r3 = fixed_daily_puzzle_rule(3);
    EXPECT_EQ(*r3.params.dot_chance, 0.3);
    EXPECT_EQ(*r3.params.max_colors, 3);
    EXPECT_FALSE(r3.params.max_density.has_value());
    const auto r10 = fixed_daily_puzzle_rule(10);
    EXPECT_EQ(*r10.params.max_colors, 10);
    EXPECT_EQ(r10.num_cols, 6);
    const auto r12 = fixed_daily_puzzle_rule(12), r20 = fixed_daily_puzzle_rule(20);
    EXPECT_EQ(r12.depth, 3);
    EXPECT_EQ(r20.depth, r12.depth);
    EXPECT_EQ(*r20.params.target_fill_ratio, 0.65);
    for (int n = 1; n <= num_fixed_daily_puzzles; ++n) {
        const board_build d = gen_fixed_daily_puzzle_from_seed(202415500, n);
        EXPECT_FALSE(d.setup.pallet_rand) << "the earlier form draws its palettes from the puzzle's source";
        EXPECT_EQ(testing::replay_solution(*d.state), "") << n;
        EXPECT_EQ(testing::check_generated_record(*d.state), "") << n;
    }
}

}  // namespace
}  // namespace vt
