// The game's named GPU programs, compiled once on first use (a window must exist):
// the board's ring programs (play and opening, each also with the colour-blind
// palette), the plane behind the board, the thumbnail grids and the menu panels.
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
    program_ptr level_select;       // level and language grids
    program_ptr menu;               // accordion menu panels
    program_ptr menu_shadow;        // their drop shadow
};

// The table, built at the first call.
const shader_table& shaders();
// A program by name; nullptr for an unknown name.
program_ptr shader(std::string_view name);

}  // namespace vt
