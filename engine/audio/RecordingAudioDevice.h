// The device of the headless driver and the tests: it sounds nothing and keeps every request.
#pragma once

#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class RecordingAudioDevice final : public AudioDevice {
public:
    void Play(const PlayRequest& request) override { played_.push_back(request); }

    const std::vector<PlayRequest>& played() const { return played_; }
    void Clear() { played_.clear(); }

private:
    std::vector<PlayRequest> played_;
};

}  // namespace engine
