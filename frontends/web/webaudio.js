// The page's sound through Web Audio: the program hands over 16-bit clips and play requests,
// and the browser mixes the effects and the looping music.
mergeInto(LibraryManager.library, {
  $WobblyAudio: {
    context: null,
    // Buffer 0 is "none".
    buffers: [null],
    // The effects sounding now, oldest first.
    voices: [],
    loop: null,
    // Effects overlap; past this many at once the oldest is cut off, as on the desktop.
    maxVoices: 24,
  },

  wobbly_audio_open__deps: ['$WobblyAudio'],
  wobbly_audio_open: function () {
    var Context = typeof window !== 'undefined' && (window.AudioContext || window.webkitAudioContext);
    if (!Context) return 0;
    try {
      WobblyAudio.context = new Context();
    } catch (e) {
      return 0;
    }
    WobblyAudio.loop = { buffer: 0, source: null, gain: null, startedAt: 0, offset: 0 };
    return 1;
  },

  wobbly_audio_close__deps: ['$WobblyAudio'],
  wobbly_audio_close: function () {
    var audio = WobblyAudio;
    if (!audio.context) return;
    audio.voices.forEach(function (voice) { voice.onended = null; try { voice.stop(); } catch (e) {} });
    audio.voices = [];
    if (audio.loop.source) try { audio.loop.source.stop(); } catch (e) {}
    audio.context.close().catch(function () {});
    audio.context = null;
    audio.buffers = [null];
  },

  wobbly_audio_buffer__deps: ['$WobblyAudio'],
  wobbly_audio_buffer: function (samples, frames, channels, sampleRate) {
    var context = WobblyAudio.context;
    if (!context || frames <= 0 || channels <= 0) return 0;
    var buffer;
    try {
      buffer = context.createBuffer(channels, frames, sampleRate);
    } catch (e) {
      // A sample rate this browser cannot play: that clip stays silent.
      return 0;
    }
    var first = samples >> 1;
    for (var c = 0; c < channels; ++c) {
      var out = buffer.getChannelData(c);
      for (var i = 0, at = first + c; i < frames; ++i, at += channels) out[i] = HEAP16[at] / 32768;
    }
    WobblyAudio.buffers.push(buffer);
    return WobblyAudio.buffers.length - 1;
  },

  wobbly_audio_play__deps: ['$WobblyAudio'],
  wobbly_audio_play: function (buffer, volume, pitch) {
    var audio = WobblyAudio, context = audio.context, data = audio.buffers[buffer];
    if (!context || !data) return;
    var source = context.createBufferSource();
    source.buffer = data;
    source.playbackRate.value = pitch;
    var gain = context.createGain();
    gain.gain.value = volume;
    source.connect(gain);
    gain.connect(context.destination);
    source.onended = function () {
      var index = audio.voices.indexOf(source);
      if (index >= 0) audio.voices.splice(index, 1);
      gain.disconnect();
    };
    if (audio.voices.length >= audio.maxVoices) {
      var oldest = audio.voices.shift();
      try { oldest.stop(); } catch (e) {}
    }
    audio.voices.push(source);
    source.start();
  },

  wobbly_audio_loop__deps: ['$WobblyAudio'],
  wobbly_audio_loop: function (buffer, volume, playing) {
    var context = WobblyAudio.context, loop = WobblyAudio.loop;
    if (!context) return;
    // Where the sounding loop is in its buffer: a source cannot pause, so a pause stops it
    // and the next play starts a new one from there.
    function stop() {
      if (!loop.source) return;
      var length = loop.source.buffer.duration;
      loop.offset = length > 0 ? (context.currentTime - loop.startedAt) % length : 0;
      try { loop.source.stop(); } catch (e) {}
      loop.source.disconnect();
      loop.source = null;
    }
    if (buffer !== loop.buffer) {
      stop();
      loop.buffer = buffer;
      loop.offset = 0;
    }
    if (!loop.gain) {
      loop.gain = context.createGain();
      loop.gain.connect(context.destination);
    }
    loop.gain.gain.value = volume;
    var data = WobblyAudio.buffers[buffer];
    if (!playing || !data) {
      stop();
      return;
    }
    if (loop.source) return;
    var source = context.createBufferSource();
    source.buffer = data;
    source.loop = true;
    source.connect(loop.gain);
    source.start(0, loop.offset);
    loop.source = source;
    loop.startedAt = context.currentTime - loop.offset;
  },

  wobbly_audio_suspend__deps: ['$WobblyAudio'],
  wobbly_audio_suspend: function (suspended) {
    var context = WobblyAudio.context;
    if (!context) return;
    var done = suspended ? context.suspend() : context.resume();
    // A browser that keeps the context locked until a gesture only leaves it suspended.
    if (done && typeof done.catch === 'function') done.catch(function () {});
  },
});
