/*
 * Creates the one sound manager and fills it from the sound tuning. The first CreateSoundManager
 * finds and loads the tuning file, and the second builds the object in the persistent scene, where
 * the Apply functions copy the tuning in. Both return the existing manager if there is one.
 * Effects come through the resource cache, while music tracks are loaded into clips of their own.
 */
#include "shell/SoundBoot.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/io/Paths.h"
#include "engine/runtime/Resources.h"
#include "shell/SoundManager.h"
#include "shell/SoundTuning.h"

namespace tv {
namespace {

// Accepts exactly the spellings ToString gives, case included. A new MusicName has to be added to
// this list too, or its name is refused as unknown.
std::optional<MusicName> ParseMusicName(const std::string& s) {
    for (MusicName m : {MusicName::GameplayMusic, MusicName::IntroMusic, MusicName::MenuMusic})
        if (ToString(m) == s) return m;
    return std::nullopt;
}

// Music tracks are owned by the manager alone (not shared through the resource cache),
// so a track it forgets is freed.
std::shared_ptr<AudioClip> LoadTrack(Resources* res, const std::string& name) {
    // The result is never null, unlike LoadEffect's: without resources, a name or a matching file,
    // the caller gets a clip with nothing loaded into it.
    auto clip = std::make_shared<AudioClip>();
    if (!res || name.empty()) return clip;
    // Only the path is looked up here; LoadFile below reads it into the new clip, which keeps the
    // track out of the cache. A blank name has already returned, so it is not logged as missing.
    const std::filesystem::path file = res->FindClip(name);
    if (file.empty())
        Log::Warning("no music named '" + name + "'");
    else
        clip->LoadFile(file.string());
    return clip;
}

// No resources or a blank name gives null, without a warning.
std::shared_ptr<AudioClip> LoadEffect(Resources* res, const std::string& name) {
    return res && !name.empty() ? res->LoadClip(name) : nullptr;
}

void Apply(const SoundTuning::Manager& t, Resources* res, SoundManager& m) {
    m.defaultButtonSound = LoadEffect(res, t.defaultButtonSound);
    m.starEatenSnd = LoadEffect(res, t.starEatenSnd);
    m.pixelCruchSnd = LoadEffect(res, t.pixelCruchSnd);
    m.spikeDamageSnd = LoadEffect(res, t.spikeDamageSnd);
    m.startGameSnd = LoadEffect(res, t.startGameSnd);
    m.colorAreaPainted = LoadEffect(res, t.colorAreaPainted);
    m.targetAchieved = LoadEffect(res, t.targetAchieved);
    m.healthUpgradedSnd = LoadEffect(res, t.healthUpgradedSnd);
    m.dropIndicSound = LoadEffect(res, t.dropIndicSound);
    m.mainMenuMusic = LoadTrack(res, t.mainMenuMusic);
    m.gamePlayMusic = LoadTrack(res, t.gamePlayMusic);
    m.introMusic = LoadTrack(res, t.introMusic);
    // An unknown name leaves startTrack at the manager's own default, and the remaining values are
    // still applied.
    if (auto track = ParseMusicName(t.startTrack))
        m.startTrack = *track;
    else
        Log::Warning("sound tuning: unknown start track '" + t.startTrack + "'");
    m.menuMusicVol = t.menuMusicVol;
    m.gameplayMusicVol = t.gameplayMusicVol;
    m.lowPitchRange = t.lowPitchRange;
    m.highPitchRange = t.highPitchRange;
    m.crossfadeSeconds = t.crossfadeSeconds;
    m.fadeInSeconds = t.fadeInSeconds;
    m.stopFadeSeconds = t.stopFadeSeconds;
    m.focusFadeSeconds = t.focusFadeSeconds;
}

void Apply(const SoundTuning::Level& t, Resources* res, LevelSounds& out) {
    // Appends, so the lists should start empty, as they are expected to be in a manager just made.
    // A blank name still adds a null entry, which keeps the positions the same as in the tuning.
    for (const std::string& n : t.reflectNormalSounds) out.reflectNormalSounds.push_back(LoadEffect(res, n));
    for (const std::string& n : t.reflectSlowSounds) out.reflectSlowSounds.push_back(LoadEffect(res, n));
    out.healthAddSound = LoadEffect(res, t.healthAddSound);
    out.drawnSound = LoadEffect(res, t.drawnSound);
    out.collectedSound = LoadEffect(res, t.collectedSound);
    out.timeSlowdownSound = LoadEffect(res, t.timeSlowdownSound);
}

}  // namespace

SoundManager* CreateSoundManager(Engine& engine) {
    // Tested before loading, so a repeated call does not read the tuning file again.
    if (SoundManager* m = SoundManager::instance.get()) return m;
    Paths* paths = engine.Get<Paths>();
    return CreateSoundManager(engine, SoundTuning::Load(SoundTuning::DefaultFile(
                                          paths ? paths->AssetDir() : std::filesystem::path("assets"))));
}

SoundManager* CreateSoundManager(Engine& engine, const SoundTuning& tuning) {
    // Needed here as well, because this overload can be called directly; the tuning passed in is
    // then ignored.
    if (SoundManager* m = SoundManager::instance.get()) return m;
    Resources* res = engine.Get<Resources>();
    // Filled in by the lambda, which returns the object while the caller wants its component.
    SoundManager* made = nullptr;
    // Built as a template so its fields are set before it wakes, as a scene file would set them.
    engine.scenes().persistentScene().Instantiate([&](Scene& scene, Transform* parent) {
        GameObject* go = scene.CreateGameObject("SoundManager", parent);
        made = go->AddComponent<SoundManager>();
        Apply(tuning.manager, res, *made);
        Apply(tuning.level, res, made->levelSounds);
        return go;
    });
    return made;
}

}  // namespace tv
