// The scene's way to its audio device. Until a front end installs one, requests go to a
// recording device, so a scene without sound hardware runs silent and tests can read what
// was played.
#pragma once

#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/SceneSystem.h"

namespace engine {

class Scene;

class AudioOutput final : public SceneSystem {
public:
    static constexpr int kPhase = phase::kLate;

    explicit AudioOutput(Scene& scene);

    // Effects asked for this many real seconds before a device replaces the recorder are
    // played on it as it comes, and so are those of the press the device comes with, however
    // long the finger rested, up to kLongestPressSeconds.
    static constexpr double kCatchUpSeconds = 0.5;
    static constexpr double kLongestPressSeconds = 5.0;

    // Replaces the device; none puts the recording device back.
    void SetDevice(std::shared_ptr<AudioDevice> device);
    AudioDevice& device() const { return *device_; }
    // The recording device while no other is installed, else nullptr.
    RecordingAudioDevice* recorder() const { return recorder_.get(); }

    void Play(AudioClipPtr clip, float volume, float pitch);
    // The looping channel; a device installed later picks it up where it stands.
    void SetLoop(LoopRequest request);
    const LoopRequest& loop() const { return loop_; }

    void Tick(Scene& scene) override;

private:
    // The real time from which the recorder's effects are caught up on a new device.
    double CatchUpFrom(double now) const;

    Scene& scene_;
    std::shared_ptr<AudioDevice> device_;
    std::shared_ptr<RecordingAudioDevice> recorder_;
    LoopRequest loop_;
    // When the latest pointer press began, in the scene's real time; below zero, none yet.
    double pressStartedAt_ = -1.0;
};

}  // namespace engine
