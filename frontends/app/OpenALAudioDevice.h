// The desktop window's audio device: clips become OpenAL buffers once, and each one-shot plays on a
// voice from a small pool. Without a sound device it stays silent after one log line.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <vector>

#include "frontends/app/SoundDevice.h"

namespace frontends::app {

class OpenALAudioDevice final : public SoundDevice {
public:
    // Opens the default output device; when there is none the device plays nothing.
    static std::shared_ptr<OpenALAudioDevice> Open();
    ~OpenALAudioDevice() override;
    OpenALAudioDevice(const OpenALAudioDevice&) = delete;
    OpenALAudioDevice& operator=(const OpenALAudioDevice&) = delete;

    bool silent() const { return context_ == nullptr; }

    // Where the driver cannot pause its device, nothing happens.
    void SetSuspended(bool suspended) override;

    void Play(const engine::PlayRequest& request) override;
    // The music: a voice of its own, outside the effects' pool, so no effect ever cuts it off.
    void SetLoop(const engine::LoopRequest& request) override;
    void Update() override {}

private:
    OpenALAudioDevice() = default;
    unsigned BufferFor(const engine::AudioClipPtr& clip);
    unsigned FreeVoice();

    // Effects overlap; past this many at once the oldest is cut off.
    static constexpr std::size_t kMaxVoices = 24;

    void* device_ = nullptr;
    void* context_ = nullptr;
    // Held so a buffer's clip cannot go away and another take its address.
    std::map<const engine::AudioClip*, std::pair<engine::AudioClipPtr, unsigned>> buffers_;
    std::vector<unsigned> voices_;
    std::size_t nextSteal_ = 0;
    unsigned loopVoice_ = 0;
    engine::AudioClipPtr loopClip_;
};

}  // namespace frontends::app
