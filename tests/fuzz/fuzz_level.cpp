// The level loader with play: any text is a level the game accepts or one it refuses;
// an accepted level plays (flips, refills, undo) without leaving the edge code.
#include "platform/random.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vt;
    std::string error;
    std::optional<board_state> s = parse_level_file(fuzz::as_text(data, size), &error);
    if (!s) return 0;
    // What the game's level loader refuses is never played.
    if (!board_fault(*s).empty()) return 0;
    // What the written level file reads back as is the same board.
    std::optional<board_state> again = parse_level_file(write_level_file(*s), &error);
    fuzz::check(again.has_value(), "a written level does not read back", error);
    fuzz::check(write_level_file(*again) == write_level_file(*s), "a level changes through writing and reading");
    // The modes that refill take a fresh supply when their screen starts.
    if (s->mode == board_mode::inf) init_color_picker(*s);
    if (s->mode == board_mode::adventure) init_adventure_color_picker(*s, hard_picker_params());
    seed_general_random(1);
    fuzz::play(*s, data, size, 16);
    return 0;
}
