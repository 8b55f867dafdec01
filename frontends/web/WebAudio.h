// What the page's Web Audio side does for the program (frontends/web/webaudio.js).
#pragma once

#include <cstdint>

extern "C" {
// Makes the page's one audio context; 0 when the browser has no Web Audio.
int wobbly_audio_open();
// Stops every sound and closes the context.
void wobbly_audio_close();
// A buffer of frames x channels interleaved 16-bit samples; its number (from 1), or 0 when the
// browser refuses it (a sample rate it cannot play).
int wobbly_audio_buffer(const std::int16_t* samples, int frames, int channels, int sampleRate);
// Plays a buffer once over whatever sounds; past a few dozen at once the oldest is cut off.
void wobbly_audio_play(int buffer, float volume, float pitch);
// The looping channel: this buffer (0 for none) at this volume, sounding or paused. A paused
// loop resumes where it stopped; another buffer starts from its beginning.
void wobbly_audio_loop(int buffer, float volume, int playing);
// Suspends the output (a hidden page) or resumes it (also at a gesture, which unlocks it).
void wobbly_audio_suspend(int suspended);
}
