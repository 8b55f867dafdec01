// Forwarding play requests to the installed device, stamped with the scene's real time.
#include "engine/audio/AudioOutput.h"

#include <algorithm>

#include "engine/core/Scene.h"

namespace engine {

AudioOutput::AudioOutput(Scene& scene) : scene_(scene) { SetDevice(nullptr); }

void AudioOutput::SetDevice(std::shared_ptr<AudioDevice> device) {
    if (device) {
        // A button clicks as the finger goes down, and the web page may open its sound only as
        // the finger lifts: the effects of that moment still play, a little late.
        if (recorder_) {
            const double from = CatchUpFrom(scene_.time().unscaledTime());
            for (const PlayRequest& request : recorder_->played())
                if (request.time >= from) device->Play(request);
        }
        recorder_.reset();
        device_ = std::move(device);
    } else {
        recorder_ = std::make_shared<RecordingAudioDevice>();
        device_ = recorder_;
    }
    // The web page's device comes at the first touch, long after the music was asked for.
    if (loop_.clip) device_->SetLoop(loop_);
}

// A finger resting on a button, or a slow phone's frames, can hold the touch's end back well
// past the catch-up time; the click of that press is still the one the player waits to hear.
double AudioOutput::CatchUpFrom(double now) const {
    const double recent = now - kCatchUpSeconds;
    const bool pressStillCounts = pressStartedAt_ >= 0.0 && now - pressStartedAt_ <= kLongestPressSeconds;
    return pressStillCounts ? std::min(recent, pressStartedAt_) : recent;
}

void AudioOutput::SetLoop(LoopRequest request) {
    if (request == loop_) return;
    loop_ = std::move(request);
    device_->SetLoop(loop_);
}

void AudioOutput::Play(AudioClipPtr clip, float volume, float pitch) {
    if (!clip) return;
    device_->Play(PlayRequest{std::move(clip), volume, pitch, scene_.time().unscaledTime()});
}

void AudioOutput::Tick(Scene& scene) {
    if (scene.input().GetPointerDown()) pressStartedAt_ = scene.time().unscaledTime();
    device_->Update();
}

}  // namespace engine
