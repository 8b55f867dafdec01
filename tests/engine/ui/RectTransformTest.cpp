// Anchor layout of rect transforms and the mapping between screen pixels and local points.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Canvas;
using engine::GameObject;
using engine::Rect;
using engine::RectTransform;
using engine::Scene;
using engine::Vec2;

// Compares layout results with rectangles worked out by hand, both in the parent's space and in
// screen pixels, and then checks the conversion of points between the screen and a rectangle's own
// space. This helper allows a hundredth of a unit on each field, and its label tells which case or
// stage failed. The tests change fields, scales or the display size and read the result at once
// without stepping the scene, so layout has to be up to date on demand.
void ExpectRect(const Rect& actual, const Rect& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
    EXPECT_NEAR(actual.width, expected.width, 0.01f) << what;
    EXPECT_NEAR(actual.height, expected.height, 0.01f) << what;
}

// One child placed directly under a canvas, with the same expected rectangle given in two spaces.
// The two differ by half the display: on 1000 x 2000, a corner at (-490, -980) from the centre is
// pixel (10, 20).
struct LayoutCase {
    const char* name;
    int displayW, displayH;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect inParent;  // in the canvas's space, whose origin is the display centre
    Rect onScreen;
};

TEST(RectTransformLayout, PlacesChildrenOfTheCanvasByAnchorsAndPivot) {
    // The size is the anchor span plus sizeDelta. For the top bar the span is 1000 x 0, so {-40,
    // 150} gives 960 x 150; its pivot {.5, 1} sits on the middle of the top edge at (0, 1000),
    // which puts the lower-left corner at (-480, 850).
    const LayoutCase cases[] = {
        {"centred", 1000, 2000, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 100},
         {-50, -50, 100, 100}, {450, 950, 100, 100}},
        {"stretched over the display", 1000, 2000, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0},
         {-500, -1000, 1000, 2000}, {0, 0, 1000, 2000}},
        {"lower-left corner", 1000, 2000, {0, 0}, {0, 0}, {0, 0}, {10, 20}, {200, 100},
         {-490, -980, 200, 100}, {10, 20, 200, 100}},
        {"upper-right corner, pivot at its own corner", 1000, 2000, {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {50, 60},
         {440, 920, 50, 60}, {940, 1920, 50, 60}},
        {"top bar with margins", 1000, 2000, {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {-40, 150},
         {-480, 850, 960, 150}, {20, 1850, 960, 150}},
        {"pivot moves the rectangle, not the anchor", 1000, 2000, {.5f, .5f}, {.5f, .5f}, {0, 0}, {0, 0}, {100, 100},
         {0, 0, 100, 100}, {500, 1000, 100, 100}},
        {"safe-area anchors", 1080, 2340, {0, 90.0f / 2340}, {1, 2280.0f / 2340}, {.5f, .5f}, {0, 0}, {0, 0},
         {-540, -1080, 1080, 2190}, {0, 90, 1080, 2190}},
    };
    for (const LayoutCase& c : cases) {
        // A fresh scene for each case keeps the display size and objects of one case out of the
        // next.
        Scene scene;
        scene.display().SetSize(c.displayW, c.displayH);
        GameObject& root = scene.CreateObject("canvas");
        root.AddComponent<Canvas>();
        GameObject& child = scene.CreateObject("child", &root.transform());
        auto& rt = child.AddComponent<RectTransform>();
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.anchoredPosition = c.anchoredPosition;
        rt.sizeDelta = c.sizeDelta;
        ExpectRect(rt.rectInParent(), c.inParent, c.name);
        ExpectRect(rt.screenRect(), c.onScreen, c.name);
    }
}

TEST(RectTransformLayout, CanvasCoversTheDisplayWhateverItsOwnSettings) {
    Scene scene;
    scene.display().SetSize(640, 480);
    GameObject& root = scene.CreateObject("canvas");
    root.AddComponent<Canvas>();
    auto* rt = root.GetComponent<RectTransform>();
    ASSERT_NE(rt, nullptr) << "the canvas brings its own rect transform";
    // These settings would shrink and move an ordinary rectangle; on the canvas they must have no
    // effect.
    rt->sizeDelta = {5, 5};
    rt->anchoredPosition = {30, 40};
    ExpectRect(rt->rect(), {-320, -240, 640, 480}, "local");
    ExpectRect(rt->screenRect(), {0, 0, 640, 480}, "screen");
    scene.display().SetSize(1080, 1920);
    ExpectRect(rt->screenRect(), {0, 0, 1080, 1920}, "follows a display resize");
}

// A 400 x 200 panel right of the centre, holding a child on its left half.
struct NestedPanel : ::testing::Test {
    Scene scene;
    RectTransform* panel = nullptr;
    RectTransform* child = nullptr;

    void SetUp() override {
        scene.display().SetSize(1000, 2000);
        GameObject& root = scene.CreateObject("canvas");
        root.AddComponent<Canvas>();
        GameObject& p = scene.CreateObject("panel", &root.transform());
        panel = &p.AddComponent<RectTransform>();
        // The anchors stay at their centred default, so the panel's pivot lands on pixel (600,
        // 1000) and the panel spans x 400 to 800 and y 900 to 1100.
        panel->anchoredPosition = {100, 0};
        panel->sizeDelta = {400, 200};
        GameObject& c = scene.CreateObject("child", &p.transform());
        child = &c.AddComponent<RectTransform>();
        // With no size delta the child is exactly its anchor span, half of 400 by all of 200, and
        // its centre is at pixel (500, 1000).
        child->anchorMin = {0, 0};
        child->anchorMax = {0.5f, 1};
        child->sizeDelta = {0, 0};
    }
};

TEST_F(NestedPanel, LaysOutInsideTheParentRectangle) {
    ExpectRect(child->rectInParent(), {-200, -100, 200, 200}, "in the panel");
    ExpectRect(child->screenRect(), {400, 900, 200, 200}, "on screen");
    // The panel grows about its pivot at x = 600 and now starts at 300; the child follows with
    // half the new width, 300.
    panel->sizeDelta = {600, 200};
    ExpectRect(child->screenRect(), {300, 900, 300, 200}, "after the panel grows");
}

TEST_F(NestedPanel, ParentScaleScalesAboutItsPivot) {
    // Distances from the panel's pivot at (600, 1000) double: the child's left edge goes from 200
    // to 400 pixels away, at x = 200, and its lower edge from 100 to 200 away, at y = 800.
    panel->transform().SetLocalScale({2, 2, 1});
    ExpectRect(child->screenRect(), {200, 800, 400, 400}, "scaled");
}

TEST_F(NestedPanel, ScreenPointsMapToLocalPointsAndBack) {
    struct Case {
        Vec2 screen;
        Vec2 local;  // from the child's pivot, in its units
        float scale;
    };
    // In the fourth case pixel 700 is 100 right of the panel's pivot, which is 50 units at scale
    // 2; the child's pivot lies 100 units left of the panel's, so the local x is 150.
    const Case cases[] = {
        {{600, 1000}, {100, 0}, 1},   // the panel's pivot
        {{500, 1000}, {0, 0}, 1},     // the child's pivot
        {{400, 900}, {-100, -100}, 1},
        {{700, 1000}, {150, 0}, 2},   // under a doubled panel every pixel is half a unit
        {{600, 1100}, {100, 50}, 2},
    };
    for (const Case& c : cases) {
        panel->transform().SetLocalScale({c.scale, c.scale, 1});
        const std::optional<Vec2> local = engine::ScreenPointToLocalPointInRectangle(*child, c.screen);
        ASSERT_TRUE(local.has_value());
        EXPECT_NEAR(local->x, c.local.x, 1e-3f);
        EXPECT_NEAR(local->y, c.local.y, 1e-3f);
        const Vec2 back = engine::LocalPointToScreenPoint(*child, *local);
        EXPECT_NEAR(back.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(back.y, c.screen.y, 1e-3f);
    }
}

TEST_F(NestedPanel, ZeroScaleHasNoLocalPointAndContainsNothing) {
    // A zero scale on one axis squeezes the width to nothing, so the mapping has no inverse. The
    // point tested is the panel's pivot, which stays in place under any scale.
    panel->transform().SetLocalScale({0, 1, 1});
    EXPECT_FALSE(engine::ScreenPointToLocalPointInRectangle(*child, {600, 1000}).has_value());
    EXPECT_FALSE(child->ContainsScreenPoint({600, 1000}));
}

// No size is set here, so the expected 100 x 100 is the component's default sizeDelta.
TEST(RectTransformLayout, WithoutAParentRectLaysOutOnTheDisplay) {
    Scene scene;
    scene.display().SetSize(800, 600);
    auto& rt = scene.CreateObject("loose").AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.pivot = {0, 0};
    rt.anchoredPosition = {5, 6};
    ExpectRect(rt.screenRect(), {5, 6, 100, 100}, "from the display's lower-left corner");
}

}  // namespace
