#include "game/leaderboards.h"

#include "game/game_state.h"
#include "game/global_state.h"
#include "game/screens.h"
#include "platform/store.h"

#ifndef VT_GOOGLE_PLAY_BOARD
#define VT_GOOGLE_PLAY_BOARD "inf_hard"
#endif

namespace vt {

namespace {

store_variant board_variant = store_variant::none;
bool achievements_on = false;

// The installed service when it is of the given kind.
store_service* service_of(const char* kind) {
    store_service* s = store_service_installed();
    return s && s->kind() == kind ? s : nullptr;
}

store_service* board_service() {
    switch (board_variant) {
    case store_variant::game_center: return service_of("game_center");
    case store_variant::google_play: return service_of("google_play");
    case store_variant::steam: return service_of("steam");
    case store_variant::none: break;
    }
    return nullptr;
}

std::string board_name() {
    switch (board_variant) {
    case store_variant::game_center: return game_center_board;
    case store_variant::google_play: return google_play_board();
    case store_variant::steam: return steam_board;
    case store_variant::none: break;
    }
    return "";
}

void unlock(const char* id) {
    if (!achievements_on) return;
    store_service* s = service_of("steam");
    if (s && s->available()) s->unlock_achievement(id);
}

}  // namespace

std::string google_play_board() { return VT_GOOGLE_PLAY_BOARD; }

// The phone names win over the installed service. With platform "android" and a "steam" service,
// the variant is google_play, board_service() finds no match and the leaderboards stay silent, yet
// achievements are on, since they depend on the service alone.
void init_store_layer() {
    const std::string p = platform_name();
    if (p == "ios")
        board_variant = store_variant::game_center;
    else if (p == "android")
        board_variant = store_variant::google_play;
    else if (service_of("steam"))
        board_variant = store_variant::steam;
    else
        board_variant = store_variant::none;
    achievements_on = service_of("steam") != nullptr;
}

store_variant leaderboard_variant() { return board_variant; }

void init_leaderboards() {
    store_service* s = board_service();
    if (!s) return;
    // The phone services sign in at start; the storefront needs nothing.
    if (board_variant == store_variant::game_center || board_variant == store_variant::google_play) s->sign_in();
}

void submit_score(const game_state& gs) {
    store_service* s = board_service();
    if (!s || !s->available() || !gs.view.state) return;
    if (gs.view.state->mode != board_mode::inf || gs.view.state->is_relaxed()) return;
    s->submit_score(board_name(), gs.view.state->score_value());
}

void show_leaderboard() {
    if (board_variant == store_variant::steam) {
        to_leaderboard_table();
        return;
    }
    store_service* s = board_service();
    if (s && s->available()) s->show_leaderboard(board_name());
}

bool leaderboards_available() {
    store_service* s = board_service();
    return s && s->available();
}

void unlock_complete_20_achievement() { unlock("complete_20"); }
void unlock_complete_all_achievement() { unlock("complete_all"); }
void unlock_complete_daily_achievement() { unlock("complete_daily"); }
void unlock_inf_100_achievement() { unlock("inf_100"); }

}  // namespace vt
