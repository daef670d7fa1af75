// The level import: any editor entry is imported or refused with a reason, and what
// is imported is a level file the game's loader accepts.
#include "platform/data_file.h"
#include "tools/import_levels.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vt;
    data_file_result r = parse_data_file(fuzz::as_text(data, size));
    if (!r.ok() || !r.value.is_table()) return 0;
    data_value state = r.value;
    std::string error;
    if (!process_level(state, &error)) {
        fuzz::check(!error.empty(), "an entry refused without a reason");
        return 0;
    }
    std::optional<board_state> level = parse_level_file(write_data_file(state), &error);
    fuzz::check(level.has_value(), "an imported level does not read", error);
    fuzz::check(board_fault(*level).empty(), "the game refuses an imported level", board_fault(*level));
    return 0;
}
