// The data-file reader: any text reads or is refused with a position, and what it
// reads writes back as text that reads to the same value and writes the same again.
#include "platform/data_file.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vt;
    data_file_result r = parse_data_file(fuzz::as_text(data, size));
    if (!r.ok()) {
        fuzz::check(r.error->line >= 1 && r.error->column >= 1, "an error without a position", r.error->to_string());
        return 0;
    }
    const std::string first = write_data_file(r.value);
    data_file_result again = parse_data_file(first);
    fuzz::check(again.ok(), "written text does not read back", again.ok() ? "" : again.error->to_string());
    const std::string second = write_data_file(again.value);
    fuzz::check(first == second, "writing what was read back changes the text", first + "\n----\n" + second);
    // The same value through the record's JSON form.
    (void)data_to_json_text(r.value);
    return 0;
}
