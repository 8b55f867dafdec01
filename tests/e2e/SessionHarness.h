// The game in-process, for the tests that look inside the scene while they tap.
#pragma once

#include <gtest/gtest.h>

#include "frontends/headless/GameSession.h"

namespace e2e {

// Runs frames until nothing moves or waits: ten minutes of game time at most, so that a game
// that never comes to rest fails the test instead of hanging it.
inline void Settle(frontends::headless::GameSession& s) {
    for (int guard = 0; s.Busy(); ++guard) {
        ASSERT_LT(guard, 60 * 600) << "the game never settled";
        s.Frame();
    }
}

}  // namespace e2e
