// Writes the seed corpora of the record and daily-set fuzz targets, and an editor
// entry for the import's, from records the game itself makes: a new player, games in
// progress of each kind with undo entries, a day's set of puzzles.
//   fuzz_seeds <content folder> <output folder>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "board/board_io.h"
#include "board/board_rules.h"
#include "game/global_state.h"
#include "generator/daily.h"
#include "platform/data_file.h"
#include "platform/random.h"
#include "tests/fuzz/fuzz_support.h"

namespace fs = std::filesystem;
using namespace vt;

namespace {

void write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::shared_ptr<board_state> read_level(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::optional<board_state> s = parse_level_file(text);
    if (!s || !board_fault(*s).empty()) {
        std::fprintf(stderr, "fuzz_seeds: %s does not read as a level\n", file.string().c_str());
        std::exit(1);
    }
    return std::make_shared<board_state>(*s);
}

// Plays a few flips, keeping an undo entry for each the way the game screen does.
void play_with_undo(board_state& s, int moves) {
    for (int n = 0; n < moves; ++n) {
        std::vector<move> flips = fuzz::matching_flips(s);
        if (flips.empty()) return;
        const move& m = flips[static_cast<std::size_t>(n) % flips.size()];
        undo_entry e;
        e.cells = s.cells;
        if (s.mode == board_mode::puzzle) {
            e.matches = detect_move_matches(s, m.row1, m.col1, m.row2, m.col2);
            e.swap = m;
        } else {
            e.adventure_goals = s.adventure_goals.value_or(std::vector<adventure_goal>{});
        }
        if (s.mode != board_mode::inf) s.undo_stack.push_back(std::move(e));
        swap_cells(s, m.row1, m.col1, m.row2, m.col2);
        for (const match_record& r : detect_matches(s)) expand_tile(s, r.row, r.col, r.count);
        if (s.mode == board_mode::inf) s.score = s.score_value() + 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: fuzz_seeds <content folder> <output folder>\n");
        return 2;
    }
    const fs::path content = argv[1], out = argv[2];
    seed_general_random(7);

    global_state fresh = new_global_state();
    write(out / "record" / "new_player.json", encode_global_state(fresh));

    global_state g = new_global_state();
    g.current_game_mode = game_mode::inf;
    g.have_shown_inf_tutorial = true;
    g.best_inf_score = 41;
    g.language = "de";
    g.music_muted = true;
    g.last_menu_sel = 3;
    auto inf = std::make_shared<board_state>();
    board_state& b = *inf;
    b.name = "INF", b.mode = board_mode::inf, b.num_rows = b.num_cols = 5, b.depth = 3, b.match_sz = 3, b.score = 0;
    new_board(b);
    play_with_undo(b, 6);
    g.current_inf_game = inf;

    g.current_puzzle_game = read_level(content / "AAAJ.dat");
    play_with_undo(*g.current_puzzle_game, 2);
    g.mark_puzzle_complete("AAAJ");
    g.mark_puzzle_complete("AAAL");
    write(out / "record" / "games_in_progress.json", encode_global_state(g));

    daily_set d;
    const daily_date day{2026, 12, 31, 5};
    d.date = day;
    d.seed = get_date_seed(day);
    d.version = 1;
    d.num_puzzles = 6;
    d.completed = {1};
    d.puzzles = std::vector<board_state>{gen_daily_board(*d.seed, 1), gen_daily_board(*d.seed, 2)};
    d.sprites = std::vector<stored_sprite>{{0, 0, 64, 64, 0, 0, 0.5, 0.5, 64, 64, std::nullopt}};
    write(out / "daily_set" / "two_puzzles.json", daily_set_to_json(d).dump());
    global_state daily = new_global_state();
    daily.current_game_mode = game_mode::daily;
    daily.saved_dailies = std::vector<daily_set>{d};
    daily.current_daily_game = std::make_shared<board_state>((*d.puzzles)[1]);
    write(out / "record" / "daily.json", encode_global_state(daily));

    // The level editor's entry of a level being made.
    board_state edited = *read_level(content / "AAAL.dat");
    edited.editor_mode = true;
    edited.editor_undo = data_value::make_list();
    write(out / "import" / "edited.sav", write_level_file(edited));
    return 0;
}
