// Advancing the frame clocks.
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void Time::Advance(double realSeconds) {
    realSeconds = std::max(0.0, realSeconds);
    const double clamped = std::min(realSeconds, kMaximumDelta);
    unscaledDeltaTime_ = static_cast<float>(clamped);
    deltaTime_ = static_cast<float>(clamped * timeScale_);
    unscaledTime_ += clamped;
    time_ += clamped * timeScale_;
    ++frameCount_;
}

}  // namespace engine
