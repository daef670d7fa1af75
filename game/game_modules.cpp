#include "game/game_modules.h"

#include "board/palette.h"
#include "game/global_state.h"
#include "game/leaderboards.h"
#include "game/levels.h"
#include "game/music.h"
#include "game/record_notice_view.h"
#include "game/sound.h"
#include "game/startup.h"
#include "localisation/localisation.h"
#include "platform/sprites.h"
#include "generator/puzzle_generator.h"
#include "game/game_screen.h"

namespace vt {

void load_game_modules() {
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    set_campaign_levels(puzzle_levels());
    // new_board fills puzzle boards through the generator (daily puzzles).
    install_puzzle_generator();
    set_language(global.language);
    install_record_notice_view();
    sprites();
    load_sound_effects(root_scene);
    load_music(root_scene, puzzle_levels().front());
    init_store_layer();
}

}  // namespace vt
