// RIFF/WAVE parsing (little-endian chunks, bounds checked at every read) and the loading of
// sound files of either format.
#include "engine/audio/AudioClip.h"

#include <filesystem>
#include <exception>
#include <optional>

#include "engine/audio/OggVorbis.h"
#include "engine/io/AtomicFile.h"

namespace engine {

// Turns sound files into clips of 16-bit samples, or into a message saying why there is no clip.
// The WAVE reader walks all chunks first and checks and copies afterwards, so format and data may
// come in either order. Both path loaders share one function that reads the whole file into memory
// and picks the reader. The small byte helpers check no bounds; their callers must make sure the
// bytes exist. The constructor replaces a rate or channel count of zero or less with 1, which
// keeps the clip's frame count and length from dividing by zero.
AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate > 0 ? sampleRate : 1),
      channels_(channels > 0 ? channels : 1),
      samples_(std::move(samples)) {}

namespace {

// Each byte is widened to unsigned before its shift, so a top byte of 0x80 or more never reaches
// the sign bit of an int. Bytes 44 AC 00 00 (hex) give 0xAC44, which is 44100.
std::uint32_t ReadU32(std::span<const std::uint8_t> b, std::size_t at) {
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}
std::uint16_t ReadU16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
bool TagIs(std::span<const std::uint8_t> b, std::size_t at, const char* tag) {
    for (std::size_t i = 0; i < 4; ++i)
        if (b[at + i] != static_cast<std::uint8_t>(tag[i])) return false;
    return true;
}

struct Format {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    int encoding = 0;
};

AudioClipLoad Fail(const std::string& name, const std::string& why) { return {nullptr, name + ": " + why}; }

}  // namespace

AudioClipLoad ReadWav(std::span<const std::uint8_t> bytes, std::string name) {
    if (bytes.size() < 12 || !TagIs(bytes, 0, "RIFF") || !TagIs(bytes, 8, "WAVE"))
        return Fail(name, "not a RIFF/WAVE file");
    std::optional<Format> format;
    std::optional<std::span<const std::uint8_t>> data;
    std::size_t at = 12;
    // Fewer than 8 bytes left cannot hold a chunk header, so such a tail is ignored. If a chunk
    // kind repeats, the last one wins.
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = ReadU32(bytes, at + 4);
        const std::size_t body = at + 8;
        // The loop condition keeps body within the file, so this subtraction cannot wrap, whereas
        // body + size could where size_t has 32 bits.
        if (size > bytes.size() - body) return Fail(name, "a chunk runs past the end of the file");
        if (TagIs(bytes, at, "fmt ")) {
            // The last field read below ends at byte 16 of the chunk.
            if (size < 16) return Fail(name, "format chunk too short");
            format = Format{ReadU16(bytes, body + 2), static_cast<int>(ReadU32(bytes, body + 4)),
                            ReadU16(bytes, body + 14), ReadU16(bytes, body)};
        } else if (TagIs(bytes, at, "data")) {
            data = bytes.subspan(body, size);
        }
        // Chunks are padded to an even size.
        at = body + size + (size & 1u);
    }
    if (!format) return Fail(name, "no format chunk");
    if (!data) return Fail(name, "no data chunk");
    // 1 is plain PCM; 0xFFFE (extensible) carries PCM too when the bit depth is 16.
    if ((format->encoding != 1 && format->encoding != 0xFFFE) || format->bitsPerSample != 16)
        return Fail(name, "only 16-bit PCM is supported");
    if (format->channels != 1 && format->channels != 2) return Fail(name, "only mono or stereo is supported");
    // A stored rate of 2^31 or more turns negative in the cast to int and is refused here too.
    if (format->sampleRate <= 0) return Fail(name, "bad sample rate");

    const std::size_t frameBytes = 2u * static_cast<std::size_t>(format->channels);
    // Rounds down, dropping an incomplete last frame: 10 bytes of stereo give 2 frames, and the
    // last 2 bytes are not read.
    const std::size_t frames = data->size() / frameBytes;
    std::vector<std::int16_t> samples(frames * static_cast<std::size_t>(format->channels));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(ReadU16(*data, i * 2));
    return {std::make_shared<const AudioClip>(std::move(name), format->sampleRate, format->channels,
                                              std::move(samples)),
            {}};
}

namespace {

using Reader = AudioClipLoad (*)(std::span<const std::uint8_t>, std::string);

bool IsOgg(const std::string& content) { return content.size() >= 4 && content.compare(0, 4, "OggS") == 0; }

AudioClipLoad LoadWith(const std::string& path, bool anyFormat) {
    const std::string name = std::filesystem::path(path).stem().string();
    std::optional<std::string> content;
    try {
        // The guarded read of every file the game reads: a pipe or a device at the path must
        // neither stall the start nor fill memory.
        content = AtomicFile::ReadIfExists(path);
    } catch (const std::exception& e) {
        return Fail(path, std::string("cannot be read (") + e.what() + ")");
    }
    if (!content) return Fail(path, "cannot be opened");
    const Reader read = anyFormat && IsOgg(*content) ? Reader(ReadOggVorbis) : Reader(ReadWav);
    const auto* first = reinterpret_cast<const std::uint8_t*>(content->data());
    AudioClipLoad load = read(std::span<const std::uint8_t>(first, content->size()), name);
    // Swaps the short clip name at the front of the message for the full path, so "tap: no data
    // chunk" keeps its ending after the path. This relies on the reader starting its message with
    // the name it was given.
    if (!load) load.error = path + load.error.substr(name.size());
    return load;
}

}  // namespace

AudioClipLoad LoadWav(const std::string& path) { return LoadWith(path, false); }

AudioClipLoad LoadSound(const std::string& path) { return LoadWith(path, true); }

}  // namespace engine
