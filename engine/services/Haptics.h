// The haptics service, one per scene: light, medium and success pulses behind one switch. The
// engine only records the pulses; a front end that owns a vibration motor hooks in to feel them.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace engine {

enum class HapticPulse { Light, Medium, Success };

std::string_view ToString(HapticPulse pulse);

class Haptics {
public:
    using Hook = std::function<void(HapticPulse)>;

    static Haptics& instance();

    // On by default. While off, pulses do nothing at all.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

    void Light() { Pulse(HapticPulse::Light); }
    void Medium() { Pulse(HapticPulse::Medium); }
    void Success() { Pulse(HapticPulse::Success); }

    // How many of the latest pulses pulses() keeps at the least.
    static constexpr std::size_t kKeptPulses = 4096;
    // The pulses given while on, oldest first (the latest kKeptPulses at the least).
    const std::vector<HapticPulse>& pulses() const { return pulses_; }
    void ClearPulses() { pulses_.clear(); }

    // Called with every pulse given; an empty hook removes it.
    void SetHook(Hook hook) { hook_ = std::move(hook); }

    // Back to the start state: on, no pulses, no hook (for tests and a fresh run).
    void Reset();

private:
    friend class SceneContext;
    Haptics() = default;
    void Pulse(HapticPulse pulse);

    std::vector<HapticPulse> pulses_;
    Hook hook_;
    bool enabled_ = true;
};

}  // namespace engine
