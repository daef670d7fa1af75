// Starting and continuing games: which board a mode plays, where it is recorded in
// the persistent record, and the screen built for it.
#include <cstdio>

#include "board/board_io.h"
#include "board/board_move.h"
#include "board/board_rules.h"
#include "game/game_screen.h"
#include "game/global_state.h"
#include "game/levels.h"
#include "game/screens.h"
#include "game/startup.h"
#include "generator/daily.h"
#include "platform/data_files.h"

namespace vt {

namespace {

std::shared_ptr<game_state> make_game_state(std::shared_ptr<board_state> state) {
    auto gs = std::make_shared<game_state>();
    gs->view.state = std::move(state);
    gs->self = gs;
    return gs;
}

// While this is empty, load_level() reads the level files; a source set here replaces them for
// every mode.
std::function<std::shared_ptr<board_state>(const std::string&)> level_source;

// A level that cannot be read never strands the player on a blank screen: the start
// is refused and the main menu comes (back) in.
void refuse_level_start(const std::string& name) {
    std::fprintf(stderr, "vantreller: level %s not started\n", name.c_str());
    if (root_scene) to_main_menu();
}

}  // namespace

void set_level_source(std::function<std::shared_ptr<board_state>(const std::string&)> source) {
    level_source = std::move(source);
}

// Boards from either source pass through board_fault(), and an unplayable one comes back as null
// just like a missing one, so callers have a single failure to test. Calling load_level_file()
// directly skips that check.
std::shared_ptr<board_state> load_level(const std::string& name) {
    std::shared_ptr<board_state> s = level_source ? level_source(name) : load_level_file(name);
    if (s) {
        if (std::string fault = board_fault(*s); !fault.empty()) {
            std::fprintf(stderr, "vantreller: level %s cannot be played: %s\n", name.c_str(), fault.c_str());
            return nullptr;
        }
    }
    return s;
}

std::shared_ptr<board_state> load_level_file(const std::string& name) {
    std::string error;
    std::optional<data_value> v = load_data_file(name, &error);
    if (!v) {
        std::fprintf(stderr, "vantreller: level %s: %s\n", name.c_str(), error.empty() ? "not found" : error.c_str());
        return nullptr;
    }
    return std::make_shared<board_state>(board_from_data(*v));
}

std::optional<game_mode> get_save_game_mode(const board_state& s) {
    switch (s.mode) {
    case board_mode::inf: return game_mode::inf;
    case board_mode::adventure: return game_mode::adventure;
    case board_mode::puzzle: return s.daily_num ? game_mode::daily : game_mode::puzzle;
    case board_mode::none: break;
    }
    return std::nullopt;
}

void set_show_solution(game_state& gs) {
    const board_state& s = *gs.view.state;
    if (s.daily_num && s.seed != get_date_seed(daily_today())) gs.show_solution = true;
}

void start_game() {
    if (!global.current_game_mode) {
        start_puzzle_mode();
        return;
    }
    switch (*global.current_game_mode) {
    case game_mode::inf:
        // After an infinite game over Resume goes back to the campaign game the player
        // left, never over it; the first level starts only when there is none.
        if (global.current_inf_game)
            continue_inf_mode();
        else
            continue_puzzle_mode();
        return;
    case game_mode::puzzle:
        continue_puzzle_mode();
        return;
    case game_mode::daily:
        if (global.current_daily_game)
            continue_game(global.current_daily_game);
        else if (global.current_puzzle_game)
            continue_game(global.current_puzzle_game);
        else if (global.current_inf_game)
            continue_game(global.current_inf_game);
        else
            start_puzzle_mode();
        return;
    case game_mode::adventure:
        if (global.current_adventure_game)
            continue_game(global.current_adventure_game);
        else
            start_puzzle_mode();
        return;
    }
}

std::shared_ptr<game_state> init_inf_game_state(bool relaxed) {
    if (global.has_shown_inf_tutorial()) {
        auto s = std::make_shared<board_state>();
        s->score = 0;
        s->depth = 3;
        s->num_cols = 5;
        s->num_rows = 5;
        s->match_sz = 3;
        s->mode = board_mode::inf;
        s->name = "INF";
        s->relaxed_mode = relaxed;
        auto gs = make_game_state(s);
        new_board(*s);
        return gs;
    }
    std::shared_ptr<board_state> s = load_level("inf_first");
    if (!s) {
        // Without the tutorial board the player still gets a game.
        global.have_shown_inf_tutorial = true;
        auto gs = init_inf_game_state(relaxed);
        global.have_shown_inf_tutorial.reset();
        return gs;
    }
    s->inf_onboarding_step = 1;
    s->score = 0;
    s->solution = std::vector<move>{{1, 2, 2, 2, {}, {}}, {3, 3, 4, 3, {}, {}}};
    s->relaxed_mode = relaxed;
    auto gs = make_game_state(s);
    init_color_picker(*s);
    return gs;
}

void start_inf_mode(bool relaxed_mode) {
    auto gs = init_inf_game_state(relaxed_mode);
    global.current_inf_game = gs->view.state;
    global.set_game_mode(game_mode::inf);
    save_state();
    init_game(gs);
}

void start_puzzle_mode(const std::string& level_name) {
    const std::string name = level_name.empty() ? puzzle_levels().front() : level_name;
    std::shared_ptr<board_state> s = load_level(name);
    if (!s) {
        // A cleared campaign board (the next level did not start) is not offered again.
        if (global.current_puzzle_game && is_board_clear(*global.current_puzzle_game)) {
            global.current_puzzle_game = nullptr;
            save_state();
        }
        refuse_level_start(name);
        return;
    }
    auto gs = make_game_state(s);
    global.current_puzzle_game = s;
    global.set_game_mode(game_mode::puzzle);
    save_state();
    init_game(gs);
}

void start_daily_mode(const board_state& puzzle) {
    auto gs = make_game_state(std::make_shared<board_state>(puzzle));
    set_show_solution(*gs);
    global.current_daily_game = gs->view.state;
    global.set_game_mode(game_mode::daily);
    save_state();
    init_game(gs);
}

void start_adventure_mode(const std::string& level_name) {
    const std::string name = level_name.empty() ? adventure_levels().front().name : level_name;
    const adventure_level* level = find_adventure_level(name);
    std::shared_ptr<board_state> s = load_level(name);
    if (!level || !s) {
        refuse_level_start(name);
        return;
    }
    s->adventure_goals = level->goals(*s);
    auto gs = make_game_state(s);
    init_color_picker(*s);
    // The level files carry a spent supply; the refills draw from the level's rule.
    init_adventure_color_picker(*s, level->params(*s));
    global.current_adventure_game = s;
    global.set_game_mode(game_mode::adventure);
    save_state();
    init_game(gs);
}

void continue_inf_mode() {
    if (global.current_inf_game)
        continue_game(global.current_inf_game);
    else
        start_inf_mode();
}

void continue_puzzle_mode() {
    if (global.current_puzzle_game && is_board_clear(*global.current_puzzle_game)) {
        // A stored board left cleared has nothing to play: the level after it starts.
        const std::optional<std::string> next = get_next_puzzle_mode_level_name(global.current_puzzle_game->name);
        // After the last campaign level there is no next name, and the empty string makes
        // start_puzzle_mode() begin again at the first one: on phones a cleared "AAJD" leads to
        // "AABA".
        start_puzzle_mode(next.value_or(""));
    } else if (global.current_puzzle_game) {
        continue_game(global.current_puzzle_game);
    } else {
        start_puzzle_mode();
    }
}

std::shared_ptr<game_state> continue_game(const std::shared_ptr<board_state>& state) {
    auto gs = make_game_state(state);
    if (state->inf_onboarding_step) gs->solution_step = state->inf_onboarding_step;
    set_show_solution(*gs);
    global.set_game_mode(get_save_game_mode(*state));
    save_state();
    // An infinite board with no move left (an older copy of the record kept the
    // finished game) ends as the game over it was, never as a board that takes no move.
    const bool finished = is_game_over(*state);
    init_game(gs, finished);
    if (finished) end_inf_game(*gs, false);
    return gs;
}

// Opens a board without entering it in the record or saving, so the player's recorded games and
// mode are not replaced here.
std::shared_ptr<game_state> test_puzzle(const std::shared_ptr<board_state>& state) {
    auto gs = make_game_state(state);
    init_game(gs);
    return gs;
}

}  // namespace vt
