// The soak: plays the real game screen for a long time with random moves, the way a
// restless player would, and checks after every move what must always hold:
//   - every cell of the board in play is an edge value and the board fits its size;
//   - a flip that makes no group leaves the board as it was; undo puts back the board
//     from before the flip it takes back;
//   - the infinite score grows by one per resolved flip and only starts again from 0
//     with a new game;
//   - the record on disk is the record in memory, and it decodes and encodes back to
//     the same text; a restart from it continues the same game.
// Infinite games and campaign levels take turns; the campaign levels are the real ones.
//
//   soak [--moves N] [--seed S] [--home DIR] [--restart-every N]
// Exit status 0 when every check held; a broken check names the move and stops.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "board/board_io.h"
#include "board/board_rules.h"
#include "board/view/board_view.h"
#include "game/game_modules.h"
#include "game/game_screen.h"
#include "game/global_state.h"
#include "game/leaderboards.h"
#include "game/levels.h"
#include "game/startup.h"
#include "menus/main_menu.h"
#include "platform/actions.h"
#include "platform/audio.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/render_target.h"
#include "platform/scene.h"
#include "platform/storage.h"
#include "platform/window.h"

namespace {

using namespace vt;

struct options {
    long moves = 2000;
    std::uint64_t seed = 1;
    std::string home;
    long restart_every = 97;
};

[[noreturn]] void broken(long move_no, const std::string& what) {
    std::fprintf(stderr, "soak: move %ld: %s\n", move_no, what.c_str());
    std::exit(1);
}

// ---- Frames: the frame loop's steps without the wait for the display ------------------

long frame_no = 0;
double clock_s = 0;
std::vector<std::function<void(input_tracker&)>> pending_input;

void frame() {
    const double dt = 1.0 / 60.0;
    ++frame_no;
    clock_s += dt;
    set_frame_clock(dt, clock_s, frame_no);
    input().begin_frame();
    for (auto& f : pending_input) f(input());
    pending_input.clear();
    run_scene_actions(root_scene, dt, false);
    run_scene_actions(root_scene, dt, true);
}

bool idle(const std::shared_ptr<game_state>& gs) {
    return gs && !gs->view.animation && !gs->view.running_opening_ani && !gs->pending_fade_done;
}

// Runs frames until the screen shown is idle (a cleared level's next one included).
void settle() {
    for (int i = 0; i < 2000; ++i) {
        if (idle(current_game()) && screen_is_shown(*current_game())) return;
        frame();
    }
}

vec2 tile_centre(const game_state& gs, int i, int j) {
    auto [x, y] = get_board_center(gs.view, i, j);
    return vec2(static_cast<float>(x), static_cast<float>(y));
}

// A whole drag from one tile onto its neighbour, released.
void drag(const game_state& gs, const move& m) {
    const vec2 a = tile_centre(gs, m.row1, m.col1), b = tile_centre(gs, m.row2, m.col2);
    pending_input.push_back([a](input_tracker& t) { t.pointer_button(a, true, false); });
    frame();
    for (float f : {0.3f, 0.7f, 1.0f, 1.0f}) {
        const vec2 p = a + (b - a) * f;
        pending_input.push_back([p](input_tracker& t) { t.pointer_move(p, false); });
        frame();
    }
    pending_input.push_back([b](input_tracker& t) { t.pointer_button(b, false, false); });
    frame();
}

// Neighbour pairs that can flip, split by whether the flip makes a group.
void flips_of(board_state& s, std::vector<move>& matching, std::vector<move>& idle_flips) {
    matching.clear();
    idle_flips.clear();
    for (int i = 1; i <= s.num_rows; ++i)
        for (int j = 1; j <= s.num_cols; ++j)
            for (const auto& [i2, j2] : {std::pair{i, j + 1}, std::pair{i + 1, j}}) {
                if (i2 > s.num_rows || j2 > s.num_cols || !tiles_swappable(s, i, j, i2, j2)) continue;
                (detect_move_matches(s, i, j, i2, j2).empty() ? idle_flips : matching).push_back({i, j, i2, j2, {}, {}});
            }
}

std::string board_text(const board_state& s) { return write_level_file(s); }

// The first line where two texts part, for the report of a broken check.
std::string first_difference(const std::string& a, const std::string& b) {
    std::size_t i = 0, line = 1, start = 0;
    for (; i < a.size() && i < b.size() && a[i] == b[i]; ++i)
        if (a[i] == '\n') ++line, start = i + 1;
    auto line_of = [&](const std::string& t) { return t.substr(start, t.find('\n', start) - start); };
    return "line " + std::to_string(line) + ": \"" + line_of(a) + "\" became \"" + line_of(b) + "\"";
}

// ---- The checks ------------------------------------------------------------------------

void check_board(long n, const board_state& s) {
    if (std::string fault = board_fault(s); !fault.empty()) broken(n, "the board in play is faulty: " + fault);
    for (edge_value v : s.cells)
        if (!is_edge_value(v)) broken(n, "a cell holds " + std::to_string(v));
}

void check_record(long n) {
    // Saves are written off the frame thread: the checks read what they end as.
    if (!wait_for_saves()) broken(n, "a save failed");
    std::optional<std::string> stored = default_store().load(global_state_entry);
    if (!stored) broken(n, "no record on disk");
    if (*stored != encode_global_state(global)) broken(n, "the record on disk is not the record in memory");
    std::optional<global_state> back = decode_global_state(*stored);
    if (!back) broken(n, "the record on disk does not decode");
    if (encode_global_state(*back) != *stored) broken(n, "the record on disk changes when decoded and encoded");
}

struct soak {
    options opt;
    std::mt19937_64 rng;
    long n = 0;
    long flips = 0, inf_flips = 0, idle_flips = 0, undos = 0, restarts = 0, games = 0, clears = 0, game_overs = 0;
    int best_score = 0;
    long moves_in_game = 0, game_length = 0;
    // The game being watched and what the checks remember of it.
    std::shared_ptr<game_state> watched;
    int last_score = 0;
    std::vector<std::vector<edge_value>> before_flips;  // the cells before each flip undo can take back

    explicit soak(const options& o) : opt(o), rng(o.seed) {}

    double chance() { return std::uniform_real_distribution<double>(0, 1)(rng); }
    std::size_t pick(std::size_t size) { return std::uniform_int_distribution<std::size_t>(0, size - 1)(rng); }

    void start_next_game() {
        ++games;
        moves_in_game = 0;
        game_length = 20 + static_cast<long>(pick(100));
        if (games % 2 == 1) {
            start_inf_mode(chance() < 0.3);
        } else {
            const auto& levels = puzzle_levels();
            start_puzzle_mode(levels[pick(levels.size())]);
        }
        settle();
    }

    // Starts watching the screen now shown; a new infinite game starts from 0.
    void watch(bool same_game) {
        auto gs = current_game();
        if (!same_game) {
            before_flips.clear();
            if (gs && gs->view.state->mode == board_mode::inf && gs->view.state->score_value() != 0 && !is_board_clear(*gs->view.state) &&
                watched && watched->view.state->mode == board_mode::inf && gs->view.state != watched->view.state)
                broken(n, "a new infinite game starts at score " + std::to_string(gs->view.state->score_value()));
        }
        watched = gs;
        last_score = gs ? gs->view.state->score_value() : 0;
    }

    // The program starting again from the record on disk continues the same game.
    void restart() {
        ++restarts;
        const std::string was = board_text(*watched->view.state);
        load_state();
        start_game();
        settle();
        auto gs = current_game();
        if (!gs) broken(n, "no game after a restart");
        if (board_text(*gs->view.state) != was)
            broken(n, "the game continued after a restart is another board (" + gs->view.state->name + ", " +
                          first_difference(was, board_text(*gs->view.state)) + ")");
        watched = gs;
        before_flips.clear();  // the undo entries came back with the board; the checks start afresh
        for (std::size_t i = 0; i < gs->view.state->undo_stack.size(); ++i) before_flips.push_back(gs->view.state->undo_stack[i].cells);
    }

    void step() {
        auto gs = current_game();
        if (gs && gs->is_gameover) ++game_overs;
        if (!gs || !screen_is_shown(*gs) || gs->is_gameover || ++moves_in_game > game_length) {
            start_next_game();
            watch(false);
            return;
        }
        board_state& s = *gs->view.state;
        std::vector<move> matching, other;
        flips_of(s, matching, other);
        const bool can_undo = s.mode != board_mode::inf && !s.undo_stack.empty();
        const double r = chance();
        const std::string cells_before = board_text(s);

        if (can_undo && (r < 0.15 || matching.empty())) {
            ++undos;
            maybe_do_undo(*gs);
            settle();
            if (before_flips.empty()) broken(n, "undo with no flip of this game to take back");
            if (s.cells != before_flips.back()) broken(n, "undo did not put back the board from before the flip");
            before_flips.pop_back();
        } else if (!other.empty() && (r < 0.3 || matching.empty())) {
            ++idle_flips;
            drag(*gs, other[pick(other.size())]);
            settle();
            if (current_game() != gs || board_text(s) != cells_before)
                broken(n, "a flip that makes no group changed the board");
        } else if (!matching.empty()) {
            ++flips;
            const std::vector<edge_value> cells = s.cells;
            const std::size_t undo_before = s.undo_stack.size();
            drag(*gs, matching[pick(matching.size())]);
            settle();
            if (s.mode == board_mode::inf) {
                ++inf_flips;
                best_score = std::max(best_score, s.score_value());
                if (s.score_value() != last_score + 1)
                    broken(n, "the score went from " + std::to_string(last_score) + " to " +
                                  std::to_string(s.score_value()) + " on one flip");
            } else if (current_game() == gs) {
                if (s.undo_stack.size() == undo_before) broken(n, "a resolved flip left no undo entry");
                before_flips.push_back(cells);
                // The adventure keeps the last ten entries.
                while (before_flips.size() > s.undo_stack.size()) before_flips.erase(before_flips.begin());
            }
            if (current_game() != gs) ++clears;
        } else {
            // Nothing to do on this board: the next game.
            start_next_game();
            watch(false);
            return;
        }
        const bool same = current_game() == gs;
        watch(same);
        if (auto now = current_game(); now && screen_is_shown(*now)) check_board(n, *now->view.state);
        check_record(n);
    }

    int run() {
        global.have_shown_inf_tutorial = true;
        save_state();
        start_next_game();
        watch(false);
        render_target_ptr rt = make_render_target(320, 180);
        for (n = 1; n <= opt.moves; ++n) {
            step();
            // One picture per move: the drawing code runs on every board the soak makes.
            rt->render(root_scene, vec4(0, 0, 0, 1));
            // A finished infinite game is no longer in the record: the restart would rightly
            // come back to the campaign.
            if (opt.restart_every > 0 && n % opt.restart_every == 0 && watched && screen_is_shown(*watched) &&
                idle(watched) && !watched->is_gameover) {
                restart();
                check_record(n);
            }
            if (n % 1000 == 0) report();
        }
        report();
        return 0;
    }

    void report() const {
        std::printf("soak: %ld moves: %ld resolved flips (%ld infinite, best score %d), %ld flips without a group, "
                    "%ld undos; %ld games, %ld infinite games over, %ld levels left, %ld restarts; every check held\n",
                    n > opt.moves ? opt.moves : n, flips, inf_flips, best_score, idle_flips, undos, games, game_overs,
                    clears, restarts);
        std::fflush(stdout);
    }
};

options parse(int argc, char** argv) {
    options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "soak: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--moves") o.moves = std::atol(value().c_str());
        else if (a == "--seed") o.seed = std::strtoull(value().c_str(), nullptr, 10);
        else if (a == "--home") o.home = value();
        else if (a == "--restart-every") o.restart_every = std::atol(value().c_str());
        else {
            std::fprintf(stderr, "usage: soak [--moves N] [--seed S] [--home DIR] [--restart-every N]\n");
            std::exit(2);
        }
    }
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    options o = parse(argc, argv);
    // A save folder of its own (never the player's), and the drivers that need no
    // display or sound card unless the environment names others.
    if (o.home.empty()) o.home = (std::filesystem::temp_directory_path() / ("vt-soak-" + std::to_string(getpid()))).string();
    std::filesystem::remove_all(o.home);
    std::filesystem::create_directories(o.home);
    setenv("XDG_DATA_HOME", o.home.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("EGL_PLATFORM", "surfaceless", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("VT_WINDOW_SIZE", "640x360", 0);
    int status = 1;
    {
        seed_general_random(o.seed);
        init_window_module();
        load_game_modules();
        link_menu_screens();
        init_leaderboards();
        input().mobile = false;
        soak s(o);
        status = s.run();
    }
    if (root_scene) root_scene->remove_all_children();
    shutdown_audio();
    if (!wait_for_saves()) status = 1;
    destroy_window();
    std::filesystem::remove_all(o.home);
    return status;
}
