// The record decoder: any text is a record or refused; a record encodes to text that
// decodes and encodes the same again, and every game in progress it keeps can be played.
#include "game/global_state.h"
#include "platform/random.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vt;
    std::optional<global_state> g = decode_global_state(std::string(fuzz::as_text(data, size)));
    if (!g) return 0;
    const std::string first = encode_global_state(*g);
    std::optional<global_state> again = decode_global_state(first);
    fuzz::check(again.has_value(), "an encoded record does not decode", first);
    const std::string second = encode_global_state(*again);
    fuzz::check(first == second, "encoding a decoded record changes it", first + "\n----\n" + second);
    seed_general_random(1);
    for (const auto* game : {&g->current_puzzle_game, &g->current_inf_game, &g->current_daily_game,
                             &g->current_adventure_game})
        if (*game) fuzz::play(**game, data, size, 12);
    return 0;
}
