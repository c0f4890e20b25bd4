// What a link button costs the frame it is pressed in: the address check and starting the
// desktop's opener, which the call never waits for.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/platform/Log.h"
#include "engine/platform/backends/DesktopLinkOpener.h"
#include "engine/platform/services/LinkOpenerService.h"

namespace {

const std::string kStorePage = "https://play.google.com/store/apps/details?id=com.example.game";

void BM_IsOpenableWebAddress(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(engine::IsOpenableWebAddress(kStorePage));
}
BENCHMARK(BM_IsOpenableWebAddress);

// /bin/true stands in for xdg-open: the cost measured is the start of a child process, what
// the opener does afterwards runs beside the game.
void BM_DesktopLinkOpenerStartsTheOpener(benchmark::State& state) {
    engine::Log log;
    engine::DesktopLinkOpener opener(log, "/bin/true");
    for (auto _ : state) {
        benchmark::DoNotOptimize(opener.OpenUrl(kStorePage));
        state.PauseTiming();
        opener.WaitForOpeners();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DesktopLinkOpenerStartsTheOpener)->Unit(benchmark::kMicrosecond);

}  // namespace
