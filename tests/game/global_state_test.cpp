#include "game/global_state.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <tuple>
#include <utility>

#include <sys/stat.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "board/board_io.h"
#include "board/board_rules.h"
#include "game/build_conf.h"
#include "game/maker_name.h"
#include "platform/data_file.h"
#include "platform/storage.h"
#include "tests/support/own_save_folder.h"

namespace vt {
namespace {

namespace fs = std::filesystem;

// Gives each test its own empty directory with a store on it. The order in SetUp matters: the
// directory must exist before the store is built on its path, and global is emptied so that fields
// set by an earlier test cannot satisfy this one's checks.
class Persist : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so this has to be a writable array and
        // not a pointer to a literal. The finished path is copied to root_ afterwards.
        char tmpl[] = "/tmp/vt_persist_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root_ = tmpl;
        store_ = std::make_unique<record_store>(root_);
        global = global_state{};
    }
    void TearDown() override { fs::remove_all(root_); }
    // Path of the record file itself, which lets tests plant damaged bytes behind the store's
    // back. The tests also rely on its neighbours, the same path with .prev, .corrupt or .corrupt2
    // added.
    std::string entry_path() const { return root_ + "/" + global_state_entry; }
    std::string root_;
    std::unique_ptr<record_store> store_;
};

std::shared_ptr<board_state> small_board(board_mode mode) {
    auto b = std::make_shared<board_state>();
    b->name = mode == board_mode::inf ? "INF" : "AABA";
    b->mode = mode;
    if (mode != board_mode::inf) b->version = 2;
    b->num_rows = 1;
    b->num_cols = 3;
    b->depth = 1;
    b->cells = {2, 2, 2, 2, 5, 5, 5, 5, 2, 2, 2, 2};
    if (mode == board_mode::inf) b->score = 17;
    if (mode == board_mode::inf || mode == board_mode::adventure) {
        b->color_picker.emplace();
        b->color_picker->counters = {{5, 0, 1}, {2, 1, 2}};
        b->color_picker->pallet = std::vector<int>{5, 2, 3, 4, 6, 7, 8, 9, 10};
    }
    undo_entry u;
    u.cells = b->cells;
    u.swap = move{1, 1, 1, 2};
    u.matches = std::vector<match_record>{{1, 1, 1, 2, 2, 2, 2}};
    b->undo_stack.push_back(u);
    return b;
}

// Loading from an empty store must yield defaults in memory without creating the file. Unset
// optional fields are left out of the JSON, which is why a single key is expected.
TEST_F(Persist, NewPlayerGetsOnlyFullscreen) {
    load_state(*store_);
    EXPECT_EQ(global.fullscreen, std::optional<bool>(true));
    EXPECT_EQ(encode_global_state(global), R"({"fullscreen":true})");
    EXPECT_FALSE(global.current_game_mode.has_value());
    EXPECT_FALSE(global.current_puzzle_game);
    // The 2 is supplied by the accessor when nothing is stored; the encoded text above has no menu
    // key.
    EXPECT_EQ(global.last_menu_sel_or_default(), 2);
    EXPECT_FALSE(fs::exists(entry_path()));  // loading writes nothing
}

TEST_F(Persist, EveryFieldSurvivesASaveAndLoad) {
    global = new_global_state();
    global.current_game_mode = game_mode::inf;
    global.current_puzzle_game = small_board(board_mode::puzzle);
    global.current_inf_game = small_board(board_mode::inf);
    global.current_daily_game = small_board(board_mode::puzzle);
    global.current_adventure_game = small_board(board_mode::adventure);
    global.mark_puzzle_complete("AABA");
    global.best_inf_score = 120;
    global.best_relaxed_inf_score = 3;
    global.have_shown_inf_tutorial = true;
    daily_set d;
    d.date = daily_date{2026, 12, 27, 1};
    d.seed = (2026 * 1000 + 12 * 50 + 27) * 100;
    d.version = 1;
    d.completed = {2, 1};
    d.num_puzzles = 6;
    d.puzzles = std::vector<board_state>(6, *small_board(board_mode::puzzle));
    d.atlas_base64 = "iVBORw0KGgo=";
    stored_sprite s;
    s.s2 = 0.125;
    s.t2 = 1;
    s.x2 = s.y2 = s.width = s.height = 166;
    d.sprites = std::vector<stored_sprite>(6, s);
    d.complete_sprite = s;
    global.saved_dailies = std::vector<daily_set>{d};
    global.music_muted = true;
    global.sfx_muted = false;
    global.colorblind_mode = true;
    global.all_unlocked = false;
    global.language = "pt-BR";
    global.last_menu_sel = 4;
    global.show_debug_names = true;
    global_state before = global;
    ASSERT_TRUE(save_state(*store_));

    std::string text = *store_->load(global_state_entry);
    auto j = nlohmann::json::parse(text);
    EXPECT_TRUE(j["best_inf_score"].is_number_integer());
    EXPECT_TRUE(j["saved_dailies"][0]["sprites"][0]["width"].is_number_integer());  // whole stays whole
    EXPECT_DOUBLE_EQ(j["saved_dailies"][0]["sprites"][0]["s2"].get<double>(), 0.125);
    EXPECT_EQ(j["puzzle_complete"]["AABA"], true);

    global = global_state{};
    load_state(*store_);
    EXPECT_EQ(encode_global_state(global), text);
    EXPECT_EQ(global.current_inf_game->score, std::optional<int>(17));
    EXPECT_EQ(global.current_puzzle_game->undo_stack.size(), 1u);
    EXPECT_EQ(*global.current_puzzle_game, *before.current_puzzle_game);
    EXPECT_EQ(global.saved_dailies, before.saved_dailies);
    EXPECT_TRUE(global.is_puzzle_complete("AABA"));
    EXPECT_FALSE(global.is_puzzle_complete("AAAJ"));
}

TEST_F(Persist, LiveBoardIsWhatGetsSaved) {
    global = new_global_state();
    global.current_puzzle_game = small_board(board_mode::puzzle);
    std::shared_ptr<board_state> playing = global.current_puzzle_game;  // the game screen's handle
    playing->cells[0] = 9;
    playing->undo_stack.clear();
    ASSERT_TRUE(save_state(*store_));
    load_state(*store_);
    EXPECT_EQ(global.current_puzzle_game->cells[0], 9);
    EXPECT_TRUE(global.current_puzzle_game->undo_stack.empty());
}

TEST_F(Persist, CorruptRecordIsKeptAsideAndThePreviousCopyUsed) {
    global = new_global_state();
    global.best_inf_score = 55;
    ASSERT_TRUE(save_state(*store_));
    global.best_inf_score = 56;
    // The second save moves the first record to the .prev file, so the store now has 56 as current
    // and 55 as the previous copy.
    ASSERT_TRUE(save_state(*store_));
    // A torn or damaged file: not JSON at all.
    std::ofstream(entry_path(), std::ios::binary | std::ios::trunc) << "{\"best_inf_score\": 5";
    // The temporary stream closes at the end of its own statement, so the damaged bytes are on
    // disk before this load. Falling back to the previous copy gives 55, one save behind.
    load_state(*store_);
    EXPECT_EQ(global.best_inf_score, std::optional<int>(55));
    std::ifstream aside(entry_path() + ".corrupt");
    std::string kept((std::istreambuf_iterator<char>(aside)), {});
    EXPECT_EQ(kept, "{\"best_inf_score\": 5");

    // Neither readable: a new record, and the game goes on.
    std::ofstream(entry_path(), std::ios::binary | std::ios::trunc) << "[1, 2]";
    std::ofstream(entry_path() + ".prev", std::ios::binary | std::ios::trunc) << "garbage";
    load_state(*store_);
    EXPECT_EQ(encode_global_state(global), R"({"fullscreen":true})");
    // The name .corrupt is already taken by the first damaged record, so a further one gets a
    // numbered name.
    EXPECT_TRUE(fs::exists(entry_path() + ".corrupt2"));
}

// A value of the wrong kind costs only its own field, not the whole record. Whole-valued 12.0 is
// accepted as the integer 12, while 1.5 is treated as absent and not rounded.
TEST_F(Persist, WrongKindsReadAsAbsentAndUnknownKeysRideAlong) {
    auto g = decode_global_state(
        R"({"fullscreen": "yes", "best_inf_score": 12.0, "best_relaxed_inf_score": 1.5, "language": 7,
            "current_inf_game": [1], "saved_dailies": {}, "future_field": {"a": [1, 2]}, "sfx_muted": null,
            "puzzle_complete": {"AABA": true, "AAAJ": false}})");
    ASSERT_TRUE(g.has_value());
    EXPECT_FALSE(g->fullscreen.has_value());
    EXPECT_EQ(g->best_inf_score, std::optional<int>(12));
    EXPECT_FALSE(g->best_relaxed_inf_score.has_value());
    EXPECT_FALSE(g->language.has_value());
    EXPECT_FALSE(g->current_inf_game);
    EXPECT_FALSE(g->saved_dailies.has_value());
    EXPECT_FALSE(g->sfx_muted.has_value());
    EXPECT_TRUE(g->is_puzzle_complete("AABA"));
    EXPECT_FALSE(g->is_puzzle_complete("AAAJ"));
    auto j = nlohmann::json::parse(encode_global_state(*g));
    // Keys the decoder does not know are carried through to the next encode, so a load and save
    // does not drop them.
    EXPECT_EQ(j["future_field"]["a"][1], 2);
    EXPECT_EQ(j["fullscreen"], "yes");  // kept as it was until the option is set
    g->fullscreen = false;
    j = nlohmann::json::parse(encode_global_state(*g));
    EXPECT_EQ(j["fullscreen"], false);

    // The top level must be a JSON object. Null, an array and a bare string parse correctly but
    // are still refused, as are cut-off text and bytes that are not UTF-8.
    for (const char* bad : {"", "null", "[]", "\"text\"", "{\"a\":", "\xff\xfe"})
        EXPECT_FALSE(decode_global_state(bad).has_value()) << bad;
}

TEST_F(Persist, TheGameModeIsStoredByItsName) {
    struct row {
        const char* stored;  // the value's JSON text
        std::optional<game_mode> mode;
    };
    for (const row& r : {row{"\"puzzle\"", game_mode::puzzle}, row{"\"inf\"", game_mode::inf},
                         row{"\"daily\"", game_mode::daily}, row{"\"adventure\"", game_mode::adventure},
                         row{"\"inf_tutorial\"", std::nullopt}, row{"\"Puzzle\"", std::nullopt},
                         row{"\"\"", std::nullopt}, row{"7", std::nullopt}}) {
        SCOPED_TRACE(r.stored);
        const std::string text = std::string(R"({"current_game_mode":)") + r.stored + R"(,"fullscreen":true})";
        auto g = decode_global_state(text);
        ASSERT_TRUE(g);
        EXPECT_EQ(g->current_game_mode, r.mode);
        EXPECT_EQ(encode_global_state(*g), text) << "written back byte for byte";

        // A mode set later replaces whatever was stored; setting none drops a name
        // (as an unset mode always did) but keeps a value of another kind aside.
        g->set_game_mode(game_mode::daily);
        EXPECT_EQ(encode_global_state(*g), R"({"current_game_mode":"daily","fullscreen":true})");
        g = decode_global_state(text);
        g->set_game_mode(std::nullopt);
        EXPECT_EQ(encode_global_state(*g),
                  r.stored[0] == '"' ? R"({"fullscreen":true})" : R"({"current_game_mode":7,"fullscreen":true})");
    }
}

TEST_F(Persist, StoredGamesThatCannotBePlayedAreSetAside) {
    const std::string good = board_to_json(*small_board(board_mode::puzzle)).dump();
    auto with = [&](const std::string& key, const std::string& value) {
        auto j = nlohmann::json::parse(good);
        j[key] = nlohmann::json::parse(value);
        return j.dump();
    };
    // Each a board that would crash or draw garbage: sizes out of range, cells that
    // do not fit the size or hold no edge values, groups of one.
    const std::vector<std::string> bad = {
        with("cells", R"(["a","b","c","d","a","b","c","d","a","b","c","d"])"),
        with("depth", "-1"),
        with("depth", "4"),
        with("num_rows", "0"),
        with("num_rows", "11"),
        with("num_cols", "21"),
        with("num_rows", "4294967297"),  // would wrap to 1
        with("cells", "[1,2,3]"),
        with("cells", "[2,2,2,2,5,5,5,5,2,2,2,2,2,2,2,2]"),
        with("cells", "[2,2,2,2,5,5,5,5,2,2,2,-2]"),
        with("cells", "[2,2,2,2,5,5,5,5,2,2,2,2000]"),
        with("cells", "[2,2,2,2,5,5,5,5,2,2,2,800]"),
        with("match_sz", "1"),
        with("match_sz", "1000000000"),
        R"({"name":"INF","mode":"inf","num_rows":5,"num_cols":5,"depth":3,"cells":[1,2,3,4,5,6,7,8,9,10]})",
    };
    for (const std::string& b : bad) {
        const std::string text = R"({"current_game_mode":"puzzle","best_inf_score":5,"current_puzzle_game":)" + b +
                                 R"(,"current_daily_game":)" + good + "}";
        auto g = decode_global_state(text);
        ASSERT_TRUE(g.has_value()) << b;
        EXPECT_FALSE(g->current_puzzle_game) << b;
        ASSERT_TRUE(g->current_daily_game) << "the other games stay: " << b;
        EXPECT_EQ(g->best_inf_score, std::optional<int>(5));
        // Kept aside, never read as the game again, and a new game takes the key.
        auto j = nlohmann::json::parse(encode_global_state(*g));
        EXPECT_EQ(j["current_puzzle_game_unplayable"], nlohmann::json::parse(b)) << b;
        EXPECT_FALSE(j.contains("current_puzzle_game")) << b;
        auto again = decode_global_state(j.dump());
        EXPECT_FALSE(again->current_puzzle_game) << b;
        g->current_puzzle_game = small_board(board_mode::puzzle);
        j = nlohmann::json::parse(encode_global_state(*g));
        EXPECT_EQ(j["current_puzzle_game"], nlohmann::json::parse(good));
    }

    // Without a colour supply an infinite game gets a new one; an adventure cannot go on.
    auto unsupplied = [](board_mode mode) {
        auto b = small_board(mode);
        b->color_picker.reset();
        return board_to_json(*b).dump();
    };
    auto inf = decode_global_state(R"({"current_inf_game":)" + unsupplied(board_mode::inf) + R"(,"current_adventure_game":)" +
                                   unsupplied(board_mode::adventure) + "}");
    ASSERT_TRUE(inf->current_inf_game);
    ASSERT_TRUE(inf->current_inf_game->color_picker);
    EXPECT_FALSE(inf->current_inf_game->color_picker->counters.empty());
    EXPECT_EQ(inf->current_inf_game->cells, small_board(board_mode::inf)->cells);
    EXPECT_EQ(inf->current_inf_game->score, std::optional<int>(17));
    EXPECT_FALSE(inf->current_adventure_game);
    EXPECT_TRUE(inf->extra.has("current_adventure_game_unplayable"));

    // A supply holding what no supply holds would write it into the cells: an infinite
    // game gets a new supply before play, an adventure cannot go on. A campaign game
    // never draws from one (level files carry stale ones): it goes on as stored.
    for (const char* supply : {R"({"bag":[-7,5000],"counters":[{"color":5,"count":0,"freq":1}]})",
                               R"({"bag":[],"counters":[{"color":5,"count":0,"freq":-2147483648}]})",
                               R"({"bag":[3],"counters":[{"color":5,"count":-2147483648,"freq":1}]})",
                               R"({"bag":[3],"counters":[{"color":5,"count":0}],"dot_phase":9})"}) {
        auto with_supply = [&](board_mode mode) {
            auto b = nlohmann::json::parse(board_to_json(*small_board(mode)).dump());
            const nlohmann::json changes = nlohmann::json::parse(supply);
            for (auto it = changes.begin(); it != changes.end(); ++it) b["color_picker"][it.key()] = it.value();
            return b.dump();
        };
        auto g = decode_global_state(R"({"current_inf_game":)" + with_supply(board_mode::inf) + R"(,"current_adventure_game":)" +
                                     with_supply(board_mode::adventure) + R"(,"current_puzzle_game":)" + with_supply(board_mode::puzzle) +
                                     "}");
        ASSERT_TRUE(g->current_puzzle_game) << supply;
        EXPECT_EQ(board_to_json(*g->current_puzzle_game), nlohmann::json::parse(with_supply(board_mode::puzzle))) << supply;
        ASSERT_TRUE(g->current_inf_game) << supply;
        ASSERT_TRUE(g->current_inf_game->color_picker);
        EXPECT_EQ(supply_fault(*g->current_inf_game->color_picker), "") << supply;
        EXPECT_EQ(g->current_inf_game->color_picker->pallet, small_board(board_mode::inf)->color_picker->pallet);
        EXPECT_EQ(g->current_inf_game->cells, small_board(board_mode::inf)->cells);
        for (int draw = 0; draw < 100; ++draw) {
            const int c = pick_color(*g->current_inf_game, 0);
            EXPECT_TRUE((c >= 1 && c <= 16) || c == FIXED || c == DOT) << c;
        }
        EXPECT_FALSE(g->current_adventure_game) << supply;
        EXPECT_TRUE(g->extra.has("current_adventure_game_unplayable")) << supply;
    }

    // A palette colour out of range anywhere in the list: the palette goes with the supply.
    {
        auto b = nlohmann::json::parse(board_to_json(*small_board(board_mode::inf)).dump());
        b["color_picker"]["bag"] = {-7};
        b["color_picker"]["pallet"] = {0, 2, 3, 4, 5, 6, 7, 8, 9};
        auto g = decode_global_state(R"({"current_inf_game":)" + b.dump() + "}");
        ASSERT_TRUE(g && g->current_inf_game);
        EXPECT_EQ(supply_fault(*g->current_inf_game->color_picker), "");
        EXPECT_NE(g->current_inf_game->color_picker->pallet, std::optional<std::vector<int>>({0, 2, 3, 4, 5, 6, 7, 8, 9}));
    }

    // An undo entry that cannot be put back goes; the game stays.
    auto j = nlohmann::json::parse(good);
    const nlohmann::json entry = j["undo_stack"][0];
    j["undo_stack"].push_back(entry);
    j["undo_stack"][1]["cells"] = {1, 2, 3};
    j["undo_stack"].push_back(entry);
    j["undo_stack"][2]["swap"]["row2"] = 7;
    auto g = decode_global_state(R"({"current_puzzle_game":)" + j.dump() + "}");
    ASSERT_TRUE(g->current_puzzle_game);
    EXPECT_EQ(g->current_puzzle_game->undo_stack, small_board(board_mode::puzzle)->undo_stack);
}

// A record file as the game would have saved it.
std::string record_with(const std::string& fields) { return "{" + fields + "}"; }

std::vector<record_notice_kind> notice_kinds() {
    std::vector<record_notice_kind> kinds;
    for (const auto& n : take_record_notices()) kinds.push_back(n.kind);
    return kinds;
}

TEST_F(Persist, ARecordThatCannotBeReadIsKeptAsideAndPlayGoesOnFromTheCopyBefore) {
    using k = record_notice_kind;
    auto write = [](const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    };
    // What stands under the record's name: each used to crash, hang, eat memory, or
    // pass for "no record" (a new player, and two saves later the progress gone).
    const std::vector<std::pair<std::string, std::function<void(const std::string&)>>> cases = {
        {"nested 50000 deep",
         [&](const std::string& p) { write(p, "{\"zz\":" + std::string(50000, '[') + std::string(50000, ']') + "}"); }},
        {"a folder", [](const std::string& p) { fs::create_directory(p); }},
        {"a pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"endless zeros", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }},
        {"too large", [&](const std::string& p) {
             write(p, "{}");
             fs::resize_file(p, max_record_bytes + 1);
         }},
        {"torn", [&](const std::string& p) { write(p, "{\"best_inf_score\": 5"); }},
        {"missing", [](const std::string&) {}},
    };
    for (const auto& [what, make] : cases) {
        fs::remove_all(root_);
        fs::create_directories(root_);
        store_ = std::make_unique<record_store>(root_);
        write(entry_path() + ".prev", record_with(R"("best_inf_score":55,"puzzle_complete":{"AABA":true})"));
        make(entry_path());
        load_state(*store_);
        EXPECT_EQ(global.best_inf_score, std::optional<int>(55)) << what;
        EXPECT_TRUE(global.is_puzzle_complete("AABA")) << what;
        EXPECT_EQ(notice_kinds(), std::vector<k>{k::from_previous}) << what;
        if (what != "missing") {
            EXPECT_TRUE(fs::exists(fs::symlink_status(entry_path() + ".corrupt"))) << what;
        }
        // Play goes on and saves; what was set aside stays.
        global.best_inf_score = 60;
        EXPECT_TRUE(save_state(*store_)) << what;
        EXPECT_TRUE(save_state(*store_)) << what;
        load_state(*store_);
        EXPECT_EQ(global.best_inf_score, std::optional<int>(60)) << what;
        if (what != "missing") {
            EXPECT_TRUE(fs::exists(fs::symlink_status(entry_path() + ".corrupt"))) << what;
        }
    }

    // No copy reads: a new record, and the player is told.
    fs::remove_all(root_);
    fs::create_directories(root_);
    store_ = std::make_unique<record_store>(root_);
    write(entry_path(), "[1, 2]");
    write(entry_path() + ".prev", "garbage");
    load_state(*store_);
    EXPECT_EQ(encode_global_state(global), R"({"fullscreen":true})");
    EXPECT_EQ(notice_kinds(), std::vector<k>{k::new_record});
    EXPECT_TRUE(fs::exists(entry_path() + ".corrupt"));
    EXPECT_TRUE(fs::exists(entry_path() + ".corrupt2")) << "the copy before is kept too";
    // A first start is not news.
    fs::remove_all(root_);
    load_state(*store_);
    EXPECT_TRUE(notice_kinds().empty());
}

TEST_F(Persist, ADamagedRecordThatCannotBeSetAsideIsNeverSavedOver) {
    std::ofstream(entry_path()) << "{broken";
    std::ofstream(entry_path() + ".prev") << R"({"best_inf_score":55})";
    std::ofstream(entry_path() + ".corrupt") << "x";
    for (int n = 2; n < 1000; ++n) std::ofstream(entry_path() + ".corrupt" + std::to_string(n)) << "x";
    load_state(*store_);
    EXPECT_EQ(global.best_inf_score, std::optional<int>(55));
    EXPECT_EQ(notice_kinds(), (std::vector<record_notice_kind>{record_notice_kind::from_previous,
                                                               record_notice_kind::cannot_save}));
    global.best_inf_score = 70;
    EXPECT_FALSE(save_state(*store_));
    EXPECT_FALSE(save_state(*store_));
    EXPECT_TRUE(notice_kinds().empty()) << "told once, at start";
    EXPECT_EQ(*store_->load(global_state_entry), "{broken");
    EXPECT_EQ(*store_->load_previous(global_state_entry), R"({"best_inf_score":55})");
}

TEST_F(Persist, ABadValueCostsOnlyItsEntry) {
    const std::string before = R"("best_inf_score":40,"language":"fr","puzzle_complete":{"AABA":true})";
    struct {
        const char* what;
        std::string text;
        int best;
        const char* language;
        const char* named;
    } cases[] = {
        {"a byte that is not UTF-8", record_with(R"("best_inf_score":41,"language":"d)" "\xff" R"(",)"
                                                 R"("puzzle_complete":{"AABA":true,"AABB":true})"),
         41, "fr", "language"},
        {"a number out of range", record_with(R"("best_inf_score":1e999,"language":"de",)"
                                              R"("puzzle_complete":{"AABA":true,"AABB":true})"),
         40, "de", "best_inf_score"},
        {"NaN", record_with(R"("best_inf_score":NaN,"language":"de","puzzle_complete":{"AABA":true,"AABB":true})"),
         40, "de", "best_inf_score"},
        {"text after the record",
         record_with(R"("best_inf_score":41,"language":"de","puzzle_complete":{"AABA":true,"AABB":true})") + "xx",
         41, "de", "text after"},
        {"cut short", R"({"puzzle_complete":{"AABA":true,"AABB":true},"best_inf_score":41,"lang)", 41, "fr",
         "(the rest of the record)"},
    };
    for (const auto& c : cases) {
        fs::remove_all(root_);
        fs::create_directories(root_);
        store_ = std::make_unique<record_store>(root_);
        std::ofstream(entry_path() + ".prev") << record_with(before);
        std::ofstream(entry_path(), std::ios::binary) << c.text;
        load_state(*store_);
        EXPECT_EQ(global.best_inf_score, std::optional<int>(c.best)) << c.what;
        EXPECT_EQ(global.language, std::optional<std::string>(c.language)) << c.what;
        EXPECT_TRUE(global.is_puzzle_complete("AABB")) << "the newest progress stays: " << c.what;
        auto notices = take_record_notices();
        ASSERT_EQ(notices.size(), 1u) << c.what;
        EXPECT_EQ(notices[0].kind, record_notice_kind::part_lost) << c.what;
        EXPECT_NE(notices[0].detail.find(c.named), std::string::npos) << c.what << ": " << notices[0].detail;
        std::ifstream aside(entry_path() + ".corrupt", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), c.text) << "kept as it was: " << c.what;
    }
}

TEST_F(Persist, SolvedLevelsThatReadOnTheirOwnAreKeptBesideTheCopyBefore) {
    std::ofstream(entry_path() + ".prev") << R"({"puzzle_complete":{"AABA":true,"AAAC":true}})";
    std::ofstream(entry_path(), std::ios::binary) << R"({"puzzle_complete":{"AABA":true,"AABB":true,"A)" "\xff"
                                                     R"(":true,"AABC":1e999,"AABD":true},"best_inf_score":9})";
    load_state(*store_);
    for (const char* solved : {"AABA", "AABB", "AABD", "AAAC"}) EXPECT_TRUE(global.is_puzzle_complete(solved)) << solved;
    EXPECT_FALSE(global.is_puzzle_complete("AABC"));
    EXPECT_EQ(global.best_inf_score, std::optional<int>(9));
}

TEST_F(Persist, ScoresNoGameCouldMakeAndHugeUnknownEntriesAreDropped) {
    for (const char* bad : {"-5", "2.5", "1e20", "-2147483649"}) {
        std::vector<std::string> dropped;
        auto g = decode_global_state(std::string(R"({"best_inf_score":)") + bad + R"(,"best_relaxed_inf_score":12})",
                                     &dropped);
        ASSERT_TRUE(g) << bad;
        EXPECT_FALSE(g->best_inf_score) << bad;
        EXPECT_EQ(g->best_relaxed_inf_score, std::optional<int>(12));
        EXPECT_EQ(dropped, std::vector<std::string>{"best_inf_score"}) << bad;
        EXPECT_EQ(encode_global_state(*g).find("best_inf_score"), std::string::npos) << "not carried: " << bad;
    }
    // Unknown entries ride along, up to a size: a huge one is not written into every save.
    std::vector<std::string> dropped;
    auto g = decode_global_state(R"({"small":"x","huge":")" + std::string(2 << 20, 'x') + R"("})", &dropped);
    ASSERT_TRUE(g);
    EXPECT_EQ(dropped, std::vector<std::string>{"huge"});
    EXPECT_EQ(encode_global_state(*g), R"({"small":"x"})");
}

TEST_F(Persist, ASecondCopyOfTheGamePlaysWithoutSaving) {
    global.best_inf_score = 5;
    ASSERT_TRUE(save_state(*store_));
    record_store first(root_);
    ASSERT_EQ(first.claim(), record_store::claim_result::held);
    load_state(*store_);
    EXPECT_EQ(global.best_inf_score, std::optional<int>(5)) << "it still reads the record";
    EXPECT_EQ(notice_kinds(), std::vector<record_notice_kind>{record_notice_kind::other_copy});
    global.best_inf_score = 6;
    EXPECT_FALSE(save_state(*store_));
    EXPECT_TRUE(notice_kinds().empty()) << "told once, at start";
    EXPECT_EQ(*store_->load(global_state_entry), R"({"best_inf_score":5})");
    // Nor does it tidy the folder: a record that does not read stays for the first copy.
    std::ofstream(entry_path(), std::ios::trunc) << "{broken";
    load_state(*store_);
    EXPECT_EQ(*store_->load(global_state_entry), "{broken");
    EXPECT_FALSE(fs::exists(entry_path() + ".corrupt"));
}

TEST_F(Persist, AFailingSaveIsToldOnceUntilASaveSucceeds) {
    load_state(*store_);
    ASSERT_TRUE(save_state(*store_));
    ASSERT_TRUE(fs::remove(entry_path()));
    fs::create_directory(entry_path());  // the rename over the record fails
    EXPECT_FALSE(save_state(*store_));
    EXPECT_FALSE(save_state(*store_));
    auto notices = take_record_notices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, record_notice_kind::save_failed);
    EXPECT_FALSE(notices[0].detail.empty());
    fs::remove(entry_path());
    EXPECT_TRUE(save_state(*store_));
    ASSERT_TRUE(fs::remove(entry_path()));
    fs::create_directory(entry_path());
    EXPECT_FALSE(save_state(*store_));
    EXPECT_EQ(notice_kinds(), std::vector<record_notice_kind>{record_notice_kind::save_failed});
}

TEST_F(Persist, ADailySetWithABoardThatCannotBePlayedIsMadeAgainFromThere) {
    daily_set d;
    d.seed = (2026 * 1000 + 12 * 50 + 27) * 100;
    d.num_puzzles = 6;
    d.completed = {1};
    d.puzzles = std::vector<board_state>(6, *small_board(board_mode::puzzle));
    (*d.puzzles)[2].depth = -1;
    d.atlas_base64 = "iVBORw0KGgo=";
    d.sprites = std::vector<stored_sprite>(6);
    d.complete_sprite = stored_sprite{};
    auto g = decode_global_state(R"({"saved_dailies":[)" + daily_set_to_json(d).dump() + "]}");
    ASSERT_TRUE(g && g->saved_dailies && g->saved_dailies->size() == 1u);
    const daily_set& read = g->saved_dailies->front();
    ASSERT_TRUE(read.puzzles);
    EXPECT_EQ(read.puzzles->size(), 2u) << "the puzzles before the broken one stay";
    EXPECT_FALSE(read.atlas_base64) << "no atlas: the set is generated again";
    EXPECT_FALSE(read.sprites);
    EXPECT_EQ(read.completed, std::vector<int>{1});
    EXPECT_EQ(read.seed, d.seed);
}

TEST(BoardFault, EveryBoardTheGameMakesCanBePlayed) {
    // The largest of each kind: a campaign level, a generated puzzle, a new editor level.
    for (auto [rows, cols, depth] : {std::tuple{8, 10, 1}, std::tuple{10, 10, 3}, std::tuple{10, 20, 3},
                                     std::tuple{5, 5, 3}, std::tuple{1, 1, 1}}) {
        board_state s;
        s.num_rows = rows;
        s.num_cols = cols;
        s.depth = depth;
        // Sized from the dimensions just set. Even the 1 x 1 x 1 board has four values, enough for
        // the three writes that follow.
        s.cells.assign(s.cell_count(), 0);
        // The highest accepted edge value, as 2000 is refused in the stored-game test. The range
        // below it is not all valid either: 399 and 1601 pass here, but 800 is refused there.
        s.cells[0] = 1999;
        s.cells[1] = 399;
        s.cells[2] = 1601;
        EXPECT_EQ(board_fault(s), "") << rows << "x" << cols << "x" << depth;
    }
}

// By default nlohmann::json throws when dumping a string that is not valid UTF-8, which would lose
// the whole save over one bad byte. Only the first two characters are checked, leaving open what
// becomes of the bad byte.
TEST_F(Persist, TextThatIsNotUtf8DoesNotFailTheSave) {
    global = new_global_state();
    global.language = std::string("de\xff");
    EXPECT_TRUE(save_state(*store_));
    load_state(*store_);
    ASSERT_TRUE(global.language.has_value());
    EXPECT_EQ(global.language->substr(0, 2), "de");
}

// init_platform reads the variable again on each call and must also clear is_mobile, not just set
// it. EXPECT checks let the test run on to unsetenv after a failure, so the phone setting does not
// leak into later tests.
TEST(Platform, PhoneLayoutFromTheEnvironment) {
    setenv("VANTRELLER_PLATFORM", "android", 1);
    init_platform();
    EXPECT_TRUE(is_mobile);
    EXPECT_EQ(platform_name(), "android");
    setenv("VANTRELLER_PLATFORM", "html", 1);
    init_platform();
    EXPECT_FALSE(is_mobile);
    unsetenv("VANTRELLER_PLATFORM");
    init_platform();
    EXPECT_FALSE(is_mobile);
    EXPECT_EQ(platform_name(), "linux");
}

TEST(BuildConf, TheGameNamesTheMakerOfTheBuildSetting) { EXPECT_STREQ(maker_name(), VT_TEST_AUTHOR); }

// Compares the exact text: keys in alphabetical order, four-space indents, a comma after every
// entry and no newline after the closing brace. The two arguments become author and appid; the
// other values are fixed by build_configuration.
TEST(BuildConf, RecordInTheDataFileForm) {
    std::string text = write_data_file(build_configuration("A Maker", "org.example.game"));
    EXPECT_EQ(text,
              "return {\n"
              "    appid = \"org.example.game\",\n"
              "    author = \"A Maker\",\n"
              "    display_name = \"Vantreller\",\n"
              "    icon = \"assets/icon.png\",\n"
              "    launch_image = \"assets/splash.png\",\n"
              "    orientation = \"hybrid\",\n"
              "    shortname = \"vantreller\",\n"
              "    supported_languages = \"en,en-GB,de,nl,fr,es,pt-PT,pt-BR,it,el,ru,zh-Hans,zh-Hant,ja,ko\",\n"
              "    title = \"Vantreller\",\n"
              "    version = \"1.0.24\",\n"
              "}");
}

}  // namespace
}  // namespace vt

namespace vt {
namespace {

TEST(PersistDefaultFolder, OnlyAChangedRecordIsHandedToTheWriter) {
    test::use_own_save_folder("persist");
    fs::remove_all(save_folder());
    const std::string path = save_folder() + global_state_entry;
    global = new_global_state();
    load_state();  // nothing stored yet
    EXPECT_TRUE(save_state()) << "a new player's record is written";
    ASSERT_TRUE(wait_for_saves());
    ASSERT_TRUE(fs::exists(path));
    // A new run that changes nothing writes nothing, not even the same bytes.
    load_state();
    EXPECT_FALSE(save_state());
    EXPECT_FALSE(save_state());
    global.music_muted = true;
    EXPECT_TRUE(save_state());
    ASSERT_TRUE(wait_for_saves());
    EXPECT_FALSE(fs::exists(save_folder() + global_state_entry + std::string(".tmp")));
    global = global_state{};
    load_state();
    EXPECT_TRUE(global.is_music_muted());
    EXPECT_TRUE(fs::exists(path + ".prev"));
}

// The daily sets' text is kept between saves: the record still comes out in key
// order around them (keys of other builds before and after, a number key), and a
// set that changed, came or went since the last save is written as it is now.
TEST(GlobalStateText, DailySetsAreWrittenAsTheyAreNow) {
    daily_set d;
    d.seed = 41;
    d.version = 1;
    d.num_puzzles = 6;
    d.atlas_base64 = std::string(4000, 'Q');
    daily_set e = d;
    e.seed = 42;
    auto canonical = [](const std::string& text) { return nlohmann::json::parse(text).dump(); };
    global_state g;
    g.extra = data_from_json(nlohmann::json::parse(R"({"aaa":1,"zzz":[2],"7":"x","saved_dailiez":3})"));
    g.best_inf_score = 5;
    g.show_debug_names = true;
    g.saved_dailies = std::vector<daily_set>{d, e};
    const std::string first = encode_global_state(g);
    EXPECT_EQ(first, canonical(first));
    EXPECT_EQ(first, encode_global_state(g));

    (*g.saved_dailies)[1].completed.push_back(3);
    (*g.saved_dailies)[0].atlas_base64 = std::string(4000, 'R');
    g.saved_dailies->push_back(d);
    std::string text = encode_global_state(g);
    EXPECT_EQ(text, canonical(text));
    const auto j = nlohmann::json::parse(text)["saved_dailies"];
    ASSERT_EQ(j.size(), 3u);
    EXPECT_EQ(j[0]["atlas_base64"], std::string(4000, 'R'));
    EXPECT_EQ(j[1]["completed"], nlohmann::json::array({3}));
    EXPECT_EQ(j[2]["seed"], 41);

    g.saved_dailies->clear();
    g.extra = data_value();
    text = encode_global_state(g);
    EXPECT_EQ(text, R"({"best_inf_score":5,"saved_dailies":[],"show_debug_names":true})");
}

}  // namespace
}  // namespace vt
