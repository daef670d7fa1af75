// Leaderboards and achievements: a thin layer over the platform's store service
// (platform/store.h). The variant is chosen by init_store_layer() from the platform's
// name and the service installed; with none, every operation is silent.
#pragma once

#include <string>

namespace vt {

struct game_state;

// Leaderboard identifiers of the hard infinite board, by service.
inline constexpr const char* game_center_board = "vantreller.inf_hard";
inline constexpr const char* steam_board = "infinite_hard";
// The board that the phone store assigned (a build setting).
std::string google_play_board();

enum class store_variant { none, game_center, google_play, steam };

// Chooses the variants (leaderboards by platform, achievements by whether the
// service is the storefront one). Called when the module loads and again by tests.
void init_store_layer();
store_variant leaderboard_variant();

// Signs in where the service wants it (phones), once at start-up.
void init_leaderboards();
// A hard infinite game's final score to the variant's board.
void submit_score(const game_state& gs);
// The service's leaderboard view, or the leaderboard table screen (storefront).
void show_leaderboard();
bool leaderboards_available();

void unlock_complete_20_achievement();
void unlock_complete_all_achievement();
void unlock_complete_daily_achievement();
void unlock_inf_100_achievement();

}  // namespace vt
