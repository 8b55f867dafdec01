// A borrowed random source for new blocks: anything with `int Range(int min, int max)` giving
// a uniform value in [min, max). Held by reference and called through one pointer, so the rules
// take the game's shared generator and a bot's fast one alike without a template or a copy.
#pragma once

#include <type_traits>

namespace game::rules {

class SpawnDraw {
public:
    template <class Generator, class = std::enable_if_t<!std::is_same_v<std::decay_t<Generator>, SpawnDraw>>>
    SpawnDraw(Generator& generator)  // NOLINT: meant to convert implicitly
        : generator_(&generator), range_([](void* g, int min, int max) {
              return static_cast<Generator*>(g)->Range(min, max);
          }) {}

    int Range(int min, int max) { return range_(generator_, min, max); }

private:
    void* generator_;
    int (*range_)(void*, int, int);
};

}  // namespace game::rules
