// Canvas groups combine down nested subtrees.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"

namespace {

using engine::CanvasGroup;
using engine::GameObject;
using engine::Scene;

// Checks how alpha, interactable and blocksRaycasts combine along a chain of parents. The fixture
// puts groups on the two ends of a chain of three objects, so the middle one shows what arrives
// from above without a group of its own. Tests change a group and at once ask the static Effective
// functions, with no scene step between.
struct ThreeLevels : ::testing::Test {
    // Members initialise in the order of declaration, so the scene comes first, then each parent
    // before its child, then the groups.
    Scene scene;
    GameObject& outer = scene.CreateObject("outer");
    GameObject& middle = scene.CreateObject("middle", &outer.transform());
    GameObject& inner = scene.CreateObject("inner", &middle.transform());
    CanvasGroup& outerGroup = outer.AddComponent<CanvasGroup>();
    CanvasGroup& innerGroup = inner.AddComponent<CanvasGroup>();
};

TEST_F(ThreeLevels, AlphaMultipliesDownNestedGroups) {
    outerGroup.SetAlpha(0.5f);
    innerGroup.SetAlpha(0.4f);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(inner), 0.2f);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(middle), 0.5f) << "a group does not reach its parent";
    // Taking the outer group out removes its factor: 0.5 x 0.4 = 0.2 becomes 0.4 alone.
    outerGroup.SetEnabled(false);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(inner), 0.4f) << "a disabled group has no say";
}

TEST_F(ThreeLevels, AlphaIsClamped) {
    outerGroup.SetAlpha(1.5f);
    EXPECT_FLOAT_EQ(outerGroup.alpha(), 1.0f);
    outerGroup.SetAlpha(-0.5f);
    EXPECT_FLOAT_EQ(outerGroup.alpha(), 0.0f);
}

TEST_F(ThreeLevels, AnySwitchedOffGroupUpTheChainWins) {
    EXPECT_TRUE(CanvasGroup::EffectiveInteractable(inner));
    EXPECT_TRUE(CanvasGroup::EffectiveBlocksRaycasts(inner));
    outerGroup.interactable = false;
    innerGroup.blocksRaycasts = false;
    EXPECT_FALSE(CanvasGroup::EffectiveInteractable(inner)) << "an outer switch reaches the whole subtree";
    EXPECT_FALSE(CanvasGroup::EffectiveBlocksRaycasts(inner));
    // The middle object sees the outer group only, whose blocksRaycasts is still on.
    EXPECT_TRUE(CanvasGroup::EffectiveBlocksRaycasts(middle));
    outerGroup.interactable = true;
    innerGroup.interactable = true;
    EXPECT_TRUE(CanvasGroup::EffectiveInteractable(inner));
}

}  // namespace
