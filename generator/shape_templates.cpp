#include "generator/shape_templates.h"

#include <algorithm>

namespace vt {

namespace {

// All six shapes of three tiles, the straight four both ways, four of the turned
// and mirrored L shapes, the four T shapes, the square and the four S and Z shapes.
constexpr std::string_view k_template_text =
    "###\n"
    "---\n"
    "#\n"
    "#\n"
    "#\n"
    "---\n"
    "#\n"
    "##\n"
    "---\n"
    " #\n"
    "##\n"
    "---\n"
    "##\n"
    "#\n"
    "---\n"
    "##\n"
    " #\n"
    "---\n"
    "#\n"
    "#\n"
    "#\n"
    "#\n"
    "---\n"
    "####\n"
    "---\n"
    "###\n"
    "  #\n"
    "---\n"
    "  #\n"
    "###\n"
    "---\n"
    "##\n"
    "#\n"
    "#\n"
    "---\n"
    "##\n"
    " #\n"
    " #\n"
    "---\n"
    "#\n"
    "##\n"
    "#\n"
    "---\n"
    " #\n"
    "##\n"
    " #\n"
    "---\n"
    " #\n"
    "###\n"
    "---\n"
    "###\n"
    " #\n"
    "---\n"
    "##\n"
    "##\n"
    "---\n"
    "##\n"
    " ##\n"
    "---\n"
    " ##\n"
    "##\n"
    "---\n"
    "#\n"
    "##\n"
    " #\n"
    "---\n"
    " #\n"
    "##\n"
    "#\n"
    "---\n";

void finish_template(shape_template& t) {
    auto listed = [&](int r, int c) {
        for (const auto& e : t.edges)
            if (e.row == r && e.col == c) return true;
        return false;
    };
    // Neighbours above, below, left and right of each tile in order.
    static const int dr[4] = {-1, 1, 0, 0};
    static const int dc[4] = {0, 0, -1, 1};
    for (const auto& tile : t.tiles) {
        for (int d = 0; d < 4; ++d) {
            const int r = tile.row + dr[d];
            const int c = tile.col + dc[d];
            if (t.has_tile(r, c) || listed(r, c)) continue;
            t.edges.push_back({r, c});
        }
    }
    t.width = 1;
    t.height = 1;
    for (const auto& tile : t.tiles) {
        t.width = std::max(t.width, tile.col);
        t.height = std::max(t.height, tile.row);
    }
}

}  // namespace

bool shape_template::has_tile(int row, int col) const {
    for (const auto& t : tiles)
        if (t.row == row && t.col == col) return true;
    return false;
}

std::vector<shape_template> parse_ascii_shape_templates(std::string_view text) {
    std::vector<shape_template> out;
    shape_template current;
    int row = 1;
    int col = 1;
    for (char ch : text) {
        switch (ch) {
        case '#':
            current.tiles.push_back({row, col});
            ++col;
            break;
        case ' ':
            ++col;
            break;
        case '\n':
            // Line breaks before a template's first tile do not move it down.
            if (!current.tiles.empty()) ++row;
            col = 1;
            break;
        case '-':
            if (!current.tiles.empty()) {
                out.push_back(std::move(current));
                current = shape_template{};
            }
            row = 1;
            col = 1;
            break;
        default:
            break;
        }
    }
    for (auto& t : out) finish_template(t);
    return out;
}

std::string_view generator_template_text() { return k_template_text; }

const std::vector<shape_template>& generator_templates() {
    static const std::vector<shape_template> templates = parse_ascii_shape_templates(k_template_text);
    return templates;
}

}  // namespace vt
