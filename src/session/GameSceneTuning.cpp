/*
 * Turns JSON text or a JSON file into a GameSceneTuning whose fields have been checked. Parse and
 * Load share one path: start from a default-constructed object, overlay the JSON if there is any,
 * then run Validate on the result. Validate repairs the object in place, using a second default
 * object as the source of nearly all replacement values, and notes problems in the report instead
 * of stopping. Bad or unreadable input therefore still yields a tuning object.
 */
#include "session/GameSceneTuning.h"

namespace tv {

namespace {

using R = DataLoader;

// Checks all four channels, alpha included, and replaces the whole colour if one is out of range,
// so good channels are not kept beside a repaired one. With r = 1.5 and the rest 0.5, c becomes
// the fallback and one entry is reported.
void Unit(DataLoader::Report& r, const std::string& where, Color& c, Color fallback) {
    // The braces copy the channels into a temporary list, so assigning to c inside the loop does
    // not disturb the values being walked.
    for (float v : {c.r, c.g, c.b, c.a})
        if (!(v >= 0 && v <= 1)) {
            // The test above is written as a negated "in range" so that NaN, which fails every
            // ordered comparison, lands here too.
            r.Skip(where, "colour channels are 0..1");
            c = fallback;
            return;
        }
}

}  // namespace

// Callers must run this after the overlay, since it judges the final values and also sets
// drawer.oneOne. Each check stands alone: a failure in one field does not stop the later ones.
void GameSceneTuning::Validate(DataLoader::Report& r) {
    const GameSceneTuning d;
    R::Range(r, "camera.orthographicSize", camera.orthographicSize, 2.0f, 30.0f, d.camera.orthographicSize);
    R::Range(r, "camera.dotCamStandardYDelta", camera.dotCamStandardYDelta, 0.0f, 20.0f,
             d.camera.dotCamStandardYDelta);
    Unit(r, "camera.background", camera.background, d.camera.background);

    R::Range(r, "ball.velocity", ball.velocity, 0.5f, 30.0f, d.ball.velocity);
    R::Range(r, "ball.startY", ball.startY, -20.0f, 20.0f, d.ball.startY);
    R::Range(r, "ball.stepToColor", ball.stepToColor, 1, 100, d.ball.stepToColor);
    R::Range(r, "ball.maxHealth", ball.maxHealth, 1, 20, d.ball.maxHealth);
    R::Range(r, "ball.pixelsPerUnit", ball.pixelsPerUnit, 8.0f, 4096.0f, d.ball.pixelsPerUnit);
    if (ball.sprites.empty()) {
        r.Skip("ball.sprites", "needs at least one sprite");
        ball.sprites = d.ball.sprites;
    }
    // This must come before the loop below, so that colours taken from the defaults are checked as
    // well.
    if (ball.colors.empty()) {
        r.Skip("ball.colors", "needs at least one colour");
        ball.colors = d.ball.colors;
    }
    // The fallback is white, not the default at the same index, because the list may be longer
    // than the default one. If the second of three colours is bad, the report names ball.colors[1]
    // and only that entry turns white.
    for (size_t i = 0; i < ball.colors.size(); ++i)
        Unit(r, "ball.colors[" + std::to_string(i) + "]", ball.colors[i], Color::White());
    R::Range(r, "ball.hitInvinsibilityTimeout", ball.hitInvinsibilityTimeout, 0.0f, 10.0f,
             d.ball.hitInvinsibilityTimeout);
    R::Range(r, "ball.gameOverDelay", ball.gameOverDelay, 0.0f, 10.0f, d.ball.gameOverDelay);
    R::Range(r, "ball.trailTime", ball.trailTime, 0.0f, 5.0f, d.ball.trailTime);
    R::Range(r, "ball.trailStartWidth", ball.trailStartWidth, 0.0f, 2.0f, d.ball.trailStartWidth);
    R::Range(r, "ball.hitParticles", ball.hitParticles, 0, 200, d.ball.hitParticles);

    // The match is exact and case-sensitive: "oneone" is reported and replaced by the default
    // mode.
    if (drawer.lineDrawMode != "Square" && drawer.lineDrawMode != "OneOne") {
        // The message quotes the rejected text, so it has to be built before the next line
        // overwrites it.
        r.Skip("drawer.lineDrawMode", "is \"Square\" or \"OneOne\", found \"" + drawer.lineDrawMode + "\"");
        drawer.lineDrawMode = d.drawer.lineDrawMode;
    }
    // Derived from the mode after its repair, so the flag and the string agree; a value set in
    // oneOne beforehand is overwritten.
    drawer.oneOne = drawer.lineDrawMode == "OneOne";
    R::Range(r, "drawer.baseScale.x", drawer.baseScale.x, 0.01f, 10.0f, d.drawer.baseScale.x);
    R::Range(r, "drawer.baseScale.y", drawer.baseScale.y, 0.01f, 10.0f, d.drawer.baseScale.y);
    R::Range(r, "drawer.lineThickness", drawer.lineThickness, 0.01f, 2.0f, d.drawer.lineThickness);
    R::Range(r, "drawer.minAllowedLineLength", drawer.minAllowedLineLength, 0.0f, 10.0f,
             d.drawer.minAllowedLineLength);
    R::Range(r, "drawer.triggerMargin", drawer.triggerMargin, 0.0f, 5.0f, d.drawer.triggerMargin);
    Unit(r, "drawer.baseColor", drawer.baseColor, d.drawer.baseColor);
    Unit(r, "drawer.tooSmallColor", drawer.tooSmallColor, d.drawer.tooSmallColor);
    R::Range(r, "drawer.dashPixelsPerUnit", drawer.dashPixelsPerUnit, 1.0f, 4096.0f,
             d.drawer.dashPixelsPerUnit);
    R::Range(r, "drawer.dashSliceBorderPx", drawer.dashSliceBorderPx, 0.0f, 512.0f,
             d.drawer.dashSliceBorderPx);

    R::Range(r, "ghosts.poolSize", ghosts.poolSize, 0, 64, d.ghosts.poolSize);
    R::Range(r, "ghosts.commonTimeToFade", ghosts.commonTimeToFade, 0.0f, 10.0f, d.ghosts.commonTimeToFade);
    R::Range(r, "protection.lineThickness", protection.lineThickness, 0.01f, 2.0f,
             d.protection.lineThickness);
    R::Range(r, "protection.fadeTime", protection.fadeTime, 0.0f, 30.0f, d.protection.fadeTime);
    Unit(r, "protection.color", protection.color, d.protection.color);
    R::Range(r, "time.slowedTimeScale", time.slowedTimeScale, 0.01f, 1.0f, d.time.slowedTimeScale);
    R::Range(r, "time.slowdownTimeAmount", time.slowdownTimeAmount, 0.0f, 60.0f, d.time.slowdownTimeAmount);
    R::Range(r, "time.debugSlowTimeScale", time.debugSlowTimeScale, 0.01f, 1.0f, d.time.debugSlowTimeScale);
    R::Range(r, "speed.dotSpeedMaxL1", speed.dotSpeedMaxL1, 0.5f, 50.0f, d.speed.dotSpeedMaxL1);
    R::Range(r, "speed.camSpeedMaxPercL1", speed.camSpeedMaxPercL1, 0.0f, 100.0f, d.speed.camSpeedMaxPercL1);
    R::Range(r, "speed.L1DistLength", speed.L1DistLength, 1.0f, 100000.0f, d.speed.L1DistLength);
    R::Range(r, "autoplay.dropFraction", autoplay.dropFraction, 0.0f, 1.0f, d.autoplay.dropFraction);
    R::Range(r, "autoplay.lineHalfLength", autoplay.lineHalfLength, 0.1f, 5.0f, d.autoplay.lineHalfLength);
    R::Range(r, "autoplay.lineBelow", autoplay.lineBelow, 0.0f, 10.0f, d.autoplay.lineBelow);
    R::Range(r, "autoplay.dragFrames", autoplay.dragFrames, 1, 60, d.autoplay.dragFrames);
    R::Range(r, "autoplay.replayDelay", autoplay.replayDelay, 0.0f, 30.0f, d.autoplay.replayDelay);
    R::Range(r, "autoplay.retryAfter", autoplay.retryAfter, 0.0f, 30.0f, d.autoplay.retryAfter);
    R::Range(r, "autoplay.continueEvery", autoplay.continueEvery, 0, 1000, d.autoplay.continueEvery);
    R::Range(r, "autoplay.continueWait", autoplay.continueWait, 0.0f, 3600.0f, d.autoplay.continueWait);
    R::Range(r, "autoplay.coveredWait", autoplay.coveredWait, 0.0f, 600.0f, d.autoplay.coveredWait);
    R::Range(r, "colorNumbers.indicatorFontSize", colorNumbers.indicatorFontSize, 8, 120,
             d.colorNumbers.indicatorFontSize);
    R::Range(r, "colorNumbers.pickupFontPx", colorNumbers.pickupFontPx, 8, 256, d.colorNumbers.pickupFontPx);
    R::Range(r, "colorNumbers.pickupNumberHeight", colorNumbers.pickupNumberHeight, 0.05f, 2.0f,
             d.colorNumbers.pickupNumberHeight);
    Unit(r, "colorNumbers.lightInk", colorNumbers.lightInk, d.colorNumbers.lightInk);
    Unit(r, "colorNumbers.darkInk", colorNumbers.darkInk, d.colorNumbers.darkInk);
}

// The caller owns the report and can read from it what was noted. If parsing gives no JSON, the
// defaults are still validated and returned.
GameSceneTuning GameSceneTuning::Parse(std::string_view text, DataLoader::Report& report) {
    GameSceneTuning t;
    if (std::optional<nlohmann::json> j = DataLoader::ParseJson(text, report))
        DataLoader::Overlay(*j, t, report);
    t.Validate(report);
    return t;
}

// The report is local here, so the caller learns of failure only through ok, which may be null.
GameSceneTuning GameSceneTuning::Load(const std::filesystem::path& file, bool* ok) {
    GameSceneTuning t;
    DataLoader::Report report("game scene tuning " + file.filename().string());
    std::optional<nlohmann::json> j = DataLoader::ReadJson(file, report);
    if (j) DataLoader::Overlay(*j, t, report);
    t.Validate(report);
    // True means that JSON was obtained from the file, not that every value was accepted: a file
    // with one bad colour still gives true.
    if (ok) *ok = j.has_value();
    return t;
}

}  // namespace tv
