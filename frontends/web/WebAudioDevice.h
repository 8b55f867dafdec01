// The page's audio device: each clip becomes a Web Audio buffer once, each effect a buffer
// source of its own, the music a looping source that resumes where it paused. The browser does
// the mixing; without Web Audio the page stays silent.
#pragma once

#include <map>
#include <memory>
#include <utility>

#include "frontends/app/SoundDevice.h"

namespace frontends::web {

class WebAudioDevice final : public app::SoundDevice {
public:
    // Makes the page's audio context: call it inside a gesture's handler, where phones let a
    // page start its sound.
    static std::shared_ptr<WebAudioDevice> Open();
    ~WebAudioDevice() override;
    WebAudioDevice(const WebAudioDevice&) = delete;
    WebAudioDevice& operator=(const WebAudioDevice&) = delete;

    bool silent() const { return !open_; }

    void Play(const engine::PlayRequest& request) override;
    void SetLoop(const engine::LoopRequest& request) override;
    void SetSuspended(bool suspended) override;

private:
    explicit WebAudioDevice(bool open) : open_(open) {}
    // The page's buffer of the clip, 0 when the browser refused it.
    int BufferFor(const engine::AudioClipPtr& clip);

    bool open_;
    // Held so that a buffer's clip cannot go away and another take its address.
    std::map<const engine::AudioClip*, std::pair<engine::AudioClipPtr, int>> buffers_;
    engine::AudioClipPtr loopClip_;
};

}  // namespace frontends::web
