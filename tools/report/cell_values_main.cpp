// cell_values: prints every campaign level's name, then how often each edge value
// from 1 upward occurs in their cells, up to the first value that occurs nowhere.
#include <cstdio>

#include "board/campaign.h"
#include "tools/report/cell_values.h"

int main(int argc, char**) {
    if (argc > 1) {
        std::fprintf(stderr, "cell_values takes no arguments\n");
        return 2;
    }
    // The whole campaign, the three desktop-only levels included.
    for (const std::string& line : vt::cell_value_report(vt::campaign_levels(vt::campaign_platform::desktop)))
        std::printf("%s\n", line.c_str());
    return 0;
}
