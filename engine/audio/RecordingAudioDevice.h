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

    // A full record overwrites its oldest entry in place: shifting 4096 requests down on every
    // play made each sound of a long run cost a copy of the whole record.
    void Play(const PlayRequest& request) override {
        if (ring_.size() < kKeep) {
            ring_.push_back(request);
        } else {
            ring_[oldest_] = request;
            oldest_ = (oldest_ + 1) % kKeep;
        }
        viewStale_ = true;
    }

    void SetLoop(const LoopRequest& request) override { loop_ = request; }
    // The looping channel as last set.
    const LoopRequest& loop() const { return loop_; }

    // Oldest first.
    const std::vector<PlayRequest>& played() const {
        if (oldest_ == 0) return ring_;
        if (viewStale_) {
            view_.assign(ring_.begin() + static_cast<std::ptrdiff_t>(oldest_), ring_.end());
            view_.insert(view_.end(), ring_.begin(), ring_.begin() + static_cast<std::ptrdiff_t>(oldest_));
            viewStale_ = false;
        }
        return view_;
    }
    void Clear() {
        ring_.clear();
        view_.clear();
        oldest_ = 0;
        viewStale_ = false;
    }

private:
    std::vector<PlayRequest> ring_;
    std::size_t oldest_ = 0;
    // The record in order once it has wrapped, rebuilt only when asked for after a play.
    mutable std::vector<PlayRequest> view_;
    mutable bool viewStale_ = false;
    LoopRequest loop_;
};

}  // namespace engine
