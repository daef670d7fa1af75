/*
 * Holds the fixed order of the campaign and the rules of the adventure levels, and answers which
 * level follows a given one. The campaign list is built from the name table plus the desktop
 * names, then searched by position. Adventure entries carry functions instead of ready data,
 * because goals and picker colours may depend on the board that the caller has loaded.
 */
#include "game/levels.h"

#include <set>

#include "game/global_state.h"

namespace vt {

namespace {

const char* const campaign_names[] = {
    "AABA", "AABN", "AAGF", "AABM", "AABK", "AABF", "AAHY", "AAJH", "AAGG", "AAHZ",  //
    "AAGI", "AAHX", "AAIA", "AABP", "AABT", "AAHN", "AAHW", "AAGM", "AAFZ", "AAIN",  //
    "AAFW", "AABL", "AAIB", "AAHP", "AABO", "AAGB", "AAFQ", "AAAX", "AABV", "AAAY",  //
    "AAEB", "AAAL", "AAAN", "AAEC", "AAAT", "AAAW", "AAAJ", "AAGT", "AAGU", "AAGX",  //
    "AAHD", "AAHE", "AAHH", "AAHI", "AAHJ", "AAHA", "AAHC", "AAGW", "AAGZ", "AAHQ",  //
    "AAIC", "AAID", "AAIF", "AAIG", "AAHB", "AAIE", "AABZ", "AAHT", "AAJQ", "AAJO",  //
    "AAGR", "AAJJ", "AAJK", "AAJL", "AAIU", "AAIT", "AAJP", "AACA", "AACL", "AACI",  //
    "AAFX", "AAFY", "AACJ", "AACK", "AAIL", "AAHS", "AAEM", "AAGO", "AAIV", "AAFV",  //
    "AAIK", "AACM", "AAGC", "AACN", "AACO", "AACP", "AAJI", "AAEF", "AADJ", "AAJA",  //
    "AADT", "AAEP", "AAEO", "AAFE", "AADW", "AADV", "AAEN", "AAFB", "AAET", "AAEU",  //
    "AAEV", "AAFA", "AAEW", "AAEX", "AAFD", "AAIX", "AACZ", "AADA", "AAED", "AAHV",  //
    "AAES", "AAFG", "AAIY", "AAFI", "AAFJ", "AAHU", "AAJC", "AAIS", "AAIR", "AAIO",  //
    "AAIP", "AAIQ", "AAJD",
};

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

}  // namespace

std::vector<std::string> make_puzzle_levels(bool mobile) {
    std::vector<std::string> out(std::begin(campaign_names), std::end(campaign_names));
    if (!mobile)
        for (const std::string& n : desktop_only_levels()) out.push_back(n);
    return out;
}

const std::vector<std::string>& desktop_only_levels() {
    static const std::vector<std::string> names = {"AAJU", "AAJV", "AAJW"};
    return names;
}

const std::vector<std::string>& puzzle_levels() {
    // The platform flag is read only at the first call, so a later change of is_mobile, such as a
    // thumbnail renderer makes, leaves the list as it is.
    static const std::vector<std::string> list = make_puzzle_levels(is_mobile);
    return list;
}

int puzzle_level_position(const std::string& name) {
    const auto& list = puzzle_levels();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == name) return static_cast<int>(i) + 1;
    return 0;
}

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
    static const std::vector<adventure_level> list = {
        {"AAFN",
         [](const board_state& s) {
             // A board showing colours 3 and 7 gets twelve goals, six for 3 and then six for 7.
             std::vector<adventure_goal> out;
             for (int c : colors_present(s))
                 for (const adventure_goal& g : goals_of(c, 6)) out.push_back(g);
             return out;
         },
         [](const board_state& s) { return rule_of(colors_present(s)); }},
        {"AAFO", [](const board_state&) { return goals_of(12, 3); },
         [](const board_state&) { return rule_of({2, 4, 6, 7, 10, 11}); }},
        {"AAFP", [](const board_state&) { return goals_of(7, 6); },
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
