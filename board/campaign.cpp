#include "board/campaign.h"

namespace vt {

namespace {

// Every platform's levels, in order of play.
const char* const shared_names[] = {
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

std::vector<std::string> make(campaign_platform p) {
    std::vector<std::string> out(std::begin(shared_names), std::end(shared_names));
    if (p == campaign_platform::desktop)
        for (const std::string& n : desktop_only_levels()) out.push_back(n);
    return out;
}

}  // namespace

const std::vector<std::string>& campaign_levels(campaign_platform p) {
    static const std::vector<std::string> phone = make(campaign_platform::phone);
    static const std::vector<std::string> desktop = make(campaign_platform::desktop);
    return p == campaign_platform::phone ? phone : desktop;
}

const std::vector<std::string>& desktop_only_levels() {
    static const std::vector<std::string> names = {"AAJU", "AAJV", "AAJW"};
    return names;
}

const std::vector<std::string>& adventure_level_names() {
    static const std::vector<std::string> names = {"AAFN", "AAFO", "AAFP"};
    return names;
}

int campaign_position(campaign_platform p, const std::string& name) {
    const std::vector<std::string>& list = campaign_levels(p);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == name) return static_cast<int>(i) + 1;
    return 0;
}

}  // namespace vt
