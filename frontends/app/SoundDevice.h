// The audio device a window opens: the engine's device, which the window can also stop while
// the app is hidden and start again (a browser's, first at a gesture).
#pragma once

#include "engine/audio/AudioDevice.h"

namespace frontends::app {

class SoundDevice : public engine::AudioDevice {
public:
    // Where the platform cannot pause its output, nothing happens.
    virtual void SetSuspended(bool suspended) = 0;
};

}  // namespace frontends::app
