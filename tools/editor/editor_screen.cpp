// The editing screen: its layout, the board input (clicks and flips), the tools,
// painting, the colour transform and the editor's undo.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "board/board_rules.h"
#include "board/palette.h"
#include "board/view/board_view.h"
#include "board/view/shadow_map.h"
#include "game/game_screen.h"
#include "game/sound.h"
#include "game/startup.h"
#include "platform/actions.h"
#include "platform/atlas.h"
#include "platform/input.h"
#include "platform/text.h"
#include "platform/window.h"
#include "tools/editor/editor_sprites.h"
#include "tools/editor/level_editor.h"

namespace vt {
namespace editor {

namespace {

// Button positions are lower left corners, so this one side length serves both the icon's centre
// (corner plus 22.5) and the hit test in update_tools.
constexpr float icon_size = 45.0f;
constexpr float marker_size = 15.0f;
constexpr float box_w = 42.5f, box_h = 50.0f;

// Rows and columns count from 1. Row 0 stands for "no tile" in the drag code and is rejected here
// along with positions past the edge.
bool on_board(const board_state& s, int row, int col) {
    return row >= 1 && row <= s.num_rows && col >= 1 && col <= s.num_cols;
}

void redraw_all(game_state& gs) {
    const board_state& s = *gs.view.state;
    for (int i = 1; i <= s.num_rows; ++i)
        for (int j = 1; j <= s.num_cols; ++j) refresh_tile_uvs_and_verts(gs.view, i, j);
}

data_value ring_list(const ring_edges& r) {
    data_value l = data_value::make_list();
    for (int v : r) l.push_back(v);
    return l;
}

// The inverse of ring_list. Anything but a list of four gives nullopt, which undo takes to mean
// that the item holds no usable ring.
std::optional<ring_edges> ring_from(const data_value& l) {
    if (!l.is_list() || l.size() != 4) return std::nullopt;
    ring_edges r{};
    for (std::size_t e = 0; e < 4; ++e) r[e] = static_cast<int>(l.at(e).as_int());
    return r;
}

// Starts an undo item. undo() chooses its branch by "kind", so a new kind needs a branch there,
// and the caller must add the fields that branch reads.
data_value item(const char* kind) {
    data_value v = data_value::make_table();
    v.set("kind", kind);
    return v;
}

// Clamped to 1..16, the range of the colour boxes, so an out-of-range number still indexes a
// palette entry.
vec4 tile_color(int c) {
    const color3& t = colors().tile_colors[static_cast<std::size_t>(std::clamp(c, 1, 16))];
    return vec4(t[0], t[1], t[2], 1.0f);
}

void place_marker(const std::shared_ptr<translate_node>& m, float x, float y) {
    if (m) m->position = vec3(x + icon_size / 2, y + icon_size / 2, 0.0f);
}

// The layout is worked out afresh on each call, so the result follows the window's current edges.
// The icons are compared as strings, by content and not by pointer.
std::optional<button_spec> find_button(const char* icon) {
    for (const button_spec& b : button_layout())
        if (std::string(b.icon) == icon) return b;
    return std::nullopt;
}

// The tool is coded in an optional: empty places a whole ring, 0 to 3 paint one edge (left, top,
// right, bottom), 4 paints all four, and any other value, -1 in update_tools, deletes.
const char* tool_icon(const std::optional<int>& edge) {
    if (!edge) return "place_outside";
    switch (*edge) {
        case 0: return "edge_left";
        case 1: return "edge_top";
        case 2: return "edge_right";
        case 3: return "edge_bottom";
        case 4: return "all_edges";
        default: return "delete";
    }
}

const char* kind_icon(const std::string& mask) {
    if (mask == "tile2") return "dot";
    if (mask == "tile3") return "fixed";
    return "plain";
}

void move_markers(editor_screen& es) {
    if (auto b = find_button(tool_icon(es.edge))) place_marker(es.tool_marker, b->x, b->y);
    if (auto b = find_button(kind_icon(es.curr_mask))) place_marker(es.kind_marker, b->x, b->y);
    // The order here must match the rows of color_box and the `fields` array in update_tools:
    // from, to, first paint colour, second paint colour. Otherwise a mark would sit in a row that
    // sets a different choice.
    const int chosen[4] = {es.from_color, es.to_color, es.curr_color1, es.curr_color2};
    for (int r = 0; r < 4 && r < static_cast<int>(es.row_marks.size()); ++r) {
        const vec4 b = color_box(r, chosen[r]);
        es.row_marks[static_cast<std::size_t>(r)]->position = vec3((b.x + b.z) / 2, (b.y + b.w) / 2, 0.0f);
    }
}

// The flip after a release: on to its end (and committed) or back to rest.
void run_flip(editor_screen& es, int r1, int c1, int r2, int c2, double amt) {
    const double sign = amt < 0 ? -1.0 : 1.0;
    const bool commit = std::abs(amt) >= 0.5;
    auto t = std::make_shared<double>(std::abs(amt));
    std::weak_ptr<editor_screen> weak = es.self;
    es.animating = true;
    auto done = std::make_shared<bool>(false);
    auto step = [weak, t, sign, commit, r1, c1, r2, c2, done](double dt) {
        std::shared_ptr<editor_screen> s = weak.lock();
        if (!s || *done) return true;
        game_state& gs = *s->gs;
        *t = commit ? std::min(1.0, *t + 3.0 * dt) : std::max(0.0, *t - 3.0 * dt);
        set_move_ani(gs.view, gs.drag, r1, c1, r2, c2, sign * *t);
        if (commit ? *t < 1.0 : *t > 0.0) return false;
        s->animating = false;
        reset_tile(gs.view, r1, c1);
        reset_tile(gs.view, r2, c2);
        if (commit) {
            swap_tiles(gs.view, r1, c1, r2, c2);
            data_value it = item("swap");
            it.set("row1", r1);
            it.set("col1", c1);
            it.set("row2", r2);
            it.set("col2", c2);
            push_undo_item(*s, std::move(it));
        }
        *done = true;
        s->flip_step = nullptr;
        return true;
    };
    es.flip_step = step;
    es.gs->view.board_node->run("flip", step_action(step));
}

// The screen built again for the window's new size, keeping the tool choices.
void rebuild(editor_screen& old) {
    old.gs->drag.clear();
    std::shared_ptr<editor_screen> fresh = init_puzzle(old.gs);
    fresh->curr_color1 = old.curr_color1;
    fresh->curr_color2 = old.curr_color2;
    fresh->curr_mask = old.curr_mask;
    fresh->edge = old.edge;
    fresh->from_color = old.from_color;
    fresh->to_color = old.to_color;
    move_markers(*fresh);
}

}  // namespace

// ---- Layout ---------------------------------------------------------------------------

std::vector<button_spec> button_layout() {
    // Positions are in window units with y upwards. The two tool columns hang on the window's left
    // edge and "transform" on its top edge. Drawing, marker placement and hit tests all read this
    // list, so a button moved here moves in all three.
    const window& w = win();
    const float c1 = w.left + 20, c2 = w.left + 100;
    return {
        {"new", c1, 240},           {"undo", c1, 180},         {"play", c1, 120},
        {"place_outside", c1, 0},   {"edge_left", c1, -60},    {"edge_top", c1, -120},
        {"edge_right", c1, -180},   {"edge_bottom", c1, -240}, {"all_edges", c1, -300},
        {"delete", c1, -360},       {"plain", c2, -60},        {"dot", c2, -120},
        {"fixed", c2, -180},        {"transform", 370, w.top - 70},
    };
}

// Returns left, bottom, right, top in x, y, z, w. Columns count from 1: box 1 spans x from -340 to
// -297.5 and box 16 from 297.5 to 340, so a row is centred on x = 0. Rows 0 and 1 lie at the top
// of the window, rows 2 and 3 at the bottom.
vec4 color_box(int row, int c) {
    const window& w = win();
    const float x1 = -340.0f + static_cast<float>(c - 1) * box_w;
    float y1 = 0;
    switch (row) {
        case 0: y1 = w.top - 50; break;
        case 1: y1 = w.top - 100; break;
        case 2: y1 = w.bottom + 70; break;
        default: y1 = w.bottom + 20; break;
    }
    return vec4(x1, y1, x1 + box_w, y1 + box_h);
}

// ---- The screen -----------------------------------------------------------------------

std::shared_ptr<editor_screen> init_puzzle(std::shared_ptr<game_state> gs) {
    auto es = std::make_shared<editor_screen>();
    es->self = es;
    es->gs = gs;
    es->scene = make_group();
    gs->view.main_scene = es->scene;
    gs->view.sounds = game_view_sounds();

    // 1. No shadows on the editor's board.
    init_shadow_map(game_view_settings());
    clear_shadow_map();

    // 3. The board, flat, without its background plane.
    init_board_graphics(gs->view, game_view_settings());
    set_all_rand(gs->view, 0.0f);
    if (node_ptr bg = gs->view.board_node->find("bg")) bg->hidden = true;

    // 4. The scene.
    const window& w = win();
    node_ptr scene = es->scene;
    scene->append(make_no_depth_test(make_rect(w.left, w.bottom, w.right, w.top, rgb_color(0x3a3a3a))));
    const float bw = static_cast<float>(gs->view.board_w), bh = static_cast<float>(gs->view.board_h);
    scene->append(make_no_depth_test(make_rect(-bw / 2, -bh / 2, bw / 2, bh / 2, vec4(1.0f))));
    scene->append(gs->view.board_node);

    node_ptr tools = make_group();
    const sprite_atlas& icons = editor_sprites();
    for (const button_spec& b : button_layout()) {
        if (const sprite_record* rec = icons.find(b.icon))
            tools->append(make_translate(b.x + icon_size / 2, b.y + icon_size / 2, 0, make_sprite(*rec)));
        else
            tools->append(make_rect(b.x, b.y, b.x + icon_size, b.y + icon_size, rgb_color(0x777777)));
    }
    const vec4 marker_color = rgb_color(0xffd54a);
    const float m = marker_size / 2;
    es->tool_marker = make_translate(0, 0, 0, make_rect(-m, -m, m, m, marker_color));
    es->kind_marker = make_translate(0, 0, 0, make_rect(-m, -m, m, m, marker_color));
    tools->append(es->tool_marker);
    tools->append(es->kind_marker);
    for (int r = 0; r < 4; ++r) {
        for (int c = 1; c <= 16; ++c) {
            const vec4 b = color_box(r, c);
            tools->append(make_rect(b.x, b.y, b.z - 2, b.w - 2, tile_color(c)));
        }
        node_ptr mark = make_group();
        mark->append(make_rect(-6, -6, 6, 6, rgb_color(0x000000)));
        mark->append(make_rect(-5, -5, 5, 5, vec4(1.0f)));
        es->row_marks.push_back(make_translate(0, 0, 0, mark));
        tools->append(es->row_marks.back());
    }
    scene->append(make_no_depth_test(tools));
    es->name_label =
        make_translate(-380, 220, 0, make_text(nullptr, gs->view.state->name, vec4(1.0f), halign::left, valign::top));
    scene->append(make_no_depth_test(es->name_label));
    move_markers(*es);

    // 5. The per-frame function, then the screen in place of whatever was shown.
    std::weak_ptr<editor_screen> weak = es;
    scene->run("update", every_frame([weak](double) {
        std::shared_ptr<editor_screen> s = weak.lock();
        if (!s) return;
        if (win().resized()) s->needs_rebuild = true;
        if (s->needs_rebuild && !s->animating && context().screen == s) {
            rebuild(*s);
            return;
        }
        editor_update(*s);
        if (context().screen == s) update_tools(*s);
    }));
    editor_context& c = context();
    c.previous = c.screen;
    c.screen = es;
    root_scene->replace_children(scene);
    return es;
}

void editor_update(editor_screen& es) {
    // 1. Escape ends the program, also while a flip runs.
    if (key_pressed(keys::escape)) {
        win().close();
        return;
    }
    // 2. The board takes no input while a flip runs.
    if (es.animating) return;
    game_state& gs = *es.gs;
    const board_state& s = *gs.view.state;
    const vec2 p = pointer_position();
    if (pointer_pressed()) {
        // 3. A press on the board records its tile (an empty one too).
        const auto [row, col] = get_rowcol(gs.view, p.x, p.y);
        if (row && col) {
            gs.drag.start_pos = {p.x, p.y};
            gs.drag.start_row = *row;
            gs.drag.start_col = *col;
        }
    } else if (pointer_released() && gs.drag.start_row) {
        // 4. The release: commit or turn back a picked flip, else a click.
        const int r1 = gs.drag.start_row, c1 = gs.drag.start_col;
        if (gs.drag.end_row && gs.drag.move_amt)
            run_flip(es, r1, c1, gs.drag.end_row, gs.drag.end_col, *gs.drag.move_amt);
        else if (!gs.drag.end_row)
            click(es, r1, c1);
        gs.drag.clear();
    } else if (gs.drag.start_row) {
        // 5. The drag: pick a neighbour past 7 units, then turn the flip with it.
        const double dx = p.x - gs.drag.start_pos[0], dy = p.y - gs.drag.start_pos[1];
        if (!gs.drag.end_row) {
            int row = 0, col = 0;
            std::array<double, 2> dir{0, 0};
            if (std::abs(dx) > std::abs(dy) && std::abs(dx) > 7) {
                row = gs.drag.start_row;
                col = gs.drag.start_col + (dx > 0 ? 1 : -1);
                dir = {dx > 0 ? 1.0 : -1.0, 0.0};
            } else if (std::abs(dy) > std::abs(dx) && std::abs(dy) > 7) {
                row = gs.drag.start_row + (dy > 0 ? -1 : 1);
                col = gs.drag.start_col;
                dir = {0.0, dy > 0 ? 1.0 : -1.0};
            }
            if (row && on_board(s, row, col) && !tile_is_empty(s, row, col)) {
                gs.drag.end_row = row;
                gs.drag.end_col = col;
                gs.drag.move_dir = dir;
                gs.drag.swappable = true;
                gs.drag.move_amt = 0.0;
            }
        }
        if (gs.drag.end_row) {
            const auto& d = gs.drag.move_dir;
            gs.drag.move_amt =
                std::clamp(dx / 100.0 * d[0], 0.0, 1.0) * d[0] + std::clamp(dy / 100.0 * d[1], 0.0, 1.0) * d[1];
            const board_drag& dr = gs.drag;
            set_move_ani(gs.view, dr, dr.start_row, dr.start_col, dr.end_row, dr.end_col, *dr.move_amt);
        }
    } else if (!pointer_released() && frame_number() > 1) {
        // 6. Nothing happens: the next frame need not be drawn.
        win().skip_next_frame();
    }
}

void finish_flip(editor_screen& es) {
    if (!es.flip_step) return;
    std::function<bool(double)> step = es.flip_step;
    step(100.0);
    es.flip_step = nullptr;
    es.gs->view.board_node->stop("flip");
}

void update_tools(editor_screen& es) {
    // Buttons act on the press and colour boxes on the release, judged by where the pointer is at
    // that moment.
    const vec2 p = pointer_position();
    if (pointer_pressed()) {
        for (const button_spec& b : button_layout()) {
            if (!(p.x > b.x && p.x < b.x + icon_size && p.y > b.y && p.y < b.y + icon_size)) continue;
            const std::string icon = b.icon;
            // "new" and "play" return at once, so neither the markers nor the colour boxes of this
            // screen are touched afterwards.
            if (icon == "new") return new_puzzle();
            if (icon == "play") {
                play(es);
                return;
            }
            if (icon == "undo") undo(es);
            else if (icon == "transform") transform(es);
            else if (icon == "place_outside") es.edge.reset();
            else if (icon == "edge_left") es.edge = 0;
            else if (icon == "edge_top") es.edge = 1;
            else if (icon == "edge_right") es.edge = 2;
            else if (icon == "edge_bottom") es.edge = 3;
            else if (icon == "all_edges") es.edge = 4;
            else if (icon == "delete") es.edge = -1;
            else if (icon == "plain") es.curr_mask = "tile1";
            else if (icon == "dot") es.curr_mask = "tile2";
            else if (icon == "fixed") es.curr_mask = "tile3";
            move_markers(es);
            break;
        }
    }
    if (pointer_released()) {
        int* fields[4] = {&es.from_color, &es.to_color, &es.curr_color1, &es.curr_color2};
        for (int r = 0; r < 4; ++r)
            for (int c = 1; c <= 16; ++c) {
                const vec4 b = color_box(r, c);
                if (p.x > b.x && p.x < b.z && p.y > b.y && p.y < b.w) *fields[r] = c;
            }
        move_markers(es);
    }
}

// ---- Painting ---------------------------------------------------------------------------

int paint_value(const editor_screen& es) { return make_color(es.curr_color1, es.curr_color2, es.curr_mask); }

data_value& undo_list(board_state& state) {
    // A missing undo value, or one that is not a list, is replaced by an empty list, so callers
    // can append or look at the end without checking. The reference points into the board state
    // itself.
    if (!state.editor_undo || !state.editor_undo->is_list()) state.editor_undo = data_value::make_list();
    return *state.editor_undo;
}

void push_undo_item(editor_screen& es, data_value it) {
    undo_list(*es.gs->view.state).push_back(std::move(it));
    save(es);
}

ring_edges erase_ring(board_state& state, int row, int col) {
    // The outer ring's four edges lie in consecutive cells and must be read before remove_ring
    // takes them out.
    const int p = get_ring_index(state, row, col, 1);
    const ring_edges out{state.cell(p), state.cell(p + 1), state.cell(p + 2), state.cell(p + 3)};
    remove_ring(state, row, col);
    return out;
}

void click(editor_screen& es, int row, int col) {
    game_state& gs = *es.gs;
    board_state& s = *gs.view.state;
    if (!on_board(s, row, col)) return;
    const int v = paint_value(es);
    const int outer = get_ring_index(s, row, col, 1);
    if (!es.edge) {
        // Place: a new outer ring, the others one place inward.
        const int deepest = get_ring_index(s, row, col, s.depth);
        const ring_edges dropped{s.cell(deepest), s.cell(deepest + 1), s.cell(deepest + 2), s.cell(deepest + 3)};
        insert_ring(s, row, col, {v, v, v, v});
        data_value it = item("place");
        it.set("row", row);
        it.set("col", col);
        it.set("color", v);
        if (dropped != ring_edges{0, 0, 0, 0}) it.set("dropped", ring_list(dropped));
        push_undo_item(es, std::move(it));
    } else if (*es.edge >= 0 && *es.edge <= 4) {
        const int first = *es.edge == 4 ? 0 : *es.edge, last = *es.edge == 4 ? 3 : *es.edge;
        for (int e = first; e <= last; ++e) {
            const int before = s.cell(outer + e);
            s.cell(outer + e) = v;
            data_value it = item("edge");
            it.set("row", row);
            it.set("col", col);
            it.set("edge", e);
            it.set("color", before);
            push_undo_item(es, std::move(it));
        }
    } else if (!tile_is_empty(s, row, col)) {
        data_value it = item("erase");
        it.set("row", row);
        it.set("col", col);
        it.set("colors", ring_list(erase_ring(s, row, col)));
        push_undo_item(es, std::move(it));
    }
    refresh_tile_uvs_and_verts(gs.view, row, col);
}

bool undo(editor_screen& es) {
    game_state& gs = *es.gs;
    board_state& s = *gs.view.state;
    data_value& list = undo_list(s);
    if (list.items().empty()) return false;
    const data_value it = list.items().back();
    list.items().pop_back();
    const std::string kind = it.get("kind").as_string();
    const int row = static_cast<int>(it.get("row").as_int()), col = static_cast<int>(it.get("col").as_int());
    if (kind == "place" && on_board(s, row, col)) {
        erase_ring(s, row, col);
        if (std::optional<ring_edges> d = ring_from(it.get("dropped"))) {
            const int deepest = get_ring_index(s, row, col, s.depth);
            for (int e = 0; e < 4; ++e) s.cell(deepest + e) = (*d)[static_cast<std::size_t>(e)];
        }
        refresh_tile_uvs_and_verts(gs.view, row, col);
    } else if (kind == "edge" && on_board(s, row, col) && it.get("edge").as_int(-1) >= 0 && it.get("edge").as_int(-1) <= 3) {
        s.cell(get_ring_index(s, row, col, 1) + static_cast<int>(it.get("edge").as_int())) =
            static_cast<int>(it.get("color").as_int());
        refresh_tile_uvs_and_verts(gs.view, row, col);
    } else if (kind == "erase" && on_board(s, row, col) && ring_from(it.get("colors"))) {
        insert_ring(s, row, col, *ring_from(it.get("colors")));
        refresh_tile_uvs_and_verts(gs.view, row, col);
    } else if (kind == "swap") {
        const int r1 = static_cast<int>(it.get("row1").as_int()), c1 = static_cast<int>(it.get("col1").as_int());
        const int r2 = static_cast<int>(it.get("row2").as_int()), c2 = static_cast<int>(it.get("col2").as_int());
        if (on_board(s, r1, c1) && on_board(s, r2, c2) && std::abs(r1 - r2) + std::abs(c1 - c2) == 1)
            swap_tiles(gs.view, r1, c1, r2, c2);
        else
            std::fprintf(stderr, "level_editor: an undo item names tiles off the board; dropped\n");
    } else if (kind == "transform" && it.get("cells").is_list() && it.get("cells").size() == s.cell_count()) {
        const data_value& cells = it.get("cells");
        for (std::size_t p = 0; p < s.cells.size(); ++p) s.cells[p] = static_cast<int>(cells.at(p).as_int());
        redraw_all(gs);
    } else {
        std::fprintf(stderr, "level_editor: an undo item (%s) does not fit this board; dropped\n", kind.c_str());
    }
    save(es);
    return true;
}

void transform_colors(game_state& gs, int c1, int c2) {
    for (int& c : gs.view.state->cells) {
        if (c == 0) continue;
        if (c == c1) c = c2;
        else if (display_color1(c) == c1) c = c - c1 + c2;
        else if (display_color2(c) == c1) c = c - 20 * c1 + 20 * c2;
    }
    redraw_all(gs);
}

void transform(editor_screen& es) {
    data_value copy = data_value::make_list();
    for (int c : es.gs->view.state->cells) copy.push_back(c);
    transform_colors(*es.gs, es.from_color, es.to_color);
    data_value it = item("transform");
    it.set("cells", std::move(copy));
    push_undo_item(es, std::move(it));
}

}  // namespace editor
}  // namespace vt
