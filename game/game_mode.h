// The game's modes: which kind of game Resume returns to. A board's own mode
// (board_mode) tells the rules how to play it; the game's mode also tells a daily
// puzzle from a campaign level, both played by the puzzle rules.
//
// The persistent record stores a mode by its name: "puzzle", "inf", "daily" or
// "adventure". These two functions are the only place that spells them.
#pragma once

#include <optional>
#include <string_view>

namespace vt {

enum class game_mode { puzzle, inf, daily, adventure };

inline const char* game_mode_name(game_mode m) {
    switch (m) {
    case game_mode::puzzle: return "puzzle";
    case game_mode::inf: return "inf";
    case game_mode::daily: return "daily";
    case game_mode::adventure: return "adventure";
    }
    return "puzzle";
}

// Nothing for a name the game does not know.
inline std::optional<game_mode> game_mode_from_name(std::string_view name) {
    if (name == "puzzle") return game_mode::puzzle;
    if (name == "inf") return game_mode::inf;
    if (name == "daily") return game_mode::daily;
    if (name == "adventure") return game_mode::adventure;
    return std::nullopt;
}

}  // namespace vt
