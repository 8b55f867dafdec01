// OpenAL output: one context on the default device, buffers per clip, a pool of voices.
#include "frontends/app/OpenALAudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace frontends::app {

// Plays clips through OpenAL sources on a single context. When opening fails, context_ stays null
// and both Play and SetLoop return at once, so callers can use a silent device like any other. A
// one-shot gets its buffer from BufferFor, which uploads a clip once, and then a source from
// FreeVoice; the loop shares those buffers but has its own source. In both helpers 0 means that
// nothing could be had.
std::shared_ptr<OpenALAudioDevice> OpenALAudioDevice::Open() {
    std::shared_ptr<OpenALAudioDevice> audio(new OpenALAudioDevice());
    ALCdevice* device = alcOpenDevice(nullptr);
    ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;
    if (!context || !alcMakeContextCurrent(context)) {
        // The context goes before the device, because OpenAL does not close a device that still
        // has one.
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
        engine::Log::Info("No audio device could be opened; the game runs without sound.");
        return audio;
    }
    // Stored only once every step has worked, so the destructor has nothing to release after a
    // failed opening.
    audio->device_ = device;
    audio->context_ = context;
    return audio;
}

OpenALAudioDevice::~OpenALAudioDevice() {
    if (!context_) return;
    for (ALuint voice : voices_) alSourceStop(voice);
    if (loopVoice_) {
        alSourceStop(loopVoice_);
        alDeleteSources(1, &loopVoice_);
    }
    if (!voices_.empty()) alDeleteSources(static_cast<ALsizei>(voices_.size()), voices_.data());
    // Buffers are deleted after the sources, since OpenAL refuses to delete one that a source
    // still uses.
    for (auto& [clip, entry] : buffers_) alDeleteBuffers(1, &entry.second);
    // The context is made not current first, as a current one may not be destroyed.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
}

void OpenALAudioDevice::SetSuspended(bool suspended) {
    auto* device = static_cast<ALCdevice*>(device_);
    // A silent device has no handle and leaves here as well.
    if (!device || !alcIsExtensionPresent(device, "ALC_SOFT_pause_device")) return;
    using PauseFunction = void (*)(ALCdevice*);
    const char* name = suspended ? "alcDevicePauseSOFT" : "alcDeviceResumeSOFT";
    if (auto call = reinterpret_cast<PauseFunction>(alcGetProcAddress(device, name))) call(device);
}

unsigned OpenALAudioDevice::BufferFor(const engine::AudioClipPtr& clip) {
    auto it = buffers_.find(clip.get());
    if (it != buffers_.end()) return it->second.second;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const auto& samples = clip->samples();
    // OpenAL wants the size in bytes, so the sample count is multiplied: 1000 samples of 16 bits
    // are 2000 bytes. Any channel count but two is uploaded as mono.
    alBufferData(buffer, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(samples[0])), clip->sampleRate());
    // One check covers both creating and filling the buffer. A failure is not stored, so the next
    // request for the clip tries again.
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    buffers_.emplace(clip.get(), std::make_pair(clip, buffer));
    return buffer;
}

unsigned OpenALAudioDevice::FreeVoice() {
    for (ALuint voice : voices_) {
        ALint state = AL_STOPPED;
        alGetSourcei(voice, AL_SOURCE_STATE, &state);
        // A source that has played to its end counts as free, so voices are reused before the pool
        // grows.
        if (state != AL_PLAYING) return voice;
    }
    if (voices_.size() < kMaxVoices) {
        ALuint voice = 0;
        alGenSources(1, &voice);
        if (alGetError() == AL_NO_ERROR) {
            voices_.push_back(voice);
            return voice;
        }
    }
    if (voices_.empty()) return 0;
    // Taken in turn by a running counter: with 24 voices a counter of 25 picks index 1. This point
    // is also reached when a new source could not be made.
    const ALuint stolen = voices_[nextSteal_++ % voices_.size()];
    // Stopped because OpenAL does not let the buffer of a playing source be changed.
    alSourceStop(stolen);
    return stolen;
}

void OpenALAudioDevice::SetLoop(const engine::LoopRequest& request) {
    if (!context_) return;
    if (!loopVoice_) {
        alGenSources(1, &loopVoice_);
        if (alGetError() != AL_NO_ERROR) {
            // Back to 0, so the next call tries to make the source again.
            loopVoice_ = 0;
            return;
        }
        alSourcei(loopVoice_, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcei(loopVoice_, AL_LOOPING, AL_TRUE);
    }
    // The same clip again skips this block, so a change of volume or a pause does not restart the
    // music.
    if (request.clip != loopClip_) {
        alSourceStop(loopVoice_);
        alSourcei(loopVoice_, AL_BUFFER, 0);
        loopClip_ = request.clip;
        const ALuint buffer = loopClip_ && !loopClip_->samples().empty() ? BufferFor(loopClip_) : 0;
        // Forgotten when it has no buffer, so a later request with the same clip differs from it
        // and is tried anew.
        if (!buffer) loopClip_.reset();
        alSourcei(loopVoice_, AL_BUFFER, static_cast<ALint>(buffer));
    }
    alSourcef(loopVoice_, AL_GAIN, std::clamp(request.volume, 0.0f, 1.0f));
    ALint state = AL_STOPPED;
    alGetSourcei(loopVoice_, AL_SOURCE_STATE, &state);
    if (!loopClip_ || !request.playing) {
        // Paused and not stopped, which keeps the position for the resume below.
        if (state == AL_PLAYING) alSourcePause(loopVoice_);
        return;
    }
    // Play on a paused source resumes it where it stopped.
    if (state != AL_PLAYING) alSourcePlay(loopVoice_);
}

void OpenALAudioDevice::Play(const engine::PlayRequest& request) {
    if (!context_ || !request.clip || request.clip->samples().empty()) return;
    const ALuint buffer = BufferFor(request.clip);
    // The buffer comes first, so a clip that cannot be uploaded does not cut off a playing voice.
    const ALuint voice = buffer ? FreeVoice() : 0;
    if (!voice) return;
    alSourcei(voice, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(voice, AL_GAIN, std::clamp(request.volume, 0.0f, 1.0f));
    // OpenAL refuses a pitch of zero or less.
    alSourcef(voice, AL_PITCH, std::clamp(request.pitch, 0.01f, 4.0f));
    // The position is taken relative to the listener, so an untouched source sits at the listener
    // wherever that is.
    alSourcei(voice, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcePlay(voice);
}

}  // namespace frontends::app
