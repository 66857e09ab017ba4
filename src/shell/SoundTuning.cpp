/*
 * Turns the sound tuning file into a SoundTuning value. Load reads the whole text and hands it to
 * Parse, which checks the syntax and the outer shape before converting the fields. Each failure is
 * logged and yields the full defaults, so callers can use the result without checking ok.
 */
#include "shell/SoundTuning.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace tv {

// The JSON keys are the field names listed here, and a key missing from the file keeps its
// default. A field added to the struct must be listed too, or the file cannot set it.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SoundTuning::Manager, defaultButtonSound, starEatenSnd,
                                                pixelCruchSnd, spikeDamageSnd, startGameSnd, colorAreaPainted,
                                                targetAchieved, healthUpgradedSnd, dropIndicSound,
                                                mainMenuMusic, gamePlayMusic, introMusic, startTrack,
                                                menuMusicVol, gameplayMusicVol, lowPitchRange, highPitchRange,
                                                crossfadeSeconds, fadeInSeconds, stopFadeSeconds,
                                                focusFadeSeconds)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SoundTuning::Level, reflectNormalSounds, reflectSlowSounds,
                                                healthAddSound, drawnSound, collectedSound, timeSlowdownSound)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SoundTuning, manager, level)

std::filesystem::path SoundTuning::DefaultFile(const std::filesystem::path& assetDir) {
    return assetDir / "tuning" / "sound.json";
}

SoundTuning SoundTuning::Load(const std::filesystem::path& file, bool* ok) {
    if (ok) *ok = false;
    std::ifstream in(file);
    if (!in) {
        Log::Warning("sound tuning not found, using defaults: " + file.string());
        return {};
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return Parse(text, file.string(), ok);
}

SoundTuning SoundTuning::Parse(std::string_view text, const std::string& source, bool* ok) {
    if (ok) *ok = false;
    // With exceptions turned off, bad syntax gives a discarded value. Text such as [] parses but
    // is not an object, so it is refused as well.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Warning("sound tuning unreadable, using defaults: " + source);
        return {};
    }
    try {
        // A value of the wrong type, such as a word for menuMusicVol, throws, and the values
        // already read are dropped with it.
        SoundTuning t = j.get<SoundTuning>();
        if (ok) *ok = true;
        return t;
    } catch (const nlohmann::json::exception& e) {
        Log::Warning("sound tuning has a wrong value, using defaults: " + source + ": " + e.what());
        return {};
    }
}

}  // namespace tv
