// Per-scene state: what a scene starts from, which scene code reaches, and scenes on threads.
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneContext.h"

namespace engine {
namespace {

struct Counter {
    int value = 0;
};
struct Tally {
    int value = 0;
};

TEST(SceneContext, AScenesSettingsStartFromTheDefaultsOfTheMomentItWasMade) {
    Scene::Scope defaults(nullptr);
    SceneContext::Defaults().GetInherited<Counter>().value = 1;
    Scene first;
    SceneContext::Defaults().GetInherited<Counter>().value = 2;
    Scene second;
    EXPECT_EQ(first.context().GetInherited<Counter>().value, 1);
    EXPECT_EQ(second.context().GetInherited<Counter>().value, 2);
    // State that is not a setting starts afresh in every scene.
    SceneContext::Defaults().Get<Tally>().value = 5;
    Scene third;
    EXPECT_EQ(third.context().Get<Tally>().value, 0);
}

TEST(SceneContext, CodeReachesTheSceneItRunsInElseTheLatestMadeElseTheDefaults) {
    EXPECT_EQ(&SceneContext::Current(), &SceneContext::Defaults());
    auto older = std::make_unique<Scene>();
    Scene newer;
    EXPECT_EQ(Scene::Active(), &newer);
    {
        Scene::Scope in(*older);
        EXPECT_EQ(&SceneContext::Current(), &older->context());
        {
            Scene::Scope none(nullptr);
            EXPECT_EQ(Scene::Active(), nullptr);
        }
        EXPECT_EQ(Scene::Active(), older.get());
    }
    older.reset();
    EXPECT_EQ(Scene::Active(), &newer);
}

TEST(SceneContext, ScenesOnTwoThreadsKeepTheirOwnGenerators) {
    {
        Scene::Scope defaults(nullptr);
        Random::Shared().Seed(42);
    }
    // Each thread draws from its own scene's generator; the two streams must not interleave.
    auto draws = [] {
        Scene scene;
        std::vector<int> got;
        for (int i = 0; i < 2000; ++i) got.push_back(Random::Shared().Range(0, 1000));
        return got;
    };
    std::vector<int> a, b;
    std::thread ta([&] { a = draws(); });
    std::thread tb([&] { b = draws(); });
    ta.join();
    tb.join();
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, draws());
}

}  // namespace
}  // namespace engine
