#include "tools/levels/designer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>

#include "board/board_move.h"
#include "board/board_rules.h"
#include "platform/random.h"

namespace vt::levels {

namespace {

// A stretch of neighbouring rings of one colour in a stack. A group takes a tile's outer run in
// one go, so runs, not rings, are the units that reverse play puts back.
struct run {
    int color;
    int len;
};

// Repeats the last entry until the stack is as deep as the board, so the stack needs at least one
// entry. At depth 3, {4} becomes {4,4,4}, while {4,0} becomes {4,0,0} and stays a one-ring tile.
std::vector<int> padded(const std::vector<int>& st, int depth) {
    std::vector<int> out = st;
    while (static_cast<int>(out.size()) < depth) out.push_back(out.back());
    out.resize(static_cast<std::size_t>(depth));
    return out;
}

// Splits a stack into runs from the outside in: {1,1,2} gives colour 1 with length 2, then colour
// 2 with length 1. The last run is therefore the innermost, and it is the first to be put back.
std::vector<run> runs_of(const std::vector<int>& st) {
    std::vector<run> r;
    for (int c : st) {
        if (c == 0) break;  // a tile with fewer rings than the board's depth
        if (!r.empty() && r.back().color == c)
            ++r.back().len;
        else
            r.push_back({c, 1});
    }
    return r;
}

// Row and column offsets by edge number: 0 left, 1 up, 2 right, 3 down. The facing edge of the
// neighbour is (e + 2) % 4.
constexpr int k_di[4] = {0, -1, 0, 1};
constexpr int k_dj[4] = {-1, 0, 1, 0};

struct builder {
    const design_input& in;
    random_source& rnd;
    int rows, cols, depth;
    std::vector<char> in_mask;               // by position
    std::vector<std::vector<run>> id_runs;   // by identity
    std::vector<int> id_built;               // runs put back so far, from the inside
    std::vector<int> pos_id;                 // identity at each position, -1 none
    board_state b;
    int dots_left = 0;
    int best_placed = 0;

    builder(const design_input& i, random_source& r) : in(i), rnd(r) {
        rows = static_cast<int>(in.mask.size());
        cols = static_cast<int>(in.mask[0].size());
        depth = in.depth;
        in_mask.assign(static_cast<std::size_t>(rows * cols), 0);
        for (int i2 = 0; i2 < rows; ++i2)
            for (int j = 0; j < cols; ++j) in_mask[static_cast<std::size_t>(i2 * cols + j)] = in.mask[i2][j] != '.';
        for (const auto& st : in.stacks) {
            std::vector<int> p = padded(st, depth);
            id_runs.push_back(runs_of(p));
        }
        b.name = "GEN";
        b.mode = board_mode::puzzle;
        b.version = 2;
        b.num_rows = rows;
        b.num_cols = cols;
        b.depth = depth;
        b.match_sz = 3;
        b.cells.assign(b.cell_count(), 0);
    }

    int pos(int i, int j) const { return (i - 1) * cols + (j - 1); }
    // The colour of the run to put back next, counted from the inside, or 0 once the stack is
    // complete. With runs 1 and 2 from the outside in, the answers for 0, 1 and 2 runs built are
    // 2, 1 and 0.
    int next_color(int id) const {
        const auto& rr = id_runs[static_cast<std::size_t>(id)];
        const int built = id_built[static_cast<std::size_t>(id)];
        if (built >= static_cast<int>(rr.size())) return 0;
        return rr[rr.size() - 1 - static_cast<std::size_t>(built)].color;
    }
    // Needs a run still to be built. place() makes sure of that by first comparing next_color with
    // a real colour, which a finished stack never equals.
    int next_len(int id) const {
        const auto& rr = id_runs[static_cast<std::size_t>(id)];
        return rr[rr.size() - 1 - static_cast<std::size_t>(id_built[static_cast<std::size_t>(id)])].len;
    }

    // Identities not yet on the board whose innermost colour is c.
    std::vector<int> free_ids(int c, const std::vector<char>& taken) const {
        std::vector<int> out;
        for (std::size_t id = 0; id < id_runs.size(); ++id)
            if (!taken[id] && id_built[id] == 0 && id_runs[id].back().color == c) out.push_back(static_cast<int>(id));
        return out;
    }

    // Positions that can take colour c next: an empty place of the mask (while a free
    // identity of innermost colour c is left) or a tile whose next run is c.
    bool can_take(int i, int j, int c, const std::vector<int>& free_count) const {
        const int p = pos(i, j);
        if (!in_mask[static_cast<std::size_t>(p)]) return false;
        const int id = pos_id[static_cast<std::size_t>(p)];
        if (id < 0) return free_count[static_cast<std::size_t>(c)] > 0;
        return next_color(id) == c;
    }

    // One try at a whole board. All progress is reset here, so a builder can be used again after a
    // failure, but the random source runs on and the next attempt takes another course.
    bool attempt() {
        std::fill(b.cells.begin(), b.cells.end(), 0);
        id_built.assign(id_runs.size(), 0);
        pos_id.assign(static_cast<std::size_t>(rows * cols), -1);
        // A dot takes up two edge values, one on each side of its seam, so the number of seams is
        // half the number of edges asked for.
        dots_left = in.dot_edges / 2;
        std::vector<flip> taken_back;
        std::vector<char> taken(id_runs.size(), 0);
        for (int step = 0; step < in.max_steps; ++step) {
            // Done?
            bool done = true;
            if (in.pool) {
                // A pool of stacks: done once every place of the mask holds a tile
                // whose stack is complete; the rest of the pool stays unused.
                for (std::size_t p = 0; p < pos_id.size(); ++p) {
                    if (!in_mask[p]) continue;
                    // A tile drawn from a pool is complete as it stands: its plan only
                    // offered the rings it could still take.
                    if (pos_id[p] < 0) done = false;
                }
            } else {
                // Without a pool every listed stack must be built to its last run. Whether the
                // mask is full is not asked, so a design with fewer stacks than places leaves some
                // places empty.
                for (std::size_t id = 0; id < id_runs.size(); ++id)
                    if (id_built[id] < static_cast<int>(id_runs[id].size())) done = false;
            }
            if (done) {
                if (dots_left != 0) return false;
                // The steps were recorded from the last flip of the game back to the first, so
                // reversing them gives the order of play.
                std::reverse(taken_back.begin(), taken_back.end());
                solution = taken_back;
                return true;
            }
            bool stepped = false;
            // Most random steps fail one of the checks, so a position gets 40 draws before it
            // counts as a dead end. Earlier steps are not taken back; the whole attempt ends
            // instead.
            for (int tries = 0; tries < 40 && !stepped; ++tries) stepped = try_step(taken, taken_back, step == 0);
            if (!stepped) {
                int placed = 0;
                for (int id : pos_id) placed += id >= 0;
                // Kept across attempts for the debug line in reverse_play. It shows how near the
                // search came to filling the mask when it found nothing.
                best_placed = std::max(best_placed, placed);
                return false;
            }
        }
        return false;
    }

    std::vector<flip> solution;

    // Empty places of the mask beside p (how hemmed in an empty place is).
    int free_degree(int p) const {
        const int pi = p / cols + 1, pj = p % cols + 1;
        int n = 0;
        for (int e = 0; e < 4; ++e) {
            const int ni = pi + k_di[e], nj = pj + k_dj[e];
            if (ni < 1 || nj < 1 || ni > rows || nj > cols) continue;
            const int np = pos(ni, nj);
            if (in_mask[static_cast<std::size_t>(np)] && pos_id[static_cast<std::size_t>(np)] < 0) ++n;
        }
        return n;
    }

    // Picks from a list, mostly one of the most hemmed-in empty places: filling tight
    // corners first keeps the empty region in pieces that groups can still fill.
    int pick_tight(const std::vector<int>& list) {
        // Two picks in five ignore tightness, so that attempts do not keep filling the mask in the
        // same way.
        if (rnd() < 0.4) return list[static_cast<std::size_t>(rnd(static_cast<int>(list.size())) - 1)];
        int best = 99;
        std::vector<int> tight;
        for (int p : list) {
            // A place that already holds a tile ranks as -1, below any empty place. Whenever the
            // list has such tiles, the choice is made among them, and empty places compete only
            // when there are none.
            const int d = pos_id[static_cast<std::size_t>(p)] < 0 ? free_degree(p) : -1;
            if (d < best) {
                best = d;
                tight.clear();
            }
            if (d == best) tight.push_back(p);
        }
        return tight[static_cast<std::size_t>(rnd(static_cast<int>(tight.size())) - 1)];
    }

    // Grows a connected set of positions that can take colour c from (i, j).
    std::vector<int> grow(int i, int j, int c, int size, const std::vector<int>& free_count,
                          const std::set<int>& avoid) {
        // Positions are added one at a time until the group has size members. The start is taken
        // as it is, so the caller must already know that it can take colour c.
        std::vector<int> g{pos(i, j)};
        std::set<int> in_g{pos(i, j)};
        std::vector<int> fc = free_count;
        // Each empty place in the group will need an unused identity of colour c, so the local
        // count drops as places join. With two such identities left, the group can cover two empty
        // places and must find its other members among tiles already standing.
        if (pos_id[static_cast<std::size_t>(pos(i, j))] < 0) --fc[static_cast<std::size_t>(c)];
        while (static_cast<int>(g.size()) < size) {
            std::vector<int> frontier;
            for (int p : g) {
                const int pi = p / cols + 1, pj = p % cols + 1;
                for (int e = 0; e < 4; ++e) {
                    const int ni = pi + k_di[e], nj = pj + k_dj[e];
                    if (ni < 1 || nj < 1 || ni > rows || nj > cols) continue;
                    const int np = pos(ni, nj);
                    if (in_g.count(np) || avoid.count(np)) continue;
                    if (!can_take(ni, nj, c, fc)) continue;
                    // A position that touches several members is listed once for each, which makes
                    // it more likely to be drawn and favours compact groups.
                    frontier.push_back(np);
                }
            }
            // A group that cannot reach its size is given up whole. An empty result tells the
            // caller to drop the step.
            if (frontier.empty()) return {};
            const int np = pick_tight(frontier);
            g.push_back(np);
            in_g.insert(np);
            if (pos_id[static_cast<std::size_t>(np)] < 0) --fc[static_cast<std::size_t>(c)];
        }
        return g;
    }

    // Starting from the smallest size, each further tile is added with chance 0.3. With sizes 3 to
    // 5 allowed, that gives 3 in 70 percent of draws, 4 in 21 percent and 5 in 9 percent.
    int pick_size() {
        const int lo = in.min_group, hi = in.max_group;
        // Groups of three are the most common; larger ones thin out.
        int s = lo;
        while (s < hi && rnd() < 0.3) ++s;
        return s;
    }

    // Puts the group's tiles back: empty places take a free identity's innermost run,
    // tiles their next run. Returns false when identities run out.
    bool place(const std::vector<int>& g, int c, board_state& pb, std::vector<int>& ids, std::vector<char>& taken,
               std::vector<std::pair<int, int>>& newly) {
        // Changes pb, ids and taken as it goes and may return false halfway through the group. The
        // caller therefore passes copies that it can throw away.
        for (int p : g) {
            const int i = p / cols + 1, j = p % cols + 1;
            int id = ids[static_cast<std::size_t>(p)];
            int len;
            std::vector<int> stack(static_cast<std::size_t>(depth), 0);
            for (int k = 1; k <= depth; ++k) stack[static_cast<std::size_t>(k - 1)] = pb.edge(i, j, k, 0);
            if (id < 0) {
                std::vector<int> f = free_ids(c, taken);
                if (f.empty()) return false;
                id = f[static_cast<std::size_t>(rnd(static_cast<int>(f.size())) - 1)];
                taken[static_cast<std::size_t>(id)] = 1;
                ids[static_cast<std::size_t>(p)] = id;
                newly.emplace_back(p, id);
                // A new tile takes its innermost colour on every ring it fills.
                len = 0;
                // The runs add up to the number of rings the finished tile has, so a one-ring tile
                // fills one ring. Nothing has been put over the innermost colour yet, so it shows
                // on all of them. The later check requires that clearing the group empties this
                // place again.
                for (const run& rr : id_runs[static_cast<std::size_t>(id)]) len += rr.len;
                std::vector<int> nw0(static_cast<std::size_t>(depth), 0);
                for (int k = 0; k < len; ++k) nw0[static_cast<std::size_t>(k)] = c;
                for (int k = 1; k <= depth; ++k)
                    for (int e = 0; e < 4; ++e) pb.edge(i, j, k, e) = nw0[static_cast<std::size_t>(k - 1)];
                continue;
            } else {
                if (next_color(id) != c) return false;
                len = next_len(id);
            }
            std::vector<int> nw(static_cast<std::size_t>(depth), 0);
            for (int k = 0; k < len; ++k) nw[static_cast<std::size_t>(k)] = c;
            // The new run goes on the outside, the older rings move inward by its length, and the
            // innermost ones drop off. For a plan of {1,2,3} the tile is {3,3,3} when placed, then
            // {2,3,3}, and finally {1,2,3}.
            for (int k = len; k < depth; ++k) nw[static_cast<std::size_t>(k)] = display_color1(stack[static_cast<std::size_t>(k - len)]);
            for (int k = 1; k <= depth; ++k)
                for (int e = 0; e < 4; ++e) pb.edge(i, j, k, e) = nw[static_cast<std::size_t>(k - 1)];
        }
        return true;
    }

    // Puts dots on seams inside a group that has just been placed. Only ring 1 is touched, as it
    // belongs to the run just put back. When dot_kinds is given it is used alone, and dot_colors
    // and dot_axis are not consulted.
    void add_dots(const std::vector<int>& g, int c, board_state& pb) {
        if (dots_left <= 0) return;
        if (!in.dot_kinds.empty()) {
            add_dot_kinds(g, c, pb);
            return;
        }
        if (in.dot_colors.empty()) return;
        std::set<int> gs(g.begin(), g.end());
        std::vector<std::pair<int, int>> seams;  // (position, edge 2 or 3)
        for (int p : g) {
            const int i = p / cols + 1, j = p % cols + 1;
            // Looking only right and down meets each seam once. A dot_axis of 1 allows seams
            // between tiles side by side, 2 allows those between a tile and the one below, and
            // other values allow both.
            if (in.dot_axis != 2 && j < cols && gs.count(pos(i, j + 1))) seams.emplace_back(p, 2);
            if (in.dot_axis != 1 && i < rows && gs.count(pos(i + 1, j))) seams.emplace_back(p, 3);
        }
        for (const auto& [p, e] : seams) {
            if (dots_left <= 0) break;
            if (rnd() >= in.dot_chance) continue;
            const int i = p / cols + 1, j = p % cols + 1;
            const int dc = in.dot_colors[static_cast<std::size_t>(rnd(static_cast<int>(in.dot_colors.size())) - 1)];
            // A dot in the group's own colour is not made; the seam stays plain.
            if (dc == c) continue;
            // Dot colour 2 on a group of colour 4 gives 44. Both facing edges must carry the same
            // value, and 44 % 20 still gives the base colour.
            const int v = 20 * dc + c;
            const int ni = i + k_di[e], nj = j + k_dj[e];
            pb.edge(i, j, 1, e) = v;
            pb.edge(ni, nj, 1, (e + 2) % 4) = v;
            --dots_left;
        }
    }

    // Works like add_dots, but each kind ties a dot colour to a base colour. Its three entries are
    // the base colour, the dot colour and the axis, where 1 means side by side, 2 means one above
    // the other, and another value means either.
    void add_dot_kinds(const std::vector<int>& g, int c, board_state& pb) {
        std::set<int> gs(g.begin(), g.end());
        for (int p : g) {
            const int i = p / cols + 1, j = p % cols + 1;
            for (int e : {2, 3}) {
                if (dots_left <= 0) return;
                const int ni = i + k_di[e], nj = j + k_dj[e];
                if (ni > rows || nj > cols || !gs.count(pos(ni, nj))) continue;
                std::vector<int> kinds;
                for (std::size_t k = 0; k < in.dot_kinds.size(); ++k) {
                    const auto& dk = in.dot_kinds[k];
                    if (dk[0] != c) continue;
                    if (dk[2] == 1 && e != 2) continue;
                    if (dk[2] == 2 && e != 3) continue;
                    kinds.push_back(static_cast<int>(k));
                }
                // The chance is drawn only when some kind suits this colour and direction, so
                // seams that could not take a dot do not use up random numbers.
                if (kinds.empty() || rnd() >= in.dot_chance) continue;
                const auto& dk = in.dot_kinds[static_cast<std::size_t>(kinds[static_cast<std::size_t>(rnd(static_cast<int>(kinds.size())) - 1)])];
                const int v = 20 * dk[1] + c;
                pb.edge(i, j, 1, e) = v;
                pb.edge(ni, nj, 1, (e + 2) % 4) = v;
                --dots_left;
            }
        }
    }

    bool same_groups(const std::vector<match_record>& m, const std::map<int, int>& want) const {
        if (m.size() != want.size()) return false;
        for (const auto& r : m) {
            auto it = want.find(pos(r.row, r.col));
            if (it == want.end() || it->second != r.count) return false;
        }
        return true;
    }

    // Tries to add one flip to the front of the clearing found so far. On success b becomes the
    // board before that flip. On failure b, pos_id, taken and id_built are as they were, and the
    // caller can draw again.
    bool try_step(std::vector<char>& taken, std::vector<flip>& taken_back, bool first) {
        // Colours some tile can take next.
        std::vector<int> free_count(64, 0);
        for (std::size_t id = 0; id < id_runs.size(); ++id)
            if (!taken[id]) ++free_count[static_cast<std::size_t>(id_runs[id].back().color)];
        // A standing tile is listed with the one colour it can take next, an empty place once for
        // each colour that still has an unused identity. A finished tile is not listed.
        std::vector<std::pair<int, int>> starts;  // (position, colour)
        for (int i = 1; i <= rows; ++i)
            for (int j = 1; j <= cols; ++j) {
                const int p = pos(i, j);
                if (!in_mask[static_cast<std::size_t>(p)]) continue;
                const int id = pos_id[static_cast<std::size_t>(p)];
                if (id >= 0) {
                    if (next_color(id)) starts.emplace_back(p, next_color(id));
                } else {
                    for (int c = 1; c < 64; ++c)
                        if (free_count[static_cast<std::size_t>(c)] > 0) starts.emplace_back(p, c);
                }
            }
        if (starts.empty()) return false;
        std::pair<int, int> st = starts[static_cast<std::size_t>(rnd(static_cast<int>(starts.size())) - 1)];
        // In three cases out of five the start is chosen by position first, the tightest being
        // preferred, and the colour is then drawn from what that position can take.
        if (rnd() < 0.6) {
            std::vector<int> ps;
            for (const auto& s2 : starts) ps.push_back(s2.first);
            const int p = pick_tight(ps);
            std::vector<std::pair<int, int>> at;
            for (const auto& s2 : starts)
                if (s2.first == p) at.push_back(s2);
            st = at[static_cast<std::size_t>(rnd(static_cast<int>(at.size())) - 1)];
        }
        const auto [pa, ca] = st;
        const int ai = pa / cols + 1, aj = pa % cols + 1;
        std::vector<int> g1 = grow(ai, aj, ca, pick_size(), free_count, {});
        if (g1.empty()) return false;
        // The first step without dots must make two groups. The board is still empty, so a single
        // group would have no standing tile beside it to serve as the flip's partner.
        const bool two = (first && in.dot_edges == 0) || rnd() < in.two_groups;
        // The partner b: a neighbour of a outside g1, or, on boards with dots, now and
        // then one inside it (a flip inside a group breaks it only through its dots).
        const bool inner = !two && in.dot_edges > 0 && rnd() < 0.5;
        std::vector<int> nb;
        for (int e = 0; e < 4; ++e) {
            const int ni = ai + k_di[e], nj = aj + k_dj[e];
            if (ni < 1 || nj < 1 || ni > rows || nj > cols) continue;
            const int np = pos(ni, nj);
            if (!in_mask[static_cast<std::size_t>(np)]) continue;
            // Keeps neighbours outside g1 in the usual case and those inside it when inner is set.
            // The partner must lie next to the start because a flip exchanges two adjacent tiles.
            if ((std::find(g1.begin(), g1.end(), np) != g1.end()) != inner) continue;
            nb.push_back(np);
        }
        if (nb.empty()) return false;
        const int pbp = nb[static_cast<std::size_t>(rnd(static_cast<int>(nb.size())) - 1)];
        const int bi = pbp / cols + 1, bj = pbp % cols + 1;
        std::vector<int> g2;
        int cb = 0;
        // From here the step is built on copies. pb is the board with the flip made and its groups
        // still standing, and ids and tk are the matching identities.
        board_state pb = b;
        std::vector<int> ids = pos_id;
        std::vector<char> tk = taken;
        std::vector<std::pair<int, int>> newly;
        if (!place(g1, ca, pb, ids, tk, newly)) return false;
        if (two) {
            // The second group starts at the partner. The unused identities are counted again from
            // tk, as the first group may have taken some of them.
            std::vector<int> cands;
            std::vector<int> fc2(64, 0);
            for (std::size_t id = 0; id < id_runs.size(); ++id)
                if (!tk[id]) ++fc2[static_cast<std::size_t>(id_runs[id].back().color)];
            const int idb = ids[static_cast<std::size_t>(pbp)];
            if (idb >= 0) {
                cb = next_color(idb);
                if (!cb) return false;
            } else {
                std::vector<int> cs;
                for (int c = 1; c < 64; ++c)
                    if (fc2[static_cast<std::size_t>(c)] > 0 && c != ca) cs.push_back(c);
                // An empty partner place takes a colour other than the first group's, because the
                // two places touch and equal colours would run together into one group.
                if (cs.empty()) return false;
                cb = cs[static_cast<std::size_t>(rnd(static_cast<int>(cs.size())) - 1)];
            }
            // grow() reads pos_id; use the placed identities for the second group.
            std::swap(pos_id, ids);
            // The first group's places are barred from the second, since each of them receives its
            // run in this step and id_built does not show that yet.
            std::set<int> avoid(g1.begin(), g1.end());
            g2 = grow(bi, bj, cb, pick_size(), fc2, avoid);
            std::swap(pos_id, ids);
            if (g2.empty()) return false;
            if (!place(g2, cb, pb, ids, tk, newly)) return false;
        } else if (!inner && ids[static_cast<std::size_t>(pbp)] < 0) {
            return false;  // the partner must be a tile already
        }
        add_dots(g1, ca, pb);
        if (!g2.empty()) add_dots(g2, cb, pb);
        // pb is the board right after the forward flip: its groups are exactly g1 (+ g2).
        std::map<int, int> want;
        for (int p : g1) want[p] = 0;
        for (int p : g2) want[p] = 0;
        // The matching tiles must be the placed ones, no more and no fewer. An extra match, such
        // as an older tile of the same colour beside the group, would be cleared as well and spoil
        // the steps already recorded.
        const std::vector<match_record> m = detect_matches(pb);
        if (m.size() != want.size()) return false;
        for (const auto& r : m)
            if (!want.count(pos(r.row, r.col))) return false;
        // Clearing the groups must give back b exactly, cell for cell. The flips recorded so far
        // start from b, so this equality is what lets them follow the new one.
        board_state after = pb;
        resolve_groups(after);
        if (after.cells != b.cells) return false;
        // Take the flip back; tiles meant to stay put never take part.
        if (!tiles_swappable(pb, ai, aj, bi, bj)) return false;
        for (int who : {ids[static_cast<std::size_t>(pa)], ids[static_cast<std::size_t>(pbp)]})
            if (who >= 0 && static_cast<std::size_t>(who) < in.immobile.size() && in.immobile[static_cast<std::size_t>(who)])
                return false;
        // A flip is its own inverse, so the same swap that plays it also takes it back.
        board_state before = pb;
        swap_cells(before, ai, aj, bi, bj);
        // The board before the flip must be at rest. Otherwise a group would be there already
        // without the flip having made it.
        if (!detect_matches(before).empty()) return false;
        // Keep the step.
        b = before;
        // The two identities change places along with their tiles. If this were left out, later
        // steps would continue the wrong stacks at these two positions.
        std::swap(ids[static_cast<std::size_t>(pa)], ids[static_cast<std::size_t>(pbp)]);
        pos_id = ids;
        taken = tk;
        // Progress is counted only now that the step is kept. g1 and g2 hold positions from before
        // the flip was undone, while pos_id already describes the board after it, so pos_id_after
        // translates between the two.
        for (int p : g1) ++id_built[static_cast<std::size_t>(pos_id_after(p, pa, pbp))];
        for (int p : g2) ++id_built[static_cast<std::size_t>(pos_id_after(p, pa, pbp))];
        taken_back.push_back({ai, aj, bi, bj});
        (void)newly;
        return true;
    }

    // The identity that stood at p right after the forward flip now stands at p, or at
    // the flip's other place when p is one of the flipped pair.
    int pos_id_after(int p, int pa, int pbp) const {
        if (p == pa) return pos_id[static_cast<std::size_t>(pbp)];
        if (p == pbp) return pos_id[static_cast<std::size_t>(pa)];
        return pos_id[static_cast<std::size_t>(p)];
    }
};

}  // namespace

// Returns the first board that an attempt completes, together with its clearing in playing order,
// or nothing once all attempts are spent. One builder serves them all, since attempt() resets what
// it uses.
std::optional<design_result> reverse_play(const design_input& in, random_source& rnd, int attempts) {
    builder bl(in, rnd);
    for (int a = 0; a < attempts; ++a) {
        if (bl.attempt()) {
            design_result r;
            r.board = bl.b;
            r.solution = bl.solution;
            return r;
        }
    }
    if (std::getenv("VT_DESIGN_DEBUG")) std::fprintf(stderr, "reverse play: at best %d tiles placed\n", bl.best_placed);
    return std::nullopt;
}

board_state board_from_stacks(const std::vector<std::string>& mask, int depth,
                              const std::vector<std::vector<int>>& stacks) {
    board_state b;
    b.name = "GEN";
    b.mode = board_mode::puzzle;
    b.version = 2;
    b.num_rows = static_cast<int>(mask.size());
    b.num_cols = static_cast<int>(mask[0].size());
    b.depth = depth;
    b.match_sz = 3;
    b.cells.assign(b.cell_count(), 0);
    std::size_t n = 0;
    for (int i = 1; i <= b.num_rows; ++i)
        for (int j = 1; j <= b.num_cols; ++j) {
            if (mask[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)] == '.') continue;
            const std::vector<int>& st = stacks[n++];
            int c = 0;
            for (int k = 1; k <= depth; ++k) {
                // A short stack repeats its innermost colour; 0 is an empty ring.
                if (k <= static_cast<int>(st.size())) c = st[static_cast<std::size_t>(k - 1)];
                for (int e = 0; e < 4; ++e) b.edge(i, j, k, e) = c;
            }
        }
    return b;
}

}  // namespace vt::levels
