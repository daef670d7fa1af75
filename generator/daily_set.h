// A day's set of generated puzzles as the persistent record keeps it, newest first,
// in its list of saved daily sets.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "board/board_state.h"
#include "platform/data_value.h"

namespace vt {

// A local calendar date as a daily set stores it.
struct daily_date {
    int year = 1970;
    int month = 1;    // 1..12
    int day = 1;      // 1..31
    int weekday = 5;  // 1 = Sunday .. 7 = Saturday

    friend bool operator==(const daily_date&, const daily_date&) = default;
};

// A rectangle of a daily set's thumbnail atlas (the sprite record without a file name).
struct stored_sprite {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // trimmed rectangle, pixels
    double s1 = 0, t1 = 0, s2 = 0, t2 = 0;  // texture rectangle, 0..1
    double width = 0, height = 0;
    std::optional<std::string> filename;

    friend bool operator==(const stored_sprite&, const stored_sprite&) = default;
};

// One day's set of puzzles, kept in `saved_dailies`.
struct daily_set {
    std::optional<daily_date> date;    // the local date on which the set was first listed
    std::optional<std::int64_t> seed;  // the day seed; identifies the set
    std::optional<int> version;        // 1
    std::vector<int> completed;        // solved puzzle numbers, in order of first solving
    std::optional<int> num_puzzles;    // 6
    std::optional<std::vector<board_state>> puzzles;  // puzzle n at position n (index n - 1)
    std::optional<std::string> atlas_base64;          // the thumbnail atlas, PNG as base64
    std::optional<std::vector<stored_sprite>> sprites;
    std::optional<stored_sprite> complete_sprite;
    data_value extra;  // keys of other builds, and values of the wrong kind

    int num_puzzles_or_default() const { return num_puzzles.value_or(6); }

    friend bool operator==(const daily_set&, const daily_set&) = default;
};

// JSON form, field names as above; absent fields are left out. Reading is forgiving:
// a field of the wrong kind is kept in `extra` and reads as absent, so one damaged
// entry never loses the rest of the record. A set whose atlas lacks some of its
// puzzles or rectangles reads without the atlas, so it is generated again.
nlohmann::json daily_set_to_json(const daily_set& s);
daily_set daily_set_from_json(const nlohmann::json& j);
void to_json(nlohmann::json& j, const daily_set& s);
void from_json(const nlohmann::json& j, daily_set& s);

}  // namespace vt
