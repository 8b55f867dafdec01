// The canvas scale factor: the safe area's width on tall screens, its height on wide ones, a
// density floor where the display knows its density, and UI laid out in reference units.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::CanvasScaler;
using engine::Rect;

struct ScalerCase {
    const char* name;
    int width, height;
    Rect safe;
    float pixelsPerDp, minimumDpPerUnit;
    float expected;
};

const ScalerCase kCases[] = {
    {"reference", 1080, 1920, {0, 0, 1080, 1920}, 0, 0, 1.0f},
    {"tall phone: width", 1170, 2532, {0, 0, 1170, 2532}, 0, 0, 1170.0f / 1080.0f},
    {"notched: the safe height", 1080, 1920, {0, 60, 1080, 1800}, 0, 0, 1800.0f / 1920.0f},
    {"landscape: height", 1920, 1080, {0, 0, 1920, 1080}, 0, 0, 1080.0f / 1920.0f},
    {"4:3 tablet: height", 1536, 2048, {0, 0, 1536, 2048}, 0, 0, 2048.0f / 1920.0f},
    {"density floor bites", 2532, 1170, {0, 0, 2532, 1170}, 3.0f, 0.25f, 0.75f},
    {"density floor below the fit", 1080, 1920, {0, 0, 1080, 1920}, 3.0f, 0.25f, 1.0f},
    {"density unknown: no floor", 2532, 1170, {0, 0, 2532, 1170}, 0, 0.25f, 1170.0f / 1920.0f},
};

TEST(CanvasScaler, FactorMatchesWidthOrHeightByShapeWithADensityFloor) {
    for (const ScalerCase& c : kCases) {
        SCOPED_TRACE(c.name);
        engine::Display display;
        display.SetSize(c.width, c.height);
        display.SetSafeArea(c.safe);
        display.SetPixelsPerDp(c.pixelsPerDp);
        EXPECT_NEAR(CanvasScaler::ScaleFactorFor(display, {1080.0f, 1920.0f}, c.minimumDpPerUnit), c.expected, 1e-5f);
    }
}

TEST(CanvasScaler, AScaledCanvasLaysOutInReferenceUnitsAndMapsBackToPixels) {
    engine::Scene scene;
    scene.display().SetSize(540, 1170);
    engine::GameObject& root = scene.CreateObject("Canvas");
    root.AddComponent<engine::Canvas>();
    root.AddComponent<CanvasScaler>();
    engine::GameObject& box = scene.CreateObject("Box", &root.transform());
    auto& rt = box.AddComponent<engine::RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0.0f, 1.0f};
    rt.anchoredPosition = {40.0f, -40.0f};
    rt.sizeDelta = {200.0f, 100.0f};

    // Half the reference's width: a unit is half a pixel, and the canvas is 1080 x 2340 units.
    const auto* canvas = root.GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(canvas->size().x, 1080.0f);
    EXPECT_FLOAT_EQ(canvas->size().y, 2340.0f);
    const Rect r = rt.screenRect();
    EXPECT_FLOAT_EQ(r.x, 20.0f);
    EXPECT_FLOAT_EQ(r.y + r.height, 1150.0f);
    EXPECT_FLOAT_EQ(r.width, 100.0f);
    EXPECT_FLOAT_EQ(rt.screenScale().y, 0.5f);
    EXPECT_TRUE(rt.ContainsScreenPoint({30.0f, 1140.0f}));
    EXPECT_FALSE(rt.ContainsScreenPoint({130.0f, 1140.0f}));
    // Without the scaler the same rectangle is in pixels.
    root.GetComponent<CanvasScaler>()->SetEnabled(false);
    EXPECT_FLOAT_EQ(rt.screenRect().width, 200.0f);
}

}  // namespace
