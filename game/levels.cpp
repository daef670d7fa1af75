#include "game/levels.h"

#include <set>

#include "game/global_state.h"

namespace vt {

namespace {

// Yields n separate goals of the same colour, not one goal with a count.
std::vector<adventure_goal> goals_of(int color, int n) {
    std::vector<adventure_goal> out;
    for (int i = 0; i < n; ++i) out.push_back({"color", color, false});
    return out;
}

std::vector<picker_param> rule_of(const std::vector<int>& colors) {
    std::vector<picker_param> out;
    for (int c : colors) out.push_back({c, 1, 0});
    return out;
}

campaign_platform this_platform() { return is_mobile ? campaign_platform::phone : campaign_platform::desktop; }

}  // namespace

const std::vector<std::string>& puzzle_levels() { return campaign_levels(this_platform()); }

int puzzle_level_position(const std::string& name) { return campaign_position(this_platform(), name); }

std::optional<std::string> get_next_puzzle_mode_level_name(const std::string& name) {
    const int p = puzzle_level_position(name);
    const auto& list = puzzle_levels();
    // The position counts from 1, so used as an index it already points at the following name.
    // "AAJD" has position 123: on phones that equals the list size and nothing follows, on desktop
    // list[123] is "AAJU".
    if (p == 0 || p >= static_cast<int>(list.size())) return std::nullopt;
    return list[static_cast<std::size_t>(p)];
}

std::vector<int> colors_present(const board_state& s) {
    std::set<int> found;
    // The remainder by 20 folds edge values onto their base colour, so 7 and 27 both count as 7,
    // once. The set gives the ascending order.
    for (edge_value v : s.cells)
        if (v != 0) found.insert(v % 20);
    return {found.begin(), found.end()};
}

const std::vector<adventure_level>& adventure_levels() {
    const std::vector<std::string>& names = adventure_level_names();
    static const std::vector<adventure_level> list = {
        {names.at(0),
         [](const board_state& s) {
             std::vector<adventure_goal> out;
             for (int c : colors_present(s))
                 for (const adventure_goal& g : goals_of(c, 6)) out.push_back(g);
             return out;
         },
         [](const board_state& s) { return rule_of(colors_present(s)); }},
        {names.at(1), [](const board_state&) { return goals_of(12, 3); },
         [](const board_state&) { return rule_of({2, 4, 6, 7, 10, 11}); }},
        {names.at(2), [](const board_state&) { return goals_of(7, 6); },
         [](const board_state&) { return rule_of({3, 4, 9, 10, 11, 12}); }},
    };
    return list;
}

const adventure_level* find_adventure_level(const std::string& name) {
    // The pointer refers into the static list, so it stays valid for the whole run.
    for (const adventure_level& a : adventure_levels())
        if (a.name == name) return &a;
    return nullptr;
}

std::optional<std::string> get_next_adventure_mode_level_name(const std::string& name) {
    const auto& list = adventure_levels();
    // Stopping one short of the end keeps list[i + 1] in range, and the last name falls through to
    // nothing.
    for (std::size_t i = 0; i + 1 < list.size(); ++i)
        if (list[i].name == name) return list[i + 1].name;
    return std::nullopt;
}

}  // namespace vt
