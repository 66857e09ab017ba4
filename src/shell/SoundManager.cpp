/*
 * Plays the game's music and sound effects and keeps the player's two switches for them. Awake
 * claims the single instance, builds the players on the audio device, offers the manager to the
 * engine as a service, then reads the switches and fills the table that ClipFor searches. One-off
 * clips go either through a shared source, whose pitch is set before each play, or through
 * temporary players on the device. Music requests pass to the crossfader, which Update advances
 * each frame. OnDestroy undoes the setup, and without a device the play calls return early.
 */
#include "shell/SoundManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/SettingsStore.h"
#include "shell/MusicCrossfader.h"

namespace tv {

Ref<SoundManager> SoundManager::instance;

namespace {

// A clip can be absent or present but not loaded; both count as nothing to play.
bool Playable(const std::shared_ptr<AudioClip>& clip) {
    return clip && clip->IsLoaded();
}

}  // namespace

SoundManager::SoundManager() = default;
SoundManager::~SoundManager() = default;

void SoundManager::Awake() {
    // A duplicate leaves before it registers anything. OnDestroy later sees that it is not the
    // instance and leaves the first manager's services alone.
    if (instance.Alive() && instance.get() != this) {
        Log::Debug("sound manager: one exists already, this one goes");
        Destroy(gameObject());
        return;
    }
    instance = this;
    engine().scenes().DontDestroyOnLoad(gameObject());
    device_ = engine().Get<AudioDevice>();
    if (device_) {
        efXSource_ = std::make_unique<AudioSource>(*device_);
        music_ = std::make_unique<MusicCrossfader>(*device_);
    }
    engine().Provide<ISoundPlayer>(this);
    engine().Provide<IClickSound>(this);
    engine().Provide<LevelSounds>(&levelSounds);

    SettingsStore* store = engine().Get<SettingsStore>();
    // An absent key is written as 1 before it is read, so a first run starts with music on. Any
    // stored value other than 1 reads as off, and with no store the switch is on.
    if (store && !store->HasKey(isMusicOnPPS)) store->SetInt(isMusicOnPPS, 1);
    musicEnabled = !store || store->GetInt(isMusicOnPPS) == 1;
    // The track is set even when music is off, so that a later ToggleMusic has something to start.
    ChangeMusic(startTrack);
    if (musicEnabled) PlayMusic();
    if (store && !store->HasKey(isSoundOnPPS)) store->SetInt(isSoundOnPPS, 1);
    soundEnabled = !store || store->GetInt(isSoundOnPPS) == 1;

    // The table copies the clip pointers as they are now. A clip field assigned after this point
    // does not change what ClipFor returns.
    easySoundBase = {{SoundName::StarEaten, starEatenSnd},
                     {SoundName::PixelStars, pixelCruchSnd},
                     {SoundName::SpikeDamage, spikeDamageSnd},
                     {SoundName::StartGame, startGameSnd},
                     {SoundName::ColorAreaPainted, colorAreaPainted},
                     {SoundName::TargetAchieved, targetAchieved},
                     {SoundName::HealthUpgraded, healthUpgradedSnd},
                     {SoundName::DropIndicSound, dropIndicSound}};
    Log::Info(std::string("sound manager: music ") + (musicEnabled ? "on" : "off") + ", sounds " +
              (soundEnabled ? "on" : "off") +
              (device_ && device_->IsOpen() ? "" : " (no audio device, silent)"));
}

void SoundManager::Unregister() {
    // Each service is withdrawn only if it is still this manager's, so one provided by another
    // object in the meantime stays in place.
    if (engine().Get<ISoundPlayer>() == this) engine().Provide<ISoundPlayer>(nullptr);
    if (engine().Get<IClickSound>() == this) engine().Provide<IClickSound>(nullptr);
    if (engine().Get<LevelSounds>() == &levelSounds) engine().Provide<LevelSounds>(nullptr);
}

void SoundManager::OnDestroy() {
    if (instance.get() != this) return;
    instance.Reset();
    Unregister();
    // The players give their channels back while the device is certainly still there.
    music_.reset();
    efXSource_.reset();
    device_ = nullptr;
}

void SoundManager::Update() {
    // Unscaled time keeps the fades moving at their real length when game time is slowed or
    // stopped.
    if (music_) music_->Tick(time().unscaledDeltaTime);
}

void SoundManager::OnApplicationFocus(bool focused) {
    if (music_) music_->SetMuted(!focused, focusFadeSeconds);
}

std::shared_ptr<AudioClip> SoundManager::ClipFor(SoundName name) const {
    auto it = easySoundBase.find(name);
    return it == easySoundBase.end() ? nullptr : it->second;
}

void SoundManager::PlaySingle(std::shared_ptr<AudioClip> clip) {
    if (!soundEnabled || !efXSource_) return;
    // A null clip means the default button sound, which is how PlayClick works.
    if (!clip) clip = defaultButtonSound;
    if (!Playable(clip)) return;
    const uint64_t frame = time().frameCount;
    // Only the same clip in the same frame is dropped; a different clip in that frame still plays
    // and becomes the one compared against next.
    if (frame == lastSingleFrame_ && clip.get() == lastSingleClip_) return;
    lastSingleFrame_ = frame;
    lastSingleClip_ = clip.get();
    // A click after a randomised effect is heard at its own pitch.
    efXSource_->SetPitch(1);
    efXSource_->Play(std::move(clip));
}

void SoundManager::PlaySingleByName(SoundName name) {
    // The null check matters: passed on, a null clip would make PlaySingle play the default click
    // for a name that has no sound.
    if (auto clip = ClipFor(name)) PlaySingle(std::move(clip));
}

void SoundManager::PlaySound(std::shared_ptr<AudioClip> clip) {
    if (!soundEnabled || !device_ || !Playable(clip)) return;
    device_->PlayTemporary(std::move(clip), 1.0f, 1.0f);
}

void SoundManager::PlaySound(std::shared_ptr<AudioClip> clip, float pitchLower, float PitchHigher, float) {
    if (!soundEnabled || !device_ || !Playable(clip)) return;
    device_->PlayTemporary(std::move(clip), 1.0f, pitchLower, PitchHigher);
}

void SoundManager::PlayRandomSound(const std::vector<std::shared_ptr<AudioClip>>& clips) {
    if (clips.empty()) return;
    // This relies on the integer Range leaving out its upper bound: three clips must give index 0,
    // 1 or 2.
    PlaySound(clips[static_cast<size_t>(random_.Range(0, static_cast<int>(clips.size())))]);
}

void SoundManager::PlaySoundByType(SoundName name) {
    PlaySound(ClipFor(name));
}

void SoundManager::PlaySoundByType(SoundName name, float pitchLower, float pitchHigher, float volume) {
    PlaySound(ClipFor(name), pitchLower, pitchHigher, volume);
}

void SoundManager::PlayIntervaledSound(SoundName name) {
    if (!soundEnabled || !device_) return;
    const double now = time().time;
    // One gap is shared by all names. After a sound at 10.00 s, a request at 10.04 is dropped and
    // one at 10.06 plays.
    if (now - lastIntervaledTime <= kIntervaledGap) return;
    std::shared_ptr<AudioClip> clip = ClipFor(name);
    if (!Playable(clip)) return;
    const SoundHandle h = device_->PlayTemporary(std::move(clip), 1.0f, 1.0f);
    // The time is noted only once a clip has been played, so a missing or unloaded clip does not
    // use up the gap.
    lastIntervaledTime = now;
    intervaledSounds.push_back(h);
    // The sixteenth handle makes the queue exceed 15, so the oldest is stopped and removed and 15
    // remain.
    if (intervaledSounds.size() > kMaxIntervaled) {
        device_->Stop(intervaledSounds.front());  // a handle that has ended stops nothing
        intervaledSounds.pop_front();
    }
}

void SoundManager::RandomizeSfx(const std::vector<std::shared_ptr<AudioClip>>& clips) {
    if (!soundEnabled || !efXSource_ || clips.empty()) return;
    std::shared_ptr<AudioClip> clip =
        clips[static_cast<size_t>(random_.Range(0, static_cast<int>(clips.size())))];
    if (!Playable(clip)) return;
    efXSource_->SetPitch(random_.Range(lowPitchRange, highPitchRange));
    // Forgetting the last clip lets a PlaySingle of it later in this frame be heard instead of
    // being taken for a repeat.
    lastSingleClip_ = nullptr;
    efXSource_->Play(std::move(clip));
}

void SoundManager::ChangeMusic(MusicName name) {
    if (!music_) return;
    switch (name) {
        case MusicName::GameplayMusic:
            music_->SetTrack(gamePlayMusic, gameplayMusicVol, crossfadeSeconds);
            break;
        case MusicName::MenuMusic:
            music_->SetTrack(mainMenuMusic, menuMusicVol, crossfadeSeconds);
            break;
        case MusicName::IntroMusic:
            // The intro has no volume field of its own, so it keeps the volume the crossfader
            // already has.
            music_->SetTrack(introMusic, music_->Volume(), crossfadeSeconds);
            break;
    }
}

void SoundManager::PlayMusic() {
    // Music that is already playing is left alone, so repeated calls do not start the fade-in
    // again.
    if (musicEnabled && music_ && !music_->IsPlaying()) music_->Play(fadeInSeconds);
}

void SoundManager::StopMusic() {
    if (music_) music_->Stop(stopFadeSeconds);
}

void SoundManager::ToggleMusic() {
    // The switch flips first because PlayMusic does nothing while musicEnabled is false.
    musicEnabled = !musicEnabled;
    if (musicEnabled)
        PlayMusic();
    else
        StopMusic();
    if (SettingsStore* s = engine().Get<SettingsStore>()) s->SetInt(isMusicOnPPS, musicEnabled ? 1 : 0);
}

void SoundManager::ToggleSound() {
    // This gates new effects only; those already sounding are not stopped here.
    soundEnabled = !soundEnabled;
    if (SettingsStore* s = engine().Get<SettingsStore>()) {
        s->SetInt(isSoundOnPPS, soundEnabled ? 1 : 0);
        s->SetInt(isMusicOnPPS, musicEnabled ? 1 : 0);
    }
}

// Unlike ToggleMusic, this does not save the choice, though the next ToggleSound writes whatever
// value it left.
void SoundManager::SwitchMusic(bool on) {
    musicEnabled = on;
    if (on)
        PlayMusic();
    else
        StopMusic();
}

void SoundManager::SwitchSound(bool on) {
    soundEnabled = on;
}

void SoundManager::DestroyIntroClip() {
    StopMusic();
    // The crossfader must let go of the intro before the field is cleared, and the comparison
    // needs the field still set. The clip is freed once no other owner holds it.
    if (music_ && introMusic && music_->Track() == introMusic) music_->SetTrack(nullptr, music_->Volume(), 0);
    introMusic.reset();
}

}  // namespace tv
