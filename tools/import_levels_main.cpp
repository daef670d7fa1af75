// import_levels: converts the level editor's saved entries of the campaign and the
// adventure levels into the level data files the game loads.
//
// Run it from the folder that holds `levels/`: it reads levels/<name>.sav for every
// campaign level in campaign order, then for the adventure levels, and writes
// content/<name>.dat. It prints each path it reads; a level that cannot be read or
// converted is reported and skipped, and the run ends with status 1.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/import_levels.h"

namespace {

// The campaign order (the desktop list: the three wide levels at the end are
// included, as no phone flag is set here).
const std::vector<std::string> campaign = {
    "AABA", "AABN", "AAGF", "AABM", "AABK", "AABF", "AAHY", "AAJH", "AAGG", "AAHZ",
    "AAGI", "AAHX", "AAIA", "AABP", "AABT", "AAHN", "AAHW", "AAGM", "AAFZ", "AAIN",
    "AAFW", "AABL", "AAIB", "AAHP", "AABO", "AAGB", "AAFQ", "AAAX", "AABV", "AAAY",
    "AAEB", "AAAL", "AAAN", "AAEC", "AAAT", "AAAW", "AAAJ", "AAGT", "AAGU", "AAGX",
    "AAHD", "AAHE", "AAHH", "AAHI", "AAHJ", "AAHA", "AAHC", "AAGW", "AAGZ", "AAHQ",
    "AAIC", "AAID", "AAIF", "AAIG", "AAHB", "AAIE", "AABZ", "AAHT", "AAJQ", "AAJO",
    "AAGR", "AAJJ", "AAJK", "AAJL", "AAIU", "AAIT", "AAJP", "AACA", "AACL", "AACI",
    "AAFX", "AAFY", "AACJ", "AACK", "AAIL", "AAHS", "AAEM", "AAGO", "AAIV", "AAFV",
    "AAIK", "AACM", "AAGC", "AACN", "AACO", "AACP", "AAJI", "AAEF", "AADJ", "AAJA",
    "AADT", "AAEP", "AAEO", "AAFE", "AADW", "AADV", "AAEN", "AAFB", "AAET", "AAEU",
    "AAEV", "AAFA", "AAEW", "AAEX", "AAFD", "AAIX", "AACZ", "AADA", "AAED", "AAHV",
    "AAES", "AAFG", "AAIY", "AAFI", "AAFJ", "AAHU", "AAJC", "AAIS", "AAIR", "AAIO",
    "AAIP", "AAIQ", "AAJD", "AAJU", "AAJV", "AAJW",
};

const std::vector<std::string> adventure = {"AAFN", "AAFO", "AAFP"};

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        std::fprintf(stderr, "usage: %s (no arguments; run it beside the folder levels/)\n", argv[0]);
        return 2;
    }
    vt::import_summary s = vt::import_levels(campaign, adventure, "levels", "content");
    if (!s.failures.empty()) {
        std::fprintf(stderr, "import_levels: %d levels written, %zu not imported\n", s.written, s.failures.size());
        return 1;
    }
    return 0;
}
