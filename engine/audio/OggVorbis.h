// The reader of Ogg Vorbis sound files: the web page's clips come compressed, and decode once
// into the same 16-bit PCM clips the WAVE reader makes.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

// Decodes a whole Ogg Vorbis stream of one or two channels. Anything else, or a damaged stream,
// is refused with a message.
AudioClipLoad ReadOggVorbis(std::span<const std::uint8_t> bytes, std::string name);

}  // namespace engine
