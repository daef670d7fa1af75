// The cell-value report: its exact lines on a small fixture, the stop at the first
// missing value, and the program over the campaign.
#include "tools/report/cell_values.h"

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/levels.h"
#include "platform/data_file.h"
#include "platform/data_files.h"

namespace vt {
namespace {

// Loads one small level for the report; a missing file and one that does not parse both come back
// as no value.
std::optional<data_value> fixture(const std::string& name) {
    auto text = read_file_text(std::string(VT_TEST_DATA_DIR) + "/fixtures/cells/" + name + ".dat");
    if (!text) return std::nullopt;
    auto r = parse_data_file(*text);
    if (!r.ok()) return std::nullopt;
    return r.value;
}

TEST(CellValueReport, NamesThenCountsUpToTheFirstGap) {
    // AAAA: 1 2 0 65 | 2 3 1713 0; AAAB: 3 3 5 5; AAAC: 2 3 4 16; MISS has no file.
    const std::vector<std::string> lines = cell_value_report({"AAAA", "AAAB", "MISS", "AAAC"}, fixture);
    // Names come first, in the order given, and MISS is listed although it has no file. The counts
    // run over all levels together: 2 occurs twice in AAAA and once in AAAC, 3 once in AAAA, twice
    // in AAAB and once in AAAC.
    const std::vector<std::string> expected{"AAAA", "AAAB", "MISS", "AAAC",
                                            "1: 1", "2: 3", "3: 4", "4: 1", "5: 2"};
    EXPECT_EQ(lines, expected);  // 6 occurs nowhere: 16, 65, 1713 and the zeros stay out
}

// Counting starts at 1, so without a 1 it ends at once, though both levels hold higher values.
TEST(CellValueReport, NoValueOnePrintsOnlyTheNames) {
    EXPECT_EQ(cell_value_report({"AAAB", "AAAC"}, fixture), (std::vector<std::string>{"AAAB", "AAAC"}));
    EXPECT_EQ(cell_value_report({}, fixture), std::vector<std::string>{});
}

TEST(CellValueReport, ProgramListsTheWholeCampaign) {
    FILE* p = popen("'" VT_BIN_DIR "/cell_values' 2>/dev/null", "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[4096];
    while (std::size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    ASSERT_EQ(pclose(p), 0);
    std::vector<std::string> lines;
    for (std::size_t a = 0, b; a < out.size(); a = b + 1) {
        b = out.find('\n', a);
        ASSERT_NE(b, std::string::npos) << "every line ends in a line break";
        lines.push_back(out.substr(a, b - a));
    }
    const std::vector<std::string> names = campaign_levels(campaign_platform::desktop);
    ASSERT_GE(lines.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(lines[i], names[i]);
    const std::regex count_line("([0-9]+): ([0-9]+)");
    for (std::size_t i = names.size(); i < lines.size(); ++i) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(lines[i], m, count_line)) << lines[i];
        EXPECT_EQ(std::stoul(m[1]), i - names.size() + 1);
    }
}

}  // namespace
}  // namespace vt
