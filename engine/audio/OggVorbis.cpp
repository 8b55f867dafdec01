// Ogg Vorbis through stb_vorbis; kept out of unity builds, as the decoder's short macro names
// would leak into whatever file follows it.
#include "engine/audio/OggVorbis.h"

#include <climits>
#include <cstdlib>
#include <memory>
#include <vector>

#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb/stb_vorbis.h>

namespace engine {

namespace {

// Turns a compressed stream in memory into a shared 16-bit clip, or returns a null clip with a
// message that starts with the given name. Checks on the raw bytes come before the decoder runs,
// and checks on its results before the samples are copied out. The decoder allocates its buffer
// with malloc, hence the deleter that calls free.
struct FreeSamples {
    void operator()(short* samples) const { std::free(samples); }
};

}  // namespace

AudioClipLoad ReadOggVorbis(std::span<const std::uint8_t> bytes, std::string name) {
    if (bytes.size() < 4 || bytes[0] != 'O' || bytes[1] != 'g' || bytes[2] != 'g' || bytes[3] != 'S')
        return {nullptr, name + ": not an Ogg file"};
    // The decoder takes the length as an int, which the cast below must not cut short.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return {nullptr, name + ": too large"};
    int channels = 0, sampleRate = 0;
    short* decoded = nullptr;
    const int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels,
                                                &sampleRate, &decoded);
    // Owned before the checks that follow, so each early return frees the buffer.
    const std::unique_ptr<short, FreeSamples> owned(decoded);
    if (frames < 0 || decoded == nullptr) return {nullptr, name + ": not a readable Ogg Vorbis stream"};
    if (channels != 1 && channels != 2) return {nullptr, name + ": only mono or stereo is supported"};
    if (sampleRate <= 0) return {nullptr, name + ": bad sample rate"};
    // 1000 stereo frames make 2000 samples.
    const std::size_t count = static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels);
    std::vector<std::int16_t> samples(decoded, decoded + count);
    return {std::make_shared<const AudioClip>(std::move(name), sampleRate, channels, std::move(samples)), {}};
}

}  // namespace engine
