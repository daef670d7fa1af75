#include <cctype>
#include <map>
#include <sstream>
#include <stdexcept>

#include "board/board_rules.h"
#include "tools/levels/designs.h"

namespace vt::levels {

namespace {

// Leaves p on the first character after the digits, so callers can go on reading from there. A
// number too large for int makes std::stoi throw.
int read_number(const std::string& t, std::size_t& p) {
    std::size_t start = p;
    while (p < t.size() && std::isdigit(static_cast<unsigned char>(t[p]))) ++p;
    if (start == p) throw std::runtime_error("expected a colour number in tile token '" + t + "'");
    return std::stoi(t.substr(start, p - start));
}

// One ring token -> its four edges.
void parse_ring(const std::string& t, int out[4]) {
    std::size_t p = 0;
    const int base = read_number(t, p);
    int mark = 0;
    if (p < t.size() && t[p] == 'F') {
        ++p;
        mark = read_number(t, p);
    }
    // Edge values pack the base colour into the remainder modulo 20, so bases must stay below 20.
    // For example 6F2 gives 1600 + 40 + 6 = 1646 on all four edges. A mark of 0 counts as no mark.
    for (int e = 0; e < 4; ++e) out[e] = mark ? 1600 + 20 * mark + base : base;
    if (p < t.size() && t[p] == ':') {
        ++p;
        while (p < t.size()) {
            const char side = t[p++];
            const int e = side == 'L' ? 0 : side == 'T' ? 1 : side == 'R' ? 2 : side == 'B' ? 3 : -1;
            if (e < 0) throw std::runtime_error("bad side letter in tile token '" + t + "'");
            const int dot = read_number(t, p);
            // A dot replaces the whole edge value, including a fixed mark set just before: 3F11:B5
            // leaves 1823 on three edges and puts 103 at the bottom. Sides not named keep the
            // value from the loop above.
            out[e] = 20 * dot + base;
        }
    }
    if (p != t.size()) throw std::runtime_error("trailing text in tile token '" + t + "'");
}

}  // namespace

board_state parse_grid(const std::vector<std::string>& grid, int depth) {
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : grid) {
        std::istringstream in(line);
        std::vector<std::string> toks;
        for (std::string t; in >> t;) toks.push_back(t);
        rows.push_back(toks);
    }
    board_state b;
    b.name = "GEN";
    b.mode = board_mode::puzzle;
    b.version = 2;
    b.num_rows = static_cast<int>(rows.size());
    b.num_cols = static_cast<int>(rows.at(0).size());
    b.depth = depth;
    b.match_sz = 3;
    b.cells.assign(b.cell_count(), 0);
    for (int i = 1; i <= b.num_rows; ++i) {
        const auto& r = rows[static_cast<std::size_t>(i - 1)];
        if (static_cast<int>(r.size()) != b.num_cols) throw std::runtime_error("grid rows differ in length");
        for (int j = 1; j <= b.num_cols; ++j) {
            const std::string& tok = r[static_cast<std::size_t>(j - 1)];
            if (tok == ".") continue;
            std::vector<std::string> rings;
            std::string cur;
            for (char ch : tok) {
                if (ch == '/') {
                    rings.push_back(cur);
                    cur.clear();
                } else {
                    cur += ch;
                }
            }
            rings.push_back(cur);
            if (static_cast<int>(rings.size()) > depth) throw std::runtime_error("tile token deeper than the board: " + tok);
            for (std::size_t k = 0; k < rings.size(); ++k) {
                int e4[4];
                parse_ring(rings[k], e4);
                for (int e = 0; e < 4; ++e) b.edge(i, j, static_cast<int>(k) + 1, e) = e4[e];
            }
            // Rings the token leaves out repeat the innermost one in its plain colour
            // (a solid tile); a ring written 0 is empty, and so is every ring inside it.
            int last = b.edge(i, j, static_cast<int>(rings.size()), 0) % 20;
            for (int k = static_cast<int>(rings.size()) + 1; k <= depth; ++k)
                for (int e = 0; e < 4; ++e) b.edge(i, j, k, e) = last;
        }
    }
    return b;
}

// Writes every ring down to the board's depth or the first empty one, so a solid tile comes out as
// 5/5 and not as 5.
std::vector<std::string> format_grid(const board_state& b) {
    auto ring_token = [&](int i, int j, int k) {
        int e4[4];
        for (int e = 0; e < 4; ++e) e4[e] = b.edge(i, j, k, e);
        const int base = e4[0] % 20;
        int mark = 0;
        std::string dots;
        for (int e = 0; e < 4; ++e) {
            const int v = e4[e];
            if (v % 20 != base) throw std::runtime_error("a ring with edges of two base colours");
            if (color_is_fixed(v)) {
                // Undoes the packing in parse_ring: 1646 gives 46 / 20 = 2, the remainder 6 being
                // the base colour.
                const int m = (v - 1600) / 20;
                if (mark && m != mark) throw std::runtime_error("a ring fixed with two markings");
                mark = m;
            } else if (color_is_dot(v)) {
                dots += std::string(1, "LTRB"[e]) + std::to_string(v / 20);
            }
        }
        if (mark)
            for (int e = 0; e < 4; ++e)
                if (!color_is_fixed(e4[e]) && !color_is_dot(e4[e]))
                    throw std::runtime_error("a ring fixed on some of its edges only");
        // parse_ring accepts a mark together with dots, but such a ring cannot be written back by
        // this function.
        if (mark && !dots.empty()) throw std::runtime_error("a fixed ring with dot edges");
        std::string t = std::to_string(base);
        if (mark) t += "F" + std::to_string(mark);
        if (!dots.empty()) t += ":" + dots;
        return t;
    };
    std::vector<std::string> out;
    for (int i = 1; i <= b.num_rows; ++i) {
        std::string line;
        for (int j = 1; j <= b.num_cols; ++j) {
            std::string t;
            if (tile_is_empty(b, i, j)) {
                t = ".";
            } else {
                for (int k = 1; k <= b.depth; ++k) {
                    if (k > 1) t += "/";
                    t += ring_is_empty(b, i, j, k) ? "0" : ring_token(i, j, k);
                    // One 0 stands for this ring and all inside it. If a deeper ring does hold a
                    // colour, the comparison at the end throws.
                    if (ring_is_empty(b, i, j, k)) break;
                }
            }
            line += (j > 1 ? " " : "") + t;
        }
        out.push_back(line);
    }
    if (parse_grid(out, b.depth).cells != b.cells) throw std::runtime_error("the board has no grid of tokens");
    return out;
}

namespace {

// Empty pieces are kept, so the result has at least one element; grid_choices and grid_choice_raw
// divide by its size and rely on that.
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == sep) {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(cur);
    return out;
}

}  // namespace

// Multiplies the number of alternatives of all places: two places with four each give 16. The
// product is capped at 2^62, and the test divides before multiplying so that it cannot overflow.
std::uint64_t level_design::grid_choices() const {
    std::uint64_t n = 1;
    for (const std::string& line : grid) {
        std::istringstream in(line);
        for (std::string t; in >> t;) {
            const std::uint64_t k = split(t, '|').size();
            n = n > (std::uint64_t(1) << 62) / k ? (std::uint64_t(1) << 62) : n * k;
        }
    }
    return n;
}

namespace {

// The token of a mirrored tile: its sides turned as the mirror turns them and its
// colours mapped.
std::string mirror_token(const std::string& tok, const std::string& how, const std::string& cmap_text) {
    std::map<int, int> cmap;
    {
        std::istringstream in(cmap_text);
        for (std::string t; in >> t;) {
            const auto c = t.find(':');
            const int a = std::stoi(t.substr(0, c)), b = std::stoi(t.substr(c + 1));
            // Each pair is a swap, entered in both directions, so 4:5 also turns 5 into 4.
            cmap[a] = b;
            cmap[b] = a;
        }
    }
    auto map_c = [&](int c) { return cmap.count(c) ? cmap[c] : c; };
    const bool lr = how == "lr" || how == "rot";
    const bool tb = how == "tb" || how == "rot";
    std::string out;
    std::size_t p = 0;
    while (p < tok.size()) {
        const char ch = tok[p];
        if (std::isdigit(static_cast<unsigned char>(ch))) {
            std::size_t q = p;
            while (q < tok.size() && std::isdigit(static_cast<unsigned char>(tok[q]))) ++q;
            // Base colours, fixed marks and dot colours all pass through the map. With the swap
            // 4:11 and a left-right mirror, 4:R11 becomes 11:L4.
            out += std::to_string(map_c(std::stoi(tok.substr(p, q - p))));
            p = q;
            continue;
        }
        char c = ch;
        // Side letters follow ':' (and other side entries); 'F' is the fixed mark.
        const bool side = (ch == 'L' || ch == 'R' || ch == 'T' || ch == 'B') && tok.find(':') < p;
        if (side) {
            if (lr && ch == 'L') c = 'R';
            else if (lr && ch == 'R') c = 'L';
            else if (tb && ch == 'T') c = 'B';
            else if (tb && ch == 'B') c = 'T';
        }
        out += c;
        ++p;
    }
    return out;
}

}  // namespace

// Alternatives are settled before mirroring, so a mirrored place follows whichever one its source
// received.
std::vector<std::string> level_design::grid_choice(std::uint64_t index) const {
    std::vector<std::string> out = grid_choice_raw(index);
    // Mirror places.
    std::vector<std::vector<std::string>> toks;
    for (const std::string& line : out) {
        std::istringstream in(line);
        std::vector<std::string> row;
        for (std::string t; in >> t;) row.push_back(t);
        toks.push_back(row);
    }
    const int rows = static_cast<int>(toks.size());
    for (int i = 0; i < rows; ++i) {
        const int cols = static_cast<int>(toks[static_cast<std::size_t>(i)].size());
        for (int j = 0; j < cols; ++j) {
            std::string& t = toks[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
            if (t != "~") continue;
            // The source must be a written place. A "~" that is its own mirror image, such as one
            // in the middle column under "lr", or any "~" when fill names no mirror, stays "~" and
            // parse_grid rejects it.
            int mi = i, mj = j;
            if (fill == "lr" || fill == "rot") mj = cols - 1 - j;
            if (fill == "tb" || fill == "rot") mi = rows - 1 - i;
            t = mirror_token(toks[static_cast<std::size_t>(mi)][static_cast<std::size_t>(mj)], fill, color_map);
        }
    }
    out.clear();
    for (const auto& row : toks) {
        std::string line;
        for (const auto& t : row) line += (line.empty() ? "" : " ") + t;
        out.push_back(line);
    }
    return out;
}

// Reads index as a mixed-radix number whose last place varies fastest. For "1|2 3|4|5" and index
// 4, the last place takes 4 % 3 = 1, giving 4, and passes on 4 / 3 = 1, which picks 2: the row is
// "2 4". Indices past the number of choices wrap round.
std::vector<std::string> level_design::grid_choice_raw(std::uint64_t index) const {
    std::vector<std::vector<std::string>> toks;
    for (const std::string& line : grid) {
        std::istringstream in(line);
        std::vector<std::string> row;
        for (std::string t; in >> t;) row.push_back(t);
        toks.push_back(row);
    }
    for (auto r = toks.rbegin(); r != toks.rend(); ++r)
        for (auto t = r->rbegin(); t != r->rend(); ++t) {
            const std::vector<std::string> alts = split(*t, '|');
            *t = alts[index % alts.size()];
            index /= alts.size();
        }
    std::vector<std::string> out;
    for (const auto& row : toks) {
        std::string line;
        for (const auto& t : row) line += (line.empty() ? "" : " ") + t;
        out.push_back(line);
    }
    return out;
}

// Gives one flag per stack, in the order parse_stacks lists them from the same text, so both must
// expand the repeat counts alike.
std::vector<char> parse_immobile(const std::string& text) {
    std::vector<char> out;
    std::istringstream in(text);
    for (std::string t; in >> t;) {
        const bool still = !t.empty() && t.back() == '!';
        int n = 1;
        const auto star = t.find('*');
        // A closing "!" may still be attached here; std::stoi stops at it, so 5/3*2! yields two
        // flags of 1.
        if (star != std::string::npos) n = std::stoi(t.substr(star + 1));
        for (int i = 0; i < n; ++i) out.push_back(still ? 1 : 0);
    }
    return out;
}

std::vector<std::vector<int>> parse_stacks(const std::string& text) {
    std::vector<std::vector<int>> out;
    std::istringstream in(text);
    for (std::string t; in >> t;) {
        // The "!" only matters to parse_immobile, and must go before the colours are read. 5/3*2!
        // thus becomes the stack 5, 3 listed twice.
        if (!t.empty() && t.back() == '!') t.pop_back();
        int n = 1;
        const auto star = t.find('*');
        if (star != std::string::npos) {
            n = std::stoi(t.substr(star + 1));
            t = t.substr(0, star);
        }
        std::vector<int> st;
        std::string cur;
        // The added slash makes the loop store the last colour too. An empty piece between slashes
        // makes std::stoi throw.
        for (char ch : t + "/") {
            if (ch == '/') {
                st.push_back(std::stoi(cur));
                cur.clear();
            } else {
                cur += ch;
            }
        }
        for (int i = 0; i < n; ++i) out.push_back(st);
    }
    return out;
}

}  // namespace vt::levels
