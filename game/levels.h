// The campaign of this run and the adventure levels.
//
// puzzle_levels() is the campaign list (board/campaign.h) for the platform the game
// runs on: 123 level names on phones, 126 on desktop and in the browser.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/board_state.h"
#include "board/campaign.h"

namespace vt {

// The campaign list of this run, as the platform flag `is_mobile` says at the call.
const std::vector<std::string>& puzzle_levels();

// Position of a name in puzzle_levels() from 1; 0 when the list does not hold it.
int puzzle_level_position(const std::string& name);
// The name after `name` in puzzle_levels(); nothing after the last one or for a name
// the list does not hold.
std::optional<std::string> get_next_puzzle_mode_level_name(const std::string& name);

struct adventure_level {
    std::string name;
    std::function<std::vector<adventure_goal>(const board_state&)> goals;
    std::function<std::vector<picker_param>(const board_state&)> params;
};

const std::vector<adventure_level>& adventure_levels();
// The entry of that name; nullptr when there is none.
const adventure_level* find_adventure_level(const std::string& name);
// The entry after the one of that name; nothing after the last one.
std::optional<std::string> get_next_adventure_mode_level_name(const std::string& name);

// The base colours of every non-empty edge of the board, ascending.
std::vector<int> colors_present(const board_state& s);

}  // namespace vt
