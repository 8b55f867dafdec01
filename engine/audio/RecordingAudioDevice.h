// The device of the headless driver and the tests: it sounds nothing and keeps the requests,
// the most recent kKeep of them, so a long automated run does not grow without end.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class RecordingAudioDevice final : public AudioDevice {
public:
    static constexpr std::size_t kKeep = 4096;

    void Play(const PlayRequest& request) override {
        if (played_.size() >= kKeep) played_.erase(played_.begin());
        played_.push_back(request);
    }

    const std::vector<PlayRequest>& played() const { return played_; }
    void Clear() { played_.clear(); }

private:
    std::vector<PlayRequest> played_;
};

}  // namespace engine
