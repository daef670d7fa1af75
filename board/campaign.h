// The campaign: the level names in order of play, the one list that the game, the
// level grid, the thumbnail tool, the level checks and the level designs all read.
// Phones play 123 levels; desktops and the browser add three wide boards after them.
// A level's campaign position is its index in the list, counted from 1.
#pragma once

#include <string>
#include <vector>

namespace vt {

enum class campaign_platform { phone, desktop };  // desktop: the browser too

// The campaign in order of play (phone: 123 names, desktop: 126).
const std::vector<std::string>& campaign_levels(campaign_platform p);
// The three names only desktops play, in order (positions 124 to 126 there).
const std::vector<std::string>& desktop_only_levels();
// The adventure levels' names, in order of play.
const std::vector<std::string>& adventure_level_names();

// Position of a name in the platform's campaign from 1; 0 when it does not hold it.
int campaign_position(campaign_platform p, const std::string& name);

}  // namespace vt
