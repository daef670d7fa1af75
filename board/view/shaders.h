// The game's named GPU programs, compiled once per window on first use (a window
// must exist): the board's ring programs (play and opening, each also with the
// colour-blind palette) and the plane behind the board together, the thumbnail grids
// and the menu panels each when first asked for by name.
#pragma once

#include <string_view>

#include "platform/gl_program.h"

namespace vt {

struct shader_table {
    program_ptr board;              // rings in play, in the editor and in thumbnails
    program_ptr board2;             // rings during the opening
    program_ptr board_colorblind;   // `board` with the colour-blind palette
    program_ptr board2_colorblind;  // `board2` with the colour-blind palette
    program_ptr bg;                 // the plane behind the board
};

// The table, built at the first call in each window.
const shader_table& shaders();
// A program by name ("board", ..., "bg", "level_select" for the level and language
// grids, "menu" for the accordion's panels, "menu_shadow" for their drop shadow);
// nullptr for an unknown name.
program_ptr shader(std::string_view name);

}  // namespace vt
