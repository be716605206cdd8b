// The tween update with 2000 tweens moving at once (a board full of falling or flying bubbles).
// Reported as the time per tween per frame ("per_tween").
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Tween.h"

namespace {
constexpr int kTweens = 2000;

// `world`: Move on children of a moved layer (each update walks up to the parent and back);
// otherwise LocalMove on roots.
void RunMoves(benchmark::State& state, bool world) {
    hx::SceneManager::Reset();
    hx::TweenSystem::Reset();
    hx::GameObject* layer = hx::Instantiate("-Ball");
    layer->transform.localPosition = {0, -3, 0};
    for (int i = 0; i < kTweens; ++i) {
        const float x = static_cast<float>(i % 11) * 0.64f, y = static_cast<float>(i / 11) * 0.55f;
        hx::GameObject* g = hx::Instantiate("bubble", world ? layer : nullptr);
        g->transform.localPosition = {x, y, 0};
        // Endless back-and-forth keeps every tween active however long the benchmark runs.
        if (world)
            hx::Tweens::Move(g, {x, y - 5, 0}, 0.7f)
                .SetEase(hx::Ease::InQuad)
                .SetLoops(-1, hx::LoopType::Yoyo);
        else
            hx::Tweens::LocalMove(g, {x, y - 5, 0}, 0.7f)
                .SetEase(hx::Ease::InQuad)
                .SetLoops(-1, hx::LoopType::Yoyo);
    }
    hx::TweenSystem::Update(0, 0);  // every tween has started
    for (auto _ : state) hx::TweenSystem::Update(1 / 60.f, 1 / 60.f);
    if (hx::Tweens::ActiveCount() != kTweens) state.SkipWithError("tweens ended during the run");
    // An inverted rate: seconds of run time per tween update, printed as ns.
    state.counters["per_tween"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kTweens,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    hx::TweenSystem::Reset();
    hx::SceneManager::Reset();
}

void BM_TweenUpdate2000LocalMoves(benchmark::State& state) {
    RunMoves(state, false);
}
void BM_TweenUpdate2000WorldMoves(benchmark::State& state) {
    RunMoves(state, true);
}
BENCHMARK(BM_TweenUpdate2000LocalMoves)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TweenUpdate2000WorldMoves)->Unit(benchmark::kMicrosecond);
}  // namespace
