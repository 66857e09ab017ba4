/*
 * Exercises the sound manager inside a hosted engine: which switches it reads and stores, which
 * calls end in a started sound, and how the music changes track, volume and state. Most tests get
 * a manager from Boot() or Restart(), act on it, and compare plays() before and after. The
 * switches live in two places, the manager's own flags and the settings store, and the two are
 * checked separately because they can differ. Tests step or advance the host between calls, since
 * clicks are merged within a frame, rate-limited effects depend on elapsed time, and fades need
 * time to finish.
 */
#include <cmath>
#include <optional>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Toggle.h"
#include "shell/SoundFixture.h"

namespace tv::test {
namespace {

struct SwitchCase {
    std::optional<int> musicBefore, soundBefore;  // nullopt: the key is absent
    int musicAfter, soundAfter;                   // what the store holds once the manager woke
    // The manager's own view of the switches, which is not the stored number itself: a stored 2
    // stays 2 but counts as off.
    bool musicOn, soundOn;
};

class SoundSwitchesTest : public SoundTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SoundSwitchesTest, WakingReadsTheSwitchesAndWritesOnlyMissingOnes) {
    const SwitchCase c = GetParam();
    SettingsStore& store = Host().settings();
    // Bringing up the host already boots a manager that writes both keys, so they are removed
    // first; otherwise a nullopt case would find a 1 left from that boot.
    for (const char* key : {SoundManager::isMusicOnPPS, SoundManager::isSoundOnPPS}) store.DeleteKey(key);
    if (c.musicBefore) store.SetInt(SoundManager::isMusicOnPPS, *c.musicBefore);
    if (c.soundBefore) store.SetInt(SoundManager::isSoundOnPPS, *c.soundBefore);
    // The switches are read on waking, so the manager has to be restarted after the store is
    // prepared.
    SoundManager* m = Restart();
    ASSERT_NE(m, nullptr);
    // The keys are spelled out here rather than taken from the constants, so a changed constant
    // fails the test instead of passing unnoticed. The fallback of -1 is no expected value, which
    // exposes a key that was not written.
    EXPECT_EQ(store.GetInt("isMusicOn", -1), c.musicAfter);
    EXPECT_EQ(store.GetInt("isSoundOn", -1), c.soundAfter);
    EXPECT_EQ(m->MusicEnabled(), c.musicOn);
    EXPECT_EQ(m->SoundEnabled(), c.soundOn);
    ASSERT_NE(m->musicSource(), nullptr);
    EXPECT_EQ(m->musicSource()->IsPlaying(), c.musicOn);
    // The track is set whichever way the switch stands; with music off it is chosen but silent.
    EXPECT_EQ(m->musicSource()->Track(), m->gamePlayMusic);
}

// Values run in field order: both stored switches before, both after, then the two flags. In the
// second case a stored 0 for music stays 0 and reads as off, while the absent sound key is written
// as 1 and reads as on.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoundSwitchesTest,
    ::testing::Values(SwitchCase{std::nullopt, std::nullopt, 1, 1, true, true},  // first run
                      SwitchCase{0, std::nullopt, 0, 1, false, true}, SwitchCase{1, 0, 1, 0, true, false},
                      SwitchCase{0, 0, 0, 0, false, false},
                      SwitchCase{2, 2, 2, 2, false, false}));  // on means exactly 1

TEST_F(SoundTest, TheBootMakesTheManagerAndAFirstRunWritesBothSwitchesAsOn) {
    TestHost& h = Host();
    SoundManager* m = SoundManager::instance.get();
    ASSERT_NE(m, nullptr) << "the boot makes it, for the program and the tests alike";
    EXPECT_EQ(h.settings().GetInt("isMusicOn", -1), 1);
    EXPECT_EQ(h.settings().GetInt("isSoundOn", -1), 1);
    EXPECT_TRUE(m->MusicEnabled() && m->SoundEnabled());
    EXPECT_TRUE(m->musicSource()->IsPlaying());
    // Both interfaces lead to the same object, so effects and clicks obey the same switches.
    // LevelSounds is a member handed out by address, so that pointer is good only while the
    // manager lives.
    EXPECT_EQ(h.engine().Get<ISoundPlayer>(), m);
    EXPECT_EQ(h.engine().Get<IClickSound>(), m);
    EXPECT_EQ(h.engine().Get<LevelSounds>(), &m->levelSounds);
    EXPECT_EQ(CreateSoundManager(h.engine()), m) << "made once";
}

TEST_F(SoundTest, SoundOffSilencesEveryEffectAndClickButNotTheMusic) {
    // Stored before the restart, because the manager takes the switch from the store when it
    // wakes.
    Host().settings().SetInt("isSoundOn", 0);
    SoundManager* m = Restart();
    host->Advance(0.2);  // past the rate limit's start
    ASSERT_TRUE(m->musicSource()->IsPlaying());
    Scene& scene = host->scene();
    auto* button = scene.CreateGameObject("button")->AddComponent<Button>();
    auto* toggle = scene.CreateGameObject("toggle")->AddComponent<Toggle>();
    const auto star = m->ClipFor(SoundName::StarEaten);
    auto everyWay = [&] {
        m->PlaySingle();
        m->PlaySingle(star);
        m->PlaySingleByName(SoundName::TargetAchieved);
        m->PlaySound(star);
        m->PlaySound(star, 0.9f, 1.1f, 1);
        m->PlayRandomSound({star});
        m->PlaySoundByType(SoundName::SpikeDamage);
        m->PlaySoundByType(SoundName::SpikeDamage, 0.9f, 1.1f, 1);
        m->PlayIntervaledSound(SoundName::PixelStars);
        m->RandomizeSfx({star});
        button->Press();
        PointerEventData e;
        toggle->OnPointerClick(e);
    };
    const uint64_t before = plays();
    everyWay();
    EXPECT_EQ(plays(), before);
    EXPECT_TRUE(m->musicSource()->IsPlaying());
    // A new frame keeps the muted round's clicks from counting against the one click that a frame
    // allows.
    host->Step();
    // Switched on, the same calls are heard (so the silence above was the switch).
    m->SwitchSound(true);
    everyWay();
    // The round makes twelve calls in one frame, but the clicks of PlaySingle(), the button and
    // the toggle can merge into one, so the bound is 10 and not exactly 12.
    EXPECT_GE(plays(), before + 10);
    EXPECT_EQ(Host().settings().GetInt("isSoundOn"), 0) << "SwitchSound does not store";
}

TEST_F(SoundTest, TogglesStoreTheSwitchesAndToggleSoundRewritesTheMusicOne) {
    SoundManager* m = Boot();
    SettingsStore& store = host->settings();
    m->SwitchMusic(false);  // not stored
    EXPECT_FALSE(m->musicSource()->IsPlaying());
    EXPECT_EQ(store.GetInt("isMusicOn"), 1);
    // Only the sound is toggled here, yet the 1 stored for music turns into 0: SwitchMusic(false)
    // had changed the flag without the store, and this call writes both.
    m->ToggleSound();
    EXPECT_FALSE(m->SoundEnabled());
    EXPECT_EQ(store.GetInt("isSoundOn", -1), 0);
    EXPECT_EQ(store.GetInt("isMusicOn", -1), 0) << "ToggleSound writes the current music switch too";
    // Flips the manager's flag, which is off by now, so the first call turns music on and the next
    // one off. Each takes effect at once and is stored.
    m->ToggleMusic();
    EXPECT_TRUE(m->MusicEnabled());
    EXPECT_TRUE(m->musicSource()->IsPlaying());
    EXPECT_EQ(store.GetInt("isMusicOn", -1), 1);
    m->ToggleMusic();
    EXPECT_FALSE(m->musicSource()->IsPlaying());
    EXPECT_EQ(store.GetInt("isMusicOn", -1), 0);
    m->PlayMusic();
    EXPECT_FALSE(m->musicSource()->IsPlaying()) << "music off: PlayMusic plays nothing";
}

struct IntervalCase {
    int framesApart;  // at 60 frames per second
    int heard;
};

class IntervaledSoundTest : public SoundTest, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(IntervaledSoundTest, TwoCallsArePlayedOnlyWhenMoreThanFiftyMillisecondsApart) {
    SoundManager* m = Boot();
    // Moves away from the start of the run, so the first call is heard and only the gap to the
    // second one is under test.
    host->Advance(0.5);
    const uint64_t before = plays();
    m->PlayIntervaledSound(SoundName::PixelStars);
    host->Step(GetParam().framesApart);
    m->PlayIntervaledSound(SoundName::PixelStars);
    EXPECT_EQ(plays() - before, static_cast<uint64_t>(GetParam().heard));
    // A call that comes too early leaves no entry in the list either, so its size matches the
    // number of sounds heard.
    EXPECT_EQ(m->intervaledSounds.size(), static_cast<size_t>(GetParam().heard));
    EXPECT_EQ(lastPlayed(), "pixel_crunch");
}

// Three frames would fall on the 50 ms limit itself, where rounding could decide the outcome, so
// the cases go from two frames to four.
INSTANTIATE_TEST_SUITE_P(Cases, IntervaledSoundTest,
                         ::testing::Values(IntervalCase{1, 1},  // 0.017 s
                                           IntervalCase{2, 1},  // 0.033 s
                                           IntervalCase{4, 2},  // 0.067 s
                                           IntervalCase{12, 2}));

TEST_F(SoundTest, AtMostFifteenRateLimitedPlayersAreKept) {
    SoundManager* m = Boot();
    host->Advance(0.5);
    std::vector<SoundHandle> started;
    // Twenty plays, four frames or about 67 ms apart, so the rate limit lets each one through.
    // With room for 15, the handles started[0] to started[4] have been dropped by the end and
    // started[5] is at the front.
    for (int i = 0; i < 20; ++i) {
        m->PlayIntervaledSound(SoundName::PixelStars);
        // New handles go to the back; the copy kept here outlasts the entry's removal from the
        // manager's list.
        started.push_back(m->intervaledSounds.back());
        host->Step(4);
    }
    ASSERT_EQ(m->intervaledSounds.size(), SoundManager::kMaxIntervaled);
    EXPECT_EQ(m->intervaledSounds.front().serial, started[5].serial) << "the oldest ones are let go";
}

TEST_F(SoundTest, ASecondManagerDropsItselfAndTheFirstCarriesOnAcrossScenes) {
    SoundManager* first = Boot();
    // Held as a Ref because Alive() can still be asked after the object is destroyed, which a raw
    // pointer does not allow.
    Ref<SoundManager> firstRef = first;
    const uint64_t before = plays();
    Ref<SoundManager> second = host->scene().CreateGameObject("another")->AddComponent<SoundManager>();
    host->Step();
    EXPECT_FALSE(second.Alive());
    EXPECT_EQ(SoundManager::instance.get(), first);
    // On its way out the duplicate must neither replace nor clear what the first manager
    // registered.
    EXPECT_EQ(host->engine().Get<ISoundPlayer>(), first);
    EXPECT_EQ(host->engine().Get<IClickSound>(), first);
    EXPECT_EQ(plays(), before) << "the duplicate started nothing";
    ASSERT_TRUE(host->Load("Empty"));
    host->Step();
    EXPECT_TRUE(firstRef.Alive());
    EXPECT_TRUE(first->musicSource()->IsPlaying());
    first->PlaySingle();
    EXPECT_EQ(lastPlayed(), "click");
}

TEST_F(SoundTest, AButtonClicksAfterItsHandlerAndAHandlersOwnClickIsHeardOnce) {
    SoundManager* m = Boot();
    auto* button = host->scene().CreateGameObject("button")->AddComponent<Button>();
    // The settings panel's switch: the click follows the change, so turning sound off is silent.
    button->onClick.AddListener([m] { m->ToggleSound(); });
    uint64_t before = plays();
    button->Press();
    EXPECT_FALSE(m->SoundEnabled());
    EXPECT_EQ(plays(), before);
    // Both presses fall in the same frame. The silenced click did not use up that frame's one
    // click, or this press would go unheard.
    button->Press();
    EXPECT_TRUE(m->SoundEnabled());
    EXPECT_EQ(plays(), before + 1);
    EXPECT_EQ(lastPlayed(), "click");
    // A handler that clicks itself, then its button's click, in one frame: one click.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([m] { m->PlaySingle(); });
    // The press above was heard in this frame, so without a step the next click would be merged
    // with it.
    host->Step();
    before = plays();
    button->Press();
    EXPECT_EQ(plays(), before + 1);
    // A button that opts out stays silent; the next frame's click is heard again.
    button->clickSound = false;
    // The listener calls PlaySingle() itself, which the button's clickSound does not hold back, so
    // it has to go before silence can be expected.
    button->onClick.RemoveAllListeners();
    host->Step();
    before = plays();
    button->Press();
    EXPECT_EQ(plays(), before);
    // No step is needed in between: the opted-out press made no click, so this frame's click is
    // still free.
    button->clickSound = true;
    button->Press();
    EXPECT_EQ(plays(), before + 1);
}

TEST_F(SoundTest, ChangingTrackCrossfadesWithEqualPower) {
    SoundManager* m = Boot();
    const MusicCrossfader& music = *m->musicSource();
    // The extra 0.1 s goes past the end of the first fade-in, so the output compared is the
    // settled one.
    host->AdvanceRealtime(m->fadeInSeconds + 0.1);
    EXPECT_NEAR(music.CurrentOutput(), m->gameplayMusicVol, 0.01f);
    // ChangeMusic takes the volume as it stands at the call, so the field has to be set first.
    m->menuMusicVol = 0.4f;
    // A change takes two calls: ChangeMusic selects the new track and sends the old one into its
    // fade-out, and PlayMusic then starts the new one.
    m->ChangeMusic(MusicName::MenuMusic);
    EXPECT_EQ(music.Track(), m->mainMenuMusic);
    EXPECT_FALSE(music.IsPlaying()) << "changing the track does not start it";
    EXPECT_TRUE(music.IsFadingOut());
    m->PlayMusic();
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_LT(music.CurrentOutput(), 0.05f) << "the new track comes in from silence";
    host->AdvanceRealtime(m->crossfadeSeconds / 2);
    // Halfway through, the equal-power curve is at the sine of a quarter of pi, so the output is
    // about 0.4 * 0.707 = 0.283. A linear fade would give 0.2, which is outside the tolerance.
    EXPECT_NEAR(music.CurrentOutput(), 0.4f * std::sin(0.785398f), 0.04f);
    EXPECT_TRUE(music.IsFadingOut());
    host->AdvanceRealtime(m->crossfadeSeconds / 2 + 0.1);
    EXPECT_NEAR(music.CurrentOutput(), 0.4f, 0.01f);
    EXPECT_FALSE(music.IsFadingOut()) << "the old track stopped once silent";
    // The same track again only takes the new volume and keeps playing.
    const uint64_t before = plays();
    m->menuMusicVol = 0.3f;
    m->ChangeMusic(MusicName::MenuMusic);
    m->PlayMusic();
    EXPECT_EQ(plays(), before);
    EXPECT_NEAR(music.CurrentOutput(), 0.3f, 0.01f);
    // The intro keeps the volume the music has.
    m->ChangeMusic(MusicName::IntroMusic);
    EXPECT_FLOAT_EQ(music.Volume(), 0.3f);
}

TEST_F(SoundTest, LosingFocusMutesTheMusicUntilFocusReturns) {
    SoundManager* m = Boot();
    host->AdvanceRealtime(m->fadeInSeconds + 0.1);
    // Focus acts on the output alone: the track goes on playing, so the level climbs back to
    // gameplayMusicVol without another PlayMusic().
    host->engine().SetFocus(false);
    host->AdvanceRealtime(m->focusFadeSeconds + 0.1);
    EXPECT_FLOAT_EQ(m->musicSource()->CurrentOutput(), 0);
    EXPECT_TRUE(m->musicSource()->IsPlaying()) << "muted, not stopped";
    host->engine().SetFocus(true);
    host->AdvanceRealtime(m->focusFadeSeconds + 0.1);
    EXPECT_NEAR(m->musicSource()->CurrentOutput(), m->gameplayMusicVol, 0.01f);
}

TEST_F(SoundTest, DroppingTheIntroStopsItAndLeavesNothingToPlay) {
    SoundManager* m = Boot();
    m->ChangeMusic(MusicName::IntroMusic);
    m->PlayMusic();
    ASSERT_TRUE(m->musicSource()->IsPlaying());
    ASSERT_EQ(m->musicSource()->Track(), m->introMusic);
    // Watches the clip without owning it; a shared_ptr here would keep it alive and the expired()
    // check would fail.
    std::weak_ptr<AudioClip> intro = m->introMusic;
    m->DestroyIntroClip();
    EXPECT_FALSE(m->musicSource()->IsPlaying());
    EXPECT_EQ(m->introMusic, nullptr);
    // The manager's own pointer is null at once, but a track that is fading out still needs its
    // clip, so the release is checked after the stop fade.
    host->AdvanceRealtime(m->stopFadeSeconds + 0.1);
    EXPECT_TRUE(intro.expired()) << "the track is freed once it has faded out";
    // Choosing the dropped intro is allowed and gives silence, and a later change to a track that
    // exists brings the music back.
    m->ChangeMusic(MusicName::IntroMusic);
    m->PlayMusic();
    EXPECT_FALSE(m->musicSource()->IsPlaying());
    m->ChangeMusic(MusicName::GameplayMusic);
    m->PlayMusic();
    EXPECT_TRUE(m->musicSource()->IsPlaying());
}

TEST_F(SoundTest, WithoutAnAudioDeviceEverythingRunsSilentAndTheSwitchesStillStore) {
    TestHost::Options silent;
    silent.audio = false;
    // The host without audio has to be up before Boot(), so that the manager wakes with no device.
    Host(silent);
    ASSERT_FALSE(device().IsOpen());
    SoundManager* m = Boot();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(host->settings().GetInt("isMusicOn"), 1);
    EXPECT_FALSE(m->musicSource()->IsPlaying());
    m->PlaySingle();
    m->PlaySoundByType(SoundName::StarEaten);
    // Gets past the rate limit, so the next call is not dropped for coming too early and the
    // missing device is what keeps it silent.
    host->Advance(0.2);
    m->PlayIntervaledSound(SoundName::PixelStars);
    m->ChangeMusic(MusicName::MenuMusic);
    m->PlayMusic();
    m->ToggleSound();
    EXPECT_EQ(plays(), 0u);
    EXPECT_EQ(host->settings().GetInt("isSoundOn", -1), 0);
    // A level plays through with the silent manager.
    ASSERT_TRUE(host->Load("DotGameScene"));
    host->Advance(2);
    EXPECT_EQ(plays(), 0u);
}

}  // namespace
}  // namespace tv::test
