// The outlines of the groups that the puzzle generator places on the board.
//
// A template is drawn as rows of text ("#" a tile, a blank no tile) ended by a line
// of dashes. The generator's 21 templates are parsed once and shared by every call.
#pragma once

#include <string_view>
#include <vector>

namespace vt {

struct template_cell {
    int row = 0;  // from 1 in the template's own coordinates
    int col = 0;
};

struct shape_template {
    std::vector<template_cell> tiles;  // reading order: row by row, left to right
    int width = 0;                     // largest col among the tiles
    int height = 0;                    // largest row among the tiles
    // Cells outside the template that share a side with one of its tiles, each once;
    // they may lie at row or column 0, or one past the height or width.
    std::vector<template_cell> edges;

    bool has_tile(int row, int col) const;
};

// Parses a template text; templates come out in the order they stand in the text.
std::vector<shape_template> parse_ascii_shape_templates(std::string_view text);

// The generator's own template text and its 21 parsed templates.
std::string_view generator_template_text();
const std::vector<shape_template>& generator_templates();

}  // namespace vt
