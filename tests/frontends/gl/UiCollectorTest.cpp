// How the renderer reads the UI: alpha, fills, sliders, the pressed look and draw order.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "frontends/gl/RenderFrame.h"
#include "frontends/gl/UiCollector.h"

namespace {

using engine::Color;
using engine::Rect;
using engine::Vec2;
using frontends::gl::RenderFrame;
using frontends::gl::UiItem;

// Lays UI objects out on a canvas, collects them and checks the flat list of items that results:
// rectangles, colours, font sizes and order. The fixture sets the display size and makes one
// canvas, Box hangs rectangles on it, and Collect fills an empty frame on each call. A test can
// therefore change a component and collect again to compare the two. Items are checked by index,
// so the order in the list is part of what is tested.
constexpr int kWidth = 1000, kHeight = 2000;

class UiCollector : public ::testing::Test {
protected:
    UiCollector() {
        scene.display().SetSize(kWidth, kHeight);
        canvas = &scene.CreateObject("canvas");
        canvas->AddComponent<engine::Canvas>();
    }

    // A rectangle of the given size centred at a point of its parent (lower-left origin).
    engine::GameObject& Box(const char* name, Vec2 centre, Vec2 size, engine::GameObject* parent = nullptr) {
        // Without a parent the box hangs on the fixture's canvas. The & takes the address of the
        // transform that the call returns.
        engine::GameObject& o = scene.CreateObject(name, &(parent ? parent : canvas)->transform());
        auto& rt = o.AddComponent<engine::RectTransform>();
        // With both anchors on the parent's lower-left corner, sizeDelta is the plain size and
        // anchoredPosition the centre: centre (300, 100) and size (400, 20) cover x 100 to 500 and
        // y 90 to 110.
        rt.anchorMin = rt.anchorMax = {0.0f, 0.0f};
        rt.anchoredPosition = centre;
        rt.sizeDelta = size;
        return o;
    }

    RenderFrame Collect() {
        RenderFrame frame;
        frontends::gl::CollectUi(scene, frame, kWidth, kHeight);
        return frame;
    }

    engine::Scene scene;
    engine::GameObject* canvas = nullptr;
};

TEST_F(UiCollector, CanvasGroupAlphasMultiplyIntoEveryColourBelowThem) {
    engine::GameObject& outer = Box("outer", {500, 1000}, {400, 400});
    outer.AddComponent<engine::CanvasGroup>().SetAlpha(0.5f);
    engine::GameObject& inner = Box("inner", {200, 200}, {100, 100}, &outer);
    inner.AddComponent<engine::CanvasGroup>().SetAlpha(0.5f);
    inner.AddComponent<engine::Image>().color = {1.0f, 1.0f, 1.0f, 0.8f};
    engine::TextLabel& label = inner.AddComponent<engine::TextLabel>();
    label.text = "12";
    Box("hidden", {100, 100}, {50, 50}).AddComponent<engine::CanvasGroup>().SetAlpha(0.0f);
    // The hidden box gets an image so that it would show up as a third item if its group's alpha
    // were ignored.
    scene.Find("hidden")->AddComponent<engine::Image>();

    const RenderFrame frame = Collect();
    ASSERT_EQ(frame.ui.size(), 2u) << "image and label; a group at alpha 0 draws nothing";
    // The two groups give 0.5 * 0.5 = 0.25, and the image's own alpha of 0.8 brings that to 0.2.
    // The label, on the same object, comes out at 0.25.
    EXPECT_FLOAT_EQ(frame.ui[0].color.a, 0.8f * 0.25f);
    EXPECT_EQ(frame.ui[1].kind, UiItem::Kind::Text);
    EXPECT_FLOAT_EQ(frame.ui[1].color.a, 0.25f);
    EXPECT_EQ(frame.ui[1].text, "12");
}

TEST_F(UiCollector, FilledImagesDrawTheFilledShareFromTheirOrigin) {
    struct Case {
        engine::Image::FillOrigin origin;
        float amount;
        Rect expected;
    };
    // The bar covers x 100 to 500, so a quarter of it is 100 wide: from the left it starts at 100,
    // from the right at 500 - 100 = 400.
    const Case cases[] = {
        {engine::Image::FillOrigin::Left, 0.25f, {100, 90, 100, 20}},
        {engine::Image::FillOrigin::Right, 0.25f, {400, 90, 100, 20}},
        {engine::Image::FillOrigin::Left, 1.0f, {100, 90, 400, 20}},
    };
    for (const Case& c : cases) {
        engine::GameObject& bar = Box("bar", {300, 100}, {400, 20});
        auto& image = bar.AddComponent<engine::Image>();
        image.type = engine::Image::Type::Filled;
        image.fillOrigin = c.origin;
        image.SetFillAmount(c.amount);
        const RenderFrame frame = Collect();
        ASSERT_EQ(frame.ui.size(), 1u);
        EXPECT_EQ(frame.ui[0].rect, c.expected) << c.amount;
        // The bar must be gone before the next case, or the next frame would hold two items and
        // fail the count.
        scene.DestroyImmediate(bar);
    }
    engine::GameObject& empty = Box("empty", {300, 100}, {400, 20});
    auto& image = empty.AddComponent<engine::Image>();
    image.type = engine::Image::Type::Filled;
    image.SetFillAmount(0.0f);
    EXPECT_TRUE(Collect().ui.empty()) << "an empty fill draws nothing";
}

TEST_F(UiCollector, SliderDrawsItsFillUpToItsValueInItsImageColour) {
    engine::GameObject& bar = Box("bar", {300, 100}, {400, 40});
    bar.AddComponent<engine::Image>().color = {0.2f, 0.8f, 0.3f, 1.0f};
    engine::Slider& slider = bar.AddComponent<engine::Slider>();
    slider.SetRange(0.0f, 2.0f);
    slider.SetValue(1.5f);
    const RenderFrame frame = Collect();
    ASSERT_EQ(frame.ui.size(), 1u) << "the image is the fill, not drawn again";
    // 1.5 in a range of 0 to 2 is three quarters, so the fill is 300 of the bar's 400, from its
    // left edge at 100.
    EXPECT_EQ(frame.ui[0].rect, (Rect{100, 80, 300, 40}));
    EXPECT_EQ(frame.ui[0].color, Color(0.2f, 0.8f, 0.3f, 1.0f));
    // The radius is half the bar's height of 40.
    EXPECT_FLOAT_EQ(frame.ui[0].cornerRadius, 20.0f) << "a long thin bar is a pill";

    slider.SetValue(0.0f);
    EXPECT_TRUE(Collect().ui.empty()) << "nothing at the bottom of the range";
    // The image is still attached but disabled, and that is enough for its colour to be left out.
    // The slider goes on drawing, now at full width.
    bar.GetComponent<engine::Image>()->SetEnabled(false);
    slider.SetValue(2.0f);
    ASSERT_EQ(Collect().ui.size(), 1u);
    EXPECT_EQ(Collect().ui[0].color, Color(1.0f)) << "white without an image";
}

// Each button stands on a soft shadow (the first of its items); held, its face and caption
// shrink, darken and sink towards the shadow, and let go they spring back past their size.
TEST_F(UiCollector, PressedButtonShrinksDarkensAndSinksWithItsContentThenSpringsBack) {
    engine::GameObject& button = Box("button", {500, 300}, {400, 100});
    button.AddComponent<engine::Image>().color = {1.0f, 0.5f, 0.0f, 1.0f};
    engine::Button& b = button.AddComponent<engine::Button>();
    // (200, 50) is the middle of the 400 by 100 button, since a child's position counts from its
    // parent's lower-left corner.
    engine::GameObject& label = Box("label", {200, 50}, {200, 50}, &button);
    label.AddComponent<engine::TextLabel>().text = "GO";

    const RenderFrame up = Collect();
    b.pressed = true;
    const RenderFrame down = Collect();
    // The button is still marked as pressed here, so this frame shows that interactable decides
    // whether the press is drawn.
    b.interactable = false;
    const RenderFrame inert = Collect();

    // Three items in each frame: shadow, face, label. The indices below depend on this order.
    ASSERT_EQ(up.ui.size(), 3u);
    ASSERT_EQ(down.ui.size(), 3u);
    const UiItem &shadowUp = up.ui[0], &faceUp = up.ui[1], &shadowDown = down.ui[0], &faceDown = down.ui[1];
    EXPECT_EQ(faceUp.rect, (Rect{300, 250, 400, 100}));
    EXPECT_LT(shadowUp.rect.y, faceUp.rect.y) << "the shadow lies below the face";
    EXPECT_GT(shadowUp.softness, 1.0f);
    EXPECT_LT(faceDown.rect.center().y, faceUp.rect.center().y) << "held, the face sinks";
    EXPECT_EQ(faceDown.rect.center().x, faceUp.rect.center().x);
    EXPECT_GT(shadowDown.rect.y, shadowUp.rect.y) << "and the shadow tightens under it";
    EXPECT_FLOAT_EQ(faceDown.rect.width, 400 * 0.95f);
    EXPECT_LT(faceDown.color.r, faceUp.color.r);
    // Darkening touches the colour channels only; the face stays opaque.
    EXPECT_EQ(faceDown.color.a, 1.0f);
    EXPECT_LT(down.ui[2].fontSize, up.ui[2].fontSize) << "the label shrinks with its button";
    EXPECT_LT(down.ui[2].color.g, up.ui[2].color.g);
    EXPECT_EQ(inert.ui[1].rect, faceUp.rect) << "a button that cannot be pressed shows no press";

    // Let go: just after, still small; a moment later past its size; then at rest.
    b.interactable = true;
    b.pressed = false;
    for (int i = 0; i < 4; ++i) scene.Step(0.25);
    const double now = scene.time().unscaledTime();
    struct Moment {
        double at;
        int widthVersusRest;  // -1 smaller, +1 larger, 0 the same
    };
    for (const Moment m : {Moment{0.01, -1}, Moment{0.08, 1}, Moment{0.3, 0}}) {
        SCOPED_TRACE(m.at);
        // The release is moved back in time while the clock stands still, so one scene serves all
        // three moments.
        b.releasedAt = now - m.at;
        const float width = Collect().ui[1].rect.width;
        if (m.widthVersusRest == 0) {
            EXPECT_FLOAT_EQ(width, 400.0f);
        } else if (m.widthVersusRest < 0) {
            // The limits of 399 and 400.5 leave a margin round the resting width of 400, so
            // rounding cannot pass for a spring.
            EXPECT_LT(width, 399.0f);
        } else {
            EXPECT_GT(width, 400.5f);
        }
    }
}

TEST_F(UiCollector, LabelsGrowWithTheScaleOfTheirParent) {
    engine::GameObject& badge = Box("badge", {100, 100}, {100, 100});
    engine::GameObject& level = Box("level", {50, 50}, {100, 100}, &badge);
    level.AddComponent<engine::TextLabel>().text = "3";
    level.GetComponent<engine::TextLabel>()->fontSize = 40.0f;
    // Only the parent is scaled. The label's own size of 40 becomes 40 * 1.3 = 52, and its width
    // of 100 becomes 130.
    badge.transform().SetLocalScale({1.3f, 1.3f, 1.0f});
    const RenderFrame frame = Collect();
    ASSERT_EQ(frame.ui.size(), 1u);
    EXPECT_FLOAT_EQ(frame.ui[0].fontSize, 52.0f);
    EXPECT_FLOAT_EQ(frame.ui[0].rect.width, 130.0f);
}

TEST_F(UiCollector, CanvasesDrawInSortingOrderAndFullScreenImagesKeepSquareCorners) {
    // The fixture's canvas was made first but gets the higher order, so drawing in order of
    // creation would fail this test.
    canvas->GetComponent<engine::Canvas>()->sortingOrder = 5;
    Box("top", {10, 10}, {20, 20}).AddComponent<engine::Image>().color = {1, 0, 0, 1};
    engine::GameObject& under = scene.CreateObject("under canvas");
    under.AddComponent<engine::Canvas>().sortingOrder = 1;
    engine::GameObject& backdrop = scene.CreateObject("backdrop", &under.transform());
    auto& rt = backdrop.AddComponent<engine::RectTransform>();
    // Anchors on opposite corners with a zero sizeDelta stretch the image over its whole canvas,
    // which is the full 1000 by 2000 screen.
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    rt.sizeDelta = {0, 0};
    backdrop.AddComponent<engine::Image>().color = {0, 0, 1, 1};

    const RenderFrame frame = Collect();
    ASSERT_EQ(frame.ui.size(), 2u);
    EXPECT_EQ(frame.ui[0].color, Color(0, 0, 1, 1)) << "the lower sorting order first";
    EXPECT_EQ(frame.ui[0].rect, (Rect{0, 0, float(kWidth), float(kHeight)}));
    EXPECT_EQ(frame.ui[0].cornerRadius, 0.0f);
    EXPECT_GT(frame.ui[1].cornerRadius, 0.0f);
}

}  // namespace
