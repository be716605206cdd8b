// One committed SetInt and one GetInt on a store the size of a played profile (a thousand keys).
// Every change in the game writes through at once, so a booster use or a coin pickup pays one SetInt:
// the target is a median under 50 microseconds.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/Prefs.h"

namespace {
namespace fs = std::filesystem;

constexpr int kProfileKeys = 1000;

// A temporary store filled like a profile; removed again when the benchmark ends.
class BenchStore {
  public:
    explicit BenchStore(benchmark::State& state) {
        dir_ = fs::temp_directory_path() / ("hexpop-prefs-bench-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        const auto opened = hx::Prefs::Open((dir_ / "hexpop.db").string());
        if (!opened.ok) {
            state.SkipWithError(opened.message.c_str());
            return;
        }
        for (int i = 0; i < kProfileKeys; ++i)
            hx::Prefs::SetInt("168DB_LevelStar_" + std::to_string(i), i % 4);
        ok_ = true;
    }
    ~BenchStore() {
        hx::Prefs::Close();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    BenchStore(const BenchStore&) = delete;
    BenchStore& operator=(const BenchStore&) = delete;
    bool ok() const { return ok_; }

  private:
    fs::path dir_;
    bool ok_ = false;
};

void BM_PrefsSetInt(benchmark::State& state) {
    BenchStore store(state);
    if (!store.ok()) return;
    const std::string key = "168DB_GOLD";
    int value = 0;
    bool committed = true;
    for (auto _ : state) committed &= hx::Prefs::SetInt(key, ++value);
    if (!committed) state.SkipWithError("a write was refused");
}
BENCHMARK(BM_PrefsSetInt)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_PrefsGetInt(benchmark::State& state) {
    BenchStore store(state);
    if (!store.ok()) return;
    const std::string key = "168DB_LevelStar_500";
    for (auto _ : state) benchmark::DoNotOptimize(hx::Prefs::GetInt(key));
}
BENCHMARK(BM_PrefsGetInt)->Unit(benchmark::kNanosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
