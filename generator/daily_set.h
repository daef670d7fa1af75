// A day's set of generated puzzles as the persistent record keeps it, newest first,
// in its list of saved daily sets.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "board/board_state.h"

namespace vt {

// A local calendar date.
struct date_record {
    int year = 0;
    int month = 0;    // 1 (January) to 12
    int day = 0;      // 1 to 31
    int weekday = 0;  // 1 = Sunday ... 7 = Saturday

    friend bool operator==(const date_record&, const date_record&) = default;
};

// One cell of a set's thumbnail atlas (an atlas sprite without a file name).
struct daily_sprite {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // trimmed rectangle in pixels
    double s1 = 0, t1 = 0, s2 = 0, t2 = 0;  // texture rectangle, 0 to 1 within the atlas
    double width = 0, height = 0;

    friend bool operator==(const daily_sprite&, const daily_sprite&) = default;
};

struct daily_set {
    date_record date;                              // the local date the set was first listed
    std::int64_t seed = 0;                         // that date's day seed; identifies the set
    int version = 1;                               // the form of this record
    std::vector<int> completed;                    // solved puzzle numbers, first solving first
    int num_puzzles = 6;
    std::optional<std::vector<board_state>> puzzles;  // puzzle n at position n (from 1)
    std::optional<std::string> atlas_base64;       // the thumbnail atlas, a PNG in base64
    std::optional<std::vector<daily_sprite>> sprites;
    std::optional<daily_sprite> complete_sprite;
};

// JSON form (field names as above; absent optionals are left out). Reading is
// forgiving: a missing or mistyped field takes its default, so one damaged entry
// never loses the rest of the record.
void to_json(nlohmann::json& j, const date_record& d);
void from_json(const nlohmann::json& j, date_record& d);
void to_json(nlohmann::json& j, const daily_sprite& s);
void from_json(const nlohmann::json& j, daily_sprite& s);
void to_json(nlohmann::json& j, const daily_set& s);
void from_json(const nlohmann::json& j, daily_set& s);

}  // namespace vt
