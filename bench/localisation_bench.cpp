// What a language choice costs before the atlas image is uploaded: the merged texts,
// and the parse of the largest and of a small atlas description.
#include <benchmark/benchmark.h>

#include "localisation/localisation.h"
#include "platform/data_files.h"

namespace {

std::optional<vt::atlas> parse_only(std::string_view name) {
    auto d = vt::load_data_file(name);
    if (!d) return std::nullopt;
    return vt::parse_atlas(*d);
}

void BM_MergedStrings(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(vt::load_merged_strings("de"));
}
BENCHMARK(BM_MergedStrings)->Unit(benchmark::kMicrosecond);

void BM_LoadLanguageGerman(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(vt::load_language("de", parse_only));
}
BENCHMARK(BM_LoadLanguageGerman)->Unit(benchmark::kMillisecond);

void BM_LoadLanguageChinese(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(vt::load_language("zh-Hans", parse_only));
}
BENCHMARK(BM_LoadLanguageChinese)->Unit(benchmark::kMillisecond);

}  // namespace
