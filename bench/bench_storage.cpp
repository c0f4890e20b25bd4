// The cost of a save-store write on the calling (main) thread: a 300-digit money value, the
// way the game writes it the moment it changes. Checkpoints run during the measured writes.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <sys/resource.h>

#include "engine/platform/Log.h"
#include "engine/storage/MemorySaveStore.h"
#include "engine/storage/SaveTransfer.h"
#include "engine/storage/backends/SqliteSaveStore.h"
#include "support/AllocationCounter.h"

namespace {

namespace fs = std::filesystem;

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "mt-bench-storage-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    fs::path path;
};

// Counting up keeps every write distinct at the cost of a digit or two.
void Increment(std::string& digits) {
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
        if (*digit != '9') {
            ++*digit;
            return;
        }
        *digit = '0';
    }
    digits.insert(digits.begin(), '1');
}

std::string Money() {
    return "7" + std::string(299, '3');
}

void ReportLog(benchmark::State& state, const engine::Log& log) {
    if (!log.Lines().empty()) state.SkipWithError(log.Lines().front().text.c_str());
}

// Each write timed on its own; the distribution is what a frame feels. Arguments: the number of
// writes and a pause after each in microseconds. Back to back, checkpoints never catch up and
// the log restarts now and then (a set waits about two disk syncs); with pauses as a game
// makes them, checkpoints catch up in between and no set waits.
void BM_SaveStoreWriteLatency(benchmark::State& state) {
    const auto writes = static_cast<std::size_t>(state.range(0));
    const auto pause = std::chrono::microseconds(state.range(1));
    TempFolder folder;
    engine::Log log;
    engine::SqliteSaveStore store(folder.path / "save.db", log);
    std::string money = Money();
    std::vector<double> micros;
    micros.reserve(writes);
    std::uintmax_t largestLog = 0;

    for (auto _ : state) {
        micros.clear();
        for (std::size_t i = 0; i < writes; ++i) {
            Increment(money);
            const auto start = std::chrono::steady_clock::now();
            store.SetString("Currency_Money", money);
            const auto end = std::chrono::steady_clock::now();
            micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
            if (pause.count() > 0) std::this_thread::sleep_for(pause);
            if (i % 256 == 0) {
                std::error_code missing;
                const auto size = fs::file_size(folder.path / "save.db-wal", missing);
                if (!missing) largestLog = std::max(largestLog, size);
            }
        }
    }

    std::vector<double> sorted = micros;
    std::sort(sorted.begin(), sorted.end());
    const auto at = [&](double fraction) {
        return sorted[std::min(sorted.size() - 1,
                               static_cast<std::size_t>(fraction * sorted.size()))];
    };
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["p99.9_us"] = at(0.999);
    state.counters["max_us"] = sorted.back();
    state.counters["over_2ms"] =
        static_cast<double>(sorted.end() - std::upper_bound(sorted.begin(), sorted.end(), 2000.0));
    state.counters["log_max_MiB"] = static_cast<double>(largestLog) / (1024.0 * 1024.0);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * writes));
    ReportLog(state, log);
}
BENCHMARK(BM_SaveStoreWriteLatency)
    ->Args({100'000, 0})
    ->Args({3'000, 1'000})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_SaveStoreWriteThroughput(benchmark::State& state) {
    TempFolder folder;
    engine::Log log;
    engine::SqliteSaveStore store(folder.path / "save.db", log);
    std::string money = Money();
    // Warm: the store's buffers have grown to what a set needs.
    store.SetString("Currency_Money", money);
    bench_support::AllocationCounter allocations(state);
    for (auto _ : state) {
        Increment(money);
        store.SetString("Currency_Money", money);
    }
    state.SetItemsProcessed(state.iterations());
    ReportLog(state, log);
}
BENCHMARK(BM_SaveStoreWriteThroughput)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A purchase's sets in one scope, values prepared outside: what the store itself allocates
// per action in steady play (the counter `allocs`, per iteration) should be 0.
void BM_SaveStoreActionAllocations(benchmark::State& state) {
    TempFolder folder;
    engine::Log log;
    engine::SqliteSaveStore store(folder.path / "save.db", log);
    std::string money = Money();
    const auto action = [&](int level) {
        engine::SaveTransaction scope(store);
        store.SetString("Currency_Money", money);
        store.SetInt("Mine1_Excavator_LVL", level);
        store.SetString("FUEL", "250");
        store.SetInt("FUEL_LVL", level);
    };
    action(0);
    int level = 0;
    bench_support::AllocationCounter allocations(state);
    for (auto _ : state) {
        Increment(money);
        action(++level);
    }
    ReportLog(state, log);
}
BENCHMARK(BM_SaveStoreActionAllocations)->Unit(benchmark::kMicrosecond)->UseRealTime();

// An import of a document of N entries into the in-memory store: the time, and the peak memory
// of the whole program (`peakMB`, the kernel's high-water mark, so run one size per program
// for a clean figure: --benchmark_filter=BM_ImportSave/850000).
std::string ImportDocument(int count) {
    std::string text = R"({"format": "mining-tycoon-save", "version": 1, "entries": [)";
    for (int i = 0; i < count; ++i) {
        if (i > 0) text += ",\n";
        text += R"({"key": "Key)" + std::to_string(1'000'000 + i) +
                R"(", "kind": "string", "value": ")" + std::to_string(i) + R"("})";
    }
    return text + "]}";
}

void BM_ImportSave(benchmark::State& state) {
    const std::string document = ImportDocument(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        engine::MemorySaveStore store;
        std::string error;
        // A document past the size bound is refused before it is read: the figure is that.
        if (!engine::ImportSave(store, document, &error)) state.counters["refused"] = 1;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peakMB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.counters["documentMB"] = static_cast<double>(document.size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_ImportSave)
    ->Arg(25'000)
    ->Arg(100'000)
    ->Arg(850'000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One player action sets about five keys (money, a level, fuel, a timer, a counter). Alone, each
// is a commit of its own; in one scope they are one commit. Items are sets, so the two read
// as the cost of one set either way.
void FiveSets(engine::SaveStore& store, std::string& money, int i) {
    store.SetString("Currency_Money", money);
    store.SetInt("Mine1_Excavator_LVL", i);
    store.SetString("FuelSystem_Fuel", money.substr(0, 20));
    store.SetString("X5TapBonus_TimeLeft", std::to_string(i));
    store.SetInt("Taps", i);
}

// The two differ only in whether each action's sets share one save scope.
template <bool kInOneScope>
void FiveSetsPerAction(benchmark::State& state) {
    TempFolder folder;
    engine::Log log;
    engine::SqliteSaveStore store(folder.path / "save.db", log);
    std::string money = Money();
    int i = 0;
    for (auto _ : state) {
        Increment(money);
        if constexpr (kInOneScope) {
            engine::SaveTransaction action(store);
            FiveSets(store, money, ++i);
        } else {
            FiveSets(store, money, ++i);
        }
    }
    state.SetItemsProcessed(state.iterations() * 5);
    ReportLog(state, log);
}

void BM_SaveStoreFiveLoneSets(benchmark::State& state) {
    FiveSetsPerAction<false>(state);
}
BENCHMARK(BM_SaveStoreFiveLoneSets)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_SaveStoreFiveSetsInOneScope(benchmark::State& state) {
    FiveSetsPerAction<true>(state);
}
BENCHMARK(BM_SaveStoreFiveSetsInOneScope)->Unit(benchmark::kMicrosecond)->UseRealTime();

// One rolling backup of a save of 200 keys: what the backup thread spends every ten minutes and
// what quitting waits for.
void BM_SaveStoreBackupTo(benchmark::State& state) {
    TempFolder folder;
    engine::Log log;
    engine::SqliteSaveStore store(folder.path / "save.db", log, {.backupsKept = 0});
    for (int i = 0; i < 200; ++i) store.SetString("Key" + std::to_string(i), Money());
    int n = 0;
    for (auto _ : state) {
        std::string error;
        if (!store.BackupTo(folder.path / ("copy" + std::to_string(n++ % 4) + ".db"), &error))
            state.SkipWithError(error.c_str());
    }
    ReportLog(state, log);
}
BENCHMARK(BM_SaveStoreBackupTo)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SaveStoreRead(benchmark::State& state) {
    TempFolder folder;
    engine::Log log;
    engine::SqliteSaveStore store(folder.path / "save.db", log);
    store.SetString("Currency_Money", Money());
    for (auto _ : state) benchmark::DoNotOptimize(store.GetString("Currency_Money"));
    state.SetItemsProcessed(state.iterations());
    ReportLog(state, log);
}
BENCHMARK(BM_SaveStoreRead)->Unit(benchmark::kMicrosecond);

}  // namespace
