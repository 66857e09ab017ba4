#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

/// The sound values of the scenes, read from assets/tuning/sound.json: which generated
/// clip (by name, see Resources::LoadClip) fills each clip field of the sound manager
/// and of the level, the music volumes and the fades. Every field has a default, so a
/// missing or partial file still gives a game with sound.
struct SoundTuning {
    struct Manager {
        std::string defaultButtonSound = "click";
        std::string starEatenSnd = "star";
        std::string pixelCruchSnd = "pixel_crunch";
        std::string spikeDamageSnd = "spike";
        std::string startGameSnd = "start_game";
        std::string colorAreaPainted = "painted";
        std::string targetAchieved = "target";
        std::string healthUpgradedSnd = "upgrade";
        std::string dropIndicSound = "indicator_drop";
        std::string mainMenuMusic = "menu";
        std::string gamePlayMusic = "gameplay";
        std::string introMusic = "intro";
        /// The track the music player holds when the manager wakes (a MusicName member).
        std::string startTrack = "GameplayMusic";
        float menuMusicVol = 0.522f;
        float gameplayMusicVol = 0.522f;
        float lowPitchRange = 0.95f;
        float highPitchRange = 1.05f;
        /// Real seconds: a change of track, music starting from silence, music stopping,
        /// and the fall to silence while the window has lost focus.
        float crossfadeSeconds = 1.6f;
        float fadeInSeconds = 0.6f;
        float stopFadeSeconds = 0.25f;
        float focusFadeSeconds = 0.3f;
    } manager;
    /// The level's own clips (the ball, the drawers, pickups, power-ups).
    struct Level {
        std::vector<std::string> reflectNormalSounds{"bounce_1", "bounce_2", "bounce_3"};
        std::vector<std::string> reflectSlowSounds{"bounce_slow_1", "bounce_slow_2"};
        std::string healthAddSound = "health_add";
        std::string drawnSound = "line_drawn";
        std::string collectedSound = "color_pickup";
        std::string timeSlowdownSound = "slowdown";
    } level;

    static std::filesystem::path DefaultFile(const std::filesystem::path& assetDir);
    /// Reads the file; on a missing or unreadable file logs it and returns the defaults.
    static SoundTuning Load(const std::filesystem::path& file, bool* ok = nullptr);
    /// The same from the file's text; `source` names it in the log.
    static SoundTuning Parse(std::string_view text, const std::string& source, bool* ok = nullptr);
};

}  // namespace tv
