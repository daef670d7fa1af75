// The daily-set reader: any JSON reads as a set (damaged fields kept aside), and a set
// written, read and written again gives the same text.
#include <nlohmann/json.hpp>

#include "generator/daily_set.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vt;
    nlohmann::json j = nlohmann::json::parse(fuzz::as_text(data, size), nullptr, false);
    if (j.is_discarded() || !j.is_object()) return 0;
    const daily_set d = daily_set_from_json(j);
    const std::string first = daily_set_to_json(d).dump();
    const std::string second = daily_set_to_json(daily_set_from_json(nlohmann::json::parse(first))).dump();
    fuzz::check(first == second, "a daily set changes through writing and reading", first + "\n----\n" + second);
    return 0;
}
