// How long a cutting plan takes for a steel job: 50 piece lengths of one section with
// 1 to 20 pieces each, on 12 m bars (or on 6, 9 and 12 m bars) with a 3 mm kerf, the
// whole run from the list in memory to the JSON report. Each argument is another job.
// bench/PlanInstances.cpp measures the plans on public instances with known optima.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <set>
#include <string>

#include "tests/bom/StringSource.h"
#include "tools/bom/CutList.h"

namespace {

using namespace metalweight::bom;

// Job `seed`: I-beams of 50 lengths from 300 to 6000 mm, from a fixed sequence of
// pseudo-random numbers.
std::string steelJob(std::uint32_t seed) {
    const auto next = [&seed](std::uint32_t range) {
        seed = seed * 1664525U + 1013904223U;
        return (seed >> 8) % range;
    };
    std::set<std::uint32_t> lengths;
    while (lengths.size() < 50) {
        lengths.insert(300 + next(5701));
    }
    std::string text = "规格,材质,长度(mm),数量\n";
    for (const std::uint32_t length : lengths) {
        text += "I20a,Q235B," + std::to_string(length) + "," + std::to_string(1 + next(20)) + "\n";
    }
    return text;
}

void planJob(benchmark::State& state, const char* stock) {
    const std::string text = steelJob(static_cast<std::uint32_t>(state.range(0)));
    std::FILE* sink = std::fopen("/dev/null", "wb");
    RunOptions options;
    options.format = Format::kJson;
    std::string why;
    options.cutting = cuttingOptions(stock, "3", "", "", why);
    for (auto _ : state) {
        StringSource source(text);
        Output output(sink);
        benchmark::DoNotOptimize(runCutList(source, options, output, stderr));
    }
    std::fclose(sink);
}

void BM_SteelJobOn12m(benchmark::State& state) {
    planJob(state, "12000");
}
void BM_SteelJobOn6And9And12m(benchmark::State& state) {
    planJob(state, "6000,9000,12000");
}

BENCHMARK(BM_SteelJobOn12m)->DenseRange(1, 8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SteelJobOn6And9And12m)->DenseRange(1, 8)->Unit(benchmark::kMillisecond);

}  // namespace
