// The audio manager: clip choice per effect, the switches read from the record at start, the
// real-time delayed effect, the win pulse, and the effects bound to UI events.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Resources.h"
#include "engine/services/Haptics.h"
#include "engine/ui/Button.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundBindings.h"
#include "game/config/AudioConfiguration.h"
#include "game/events/Message.h"
#include "game/events/Messenger.h"
#include "game/flow/FlowFixture.h"
#include "game/flow/GameManager.h"
#include "game/gui/GUIScreen.h"
#include "game/scene/ScreenTemplates.h"

namespace {

using game::GameState;
using game::Sound;

// Plays effects and music through the scene's AudioOutput and reads the outcome from its recorder,
// with the captured log and the Haptics singleton as further evidence. The base fixture installs a
// small AudioConfiguration with known clip counts, then builds a scene with a game manager, a
// source and the audio manager. The first Step starts the manager, which then reads the record and
// looks for its clips, so a test that changes either must do so before that step. MusicTest adds a
// second source and one looping clip. Configuration, haptics, random numbers and the asset root
// are shared by the process, so each SetUp sets them again.
const char* const kHit = "sounds/GlassHit.wav";
const char* const kFull = "sounds/GlassFull.wav";
const char* const kPour = "sounds/GlassPour.wav";

class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clip choice is random; a fixed seed makes each run choose alike.
        engine::Random::Shared().Seed(5);
        engine::Haptics::instance().Reset();
        engine::Resources::SetRoot(WOBBLY_ASSETS_DIR);
        // Effect 0: none; 1: one clip; 2: two; 3: three; 4: a file that is not there.
        auto audio = std::make_shared<game::AudioConfiguration>();
        // The slot is the effect's number, and the clip's name need not match it: in the tests
        // below GlassPour uses slot 1 and so plays GlassHit, GlassWinAnim uses slot 2, GlassFull
        // slot 3 and the click slot 5.
        audio->clipsArrays[1] = {kHit};
        audio->clipsArrays[2] = {kHit, kFull};
        audio->clipsArrays[3] = {kHit, kFull, kPour};
        audio->clipsArrays[4] = {"sounds/NotThere.wav"};
        audio->clipsArrays[5] = {kFull};
        game::AudioConfiguration::SetInstance(audio);
        // Set before the GameManager exists, so that progress it loads or saves belongs to this
        // folder.
        engine::DataFolder::Set(flowtest::FreshFolder("audio"));
        gm = &scene.CreateObject("GameManager").AddComponent<game::GameManager>();
        engine::GameObject& object = scene.CreateObject("AudioManager");
        source = &scene.CreateObject("sfx", &object.transform()).AddComponent<engine::AudioSource>();
        audioManager = &object.AddComponent<game::AudioManager>();
        // The source is wired by hand after AddComponent, so the manager can count on it only from
        // the first Step.
        audioManager->sfxAS = engine::Ref<engine::AudioSource>(*source);
    }
    void TearDown() override {
        game::AudioConfiguration::SetInstance(nullptr);
        engine::Haptics::instance().Reset();
    }

    // Gives the clip names in the order played, without folder or extension. The list keeps
    // growing until the recorder is cleared, so a test with several phases clears it in between.
    // The music loop is recorded apart and does not appear here.
    std::vector<std::string> Played() {
        std::vector<std::string> names;
        for (const auto& p : scene.System<engine::AudioOutput>().recorder()->played()) names.push_back(p.clip->name());
        return names;
    }
    // Sends the message with the new state first and PostGameplay as the state left. The
    // GameManager's own state is not changed, so only listeners react.
    void Broadcast(GameState next) {
        game::Messenger<GameState, GameState>::Broadcast(game::Message::PostGameStateChange, next, GameState::PostGameplay);
    }

    // Declared before the scene and therefore destroyed after it, so lines written while the scene
    // is torn down are captured too.
    engine::Log::Capture log;  // the flow's own lines stay out of the test output
    engine::Scene scene;
    // The scene owns these three; the pointers are valid only while it lives.
    game::GameManager* gm = nullptr;
    engine::AudioSource* source = nullptr;
    game::AudioManager* audioManager = nullptr;
};

TEST_F(AudioManagerTest, EachEffectChoosesAmongItsClipsNeverTheLastOne) {
    scene.Step(flowtest::kFrame);
    for (int i = 0; i < 4; ++i) audioManager->PlaySfxOneShot(Sound::GlassPour);
    EXPECT_EQ(Played(), std::vector<std::string>(4, "GlassHit")) << "one clip plays every time";
    // With one clip there is nothing to avoid repeating, so the remembered index keeps its
    // starting value of -1.
    EXPECT_EQ(audioManager->randomOtherIndexes()[1], -1) << "one clip leaves the index alone";

    scene.System<engine::AudioOutput>().recorder()->Clear();
    for (int i = 0; i < 6; ++i) audioManager->PlaySfxOneShot(Sound::GlassWinAnim);
    const auto two = Played();
    // Comparing neighbours is enough: with two clips and no repeats, the order can only alternate.
    for (std::size_t i = 1; i < two.size(); ++i) EXPECT_NE(two[i], two[i - 1]) << "two clips alternate";

    scene.System<engine::AudioOutput>().recorder()->Clear();
    for (int i = 0; i < 60; ++i) audioManager->PlaySfxOneShot(Sound::GlassFull);
    const auto three = Played();
    ASSERT_EQ(three.size(), 60u);
    for (std::size_t i = 1; i < three.size(); ++i) EXPECT_NE(three[i], three[i - 1]);
    // Each draw has only the two other clips to choose from. Sixty draws give each clip ample
    // chance to appear, and the seed keeps the outcome the same from run to run.
    for (const char* name : {"GlassHit", "GlassFull", "GlassPour"})
        EXPECT_NE(std::find(three.begin(), three.end(), name), three.end()) << name;
}

TEST_F(AudioManagerTest, MissingOrEmptyClipsPlayNothingAndRaiseNothing) {
    scene.Step(flowtest::kFrame);
    // Named at start, before any effect asks for it, in one line with the file's name.
    std::vector<std::string> atStart;
    for (const auto& line : log.lines())
        if (line.error && line.text.find("Sound clip") != std::string::npos) atStart.push_back(line.text);
    ASSERT_EQ(atStart.size(), 1u);
    EXPECT_NE(atStart[0].find("sounds/NotThere.wav"), std::string::npos) << atStart[0];
    EXPECT_NO_THROW(audioManager->PlaySfxOneShot(Sound::GlassHit));
    EXPECT_NO_THROW(audioManager->PlaySfxOneShot(Sound::LevelWin));
    EXPECT_NO_THROW(audioManager->PlaySfxOneShot(Sound::LevelWin, 0.1f));
    // A number past the slots filled here must be ignored rather than used as an index.
    EXPECT_NO_THROW(audioManager->PlaySfxOneShot(static_cast<Sound>(42)));
    // Longer than the 0.1 delay above, so the delayed request has had its turn before the list is
    // checked.
    scene.Step(0.2);
    EXPECT_TRUE(Played().empty());
    int reports = 0;
    // Each matching line adds one. The line from the start is counted too, so a total of 1 means
    // that the later requests added none.
    for (const auto& line : log.lines()) reports += line.error && line.text.find("NotThere.wav") != std::string::npos;
    EXPECT_EQ(reports, 1) << "a missing file is reported once";
}

// The web page's clips arrive after its first frame: nothing may be reported missing, or
// remembered as missing, before they are there.
TEST_F(AudioManagerTest, ClipsThatArriveLaterAreSilentUntilLoadedThenPlay) {
    const std::filesystem::path root = flowtest::FreshFolder("audio-later");
    std::filesystem::create_directories(root / "sounds");
    engine::Resources::SetRoot(root.string());
    // Must come before the first Step; otherwise the start would look for files that are not there
    // yet and report them.
    audioManager->WaitForClips();
    scene.Step(flowtest::kFrame);
    audioManager->PlaySfxOneShot(Sound::GlassPour);
    audioManager->PlaySfxOneShot(Sound::GlassPour, 0.05f, 1.2f);
    // Outlasts the 0.05 delay, so the pitched request has also come due while the clips were
    // missing.
    scene.Step(0.1);
    EXPECT_TRUE(Played().empty());
    for (const auto& line : log.lines()) EXPECT_FALSE(line.error) << line.text;

    // Only three of the four configured files arrive; NotThere.wav stays away so that the late
    // load still has one to report.
    for (const char* clip : {kHit, kFull, kPour})
        std::filesystem::copy_file(std::filesystem::path(WOBBLY_ASSETS_DIR) / clip, root / clip);
    audioManager->LoadClips();
    EXPECT_FALSE(audioManager->waitingForClips());
    audioManager->PlaySfxOneShot(Sound::GlassPour);
    // One entry, not three: requests made while waiting are dropped, not kept for later.
    EXPECT_EQ(Played(), std::vector<std::string>{"GlassHit"});
    std::vector<std::string> errors;
    for (const auto& line : log.lines())
        if (line.error) errors.push_back(line.text);
    ASSERT_EQ(errors.size(), 1u) << "only the clip that never came is reported";
    EXPECT_NE(errors[0].find("sounds/NotThere.wav"), std::string::npos) << errors[0];
}

TEST_F(AudioManagerTest, SwitchesComeFromTheRecordAtStartOnly) {
    gm->Progress.sfxOn = false;
    gm->Progress.hapticOn = false;
    gm->Progress.musicOn = false;
    scene.Step(flowtest::kFrame);
    EXPECT_FALSE(audioManager->sfxIsOn);
    EXPECT_FALSE(audioManager->musicInOn);
    EXPECT_FALSE(engine::Haptics::instance().enabled());
    gm->Progress.sfxOn = true;
    audioManager->PlaySfxOneShot(Sound::GlassWinAnim);
    // With the switch off a delayed effect is not even scheduled, so the step past its delay stays
    // silent.
    audioManager->PlaySfxOneShot(Sound::GlassWinAnim, 0.1f);
    scene.Step(0.2);
    EXPECT_TRUE(Played().empty()) << "the record is read only at start";
    for (int index : audioManager->randomOtherIndexes()) EXPECT_EQ(index, -1) << "nothing chosen, nothing remembered";
}

TEST_F(AudioManagerTest, ADelayedEffectRunsInRealTimeAndOutlivesTheSwitch) {
    scene.Step(flowtest::kFrame);
    // The scene's own clock stands still, so a delay measured in scaled time would never end.
    scene.time().SetTimeScale(0.0f);
    audioManager->PlaySfxOneShot(Sound::GlassPour, 0.5f);
    // The switch is checked when an effect is asked for, not when its delay ends, so this one
    // still plays.
    audioManager->sfxIsOn = false;
    // Nine steps reach 0.45, just short of the 0.5 delay; the tenth completes it.
    for (int i = 0; i < 9; ++i) scene.Step(0.05);
    EXPECT_TRUE(Played().empty());
    scene.Step(0.05);
    EXPECT_EQ(Played(), std::vector<std::string>{"GlassHit"});
}

TEST_F(AudioManagerTest, APitchedEffectPlaysOncePerMomentAtItsPitch) {
    scene.Step(flowtest::kFrame);
    // The effect's pitch is multiplied by the source's: 0.5 * 3.0 gives 1.5 and 0.5 * 2.0 gives
    // 1.0.
    source->pitch = 0.5f;
    audioManager->PlaySfxOneShot(Sound::GlassPour, 0.1f, 3.0f);
    audioManager->PlaySfxOneShot(Sound::GlassPour, 0.1f, 3.0f);  // another block landing with it
    // Another delay is another moment, so this request is not folded into the two before it.
    audioManager->PlaySfxOneShot(Sound::GlassPour, 0.2f, 2.0f);
    audioManager->PlaySfxOneShot(Sound::GlassPour, 0.0f, 0.0f);  // no pitch: nothing to hear
    scene.Step(0.3);
    // A reference to the recorder's own list, so the last check below sees the effect added after
    // this point.
    const auto& played = scene.System<engine::AudioOutput>().recorder()->played();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_FLOAT_EQ(played[0].pitch, 1.5f);
    EXPECT_FLOAT_EQ(played[1].pitch, 1.0f);
    // The moment has passed, so the same delay asked again plays again.
    audioManager->PlaySfxOneShot(Sound::GlassPour, 0.1f, 1.0f);
    // The request above was accepted while the switch was on and still plays; the one below comes
    // too late. That makes three in all.
    audioManager->sfxIsOn = false;
    audioManager->PlaySfxOneShot(Sound::GlassPour, 0.3f, 1.0f);
    scene.Step(0.4);
    EXPECT_EQ(played.size(), 3u);
}

TEST_F(AudioManagerTest, OnlyAWonRoundGivesTheSuccessPulse) {
    scene.Step(flowtest::kFrame);
    auto successes = [] {
        int n = 0;
        for (auto pulse : engine::Haptics::instance().pulses()) n += pulse == engine::HapticPulse::Success;
        return n;
    };
    for (GameState other : {GameState::GameOverLose, GameState::Gameplay, GameState::PostGameplay, GameState::Menu})
        Broadcast(other);
    EXPECT_EQ(successes(), 0);
    Broadcast(GameState::GameOverWin);
    EXPECT_EQ(successes(), 1);
    engine::Haptics::instance().SetEnabled(false);
    Broadcast(GameState::GameOverWin);
    EXPECT_EQ(successes(), 1) << "no pulse with haptics off";
    // The manager is disabled before haptics come back on, so in the last check only the manager
    // can be holding the pulse back.
    audioManager->SetEnabled(false);
    engine::Haptics::instance().SetEnabled(true);
    Broadcast(GameState::GameOverWin);
    EXPECT_EQ(successes(), 1) << "a disabled manager does not listen";
}

TEST_F(AudioManagerTest, BoundButtonsClickAndTheBoundScreenSoundsAsItOpens) {
    scene.Step(flowtest::kFrame);
    auto& button = scene.CreateObject("button").AddComponent<engine::Button>();
    game::SoundBindings::BindClick(button);
    // A second binding must not add a listener, or one press would click twice.
    game::SoundBindings::BindClick(button);
    EXPECT_EQ(button.onClick.listenerCount(), 1u) << "bound once";
    button.onClick.Invoke();
    auto& screen = scene.CreateObject("win").AddComponent<game::GUIScreen>();
    game::SoundBindings::BindOpening(screen.PreOpenEvent, Sound::GlassPour);
    // Opening raises PreOpenEvent, which plays the bound effect without a further Step.
    screen.OpenPopup();
    EXPECT_EQ(Played(), (std::vector<std::string>{"GlassFull", "GlassHit"}));
}

TEST_F(AudioManagerTest, TheShippedScreensClickAndTheWinScreenSoundsAsItOpens) {
    auto audio = std::make_shared<game::AudioConfiguration>();
    // One clip per effect leaves nothing to chance, and two different clips tell the click from
    // the win sound.
    audio->clipsArrays[static_cast<int>(Sound::GUI_Click)] = {kHit};
    audio->clipsArrays[static_cast<int>(Sound::LevelWin)] = {kFull};
    game::AudioConfiguration::SetInstance(audio);
    scene.Step(flowtest::kFrame);
    // No sound is bound here: the screen templates must bring their own bindings.
    engine::GameObject& tutorial = scene.Instantiate(*game::MakeTutorialScreen());
    auto* start = tutorial.GetComponentInChildren<engine::Button>(true);
    ASSERT_NE(start, nullptr);
    start->onClick.Invoke();
    engine::GameObject& win = scene.Instantiate(*game::MakeGameoverWinScreen());
    win.GetComponent<game::GUIScreen>()->OpenPopup();
    EXPECT_EQ(Played(), (std::vector<std::string>{"GlassHit", "GlassFull"}));
}

TEST(ShippedAudio, EverySoundHasALoadableClip) {
    engine::Resources::SetRoot(WOBBLY_ASSETS_DIR);
    // Drops any configuration set by a test, so that the shipped one is checked. The reset at the
    // end does the same for the tests that follow.
    game::Configuration::ResetInstances();
    const auto& audio = game::AudioConfiguration::instance();
    for (int s = 0; s < game::kSoundCount; ++s) {
        const auto* clips = audio.GetSoundArray(s);
        // An effect without an array gives a null pointer, and an empty array is just as silent;
        // both fail here.
        ASSERT_TRUE(clips && !clips->empty()) << "sound " << s;
        for (const auto& path : *clips) {
            const auto load = engine::LoadWav((engine::Resources::Root() / path).string());
            EXPECT_TRUE(load) << load.error;
        }
    }
    game::Configuration::ResetInstances();
}


// The music loops on its own source while the switch is on and the app is in the foreground;
// the switch and a pause only pause it, so it goes on where it stopped.
class MusicTest : public AudioManagerTest {
protected:
    void SetUp() override {
        AudioManagerTest::SetUp();
        // Copies the base fixture's configuration, so its effect slots stay as they were and only
        // the music slot is added. The source and volume are wired before any Step, while the
        // music has not started.
        auto audio = std::make_shared<game::AudioConfiguration>(game::AudioConfiguration::instance());
        audio->clipsArrays[game::kMusicClipsArray] = {"sounds/Music.ogg"};
        game::AudioConfiguration::SetInstance(audio);
        music = &scene.CreateObject("music").AddComponent<engine::AudioSource>();
        audioManager->musicAS = engine::Ref<engine::AudioSource>(*music);
        audioManager->musicVolume = 0.3f;
    }
    // Looks the loop up again on each call, so a check after a change reads the current state.
    const engine::LoopRequest& Loop() { return scene.System<engine::AudioOutput>().recorder()->loop(); }

    engine::AudioSource* music = nullptr;
};

TEST_F(MusicTest, LoopsQuietlyWhileOnAndPausesWithTheSwitchAndTheApp) {
    scene.Step(flowtest::kFrame);
    ASSERT_NE(Loop().clip, nullptr);
    EXPECT_EQ(Loop().clip->name(), "Music");
    EXPECT_GT(Loop().clip->samples().size(), 0u) << "the shipped loop decodes";
    EXPECT_TRUE(Loop().playing);
    EXPECT_FLOAT_EQ(Loop().volume, 0.3f);
    // Kept for comparison: the same clip must still be on the loop after each pause.
    const engine::AudioClipPtr clip = Loop().clip;

    struct Step {
        const char* what;
        bool musicOn, paused;
        bool playing;
    };
    // The rows run on one manager and each starts from the state the last one left, so their order
    // matters. Playing is expected exactly when the music is on and the app is not paused.
    const Step steps[] = {
        {"switched off", false, false, false},
        {"app paused while off", false, true, false},
        {"switched on while paused", true, true, false},
        {"app back", true, false, true},
        {"app paused", true, true, false},
        {"app back again", true, false, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        audioManager->SetMusicOn(s.musicOn);
        scene.SetPaused(s.paused);
        scene.Step(flowtest::kFrame);
        EXPECT_EQ(Loop().playing, s.playing);
        EXPECT_EQ(audioManager->musicPlaying(), s.playing);
        EXPECT_EQ(Loop().clip, clip) << "paused, not stopped: it goes on where it was";
    }
    EXPECT_TRUE(Played().empty()) << "the music is no effect";
}

TEST_F(MusicTest, OffInTheRecordStaysSilentUntilSwitchedOn) {
    gm->Progress.musicOn = false;
    scene.Step(flowtest::kFrame);
    EXPECT_FALSE(Loop().playing);
    // The switch acts at once: no Step comes between it and the check.
    audioManager->SetMusicOn(true);
    EXPECT_TRUE(Loop().playing);
}

// The web page's files come after its first frame: nothing is asked of the device before.
TEST_F(MusicTest, ClipsThatComeLateStartTheMusicWhenTheyArrive) {
    audioManager->WaitForClips();
    scene.Step(flowtest::kFrame);
    EXPECT_EQ(Loop().clip, nullptr);
    // Loading the clips also starts the music that was held back, again without a Step.
    audioManager->LoadClips();
    ASSERT_NE(Loop().clip, nullptr);
    EXPECT_TRUE(Loop().playing);
}

// An effect dips the music for a moment of real time, and back; a second effect meanwhile
// keeps it down from its own start, and with the music off an effect leaves the loop alone.
TEST_F(MusicTest, AnEffectDucksTheMusicForAMomentOfRealTime) {
    scene.Step(flowtest::kFrame);
    ASSERT_TRUE(Loop().playing);
    const float ducked = 0.3f * game::AudioManager::kDuckLevel;
    scene.time().SetTimeScale(0.0f);  // the game's own clock stands still: the dip keeps real time
    audioManager->PlaySfxOneShot(Sound::GlassPour);
    // The volume drops within the call itself, before time has passed.
    EXPECT_FLOAT_EQ(Loop().volume, ducked);
    EXPECT_TRUE(Loop().playing);
    scene.Step(0.2);
    audioManager->PlaySfxOneShot(Sound::GlassPour);
    // The second effect starts at 0.2, so this is 0.4 after the first and 0.2 after the second.
    // The volume is back at 0.6, so one dip lasts no more than 0.4; the first has run out here and
    // only the second keeps the music down.
    scene.Step(0.2);
    EXPECT_FLOAT_EQ(Loop().volume, ducked) << "the second effect's own dip still runs";
    scene.Step(0.2);
    EXPECT_FLOAT_EQ(Loop().volume, 0.3f);
    EXPECT_TRUE(Loop().playing);

    audioManager->SetMusicOn(false);
    audioManager->PlaySfxOneShot(Sound::GlassPour);
    scene.Step(0.5);
    EXPECT_FALSE(Loop().playing);
    // Once the switch is off the loop must keep its full volume, ready for when it is switched on
    // again.
    EXPECT_FLOAT_EQ(Loop().volume, 0.3f) << "a silent loop is not ducked";
}

}  // namespace
