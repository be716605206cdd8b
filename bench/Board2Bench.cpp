// The speed of the flying elf and of the biggest power: one search step of the elf (rebuilding the
// walls, the target search and the path search) on a full 150 x 11 board with one way up through it
// (target: under 1 ms), the same on an empty board (the path search's widest case), and a
// four-element band on a full board resolved to the end — every pop, fall and camera move played.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "bench/BenchLevel.h"
#include "board/BoardPlayer.h"
#include "board/BoardRecorder.h"
#include "board/BubbleObj.h"
#include "board/BubbleSpawner.h"
#include "board/FindPath.h"
#include "board/Grid.h"
#include "board/LevelManager.h"
#include "board/RemoveController.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "frame/GameApp.h"

namespace {

namespace fs = std::filesystem;

// A level with every cell filled, except for the cells `free` says are free; an elf in (elfRow, 5)
// when elfRow >= 0.
std::string FullLevel(const fs::path& dir, const std::string& name, int elfRow, bool (*free)(int r, int c)) {
    return WriteBenchLevel(dir, name, 150, [free](int r, int c) { return !free(r, c); }, elfRow, 2, 1);
}

// One elf search step, as the search loop runs it every half second, timed on its own.
void ElfStep(benchmark::State& state, bool (*free)(int, int)) {
    hx::Log::SetQuiet(true);
    const fs::path dir = fs::temp_directory_path() / "hexpop-bench-board2";
    fs::create_directories(dir);
    GameApp::ResetGameState();
    BoardPlayer player;
    BoardPlayer::Options opt;
    // The board starts full (the elf boxed in); the free cells are opened once play has begun, with
    // the elf's own search loop held, so that only the timed steps search.
    opt.level = FullLevel(dir, "elf", 140, [](int r, int c) { return r == 140 && c == 5; });
    opt.rotation = 0;
    std::string error;
    if (!player.Start(opt, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto* board = BubbleSpawner::Instance;
    auto* rc = RemoveController::Instance;
    RemoveController::bwhileturestart = false;
    for (int r = 0; r < 150; ++r)
        for (int c = 0; c < 11 - (r % 2); ++c)
            if (free(r, c))
                if (BubbleObj* b = board->At(r, c)) b->RemoveBubble(true, 0, false, true);
    hx::Application::Frame();
    FindPath* finder = FindPath::action;
    Grid* grid = Grid::action;
    BubbleObj* elf = board->BubbleFlyObj.get();
    int target = -1;
    long expanded = 0;
    for (auto _ : state) {
        grid->IEUpdate();
        const Cell t = rc->FindOverPos(elf);
        if (t.row >= 0) finder->FindingPath(elf->mBubbleData.row, elf->mBubbleData.col, t.row, t.col, false);
        target = t.row;
        expanded += finder->lastExpanded;
        FindPath::bpath = false;
    }
    state.counters["target_row"] = target;
    state.counters["path_nodes"] =
        benchmark::Counter(static_cast<double>(expanded), benchmark::Counter::kAvgIterations);
    player.Stop();
    fs::remove_all(dir);
}

void BM_ElfSearchStepFullBoard(benchmark::State& state) {
    // One way up: column 5 free from the elf to the top.
    ElfStep(state, [](int r, int c) { return c == 5 && r <= 141; });
}
BENCHMARK(BM_ElfSearchStepFullBoard)->Unit(benchmark::kMicrosecond);

void BM_ElfSearchStepEmptyBoard(benchmark::State& state) {
    // Nothing but a cap on row 0: every free cell is open to the search.
    ElfStep(state, [](int r, int) { return r > 0; });
}
BENCHMARK(BM_ElfSearchStepEmptyBoard)->Unit(benchmark::kMicrosecond);

// A four-element shot near the bottom of a full board: its band clears twelve rows, every victim
// pops with its wave delay, the rows below the band fall into the buckets, the camera follows.
void BM_FourElementBandFullBoard(benchmark::State& state) {
    hx::Log::SetQuiet(true);
    const fs::path dir = fs::temp_directory_path() / "hexpop-bench-board2";
    fs::create_directories(dir);
    double gameSeconds = 0;
    int cleared = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GameApp::ResetGameState();
        BoardPlayer player;
        BoardPlayer::Options opt;
        opt.level = FullLevel(dir, "full", -1, [](int r, int) { return r >= 147; });
        opt.rotation = 0;
        std::string error;
        if (!player.Start(opt, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        auto* board = BubbleSpawner::Instance;
        BoardRecorder::Clear();
        BubbleObj* p = board->At(146, 5);
        p->skillhuo = p->skillmu = p->skilldian = p->skillbing = true;
        const double t0 = player.gameSecondsPlayed();
        state.ResumeTiming();
        p->RemoveBubble(false, 0, false, true);
        BoardPlayer::RunUntil([] { return false; }, 0.05);
        BoardPlayer::RunUntil([] { return BoardPlayer::Settled(); }, 60);
        state.PauseTiming();
        gameSeconds += player.gameSecondsPlayed() - t0;
        for (const auto& pw : BoardRecorder::powers) cleared += static_cast<int>(pw.cleared.size());
        player.Stop();
        state.ResumeTiming();
    }
    state.counters["game_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
    state.counters["cleared"] = benchmark::Counter(cleared, benchmark::Counter::kAvgIterations);
    fs::remove_all(dir);
}
BENCHMARK(BM_FourElementBandFullBoard)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
