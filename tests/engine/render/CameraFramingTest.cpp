// Framing a box: on every shape of display the camera keeps its rotation and comes as close as
// the frame area and margin allow, with every corner of the box inside; it follows a resize.
// An area to keep to for a while (beside a panel) moves the box only as far as it must, and
// the box glides back once the panel has gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraFraming.h"
#include "engine/tween/TweenService.h"

namespace {

using engine::Rect;
using engine::Vec2;
using engine::Vec3;

struct Shape {
    const char* name;
    int width, height;
    // The frame area as fractions of the display: lower-left and size.
    Rect area;
};

const Shape kShapes[] = {
    {"9:21", 900, 2100, {0, 0, 1, 1}},        {"9:19.5", 1170, 2532, {0, 0, 1, 1}},
    {"9:16 below a band", 1080, 1920, {0, 0, 1, 0.85f}}, {"4:3", 1024, 768, {0, 0, 1, 1}},
    {"16:9 below a band", 1920, 1080, {0, 0, 1, 0.8f}}, {"21:9", 2520, 1080, {0.1f, 0.05f, 0.8f, 0.9f}},
};

std::array<Vec3, 8> Corners(Vec3 lo, Vec3 hi) {
    std::array<Vec3, 8> c;
    for (int i = 0; i < 8; ++i) c[std::size_t(i)] = {(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
    return c;
}

class Framing : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject& o = scene.CreateObject("camera");
        camera = &o.AddComponent<engine::Camera>();
        camera->SetFieldOfView(40.0f);
        // Looking down at 64 degrees from the front, as a board game camera does.
        o.transform().SetPosition({0.0f, 9.0f, -4.4f});
        o.transform().LookAt({0.0f, 0.0f, 0.0f});
        framing = &o.AddComponent<engine::CameraFraming>();
        framing->boundsMin = {-2.75f, -0.35f, -2.75f};
        framing->boundsMax = {2.75f, 2.7f, 2.75f};
        framing->margin = 0.04f;
    }

    void Use(const Shape& shape) {
        scene.display().SetSize(shape.width, shape.height);
        const Rect a = shape.area;
        framing->frameArea = [a](const engine::Display& d) {
            return Rect{a.x * d.width(), a.y * d.height(), a.width * d.width(), a.height * d.height()};
        };
    }

    // How far inside the fitted area the nearest corner lies, in pixels (negative: outside).
    float Slack() const {
        const Rect fit = framing->FittedArea();
        float slack = 1e9f;
        for (const Vec3& c : Corners(framing->boundsMin, framing->boundsMax)) {
            const Vec3 p = camera->WorldToScreenPoint(c);
            EXPECT_GT(p.z, camera->nearClipPlane());
            slack = std::min({slack, p.x - fit.x, fit.x + fit.width - p.x, p.y - fit.y, fit.y + fit.height - p.y});
        }
        return slack;
    }

    engine::Scene scene;
    engine::Camera* camera = nullptr;
    engine::CameraFraming* framing = nullptr;
};

TEST_F(Framing, EveryCornerLiesInsideTheMarginAndTheBoxTouchesItOnEveryShape) {
    const engine::Quat rotation = camera->transform().rotation();
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        Use(shape);
        framing->Refit();
        const float slack = Slack();
        EXPECT_GE(slack, -0.5f) << "a corner outside the frame";
        EXPECT_LE(slack, 0.5f) << "farther than it needs to be";
        const engine::Quat now = camera->transform().rotation();
        EXPECT_NEAR(std::abs(glm::dot(now, rotation)), 1.0f, 1e-5f) << "the viewing angle changed";
        // The margin is kept on every side: the fitted area lies inside the frame area.
        const Rect fit = framing->FittedArea();
        const Rect area = framing->frameArea(scene.display());
        const float inset = 0.04f * std::min(area.width, area.height);
        EXPECT_NEAR(fit.x, area.x + inset, 0.01f);
        EXPECT_NEAR(fit.y + fit.height, area.y + area.height - inset, 0.01f);
    }
}

TEST_F(Framing, AResizeOfTheDisplayRefitsOnTheNextFrame) {
    Use(kShapes[1]);
    scene.Step(1.0 / 60.0);
    ASSERT_NEAR(Slack(), 0.0f, 0.5f);
    const Vec3 portrait = camera->transform().position();

    scene.display().SetSize(2532, 1170);
    EXPECT_EQ(camera->transform().position(), portrait) << "nothing moves between frames";
    scene.Step(1.0 / 60.0);
    EXPECT_NEAR(Slack(), 0.0f, 0.5f);
    EXPECT_LT(glm::distance(camera->transform().position(), glm::vec3(0.0f)), glm::distance(portrait, glm::vec3(0.0f)))
        << "a wide screen lets the camera come closer";
}

// The kept box's screen bounds.
Rect OnScreen(const engine::Camera& camera, const engine::CameraFraming::Box& box) {
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (const Vec3& c : Corners(box.min, box.max)) {
        const Vec3 p = camera.WorldToScreenPoint(c);
        left = std::min(left, p.x), right = std::max(right, p.x), bottom = std::min(bottom, p.y), top = std::max(top, p.y);
    }
    return {left, bottom, right - left, top - bottom};
}

// A plate with a narrower stack on it: fitted by its parts, the shape touches the fitted area,
// where fitted by the one box around it the box's empty corners hold it back.
TEST_F(Framing, AShapeOfBoxesIsFittedByItsOwnCorners) {
    const engine::CameraFraming::Box plate{{-2.75f, -0.35f, -2.75f}, {2.75f, 0.0f, 2.75f}};
    const engine::CameraFraming::Box stack{{-2.5f, 0.0f, -2.5f}, {2.5f, 2.7f, 2.5f}};
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        Use(shape);
        framing->shape = {plate, stack};
        framing->Refit();
        const Rect fit = framing->FittedArea();
        float slack = 1e9f;
        for (const auto& part : framing->shape)
            for (const Vec3& c : Corners(part.min, part.max)) {
                const Vec3 p = camera->WorldToScreenPoint(c);
                slack = std::min({slack, p.x - fit.x, fit.x + fit.width - p.x, p.y - fit.y, fit.y + fit.height - p.y});
            }
        EXPECT_NEAR(slack, 0.0f, 0.5f);
        const float shapeBack = glm::distance(camera->transform().position(), glm::vec3(0.0f));
        framing->shape.clear();
        framing->Refit();
        EXPECT_LT(shapeBack, glm::distance(camera->transform().position(), glm::vec3(0.0f)) - 0.01f)
            << "the shape came no closer than its box";
    }
}

// A preferred area is taken only where the box keeps its size there: on a tall display with
// room to spare above the box, one that starts a little above the box's foot moves it up; one
// that would squeeze it, or one beside a box held by its height, leaves it where it stood.
TEST_F(Framing, APreferredAreaIsTakenOnlyWhereItCostsNothing) {
    struct Case {
        Shape shape;
        // Below the box's foot where it stands freely, as pixels raised and a width kept.
        float raise, width;
        bool taken;
    };
    const Case cases[] = {
        {kShapes[2], 100.0f, 1080.0f, true},
        {kShapes[2], 900.0f, 1080.0f, false},
        {kShapes[3], 0.0f, 760.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape.name);
        Use(c.shape);
        framing->preferWithin = {};
        framing->Refit();
        const Vec3 free = camera->transform().position();
        const Rect before = OnScreen(*camera, {framing->boundsMin, framing->boundsMax});
        const Rect preferred{0.0f, before.y + c.raise, c.width, float(c.shape.height) - before.y - c.raise};
        framing->preferWithin = [preferred](const engine::Display&) { return std::optional<Rect>(preferred); };
        framing->Refit();
        const Rect r = OnScreen(*camera, {framing->boundsMin, framing->boundsMax});
        if (c.taken) {
            EXPECT_GE(r.y, preferred.y - 0.5f);
            EXPECT_GE(r.height, before.height - 0.5f) << "it shrank";
        } else {
            EXPECT_EQ(camera->transform().position(), free);
        }
    }
}

TEST_F(Framing, AnAreaToKeepToMovesTheBoxOnlyWhereItMust) {
    const engine::CameraFraming::Box kept{{-2.5f, 0.0f, -2.5f}, {2.5f, 2.7f, 2.5f}};
    struct Panel {
        Shape shape;
        Rect within;  // in pixels
        bool binds;
    };
    const Panel panels[] = {
        {kShapes[3], {0, 0, 760, 768}, true},      // 4:3, a panel over the right quarter
        {kShapes[4], {0, 0, 1500, 1080}, false},   // 16:9, room beside the board
        {kShapes[2], {0, 600, 1080, 1320}, true},  // 9:16, a tall panel along the foot
        {kShapes[2], {0, 200, 1080, 1720}, false}, // 9:16, a low one
    };
    for (const Panel& panel : panels) {
        SCOPED_TRACE(panel.shape.name);
        Use(panel.shape);
        framing->keepWithin = {};
        framing->keptBox = kept;
        framing->Refit();
        const Vec3 free = camera->transform().position();
        const Rect within = panel.within;
        framing->keepWithin = [within](const engine::Display&) { return std::optional<Rect>(within); };
        framing->Refit();
        EXPECT_GE(Slack(), -0.5f) << "the whole box left the fitted area";
        const Rect r = OnScreen(*camera, kept);
        EXPECT_GE(r.x, within.x - 0.5f);
        EXPECT_LE(r.x + r.width, within.x + within.width + 0.5f);
        EXPECT_GE(r.y, within.y - 0.5f);
        EXPECT_LE(r.y + r.height, within.y + within.height + 0.5f);
        if (panel.binds) {
            EXPECT_NE(camera->transform().position(), free);
        } else {
            EXPECT_EQ(camera->transform().position(), free);
        }
    }
}

// The panel goes: the camera glides back over the glide time, and still ends there when
// something stops every tween on the way; a resize refits at once.
TEST_F(Framing, WhenThePanelGoesTheCameraGlidesBack) {
    Use(kShapes[3]);
    framing->glideTime = 0.3f;
    framing->Refit();
    const Vec3 free = camera->transform().position();
    bool panel = true;
    framing->keepWithin = [&panel](const engine::Display&) {
        return panel ? std::optional<Rect>(Rect{0, 0, 700, 768}) : std::nullopt;
    };
    scene.Step(1.0 / 60.0);
    const Vec3 beside = camera->transform().position();
    ASSERT_NE(beside, free) << "a panel coming moves the box out of its way at once";

    panel = false;
    for (int i = 0; i < 3; ++i) scene.Step(1.0 / 60.0);
    const float first = glm::distance(camera->transform().position(), free);
    EXPECT_GT(first, 0.0f);
    EXPECT_LT(first, glm::distance(beside, free));
    for (int i = 0; i < 20; ++i) scene.Step(1.0 / 60.0);
    EXPECT_LT(glm::distance(camera->transform().position(), free), 1e-4f);

    panel = true;
    scene.Step(1.0 / 60.0);
    panel = false;
    scene.Step(1.0 / 60.0);
    scene.System<engine::TweenService>().KillAll();
    scene.Step(1.0 / 60.0);
    EXPECT_LT(glm::distance(camera->transform().position(), free), 1e-4f) << "a glide cut short stopped on the way";

    panel = true;
    scene.Step(1.0 / 60.0);
    panel = false;
    scene.display().SetSize(1280, 960);
    scene.Step(1.0 / 60.0);
    EXPECT_NEAR(Slack(), 0.0f, 0.5f) << "a resize waits for no glide";
}

}  // namespace
