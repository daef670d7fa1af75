// Daily puzzles: what identifies a day, and how each of its six puzzles is made.
// Each puzzle is a pure function of its day seed and its number.
#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <vector>

#include "board/board_setup.h"
#include "generator/daily_rules.h"
#include "generator/daily_set.h"

namespace vt {

// The current local date (the device's clock and time zone), so a new set begins at
// local midnight. The platform's test override of today's date applies.
daily_date daily_today();
// 1 = Sunday ... 7 = Saturday, for a date of the Gregorian calendar.
int weekday_of(int year, int month, int day);
// The local date of a given moment (for tests and tools).
daily_date daily_date_of(std::time_t when);

// (year * 1000 + month * 50 + day) * 100: distinct per date, a multiple of 100,
// growing with the date. Puzzle n of the day draws from day seed + n.
std::int64_t get_date_seed(const daily_date& date);

// The finished daily puzzle `puzzle_num` of that day, with the setup that made it.
board_build gen_daily_puzzle_from_seed(std::int64_t day_seed, int puzzle_num);

// The earlier fixed form of the daily puzzles (twelve a day, no input draws, no palette
// source: the palette comes from the puzzle's own source). Not used by the game.
board_build gen_fixed_daily_puzzle_from_seed(std::int64_t day_seed, int puzzle_num);

// The board alone (what a set stores).
board_state gen_daily_board(std::int64_t day_seed, int puzzle_num);

// The first kept set whose seed is the board's seed; null when there is none or the
// list is absent.
daily_set* get_daily_set(std::optional<std::vector<daily_set>>& saved_dailies, const board_state& state);
const daily_set* get_daily_set(const std::optional<std::vector<daily_set>>& saved_dailies, const board_state& state);

}  // namespace vt
