// The infinite mode's colour supply: a deterministic schedule that fills a bag in
// batches of 23 entries, and a uniform draw from the bag.
#include <algorithm>

#include "board/board_io.h"
#include "board/board_rules.h"
#include "board/palette.h"
#include "platform/random.h"

namespace vt {

namespace {

// The longest run of redraws we accept before giving up on a draw (a supply that can
// only repeat what it must avoid).
constexpr int max_retries = 10000;

bool bag_has_other_than(const std::vector<int>& bag, int avoid) {
    for (int c : bag)
        if (c != avoid) return true;
    return false;
}

int pallet_at(const std::optional<std::vector<int>>& pallet, int position, int fallback) {
    if (!pallet || position < 1 || position > static_cast<int>(pallet->size())) return fallback;
    return (*pallet)[static_cast<std::size_t>(position - 1)];
}

}  // namespace

const std::vector<picker_param>& hard_picker_params() {
    static const std::vector<picker_param> rows = {
        {1, 1, 0},   {2, 1, 0},   {3, 1, 0},  {4, 1, 0},   {5, 1, 25},       {6, 1, 25},
        {7, 4, 50},  {8, 6, 75},  {9, 30, 75}, {FIXED, 80, 400}, {DOT, 100, 500},
    };
    return rows;
}

const std::vector<picker_param>& relaxed_picker_params() {
    static const std::vector<picker_param> rows(hard_picker_params().begin(), hard_picker_params().begin() + 8);
    return rows;
}

namespace {

// The counters of a table, sorted by ascending count (ties keep table order).
std::vector<picker_counter> make_counters(const std::vector<picker_param>& rows) {
    std::vector<picker_counter> counters;
    counters.reserve(rows.size());
    for (const picker_param& p : rows) counters.push_back({p.color, p.start, p.freq});
    std::stable_sort(counters.begin(), counters.end(),
                     [](const picker_counter& a, const picker_counter& b) { return a.count < b.count; });
    return counters;
}

// What a mode does with a restored board whose supply is missing or cannot be drawn from.
struct supply_need {
    board_mode mode;
    supply_verdict when_bad;
};

constexpr supply_need supply_needs[] = {
    {board_mode::none, supply_verdict::keep},
    {board_mode::puzzle, supply_verdict::keep},
    {board_mode::inf, supply_verdict::renew},
    {board_mode::adventure, supply_verdict::set_aside},
};

}  // namespace

restored_supply check_restored_supply(const board_state& s) {
    const supply_need* need = nullptr;
    for (const supply_need& n : supply_needs)
        if (n.mode == s.mode) need = &n;
    const bool missing = !s.color_picker || (s.color_picker->counters.empty() && s.color_picker->bag.empty());
    const std::string fault = s.color_picker ? supply_fault(*s.color_picker) : std::string();
    if (!need || (!missing && fault.empty())) return {};
    switch (need->when_bad) {
    case supply_verdict::keep: return {};
    case supply_verdict::renew:
        return {supply_verdict::renew,
                fault.empty() ? "no colour supply" : "a colour supply that cannot be used (" + fault + ")"};
    case supply_verdict::set_aside:
        return {supply_verdict::set_aside, missing ? "no colour supply" : "colour supply: " + fault};
    }
    return {};
}

void init_color_picker(board_state& s) {
    if (s.mode != board_mode::inf) return;
    std::vector<int> pallet;
    const auto usable = [](const std::vector<int>& p) {
        return p.size() >= 9 && p.size() <= 16 &&
               std::all_of(p.begin(), p.end(), [](int c) { return c >= 1 && c <= 16; });
    };
    if (s.color_picker && s.color_picker->pallet && usable(*s.color_picker->pallet)) {
        pallet = *s.color_picker->pallet;
    } else {
        // No palette yet (or a stored one too short to serve every row, longer than the
        // colours there are, or holding what is no colour, which the refills would
        // write into the cells): draw one.
        pallet = make_pallet(general_random(), 9);
    }
    std::vector<picker_param> rows = s.is_relaxed() ? relaxed_picker_params() : hard_picker_params();
    for (std::size_t r = 0; r < rows.size(); ++r)
        if (rows[r].color < 20) rows[r].color = pallet[r];
    color_picker cp;
    cp.counters = make_counters(rows);
    cp.pallet = std::move(pallet);
    cp.dot_phase = 1;
    s.color_picker = std::move(cp);
}

void init_adventure_color_picker(board_state& s, const std::vector<picker_param>& rows) {
    color_picker cp;
    cp.counters = make_counters(rows);
    std::vector<int> pallet;
    for (const picker_param& p : rows)
        if (p.color > 0 && p.color < 20) pallet.push_back(p.color);
    cp.pallet = std::move(pallet);
    cp.dot_phase = 1;
    s.color_picker = std::move(cp);
}

void refill_bag(color_picker& cp) {
    auto& counters = cp.counters;
    if (counters.empty()) return;
    for (int n = 0; n < bag_size; ++n) {
        picker_counter c = counters.front();
        counters.erase(counters.begin());
        cp.bag.push_back(c.color);
        // A stored supply is checked before play; the clamp keeps a stray row from
        // overflowing the counts all the same.
        c.count = std::clamp(c.freq.value_or(1), 1, max_supply_count);
        auto at = std::find_if(counters.begin(), counters.end(),
                               [&](const picker_counter& o) { return o.count >= c.count; });
        counters.insert(at, c);
        for (picker_counter& o : counters)
            if (o.count > -max_supply_count) --o.count;
    }
}

int pick_color(board_state& s, int avoid) {
    if (!s.color_picker) return 0;
    color_picker& cp = *s.color_picker;
    if (!bag_has_other_than(cp.bag, avoid)) refill_bag(cp);
    if (cp.bag.empty()) return 0;  // a supply without rows has nothing to give
    if (!bag_has_other_than(cp.bag, avoid)) {
        // Only the colour to avoid is left even after a batch: give it rather than
        // spin; the board stays playable.
        const int c = cp.bag.front();
        cp.bag.erase(cp.bag.begin());
        return c;
    }
    random_source& rand = general_random();
    for (int tries = 0; tries < max_retries; ++tries) {
        const std::size_t pos = static_cast<std::size_t>(rand(static_cast<int>(cp.bag.size())) - 1);
        if (cp.bag[pos] != avoid) {
            const int c = cp.bag[pos];
            cp.bag.erase(cp.bag.begin() + static_cast<long>(pos));
            return c;
        }
    }
    // Never reached in practice; take the first entry that differs.
    auto it = std::find_if(cp.bag.begin(), cp.bag.end(), [&](int c) { return c != avoid; });
    const int c = *it;
    cp.bag.erase(it);
    return c;
}

int pick_and_set(board_state& s, int avoid, std::vector<edge_value>& cells, int index, int row, int col) {
    edge_value* ring = &cells[static_cast<std::size_t>(index - 1)];
    int c = pick_color(s, avoid);
    if (c == 0) return display_color1(ring[0]);  // no supply: the ring keeps what it holds
    const auto& pallet = s.color_picker->pallet;
    if (c == FIXED) {
        for (int tries = 0; (c == FIXED || c == DOT) && tries < max_retries; ++tries) c = pick_color(s, avoid);
        if (c == 0 || c == FIXED || c == DOT) c = pallet_at(pallet, 1, 1);
        const int p1 = pallet_at(pallet, 1, 0);
        const int marking = c == p1 ? pallet_at(pallet, 2, 0) : p1;
        const int v = marking > 0 ? make_color(c, marking, "tile3") : c;
        for (int e = 0; e < 4; ++e) ring[e] = v;
        return c;
    }
    if (c == DOT) {
        const int b = pallet_at(pallet, 1, 1);
        const int d = pallet_at(pallet, 2, 0);
        const int dot = d > 0 ? make_color(b, d, "tile2") : b;
        const int p = s.color_picker->dot_phase.value_or(1);
        int side;
        if (p == 1 || p == 2) side = col % 2 == 0 ? 0 : 2;
        else side = row % 2 == 0 ? 3 : 1;
        for (int e = 0; e < 4; ++e) ring[e] = e == side ? dot : b;
        s.color_picker->dot_phase = p % 4 + 1;
        return b;
    }
    for (int e = 0; e < 4; ++e) ring[e] = c;
    return c;
}

}  // namespace vt
