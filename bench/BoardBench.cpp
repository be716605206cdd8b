// The board's speed: deciding where one shot lands and resolving it on a densely filled 150-row board
// (target: under 200 µs), and a whole 30-shot level played headless with every pop, fall and camera
// move (target: at least 500 times faster than real time).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>

#include "bench/BenchLevel.h"
#include "board/BoardPlayer.h"
#include "board/BubbleObj.h"
#include "board/BubbleSpawner.h"
#include "board/LevelManager.h"
#include "board/PassLevel.h"
#include "board/ReadyBubble.h"
#include "board/RemoveController.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "frame/GameApp.h"

namespace {

namespace fs = std::filesystem;

// Every cell of the 150-row board filled but the last three rows (where shots land), colours in short
// runs so that a shot makes a small group.
std::string DenseLevel(const fs::path& dir) {
    return WriteBenchLevel(dir, "dense", 147, [](int, int) { return true; }, -1, 1, 99);
}

void BM_ShotOnDenseBoard(benchmark::State& state) {
    hx::Log::SetQuiet(true);
    const fs::path dir = fs::temp_directory_path() / "hexpop-bench-board";
    fs::create_directories(dir);
    GameApp::ResetGameState();
    BoardPlayer player;
    BoardPlayer::Options opt;
    opt.level = DenseLevel(dir);
    opt.rotation = 0;
    std::string error;
    if (!player.Start(opt, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto* board = BubbleSpawner::Instance;
    auto* rc = RemoveController::Instance;
    BubbleObj* shot = board->ready_1.get();
    auto* rb = shot->GetComponent<ReadyBubble>();
    const hx::Vec3 from = shot->gameObject->transform.position();
    const hx::Vec3 dir0{std::cos(1.35f), std::sin(1.35f), 0};  // about 77 degrees, into the bottom rows
    std::vector<BUBBLEDATA> removed;
    int groups = 0;
    for (auto _ : state) {
        const ReadyBubble::Landing l = rb->DecideLanding(from, dir0, false, 146, {});
        // The shot takes its cell, then the board resolves it: group, reactions, pops, detach check.
        BubbleObj* landed = board->CreateBubbleObject(board->BallParent.get(), from);
        // The shot has the colour of what it touched, so it makes a group.
        BubbleObj* hit = board->At(l._row, l._col);
        landed->InitData({hit ? hit->mBubbleData.key : "A", l.row, l.col, 0, 0}, false, false);
        landed->SetBubble(l.row, l.col);
        rc->CheckRemove(landed, "");
        rc->checkFall(false);
        state.PauseTiming();
        // Put the board back the way it was for the next round.
        removed.clear();
        for (const auto& ch : board->RemoveParent->children())
            if (auto* b = ch->GetComponent<BubbleObj>()) removed.push_back(b->mBubbleData);
        groups += removed.empty() ? 0 : 1;
        while (board->RemoveParent->ChildCount() > 0) hx::Destroy(board->RemoveParent->GetChild(0));
        if (board->At(l.row, l.col) == landed) {
            board->SetAt(l.row, l.col, nullptr);
            hx::Destroy(landed->gameObject);
        }
        for (const BUBBLEDATA& d : removed)
            if (d.row != l.row || d.col != l.col) board->SpawnerInitData(d);
        rc->isFallBubble = rc->isFallBubbleCheck = false;
        board->isCheckMove = false;
        hx::Application::Frame();  // frees what was destroyed and drops its tweens and routines
        state.ResumeTiming();
    }
    state.counters["groups"] = benchmark::Counter(groups, benchmark::Counter::kAvgIterations);
    player.Stop();
    fs::remove_all(dir);
}
BENCHMARK(BM_ShotOnDenseBoard)->Unit(benchmark::kMicrosecond);

void BM_WholeLevelHeadless(benchmark::State& state) {
    hx::Log::SetQuiet(true);
    double gameSeconds = 0, wallSeconds = 0;
    for (auto _ : state) {
        GameApp::ResetGameState();
        BoardPlayer player;
        // The chapter's tall last level: 15 rows, 44 shots.
        BoardPlayer::Options opt;
        opt.level = std::to_string(10);
        opt.seed = 3;
        std::string error;
        state.PauseTiming();
        if (!player.Start(opt, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        const double startGame = player.gameSecondsPlayed();
        for (int k = 0; k < 30; ++k) {
            BoardPlayer::Action a;
            a.degrees = 25.0f + static_cast<float>((k * 37) % 130);
            player.Play(a);
        }
        const double played = player.gameSecondsPlayed() - startGame;
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.PauseTiming();
        player.Stop();
        state.ResumeTiming();
        gameSeconds += played;
    }
    state.counters["game_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
    state.counters["x_realtime"] = gameSeconds / std::max(wallSeconds, 1e-9);
}
BENCHMARK(BM_WholeLevelHeadless)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
