// The game's colours and the draw of a board's palette.
//
// `colors` is fixed data, built on first use and read-only afterwards. Colour numbers
// stored in the cells index `tile_colors` (1..16).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vt {

class random_source;

using color3 = std::array<float, 3>;
using color4 = std::array<float, 4>;

// 0xRRGGBB -> (R, G, B) / 255.
color3 rgb(std::uint32_t x);
// 0xRRGGBBAA -> (R, G, B, A) / 255.
color4 rgba(std::uint32_t x);

struct palette_data {
    std::array<std::uint32_t, 17> tile_colors_hex{};  // [1..16] as 0xRRGGBB; [0] unused
    std::array<color3, 17> tile_colors{};             // [1..16]; [0] unused (black)
    std::uint32_t bg_color_hex = 0;
    color3 bg_color{};
    color3 bg_grain_amp{};
    color3 fg_grain_amp{};
    std::uint32_t ui_black_hex = 0;  // 0xRRGGBBAA
    color4 ui_black{};
    color4 fg_color{};
    std::uint32_t water_hex = 0;
    color3 water{};
    // Colours too alike to share a drawn palette, in table order.
    std::vector<std::pair<int, int>> conflicting_pairs;
    // One entry per campaign level, every one bg_color (filled by set_campaign_levels).
    std::map<std::string, color3> lvl_bg_color;
    // The colour-blind palette's eight base slots (slots 9..16 repeat them with a
    // stripe added in the shader).
    std::array<color3, 8> colorblind_slots{};
    float colorblind_stripe = 0.4f;
};

// The shared palette record.
const palette_data& colors();
// Enters each campaign level into lvl_bg_color (the campaign list depends on the
// platform, so the game calls this once the list is known).
void set_campaign_levels(const std::vector<std::string>& puzzle_levels);

// A list of `required_colors` distinct colour numbers from 1 to 15, no two of them a
// look-alike pair, in draw order. At most 10 colours exist that way: a larger request
// is cut to 10.
std::vector<int> make_pallet(random_source& rand, int required_colors);

}  // namespace vt
