// The persistent record: the player's options, campaign progress, best scores, the
// daily sets and one game in progress per mode. Read once at start-up, written back
// whole by save_state() whenever something worth keeping changes.
//
// Every field is optional: an absent field reads as unset and each reader supplies
// its default (the *_or helpers below give the usual ones). A new record holds only
// fullscreen = true. Keys this build does not know, and known keys holding a value
// of the wrong kind, are kept in `extra` and written back as they were, so an older
// or newer build never loses what another one stored.
//
// The games in progress are the live boards: the game screen plays on the very
// record held here, so each save writes the board as it stands.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/storage.h"

#include "board/board_state.h"
#include "game/game_mode.h"
#include "generator/daily_set.h"
#include "platform/data_value.h"

namespace vt {

// The entry the record is stored under.
inline constexpr const char* global_state_entry = "vantreller_global_state11";

struct global_state {
    std::optional<bool> fullscreen;
    // The mode Resume returns to. A stored name this build does not know reads as
    // none and rides along in `extra`, written back as it stood until a mode is set.
    std::optional<game_mode> current_game_mode;
    // The games in progress; null when there is none of that mode.
    std::shared_ptr<board_state> current_puzzle_game;
    std::shared_ptr<board_state> current_inf_game;
    std::shared_ptr<board_state> current_daily_game;
    std::shared_ptr<board_state> current_adventure_game;
    // The solved campaign levels (level name -> true). Its presence alone shows the
    // menu button on puzzle screens.
    std::optional<std::map<std::string, bool>> puzzle_complete;
    std::optional<int> best_inf_score;
    std::optional<int> best_relaxed_inf_score;
    std::optional<bool> have_shown_inf_tutorial;
    std::optional<std::vector<daily_set>> saved_dailies;  // newest first, at most 5
    std::optional<bool> music_muted;
    std::optional<bool> sfx_muted;
    std::optional<bool> colorblind_mode;
    std::optional<bool> all_unlocked;
    std::optional<std::string> language;  // a language tag; absent = the platform's
    std::optional<int> last_menu_sel;     // 2..5
    std::optional<bool> show_debug_names;
    data_value extra;  // keys of other builds, and values of the wrong kind

    // Readings with the usual defaults.
    bool is_fullscreen() const { return fullscreen.value_or(false); }
    bool is_music_muted() const { return music_muted.value_or(false); }
    bool is_sfx_muted() const { return sfx_muted.value_or(false); }
    bool is_colorblind() const { return colorblind_mode.value_or(false); }
    bool is_all_unlocked() const { return all_unlocked.value_or(false); }
    bool has_shown_inf_tutorial() const { return have_shown_inf_tutorial.value_or(false); }
    int best_inf_score_or_zero() const { return best_inf_score.value_or(0); }
    int best_relaxed_inf_score_or_zero() const { return best_relaxed_inf_score.value_or(0); }
    int last_menu_sel_or_default() const { return last_menu_sel.value_or(2); }
    bool is_puzzle_complete(const std::string& level_name) const;
    // Marks a campaign level solved, creating the map at the first clear.
    void mark_puzzle_complete(const std::string& level_name);
    // Records the mode Resume returns to (none: no mode), in place of any stored
    // mode name this build does not know.
    void set_game_mode(std::optional<game_mode> mode);
};

// The one record of the run.
extern global_state global;

// A record as a new player's game starts with it.
global_state new_global_state();

// JSON text of a record, and back. Decoding is tolerant: a field of the wrong kind is
// kept aside in `extra` and reads as absent. Values no game could have made (a best
// score below 0 or not whole) and unknown entries too large to carry are dropped and
// named in `dropped`. Nothing when the text is not a JSON object, is larger than
// the store's record limit or nests deeper than max_json_depth.
std::string encode_global_state(const global_state& g);
std::optional<global_state> decode_global_state(const std::string& text, std::vector<std::string>* dropped = nullptr);

// Sets `global` from the stored entry. It claims the save folder first: when another
// copy of the game holds it, this one plays on without saving. Then the record as
// stored; if it is there but does not read (unreadable, not a file, too large, not a
// record), it is kept aside as "<entry>.corrupt..." (or, when no copy can be kept,
// left in place and never saved over), and the game goes on from every top-level
// entry of it that reads on its own, the rest taken from the copy from before the
// last save; else from that copy whole; else a new record. A missing record beside
// an older copy plays from the older copy. The game calls it once, at start-up.
void load_state();
void load_state(record_store& store);
// Hands the whole of `global` to the save folder's writer (platform/save_writer.h),
// which writes it over the stored entry off the frame thread; the first failure
// after a good save is told. Nothing is written when the text is the one last read
// or handed over; false then. load_state() first waits for the writes handed over.
bool save_state();
// Writes the whole of `global` over the entry of `store` now. False when the write
// failed (the stored entry is then unchanged); the first failure after a good save
// is told.
bool save_state(record_store& store);
// Waits until every save handed over is written; false when one failed. The game
// calls it before it ends.
bool wait_for_saves();

// ---- What the player is told about the record -------------------------------------
enum class record_notice_kind {
    from_previous,  // the record did not read: play goes on from the copy before it
    new_record,     // no copy read: a new record
    part_lost,      // entries of the record did not read (detail: their names)
    other_copy,     // another copy of the game holds the save folder: no saving
    cannot_save,    // an unreadable record could not be set aside: no saving
    save_failed,    // a save failed (detail: why)
};
struct record_notice {
    record_notice_kind kind;
    std::string detail;
};
// The notices not shown yet, oldest first; taking them clears them. Notices come
// from the frame thread and from the save writer's; the screen takes them on the
// frame thread.
std::vector<record_notice> take_record_notices();

// ---- Platform flag ------------------------------------------------------------------
// True on phones ("ios", "android"). Set once by init_platform() before anything reads
// it.
extern bool is_mobile;

// The platform's name: "ios", "android", "html" or the desktop system ("linux",
// "windows", "macos"). The variable VANTRELLER_PLATFORM stands in for it, so the
// phone layout can be tried on a desktop (VANTRELLER_PLATFORM=android).
std::string platform_name();
// Sets `is_mobile` from the platform's name.
void init_platform();

}  // namespace vt
