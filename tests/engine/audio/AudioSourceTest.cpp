// One-shots through an audio source reach the scene's device with the source's volume and pitch.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"

namespace {

engine::AudioClipPtr Clip(const char* name) {
    return std::make_shared<const engine::AudioClip>(name, 22050, 1, std::vector<std::int16_t>(100));
}

struct AudioSourceTest : ::testing::Test {
    engine::Scene scene;
    engine::AudioSource& source = scene.CreateObject("sfx").AddComponent<engine::AudioSource>();
    const std::vector<engine::PlayRequest>& played() { return scene.System<engine::AudioOutput>().recorder()->played(); }
};

TEST_F(AudioSourceTest, OneShotsOverlapAndCarryVolumeAndPitch) {
    source.volume = 0.5f;
    source.pitch = 1.25f;
    scene.Step(0.1);
    source.PlayOneShot(Clip("a"));
    source.PlayOneShot(Clip("b"), 0.5f);
    ASSERT_EQ(played().size(), 2u);
    EXPECT_EQ(played()[0].clip->name(), "a");
    EXPECT_FLOAT_EQ(played()[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(played()[1].volume, 0.25f);
    EXPECT_FLOAT_EQ(played()[1].pitch, 1.25f);
    EXPECT_DOUBLE_EQ(played()[1].time, 0.1);
}

TEST_F(AudioSourceTest, SilentWhenMutedDisabledInactiveOrGivenNoClip) {
    source.PlayOneShot(nullptr);
    source.mute = true;
    source.PlayOneShot(Clip("muted"));
    source.mute = false;
    source.SetEnabled(false);
    source.PlayOneShot(Clip("disabled"));
    source.SetEnabled(true);
    source.gameObject().SetActive(false);
    source.PlayOneShot(Clip("inactive"));
    EXPECT_TRUE(played().empty());
}

TEST_F(AudioSourceTest, AnInstalledDeviceReplacesTheRecorder) {
    auto device = std::make_shared<engine::RecordingAudioDevice>();
    scene.System<engine::AudioOutput>().SetDevice(device);
    EXPECT_EQ(scene.System<engine::AudioOutput>().recorder(), nullptr);
    source.PlayOneShot(Clip("a"));
    EXPECT_EQ(device->played().size(), 1u);
}

// The web page opens its sound at a touch's end, after the button under the finger clicked at
// its start: what was asked for just before the device came plays on it, older effects do not.
TEST_F(AudioSourceTest, ADeviceInstalledLatePlaysOnlyTheEffectsOfTheMomentBefore) {
    // Ages in tenths of a second, stepped a tenth at a time as frames would.
    struct Case {
        const char* name;
        int tenthsBeforeInstall;
        bool plays;
    };
    const Case cases[] = {
        {"long ago", 20, false},
        {"just too old", 6, false},
        {"at the press", 4, true},
        {"in the same frame", 0, true},
    };
    int tenth = 0;
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        for (; tenth < 20 - c.tenthsBeforeInstall; ++tenth) scene.Step(0.1);
        source.PlayOneShot(Clip(c.name));
        if (c.plays) expected.push_back(c.name);
    }
    auto device = std::make_shared<engine::RecordingAudioDevice>();
    scene.System<engine::AudioOutput>().SetDevice(device);
    std::vector<std::string> heard;
    for (const engine::PlayRequest& request : device->played()) heard.push_back(request.clip->name());
    EXPECT_EQ(heard, expected);

    // Only the recorder's record is caught up: a device that replaces another starts silent.
    auto next = std::make_shared<engine::RecordingAudioDevice>();
    scene.System<engine::AudioOutput>().SetDevice(next);
    EXPECT_TRUE(next->played().empty());
}

// A finger that rests on the button, or a slow phone's frames, can hold the touch's end back
// past the catch-up time: the click of that press still plays, and nothing older than the
// catch-up time from before it does; a press begun too long ago catches nothing up.
TEST_F(AudioSourceTest, ADeviceInstalledAtTheEndOfALongPressPlaysThatPressesClick) {
    struct Case {
        const char* name;
        int heldTenths;
        bool clickPlays;
    };
    const Case cases[] = {
        {"a quick press", 1, true},
        {"a press held two seconds", 20, true},
        {"a press held past the longest", 55, false},
    };
    for (const Case& c : cases) {
        engine::Scene fresh;
        auto& sfx = fresh.CreateObject("sfx").AddComponent<engine::AudioSource>();
        fresh.Step(0.1);
        sfx.PlayOneShot(Clip("before"));
        for (int i = 0; i < 10; ++i) fresh.Step(0.1);
        fresh.input().SetPointer(true, engine::Vec2{0.0f});
        fresh.Step(0.1);
        sfx.PlayOneShot(Clip("click"));
        for (int i = 0; i < c.heldTenths; ++i) fresh.Step(0.1);
        fresh.input().SetPointer(false, engine::Vec2{0.0f});
        auto device = std::make_shared<engine::RecordingAudioDevice>();
        fresh.System<engine::AudioOutput>().SetDevice(device);
        std::vector<std::string> heard;
        for (const engine::PlayRequest& request : device->played()) heard.push_back(request.clip->name());
        EXPECT_EQ(heard, c.clickPlays ? std::vector<std::string>{"click"} : std::vector<std::string>{}) << c.name;
    }
}

// The looping channel: pause keeps the clip (the device resumes it), stop and disabling let it
// go, and a device installed later, as the web page's at the first touch, takes up the loop.
TEST_F(AudioSourceTest, ALoopPausesResumesStopsAndReachesADeviceInstalledLater) {
    const engine::LoopRequest& loop = scene.System<engine::AudioOutput>().loop();
    source.Play();
    EXPECT_EQ(loop.clip, nullptr) << "no clip, nothing to loop";
    source.clip = Clip("music");
    source.volume = 0.4f;
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_TRUE(loop.playing);
    EXPECT_FLOAT_EQ(loop.volume, 0.4f);
    source.Pause();
    EXPECT_FALSE(loop.playing);
    EXPECT_EQ(loop.clip, source.clip);

    auto device = std::make_shared<engine::RecordingAudioDevice>();
    source.Play();
    scene.System<engine::AudioOutput>().SetDevice(device);
    EXPECT_EQ(device->loop(), loop);
    EXPECT_TRUE(device->loop().playing);
    EXPECT_TRUE(device->played().empty()) << "a loop is no one-shot";

    source.SetEnabled(false);
    EXPECT_EQ(device->loop().clip, nullptr) << "a disabled source falls silent";
    EXPECT_FALSE(source.isPlaying());
    source.SetEnabled(true);
    source.Play();
    source.Stop();
    EXPECT_EQ(device->loop().clip, nullptr);
}

TEST(RecordingAudioDevice, KeepsOnlyTheMostRecentRequests) {
    engine::RecordingAudioDevice device;
    for (std::size_t i = 0; i <= engine::RecordingAudioDevice::kKeep; ++i)
        device.Play({Clip("x"), 1.0f, 1.0f, static_cast<double>(i)});
    ASSERT_EQ(device.played().size(), engine::RecordingAudioDevice::kKeep);
    EXPECT_EQ(device.played().front().time, 1.0) << "the oldest went first";
}

// The record keeps its order however far past full it has run, and between reads.
TEST(RecordingAudioDevice, KeepsTheRecentRequestsInOrderPastFull) {
    constexpr std::size_t kKeep = engine::RecordingAudioDevice::kKeep;
    for (const std::size_t extra : {std::size_t{3}, kKeep - 1, kKeep + 5}) {
        engine::RecordingAudioDevice device;
        for (std::size_t i = 0; i < kKeep + extra; ++i) {
            device.Play({Clip("x"), 1.0f, 1.0f, static_cast<double>(i)});
            if (i == kKeep) {
                ASSERT_EQ(device.played().back().time, static_cast<double>(kKeep));
            }
        }
        const auto& played = device.played();
        ASSERT_EQ(played.size(), kKeep) << extra;
        for (std::size_t k = 0; k < kKeep; ++k)
            ASSERT_EQ(played[k].time, static_cast<double>(extra + k)) << "past full by " << extra << ", entry " << k;
        device.Clear();
        EXPECT_TRUE(device.played().empty());
        device.Play({Clip("y"), 1.0f, 1.0f, 0.5});
        ASSERT_EQ(device.played().size(), 1u);
        EXPECT_EQ(device.played().front().time, 0.5);
    }
}

}  // namespace
