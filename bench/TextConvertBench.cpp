// UTF-8 conversion of resource names and log lines, against a plain byte copy of the same text as baseline.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "core/TextConvert.h"

namespace
{
const std::wstring kName = L"Data\\Textures\\Scenes\\episode_01\\hall_background_caf\xE9_\x20AC.tga";

void BM_CopyBaseline(benchmark::State& state)
{
    std::string narrow = qorcore::WideToUtf8String(kName);
    char out[256];
    for (auto _ : state)
    {
        std::memcpy(out, narrow.c_str(), narrow.size() + 1);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_CopyBaseline);

void BM_WideToUtf8(benchmark::State& state)
{
    char out[256];
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(qorcore::WideToUtf8(kName.c_str(), out, sizeof(out)));
    }
}
BENCHMARK(BM_WideToUtf8);

void BM_Utf8ToWide(benchmark::State& state)
{
    std::string narrow = qorcore::WideToUtf8String(kName);
    wchar_t out[256];
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(qorcore::Utf8ToWide(narrow.c_str(), out, 256));
    }
}
BENCHMARK(BM_Utf8ToWide);
} // namespace
