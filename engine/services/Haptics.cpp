// The haptics switch and the record of pulses.
#include "engine/services/Haptics.h"

#include "engine/core/SceneContext.h"

namespace engine {

std::string_view ToString(HapticPulse pulse) {
    switch (pulse) {
        case HapticPulse::Light:
            return "Light";
        case HapticPulse::Medium:
            return "Medium";
        case HapticPulse::Success:
            return "Success";
    }
    return "Unknown";
}

Haptics& Haptics::instance() { return SceneContext::Current().GetInherited<Haptics>(); }

void Haptics::Pulse(HapticPulse pulse) {
    if (!enabled_) return;
    // Only the recent pulses are kept, so a long session does not grow without bound.
    if (pulses_.size() >= kKeptPulses) pulses_.erase(pulses_.begin(), pulses_.begin() + kKeptPulses / 2);
    pulses_.push_back(pulse);
    if (hook_) hook_(pulse);
}

void Haptics::Reset() {
    pulses_.clear();
    hook_ = nullptr;
    enabled_ = true;
}

}  // namespace engine
