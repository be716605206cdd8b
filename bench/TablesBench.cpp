// Parsing every data table, as the start-up does (target: well under 10 ms).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "data/DataManager.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "frame/GameApp.h"

namespace {
// Times the three table loads together. Opening the store happens before the loop and is not
// counted.
void BM_ParseAllTables(benchmark::State& state) {
    hx::Log::SetQuiet(true);
    const auto dir = std::filesystem::temp_directory_path() / "hexpop-bench-tables";
    std::filesystem::create_directories(dir);
    GameApp::ResetGameState();
    hx::Prefs::Open((dir / "hexpop.db").string());
    for (auto _ : state) {
        // Dropping the instance makes each round load from scratch; otherwise later rounds would
        // reuse the same manager. The reset itself is part of the measured time.
        DataManager::ResetInstance();
        auto* dm = DataManager::Instance();
        bool ok = dm->LocalStaticLoadDataForLogin() && dm->LocalStaticLoadDataAudio() && dm->LocalStaticLoadData();
        if (!ok) state.SkipWithError(dm->loadError.c_str());
        benchmark::DoNotOptimize(dm);
    }
    // Close the store before deleting the directory that holds its file.
    hx::Prefs::Close();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ParseAllTables)->Unit(benchmark::kMillisecond);
}  // namespace


