// A bot's own random source: small, fast and seedable, so that a bot's guesses at new blocks
// cost little and a simulated round plays the same way on every machine. It offers the
// `Range(min, max)` the rules draw new blocks with.
#pragma once

#include <cstdint>

namespace game::bots {

class BotRandom {
public:
    explicit BotRandom(std::uint64_t seed) : state_(seed) {}

    // splitmix64: one multiply-xorshift step per draw, good enough for dice and cheap to copy.
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // A uniform integer in [min, max); min when the range is empty. The multiply-shift's bias
    // is below one part in four billion for the ranges the game uses.
    int Range(int min, int max) {
        if (max <= min) return min;
        const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
        return static_cast<int>(min + static_cast<std::int64_t>(((Next() >> 32) * span) >> 32));
    }

    // A seed for a stream of its own, for round `index` of a run seeded with `seed`.
    static std::uint64_t StreamSeed(std::uint64_t seed, std::uint64_t index) {
        BotRandom mix(seed ^ (index * 0xD1B54A32D192ED03ull));
        mix.Next();
        return mix.Next();
    }

private:
    std::uint64_t state_;
};

}  // namespace game::bots
