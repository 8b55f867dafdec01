// Effect playback with the random-other clip rule, the switches copied from the record at
// start, and the win pulse.
#include "game/audio/AudioManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/io/Resources.h"
#include "engine/services/Haptics.h"
#include "engine/tween/TweenService.h"
#include "game/config/AudioConfiguration.h"
#include "game/events/Message.h"
#include "game/events/Messenger.h"
#include "game/flow/GameManager.h"
#include "game/util/CollectionsExtensions.h"

namespace game {

namespace {
// Turns effect requests and round results into sound: a request picks a clip, then plays it at
// once or through a delayed tween, and an effect that starts over playing music dips the music
// until Update lifts it. Loaded clips are shared through one cache keyed by path. Switches,
// pauses, clip loading and ducking change fields and then call UpdateMusic, the one place here
// that sets the music source's state and volume. The handler is built the same way for adding and
// removing the listener, so both name the same object and method.
Handler<void, GameState, GameState> StateHandler(AudioManager* manager) {
    return Handler<void, GameState, GameState>::Bind(manager, &AudioManager::OnGameStateChange);
}
}  // namespace

// The array starts as zeros, which would read as clip 0 played last; -1 marks that nothing has
// been chosen yet.
void AudioManager::Awake() { CollectionsExtensions::FillWith(_randomOtherIndexes, -1); }

void AudioManager::OnEnable() {
    Messenger<GameState, GameState>::AddListener(Message::PostGameStateChange, StateHandler(this));
}

void AudioManager::OnDisable() {
    Messenger<GameState, GameState>::RemoveListener(Message::PostGameStateChange, StateHandler(this));
}

void AudioManager::Start() {
    const PlayerProgress& record = GameManager::instance().Progress;
    musicInOn = record.musicOn;
    sfxIsOn = record.sfxOn;
    engine::Haptics::instance().SetEnabled(record.hapticOn);
    // While the clips are awaited nothing is loaded and UpdateMusic looks up no music clip, so
    // LoadClips has to follow before either happens.
    if (!_waitingForClips) LoadAllClips();
    UpdateMusic();
}

void AudioManager::LoadClips() {
    _waitingForClips = false;
    LoadAllClips();
    UpdateMusic();
}

void AudioManager::SetMusicOn(bool on) {
    musicInOn = on;
    UpdateMusic();
}

void AudioManager::OnApplicationPause(bool paused) {
    _appPaused = paused;
    UpdateMusic();
}

bool AudioManager::musicPlaying() const {
    const engine::AudioSource* source = musicAS.get();
    return source && source->isPlaying();
}

void AudioManager::UpdateMusic() {
    engine::AudioSource* source = musicAS.get();
    if (!source) return;
    if (!source->clip && !_waitingForClips) {
        const std::vector<SoundClip>* clips = AudioConfiguration::instance().GetSoundArray(kMusicClipsArray);
        if (clips && !clips->empty()) source->clip = ClipAt(clips->front());
    }
    source->volume = MusicLevel();
    // Ducking and its end come through here too, so Play() is also reached while the music is
    // already sounding.
    if (musicInOn && !_appPaused && source->clip) {
        source->Play();
    } else {
        source->Pause();
    }
}

void AudioManager::LoadAllClips() {
    std::string unreadable;
    const AudioConfiguration& config = AudioConfiguration::instance();
    for (std::int32_t index = 0; index < static_cast<std::int32_t>(AudioConfiguration::kArrayCount); ++index)
        for (const SoundClip& path : *config.GetSoundArray(index)) {
            if (_clips.count(path)) continue;
            engine::AudioClipLoad load = engine::LoadSound((engine::Resources::Root() / path).string());
            if (!load) unreadable += (unreadable.empty() ? "" : "; ") + load.error;
            // Stored even when the load failed, so the path is found from then on and neither read
            // nor reported again.
            _clips.emplace(path, load.clip);
        }
    if (!unreadable.empty()) engine::Log::Error("Sound clips could not be loaded, their effects stay silent: " + unreadable);
}

void AudioManager::OnGameStateChange(GameState newGameState, GameState) {
    if (newGameState == GameState::GameOverWin) engine::Haptics::instance().Success();
    if (newGameState == GameState::GameOverLose) PlaySfxOneShot(Sound::RoundLost);
}

engine::AudioClipPtr AudioManager::ClipAt(const std::string& path) {
    auto it = _clips.find(path);
    if (it != _clips.end()) return it->second;
    engine::AudioClipLoad load = engine::LoadSound((engine::Resources::Root() / path).string());
    if (!load) engine::Log::Error("Sound clip could not be loaded: " + load.error);
    return _clips.emplace(path, load.clip).first->second;
}

engine::AudioClipPtr AudioManager::ChooseClip(Sound sound) {
    // A clip looked up now would be reported missing and stay silent for good.
    if (!sfxIsOn || _waitingForClips) return nullptr;
    const auto index = static_cast<std::int32_t>(sound);
    if (index < 0 || index >= kSoundCount) return nullptr;
    const std::vector<SoundClip>* clips = AudioConfiguration::instance().GetSoundArray(index);
    if (!clips || clips->empty()) return nullptr;
    const SoundClip& chosen =
        CollectionsExtensions::RandomOtherElement(*clips, _randomOtherIndexes[static_cast<std::size_t>(index)]);
    return ClipAt(chosen);
}

void AudioManager::Play(const engine::AudioClipPtr& clip, float pitch) {
    engine::AudioSource* source = sfxAS.get();
    if (!source || !clip) return;
    source->PlayOneShot(clip, 1.0f, pitch);
    if (!musicPlaying()) return;
    const bool wasDucked = _duckUntil >= 0.0;
    // A further effect moves the end of the dip, and only the first lowers the volume: effects at
    // 10.0 and 10.2 s keep it down until 10.55, with a musicVolume of 0.5 playing at 0.2.
    _duckUntil = scene().time().unscaledTime() + kDuckSeconds;
    if (!wasDucked) UpdateMusic();
}

float AudioManager::MusicLevel() const { return _duckUntil >= 0.0 ? musicVolume * kDuckLevel : musicVolume; }

void AudioManager::Update() {
    if (_duckUntil < 0.0 || scene().time().unscaledTime() < _duckUntil) return;
    _duckUntil = -1.0;
    UpdateMusic();
}

void AudioManager::PlaySfxOneShot(Sound sound) { Play(ChooseClip(sound)); }

void AudioManager::PlaySfxOneShot(Sound sound, float delay) {
    engine::AudioClipPtr clip = ChooseClip(sound);
    if (!clip) return;
    // The tween holds a Ref and looks it up when it fires, so a manager gone by then plays
    // nothing; the clip is held by the capture.
    const engine::Ref<AudioManager> self(*this);
    engine::TweensOf(scene())
        .DelayedCall(
            delay,
            [self, clip] {
                if (AudioManager* manager = self.get()) manager->Play(clip);
            },
            true)
        .SetName("sound")
        .SetTarget(lifeToken());
}

}  // namespace game

namespace game {

// Moments already past are dropped first, so the list doesn't grow with old plays. With a play due
// at 2.100, a request for 2.103 counts as the same and returns true, while 2.106 is stored as a
// new one.
bool AudioManager::AlreadyDue(Sound sound, double moment) {
    // Closer than this is one moment to the ear.
    constexpr double kSameMoment = 0.005;
    std::vector<double>& due = _due[static_cast<std::size_t>(sound)];
    const double now = scene().time().unscaledTime();
    std::erase_if(due, [now](double m) { return m < now - kSameMoment; });
    for (double m : due)
        if (std::abs(m - moment) < kSameMoment) return true;
    due.push_back(moment);
    return false;
}

void AudioManager::PlaySfxOneShot(Sound sound, float delay, float pitch) {
    const auto index = static_cast<std::int32_t>(sound);
    // The range check must come before AlreadyDue, which uses the sound as an array index
    // unchecked.
    if (!sfxIsOn || index < 0 || index >= kSoundCount) return;
    // Asked before a clip is chosen, so a repeat doesn't use up a random choice; a negative delay
    // counts as now.
    if (AlreadyDue(sound, scene().time().unscaledTime() + static_cast<double>(std::max(delay, 0.0f)))) return;
    engine::AudioClipPtr clip = ChooseClip(sound);
    if (!clip) return;
    if (delay <= 0.0f) {
        Play(clip, pitch);
        return;
    }
    const engine::Ref<AudioManager> self(*this);
    engine::TweensOf(scene())
        .DelayedCall(
            delay,
            [self, clip, pitch] {
                if (AudioManager* manager = self.get()) manager->Play(clip, pitch);
            },
            true)
        .SetTarget(lifeToken());
}

}  // namespace game
