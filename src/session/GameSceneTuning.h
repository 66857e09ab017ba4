#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/io/DataLoader.h"
#include "drawing/ProtectionValues.h"
#include "drawing/SquareGhostValues.h"
#include "hud/ColorNumberStyle.h"
#include "session/AutoplayValues.h"
#include "session/SpeedAmplifierValues.h"
#include "session/TimeValues.h"

namespace tv {

/// The game scene's values, read from assets/tuning/game_scene.json. Every field
/// has a default, so a missing or partial file still gives a playable scene; a value
/// of the wrong type or out of range is logged and keeps its default.
struct GameSceneTuning {
    struct Camera {
        float orthographicSize = 8;
        float dotCamStandardYDelta = 4;
        Color background{0.05f, 0.06f, 0.11f, 1};
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(Camera, orthographicSize, dotCamStandardYDelta,
                                                    background)
    } camera;
    struct Ball {
        float velocity = 4;
        float startY = -2;
        int stepToColor = 5;
        int maxHealth = 6;
        float pixelsPerUnit = 256;
        std::vector<std::string> sprites{"ball_red",   "ball_orange", "ball_yellow",
                                         "ball_green", "ball_cyan",   "ball_white"};
        std::vector<Color> colors{{1, 0.24f, 0.26f, 1}, {1, 0.55f, 0.16f, 1}, {1, 0.88f, 0.22f, 1},
                                  {0.35f, 1, 0.45f, 1}, {0.25f, 0.88f, 1, 1}, {0.9f, 0.95f, 1, 1}};
        float hitInvinsibilityTimeout = 1;
        float gameOverDelay = 1;
        float trailTime = 0.45f;
        float trailStartWidth = 0.32f;
        int hitParticles = 18;
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(Ball, velocity, startY, stepToColor, maxHealth,
                                                    pixelsPerUnit, sprites, colors, hitInvinsibilityTimeout,
                                                    gameOverDelay, trailTime, trailStartWidth, hitParticles)
    } ball;
    struct Drawer {
        std::string lineDrawMode = "Square";  // "Square" or "OneOne"
        Vec2 baseScale{1, 0.5f};
        float lineThickness = 0.3f;
        float minAllowedLineLength = 0.6f;
        float triggerMargin = 0.25f;
        bool restrictAngle = false;
        bool autoCreateClone = false;
        Color baseColor{0.55f, 0.95f, 1, 1};
        Color tooSmallColor{1, 0.3f, 0.35f, 1};
        float dashPixelsPerUnit = 100;
        float dashSliceBorderPx = 20;
        bool oneOne = false;  // from lineDrawMode
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(Drawer, lineDrawMode, baseScale, lineThickness,
                                                    minAllowedLineLength, triggerMargin, restrictAngle,
                                                    autoCreateClone, baseColor, tooSmallColor,
                                                    dashPixelsPerUnit, dashSliceBorderPx)
    } drawer;
    struct Ghosts : SquareGhostValues {  // the manager's values and the pool the builder makes
        int poolSize = 6;
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(Ghosts, poolSize, commonTimeToFade)
    } ghosts;
    struct Protection : ProtectionValues {  // the manager's values and the lines' colour
        Color color{0.55f, 0.95f, 1, 0.8f};
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(Protection, lineThickness, fadeTime, color)
    } protection;
    // The sections a behaviour takes whole are that behaviour's own value structs.
    TimeValues time;
    SpeedAmplifierValues speed;
    AutoplayValues autoplay;
    ColorNumberStyle colorNumbers;  // the colour's number on indicators and pickups

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(GameSceneTuning, camera, ball, drawer, ghosts, protection,
                                                time, speed, autoplay, colorNumbers)

    /// Puts back the default of every value out of its range (each one reported).
    void Validate(DataLoader::Report& report);

    /// Defaults overlaid with the file's values; false (and logged) when the file is unreadable.
    static GameSceneTuning Load(const std::filesystem::path& file, bool* ok = nullptr);
    /// The same from text (tests, tools).
    static GameSceneTuning Parse(std::string_view text, DataLoader::Report& report);
    static std::filesystem::path DefaultFile(const std::filesystem::path& assetDir) {
        return assetDir / "tuning" / "game_scene.json";
    }
};

}  // namespace tv
