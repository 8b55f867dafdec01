// The clips and requests of the page's sound, handed to its Web Audio side (webaudio.js).
#include "frontends/web/WebAudioDevice.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "frontends/web/WebAudio.h"

namespace frontends::web {

// A device comes back even without Web Audio: open_ is then false, so playback calls return early
// and callers need no null check.
std::shared_ptr<WebAudioDevice> WebAudioDevice::Open() {
    const bool open = wobbly_audio_open() != 0;
    if (!open) engine::Log::Info("This browser has no Web Audio; the game runs without sound.");
    // The constructor is private, which std::make_shared could not reach.
    return std::shared_ptr<WebAudioDevice>(new WebAudioDevice(open));
}

WebAudioDevice::~WebAudioDevice() {
    if (open_) wobbly_audio_close();
}

// Uploads a clip's samples on its first use and answers from the map afterwards. The key is the
// clip's address, not its content, and the clip must not be null.
int WebAudioDevice::BufferFor(const engine::AudioClipPtr& clip) {
    auto it = buffers_.find(clip.get());
    if (it != buffers_.end()) return it->second.second;
    const int buffer = wobbly_audio_buffer(clip->samples().data(), int(clip->frameCount()), clip->channels(),
                                           clip->sampleRate());
    // A refused clip is not asked for again: it would be refused each time it plays.
    buffers_.emplace(clip.get(), std::make_pair(clip, buffer));
    return buffer;
}

void WebAudioDevice::Play(const engine::PlayRequest& request) {
    // BufferFor dereferences the clip, so null has to be turned away first.
    if (!open_ || !request.clip || request.clip->frameCount() == 0) return;
    // A refused clip yields 0 and is skipped; otherwise a pitch of 5 plays at 4, and 0 at 0.01.
    if (const int buffer = BufferFor(request.clip))
        wobbly_audio_play(buffer, std::clamp(request.volume, 0.0f, 1.0f), std::clamp(request.pitch, 0.01f, 4.0f));
}

void WebAudioDevice::SetLoop(const engine::LoopRequest& request) {
    if (!open_) return;
    if (request.clip != loopClip_) loopClip_ = request.clip;
    // A null, empty or refused clip gives buffer 0, which also forces playing to false below.
    const int buffer = loopClip_ && loopClip_->frameCount() > 0 ? BufferFor(loopClip_) : 0;
    wobbly_audio_loop(buffer, std::clamp(request.volume, 0.0f, 1.0f), request.playing && buffer != 0);
}

void WebAudioDevice::SetSuspended(bool suspended) {
    if (open_) wobbly_audio_suspend(suspended ? 1 : 0);
}

}  // namespace frontends::web
