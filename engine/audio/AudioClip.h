// A sound clip held in memory as 16-bit PCM samples, and the reader of RIFF/WAVE files it is
// loaded from (uncompressed 16-bit, one or two channels).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    // Interleaved samples, channels() per frame.
    const std::vector<std::int16_t>& samples() const { return samples_; }
    std::size_t frameCount() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    // Seconds the clip lasts at its own sample rate.
    float length() const { return static_cast<float>(frameCount()) / static_cast<float>(sampleRate_); }

private:
    std::string name_;
    int sampleRate_;
    int channels_;
    std::vector<std::int16_t> samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

// Either a clip or the reason there is none.
struct AudioClipLoad {
    AudioClipPtr clip;
    std::string error;
    explicit operator bool() const { return clip != nullptr; }
};

// Reads a WAVE file's bytes. Chunks other than "fmt " and "data" are skipped; anything that is
// not 16-bit PCM with one or two channels is refused with a message, never read past its end.
AudioClipLoad ReadWav(std::span<const std::uint8_t> bytes, std::string name);
// Reads a WAVE file; the clip is named after the file without folder and extension.
AudioClipLoad LoadWav(const std::string& path);
// Reads a WAVE or an Ogg Vorbis file, told apart by their first bytes, not by the file's name.
AudioClipLoad LoadSound(const std::string& path);

}  // namespace engine
