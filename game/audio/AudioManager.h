// The one component that plays sound effects, and the keeper of the sound and haptics
// switches for the run. Each effect picks one of its configured clips at random, never the
// one it played last; the haptics service gives the success pulse when a round is won.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "game/audio/Sound.h"
#include "game/config/SingletonBehaviour.h"
#include "game/flow/GameState.h"

namespace game {

class AudioManager : public SingletonBehaviour<AudioManager> {
public:
    static constexpr std::string_view kTypeName = "AudioManager";

    // Music switch from the record: while on (and the app not paused) the music loops on musicAS
    // at musicVolume, quietly under the effects.
    bool musicInOn = true;
    // While an effect sounds, the music dips to this share of its volume for kDuckSeconds of real
    // time, so that a merge or a click is never lost in it.
    static constexpr float kDuckLevel = 0.4f;
    static constexpr double kDuckSeconds = 0.35;
    engine::Ref<engine::AudioSource> musicAS;
    float musicVolume = 0.0f;
    // While off, the play operations do nothing.
    bool sfxIsOn = true;
    // Plays every effect.
    engine::Ref<engine::AudioSource> sfxAS;
    float sfxVolume = 0.0f;
    float SelectionMinPitch = 0.8f;
    float SelectionMaxPitch = 3.0f;

    // A random clip of the effect, once, now.
    void PlaySfxOneShot(Sound sound);
    // The clip is chosen now and played after delay seconds of real time, even if the switch
    // is turned off meanwhile.
    void PlaySfxOneShot(Sound sound, float delay);
    // The same at pitch times the effect source's pitch. One effect asked for the same moment
    // more than once (blocks landing together) plays once: stacked copies would only be louder.
    void PlaySfxOneShot(Sound sound, float delay, float pitch);

    // For a front end whose clip files arrive after the start (the web page fetches them after
    // its first frame). Called before the first frame: until LoadClips the effects are silent
    // and no clip is reported missing.
    void WaitForClips() { _waitingForClips = true; }
    // The files are there: loads every clip the configuration names, reporting the unreadable.
    void LoadClips();
    bool waitingForClips() const { return _waitingForClips; }

    // The music switch, applied at once.
    void SetMusicOn(bool on);
    // Whether the music loops now: on, its clip loaded, and the app in the foreground.
    bool musicPlaying() const;

    // "PostGameStateChange": a won round gives the success pulse, a lost one its low sound.
    void OnGameStateChange(GameState newGameState, GameState previousGameState);
    void OnWordFound() {}
    void OnWrongWord() {}

    // Per effect, the index of the clip chosen last (-1: none yet).
    const std::array<std::int32_t, kSoundCount>& randomOtherIndexes() const { return _randomOtherIndexes; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    // Starts, resumes or pauses the music as the switch, the clips and the app's pause say.
    void UpdateMusic();
    // The clip chosen by the random-other rule, or none when the effect has no clips or the
    // switch is off.
    engine::AudioClipPtr ChooseClip(Sound sound);
    // Loaded on first use and kept; a file that cannot be read is reported once.
    engine::AudioClipPtr ClipAt(const std::string& path);
    // Loads every clip the configuration names, so that one that cannot be read is named in
    // one line at start rather than first missed in the middle of a round.
    void LoadAllClips();
    void Play(const engine::AudioClipPtr& clip, float pitch = 1.0f);
    // The music's level now: its own volume, or less while an effect has ducked it.
    float MusicLevel() const;
    // Whether the effect is already due at that moment (real seconds of the scene); remembers it if not.
    bool AlreadyDue(Sound sound, double moment);

    std::array<std::int32_t, kSoundCount> _randomOtherIndexes{};
    [[maybe_unused]] std::int32_t _musicIndex = 0;
    [[maybe_unused]] bool _musicIsPlaying = false;
    [[maybe_unused]] float _currentMusicPlayingTime = 0.0f;
    [[maybe_unused]] float _currentMusicPlayingLength = 0.0f;
    [[maybe_unused]] bool _anyMusic = false;
    std::map<std::string, engine::AudioClipPtr> _clips;
    bool _waitingForClips = false;
    bool _appPaused = false;
    // Real seconds of the scene until which the music stays ducked; below zero, not ducked.
    double _duckUntil = -1.0;
    // Per effect, the moments of delayed pitched plays still to come.
    std::array<std::vector<double>, kSoundCount> _due;
};

}  // namespace game
