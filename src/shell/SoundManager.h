#pragma once
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/SoundHandle.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/ui/ClickSound.h"
#include "session/ISoundPlayer.h"
#include "session/LevelSounds.h"
#include "session/MusicName.h"
#include "session/SoundName.h"

namespace tv {

class AudioClip;
class AudioDevice;
class AudioSource;
class MusicCrossfader;

/// The one owner of music and sound effects for the whole run. It keeps the shared
/// effects player, the music (through a crossfader), the table of named effects and the
/// player's two switches, which persist as "isMusicOn" / "isSoundOn" (absent = 1).
///
/// The first manager to wake becomes `instance`, survives scene loads and registers
/// itself as the engine's ISoundPlayer (what the level plays through), IClickSound
/// (what every button plays) and LevelSounds (the level's clips); a later one destroys
/// its own object. Fields are scene
/// values: set them before the manager wakes (SoundBoot makes the game's one). With a
/// silent or missing audio device everything works and nothing is heard.
class SoundManager : public Behaviour, public ISoundPlayer, public IClickSound {
public:
    static Ref<SoundManager> instance;
    static constexpr const char* isMusicOnPPS = "isMusicOn";
    static constexpr const char* isSoundOnPPS = "isSoundOn";
    /// Rate-limited effects closer together than this (game seconds) are dropped.
    static constexpr double kIntervaledGap = 0.05;
    /// At most this many rate-limited players are remembered; older ones are cut.
    static constexpr size_t kMaxIntervaled = 15;

    // Scene values.
    std::shared_ptr<AudioClip> mainMenuMusic, gamePlayMusic, introMusic;
    std::shared_ptr<AudioClip> defaultButtonSound;
    std::shared_ptr<AudioClip> starEatenSnd, pixelCruchSnd, spikeDamageSnd, startGameSnd, colorAreaPainted,
        targetAchieved, healthUpgradedSnd, dropIndicSound;
    float menuMusicVol = 0.522f;
    float gameplayMusicVol = 0.522f;
    float lowPitchRange = 0.95f;
    float highPitchRange = 1.05f;
    /// The track the music player holds when the manager wakes.
    MusicName startTrack = MusicName::GameplayMusic;
    /// Fades, real seconds: change of track, start, stop, focus lost.
    float crossfadeSeconds = 1.6f;
    float fadeInSeconds = 0.6f;
    float stopFadeSeconds = 0.25f;
    float focusFadeSeconds = 0.3f;
    /// The level's clips, provided to the engine (LevelSounds) while this manager lives.
    LevelSounds levelSounds;

    // Run time.
    bool musicEnabled = true;
    bool soundEnabled = true;
    std::map<SoundName, std::shared_ptr<AudioClip>> easySoundBase;
    std::deque<SoundHandle> intervaledSounds;
    double lastIntervaledTime = 0;

    SoundManager();
    ~SoundManager() override;

    bool MusicEnabled() const { return musicEnabled; }
    bool SoundEnabled() const { return soundEnabled; }

    void PlaySingle(std::shared_ptr<AudioClip> clip = nullptr) override;
    void PlaySingleByName(SoundName name) override;
    void PlaySound(std::shared_ptr<AudioClip> clip) override;
    void PlaySound(std::shared_ptr<AudioClip> clip, float pitchLower, float PitchHigher,
                   float volume) override;
    void PlayRandomSound(const std::vector<std::shared_ptr<AudioClip>>& clips) override;
    void PlaySoundByType(SoundName name) override;
    void PlaySoundByType(SoundName name, float pitchLower, float pitchHigher, float volume) override;
    void PlayIntervaledSound(SoundName name) override;
    void RandomizeSfx(const std::vector<std::shared_ptr<AudioClip>>& clips) override;
    /// The default click, for buttons and toggles.
    void PlayClick() override { PlaySingle(); }

    void ChangeMusic(MusicName name);
    void PlayMusic();
    void StopMusic();
    void ToggleMusic();
    void ToggleSound();
    void SwitchMusic(bool on);
    void SwitchSound(bool on);
    void DestroyIntroClip();

    /// The named clip, or null.
    std::shared_ptr<AudioClip> ClipFor(SoundName name) const;
    /// Null until the manager has woken with an audio device.
    AudioSource* efXSource() const { return efXSource_.get(); }
    const MusicCrossfader* musicSource() const { return music_.get(); }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;

private:
    void Unregister();
    AudioDevice* device_ = nullptr;
    // Choices between clips and pitches: apart from the game's random, which they must not disturb.
    Random random_{0x50D5A7Eull};
    std::unique_ptr<AudioSource> efXSource_;
    std::unique_ptr<MusicCrossfader> music_;
    // A handler's click and its button's own click in the same frame are heard once.
    uint64_t lastSingleFrame_ = ~uint64_t{0};
    const AudioClip* lastSingleClip_ = nullptr;
};

}  // namespace tv
