// One engine frame under the game's usual load: running tweens, waiting tasks and pending
// delayed calls. Also counts heap allocations per frame, which should be none in steady state.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/task/TaskScheduler.h"
#include "engine/task/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenService.h"
#include "engine/tween/WaitForTween.h"

// The counting operator new below pairs with the free in operator delete; GCC cannot see that
// through inlining and warns.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using engine::Scene;

constexpr double kDt = 1.0 / 60.0;
constexpr int kTweens = 100;
constexpr int kTasks = 30;
constexpr int kDelayedCalls = 40;
// Long enough that nothing ends while the benchmark runs.
constexpr float kLong = 1.0e6f;

struct Owner : engine::Component {};

engine::Task EveryFrame(int* counter) {
    for (;;) {
        ++*counter;
        co_await engine::NextFrame();
    }
}

engine::Task Sleeps() {
    for (;;) co_await engine::WaitSeconds(kLong);
}

engine::Task AwaitsTween(engine::Tween tween) { co_await engine::WaitForTween(tween); }

struct Load {
    Scene scene;
    int counter = 0;

    Load() {
        auto& tweens = scene.System<engine::TweenService>();
        Owner& owner = scene.CreateObject("owner").AddComponent<Owner>();
        std::vector<engine::Tween> waitable;
        for (int i = 0; i < kTweens; ++i) {
            engine::Transform& t = scene.CreateObject("piece").transform();
            switch (i % 4) {
                case 0: waitable.push_back(engine::Move(t, engine::Vec3{1.0f}, kLong)); break;
                case 1: engine::MoveY(t, -2.5f, kLong); break;
                case 2: engine::ScaleX(t, 0.0f, kLong).SetEase(engine::Ease::Linear); break;
                default: tweens.Virtual(0.0f, 2.0f, kLong, [this](float v) { counter += v > 1.0f; }); break;
            }
        }
        for (int i = 0; i < kTasks; ++i) {
            if (i % 3 == 0) engine::StartTask(owner, EveryFrame(&counter));
            if (i % 3 == 1) engine::StartTask(owner, Sleeps());
            if (i % 3 == 2) engine::StartTask(owner, AwaitsTween(waitable[static_cast<std::size_t>(i)]));
        }
        for (int i = 0; i < kDelayedCalls; ++i) tweens.DelayedCall(kLong, [this] { ++counter; }, i % 2 == 0);
        // Settle the first-frame work (starts, first captures).
        for (int i = 0; i < 3; ++i) scene.Step(kDt);
    }
};

void BM_EngineFrame(benchmark::State& state) {
    Load load;
    const long before = allocations.load();
    std::int64_t frames = 0;
    for (auto _ : state) {
        load.scene.Step(kDt);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(frames ? frames : 1);
    benchmark::DoNotOptimize(load.counter);
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

// The same load while the game keeps starting short tweens: five end and five begin each frame.
void BM_EngineFrameWithChurn(benchmark::State& state) {
    Load load;
    auto& tweens = load.scene.System<engine::TweenService>();
    engine::Transform& t = load.scene.CreateObject("churn").transform();
    for (auto _ : state) {
        for (int i = 0; i < 5; ++i) engine::MoveX(t, static_cast<float>(i), 0.0f);
        tweens.DelayedCall(0.0f, [] {});
        load.scene.Step(kDt);
    }
}
BENCHMARK(BM_EngineFrameWithChurn)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace
