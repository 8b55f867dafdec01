// Fly-to-target effects: when copies appear, where they start, how they fly, and who hears
// of the landing when batches overlap.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/LookRotation.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/gui/Kelo_GUICollection.h"

namespace {

using engine::RectTransform;
using engine::Vec2;

// Checks a Kelo_GUICollection in a scene that is stepped by hand, so the times in the tests are
// moments on a fixed clock. The fixture sets up a camera, a canvas, a holder panel and a counter;
// a test then requests a batch and moves the clock with StepTo. Coin is an empty marker on the
// template by which the flying copies are found again, and GuiCalls records the counts passed to
// the landing callbacks. The effect's batches share one progress counter, and a report is due only
// when it falls to 0.
struct Coin : engine::Component {};

constexpr double kStep = 0.05;

struct GuiCalls {
    std::vector<int> counts;
    // The callback holds a pointer to this recorder, so the recorder must stay in place until the
    // last flight that could call it has landed.
    game::Kelo_GUICollection::Callback Hear() {
        return [this](std::int32_t n) { counts.push_back(n); };
    }
};

struct FlightFixture : ::testing::Test {
    engine::Scene scene;
    RectTransform* holder = nullptr;
    RectTransform* counter = nullptr;
    game::Kelo_GUICollection* effect = nullptr;
    engine::TemplatePtr coin = engine::MakeTemplate("coin", [](engine::GameObject& root) {
        root.AddComponent<RectTransform>().sizeDelta = {80.0f, 80.0f};
        root.AddComponent<Coin>();
    });
    double now = 0.0;

    void SetUp() override {
        // A fixed seed scatters the copies the same way on each run; the cloud test needs one of
        // its 11 copies to fall farther than 100 out.
        engine::Random::Shared().Seed(7);
        engine::GameObject& cameraObject = scene.CreateObject("camera");
        cameraObject.SetTag(engine::Camera::kMainCameraTag);
        cameraObject.transform().SetPosition({0, 10, -10});
        // From (0, 10, -10) the direction (0, -10, 10) points straight at the world origin, which
        // is why the series test expects the origin at the display's centre.
        cameraObject.transform().SetRotation(engine::LookRotation(engine::Vec3(0, -10, 10)));
        cameraObject.AddComponent<engine::Camera>();
        engine::GameObject& canvas = scene.CreateObject("canvas");
        canvas.AddComponent<engine::Canvas>();
        holder = &scene.CreateObject("holder", &canvas.transform()).AddComponent<RectTransform>();
        holder->anchorMin = {0, 0};
        holder->anchorMax = {1, 1};
        holder->sizeDelta = {0, 0};
        counter = &scene.CreateObject("counter", &holder->transform()).AddComponent<RectTransform>();
        counter->pivot = {0, 0};
        counter->anchoredPosition = {200, 300};
        counter->sizeDelta = {100, 50};
        effect = &scene.CreateObject("effects").AddComponent<game::Kelo_GUICollection>();
        effect->HolderPanel = engine::Ref<RectTransform>(*holder);
    }
    void StepTo(double t) {
        // The tolerance absorbs rounding: ten steps of 0.05 can add up to just under 0.5, and
        // without it StepTo(0.5) would run an eleventh. A time already reached runs no step.
        while (now < t - 1e-9) {
            scene.Step(kStep);
            now += kStep;
        }
    }
    std::vector<RectTransform*> Copies() const {
        std::vector<RectTransform*> out;
        // A landed copy can still be found until its queued destruction is carried out, so such
        // copies are left out.
        for (Coin* c : scene.FindObjectsOfType<Coin>())
            if (!c->gameObject().destroyQueued()) out.push_back(c->gameObject().GetComponent<RectTransform>());
        return out;
    }
};

void ExpectNear(Vec2 a, Vec2 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
}

TEST_F(FlightFixture, OneCopyShowsUpHopsFliesAndReportsOne) {
    GuiCalls calls;
    const Vec2 from{-100, -200}, to{300, 600};
    effect->AddTemplateOnScreenPositionWithDelay(coin, calls.Hear(), from, to, 0.5f, 1);
    // A copy counts as in progress from the request on, even while it waits for its delay.
    EXPECT_EQ(effect->AnimsInProgress(), 1);
    StepTo(0.45);
    EXPECT_TRUE(Copies().empty()) << "waits for the delay";
    StepTo(0.5);
    ASSERT_EQ(Copies().size(), 1u);
    RectTransform* copy = Copies()[0];
    ExpectNear(copy->anchoredPosition, from, "starts exactly at the start");
    EXPECT_EQ(copy->transform().parent(), &holder->transform());
    StepTo(0.7);
    ExpectNear(copy->anchoredPosition, from + Vec2(0, 50), "the hop peaks 50 up after 0.2 s");
    ExpectNear(copy->sizeDelta, {80, 80}, "the size holds through the hop");
    StepTo(1.1);
    const float quarter = 0.5f * 0.5f * 0.5f * 0.5f;  // quartic ease-in at half time
    // The hop ends at 0.7 and the flight at 1.5, so 1.1 is halfway. 0.0625 of the remaining (400,
    // 750) is (25, 46.875), which puts the copy at (-75, -103.125).
    ExpectNear(copy->anchoredPosition, from + Vec2(0, 50) + (to - from - Vec2(0, 50)) * quarter, "quartic ease-in");
    StepTo(1.45);
    EXPECT_TRUE(calls.counts.empty());
    StepTo(1.5);
    EXPECT_EQ(calls.counts, std::vector<int>{1});
    // The pointer still holds because the landed copy is removed on a later step; it must not be
    // used after the next StepTo.
    ExpectNear(copy->anchoredPosition, to, "lands on the target");
    ExpectNear(copy->sizeDelta, {50, 50}, "at the landing size");
    EXPECT_EQ(effect->AnimsInProgress(), 0);
    StepTo(1.6);
    EXPECT_TRUE(scene.FindObjectsOfType<Coin>().empty()) << "removed just after landing";
}

TEST_F(FlightFixture, TheCloudsRadiusFollowsTheBatchSizeAndCopyZeroIsNotScattered) {
    // These counts sit on either side of the limit: 10 still gets the radius of 100, 11 already
    // gets 150.
    for (int count : {10, 11}) {
        const Vec2 from{50, 50};
        effect->AddTemplateOnScreenPositionWithDelay(coin, nullptr, from, {0, 0}, 0.0f, count);
        StepTo(now + kStep);
        const auto copies = Copies();
        ASSERT_EQ(copies.size(), static_cast<std::size_t>(count));
        ExpectNear(copies[0]->anchoredPosition, from, "copy 0");
        const float radius = count <= 10 ? 100.0f : 150.0f;
        float farthest = 0.0f;
        for (RectTransform* c : copies) farthest = std::max(farthest, glm::length(c->anchoredPosition - from));
        EXPECT_LE(farthest, radius + 1e-3f) << count;
        if (count == 11) {
            EXPECT_GT(farthest, 100.0f) << "the larger cloud is used";
        }
        // Lets the batch land and disappear, so the next count starts with no old copies on the
        // panel.
        StepTo(now + 2.0);
        EXPECT_EQ(effect->AnimsInProgress(), 0);
    }
}

TEST_F(FlightFixture, EmptyBatchesScheduleNothing) {
    GuiCalls calls;
    for (int count : {0, -3}) {
        effect->AddTemplateOnScreenPositionWithDelay(coin, calls.Hear(), {0, 0}, {1, 1}, 0.1f, count);
        effect->AddTemplateInSeriesOnWorldPositionWithDelay(coin, calls.Hear(), {0, 0, 0}, *counter, 0.1f, count);
    }
    // A count raised for an empty batch would have no landing to bring it down, and would hold
    // back the reports of later batches.
    EXPECT_EQ(effect->AnimsInProgress(), 0);
    EXPECT_FALSE(scene.SystemsBusy());
    StepTo(1.0);
    EXPECT_TRUE(calls.counts.empty());
    EXPECT_TRUE(Copies().empty());
}

TEST_F(FlightFixture, ASeriesLaunchesOneCopyPerDelayAndReportsOnceAtTheLastLanding) {
    GuiCalls calls;
    effect->AddTemplateInSeriesOnWorldPositionWithDelay(coin, calls.Hear(), {0, 0, 0}, *counter, 0.1f, 5);
    EXPECT_EQ(effect->AnimsInProgress(), 5);
    StepTo(kStep);
    ASSERT_EQ(Copies().size(), 1u) << "the first leaves on the next update";
    ExpectNear(Copies()[0]->anchoredPosition, {0, 0}, "the world origin is the display's centre");
    for (double t : {0.1, 0.2, 0.3, 0.4}) {
        StepTo(t);
        // Copies leave at 0, 0.1, 0.2, 0.3 and 0.4, so at 0.2 there are three. The extra half
        // keeps the cast from losing one if t * 10 falls just short. Unlike Copies(), this also
        // counts copies queued for destruction.
        EXPECT_EQ(scene.FindObjectsOfType<Coin>().size(), static_cast<std::size_t>(t * 10 + 1.5)) << t;
    }
    StepTo(0.75);
    EXPECT_TRUE(calls.counts.empty());
    EXPECT_EQ(effect->AnimsInProgress(), 1);
    StepTo(0.8);
    EXPECT_EQ(calls.counts, std::vector<int>{5});
    StepTo(1.5);
    EXPECT_EQ(calls.counts.size(), 1u);
}

TEST_F(FlightFixture, OverlappingBatchesReportOnceWithTheLatestCountToWhoLandsLast) {
    GuiCalls first, second;
    effect->AddTemplateOnScreenPositionWithDelay(coin, first.Hear(), {0, 0}, {100, 100}, 1.0f, 3);
    effect->AddTemplateOnScreenPositionWithDelay(coin, second.Hear(), {0, 0}, {100, 100}, 0.0f, 2);
    EXPECT_EQ(effect->AnimsInProgress(), 5);
    // The second batch lands at about 1.0 and takes the shared counter from 5 to 3; the first only
    // leaves at 1.0 and lands at about 2.0.
    StepTo(1.2);
    EXPECT_EQ(effect->AnimsInProgress(), 3) << "the second batch has landed";
    EXPECT_TRUE(second.counts.empty()) << "the counter has not reached 0";
    StepTo(3.0);
    EXPECT_EQ(effect->AnimsInProgress(), 0);
    EXPECT_EQ(first.counts, std::vector<int>{2}) << "the last lander hears the latest batch's count";
    EXPECT_TRUE(second.counts.empty());
}

TEST_F(FlightFixture, RectanglesMapToTheirCentresOnTheHolderPanel) {
    // The pivot is the counter's lower left corner, so the centre is (200 + 100 / 2, 300 + 50 /
    // 2).
    ExpectNear(effect->GetRectTransformPositionOnHolderPanel(*counter), {250, 325}, "centre of the counter");
    ExpectNear(game::Kelo_GUICollection::SwitchToRectTransform(*counter, *counter), {200, 300},
               "a rectangle switched to itself gives back its own anchored position");
    GuiCalls calls;
    effect->AddTemplateOnRectTransformPositionWithDelay(coin, calls.Hear(), *counter, *counter, 0.0f, 1);
    StepTo(kStep);
    ASSERT_EQ(Copies().size(), 1u);
    ExpectNear(Copies()[0]->anchoredPosition, {250, 325}, "starts on the counter's centre");
}

}  // namespace
