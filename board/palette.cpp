/*
 * Turns packed hex colours into float components, keeps one process-wide colour record, and draws
 * random palettes without clashing colours. The record is built on first use; colors() hands out a
 * read-only view of the same object that set_campaign_levels writes to. Palette drawing reads its
 * clash pairs from that record and takes its randomness from the caller's generator.
 */
#include "board/palette.h"

#include <algorithm>

#include "platform/random.h"

namespace vt {

// Splits 0xRRGGBB by division: 0xFAA21B gives 250, 162, 27, each then divided by 255. The cap at 1
// matters only for red, when x has bits above the low 24.
color3 rgb(std::uint32_t x) {
    const std::uint32_t r = x / 65536, g = (x - r * 65536) / 256, b = x - r * 65536 - g * 256;
    return {std::min(1.0f, static_cast<float>(r) / 255.0f), std::min(1.0f, static_cast<float>(g) / 255.0f),
            std::min(1.0f, static_cast<float>(b) / 255.0f)};
}

// Expects alpha in the lowest byte, so 0x232120FF gives 35, 33, 32 and full alpha; a six-digit
// value would be read shifted.
color4 rgba(std::uint32_t x) {
    const std::uint32_t r = x / 16777216, g = (x - r * 16777216) / 65536, b = (x - r * 16777216 - g * 65536) / 256,
                        a = x - r * 16777216 - g * 65536 - b * 256;
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            static_cast<float>(a) / 255.0f};
}

namespace {

palette_data build_palette() {
    palette_data p;
    // The position is the colour number. make_pallet draws only 1 to 15, so entries 0 and 16 never
    // enter a palette.
    p.tile_colors_hex = {0x000000, 0x83769C, 0x7F2454, 0x008751, 0x51A6DC, 0xFAA21B, 0xF176A6, 0xED1B51, 0xAB5236,
                         0xC3C3C6, 0x5DBB4D, 0xFCCCAB, 0x1C2B53, 0x2e2e2e, 0xf7ec2f, 0x62584e, 0xfff0e8};
    for (std::size_t i = 0; i < p.tile_colors.size(); ++i) p.tile_colors[i] = rgb(p.tile_colors_hex[i]);
    p.bg_color_hex = 0xfff0e8;
    p.bg_color = rgb(p.bg_color_hex);
    p.bg_grain_amp = {0, 0, 0};
    p.fg_grain_amp = {0.075f, 0.075f, 0.075f};
    p.ui_black_hex = 0x232120FF;
    p.ui_black = rgba(p.ui_black_hex);
    p.fg_color = p.ui_black;
    p.water_hex = 0x50BBFA;
    p.water = rgb(p.water_hex);
    p.conflicting_pairs = {{2, 12}, {2, 13}, {13, 15}, {12, 13}, {14, 11}, {8, 15}, {8, 1}, {8, 7}, {4, 10}, {2, 15}};
    p.colorblind_slots = {{{0.0f, 0.0f, 0.0f},
                           {0.902f, 0.624f, 0.0f},
                           {0.337f, 0.706f, 0.914f},
                           {0.0f, 0.62f, 0.45f},
                           {0.941f, 0.894f, 0.259f},
                           {0.0f, 0.447f, 0.698f},
                           {0.835f, 0.369f, 0.0f},
                           {0.8f, 0.475f, 0.655f}}};
    p.colorblind_stripe = 0.4f;
    return p;
}

palette_data& palette_record() {
    static palette_data p = build_palette();
    return p;
}

}  // namespace

const palette_data& colors() { return palette_record(); }

// Adds or overwrites entries by name; names from earlier calls stay.
void set_campaign_levels(const std::vector<std::string>& puzzle_levels) {
    palette_data& p = palette_record();
    for (const std::string& name : puzzle_levels) p.lvl_bg_color[name] = p.bg_color;
}

std::vector<int> make_pallet(random_source& rand, int required_colors) {
    // No more than 10 colours are free of look-alike pairs: a larger request could
    // never be met, so it is cut to the largest that can.
    const std::size_t want = static_cast<std::size_t>(std::clamp(required_colors, 0, 10));
    const auto& pairs = colors().conflicting_pairs;
    std::vector<int> pallet;
    for (;;) {
        std::vector<int> available;
        for (int c = 1; c <= 15; ++c) available.push_back(c);
        shuffle(available, rand);
        pallet.clear();
        while (pallet.size() < want && !available.empty()) {
            const int c = available.back();
            available.pop_back();
            for (const auto& [a, b] : pairs) {
                // 0 can mean "no partner" because colour numbers start at 1.
                const int other = c == a ? b : c == b ? a : 0;
                if (other) available.erase(std::remove(available.begin(), available.end(), other), available.end());
            }
            pallet.push_back(c);
        }
        // An unlucky order can run dry early: drawing 8 removes 1, 7 and 15, leaving at most 8
        // colours, so a request for 9 reshuffles and advances the generator further.
        if (pallet.size() == want) return pallet;
    }
}

}  // namespace vt
