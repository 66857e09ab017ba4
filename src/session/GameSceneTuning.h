#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "colouring/ColorIndex.h"
#include "engine/core/Math.h"

namespace tv {

class Colorizer;

/// The game scene's values, read from assets/tuning/game_scene.json. Every field
/// has a default so a missing or partial file still gives a playable scene.
struct GameSceneTuning {
    struct Camera {
        float orthographicSize = 8;
        float dotCamStandardYDelta = 4;
        Color background{0.05f, 0.06f, 0.11f, 1};
    } camera;
    struct Ball {
        float velocity = 4;
        float startY = -2;
        int stepToColor = 5;
        int maxHealth = 6;
        float pixelsPerUnit = 256;
        std::vector<std::string> sprites;
        std::vector<Color> colors;
        float hitInvinsibilityTimeout = 1;
        float gameOverDelay = 1;
        float trailTime = 0.45f;
        float trailStartWidth = 0.32f;
        int hitParticles = 18;
    } ball;
    struct Drawer {
        bool oneOne = false;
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
    } drawer;
    struct Ghosts {
        int poolSize = 6;
        float commonTimeToFade = 0.6f;
    } ghosts;
    struct Protection {
        float lineThickness = 0.16f;
        float fadeTime = 3;
        Color color{0.55f, 0.95f, 1, 0.8f};
    } protection;
    struct TimeValues {
        float slowedTimeScale = 0.5f;
        float slowdownTimeAmount = 5;
        float debugSlowTimeScale = 0.2f;
    } time;
    struct Speed {
        float dotSpeedMaxL1 = 6;
        float camSpeedMaxPercL1 = 55;
        float L1DistLength = 400;
    } speed;
    struct Autoplay {
        float dropFraction = 0.4f;
        float lineHalfLength = 1.3f;
        float lineBelow = 1.4f;
        int dragFrames = 4;
        float replayDelay = 1.5f;
        float retryAfter = 0.6f;
    } autoplay;
    struct Picture {
        std::string name;
        struct Stage {
            GameTargetType type = GameTargetType::Distance;
            float target = 50;
        };
        std::vector<Stage> stages;
        int colors = 3;
    };
    std::vector<Picture> pictures;

    /// The picture templates described by `pictures`: stand-ins for tests and for
    /// builds without authored pictures. Each stage asks for every colour.
    std::vector<std::shared_ptr<Colorizer>> MakePictures() const;

    /// Defaults overlaid with the file's values; false (and logged) when the file is unreadable.
    static GameSceneTuning Load(const std::filesystem::path& file, bool* ok = nullptr);
    static std::filesystem::path DefaultFile(const std::filesystem::path& assetDir) {
        return assetDir / "tuning" / "game_scene.json";
    }
};

}  // namespace tv
