// Frame timing of one scene: game time follows the time scale, real time does not.
// Only the front end's frame call advances it; nothing here reads a clock.
#pragma once

#include <cstdint>

namespace engine {

class Time {
public:
    // The longest step one frame may take in game time, so a stall (a debugger, a
    // suspended app) does not fling animations to their ends.
    static constexpr double kMaximumDelta = 1.0 / 3.0;

    // Game-time seconds of this frame (scaled), and the real seconds (unscaled).
    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    // Seconds since the scene began: game time, and real time.
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }

    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }

    // Frames per second the front end should aim for; -1 means its own default.
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // The number of the current frame: 0 before the first frame, 1 during the first.
    std::int64_t frameCount() const { return frameCount_; }

    // Begins a frame that lasted realSeconds.
    void Advance(double realSeconds);

private:
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    float timeScale_ = 1.0f;
    int targetFrameRate_ = -1;
    std::int64_t frameCount_ = 0;
};

}  // namespace engine
