#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace tvpic {

/// The builder's tuning, read from "build.json" beside the pictures. Sizes are in view
/// units (the drawing's own units: a 1080-wide view box is 1080 units) unless named px.
struct BuildSettings {
    // Atlas pages that hold the area images.
    int atlasPageSize = 2048;
    int atlasPadding = 2;     // transparent pixels around every area image
    float atlasScale = 1.0f;  // pixels per view unit of the area images and the outline

    // The phone the lint measures against, and how the colouring scene fits the picture.
    int screenWidth = 1080;
    int screenHeight = 1920;
    float pictureBoxWidth = 1040;
    float pictureBoxHeight = 1300;
    float maxScale = 3.5f;  // zoom limit written into every view (a picture may ask for more)
    float minTapPx = 48;    // narrowest area a finger can hit, screen pixels at full zoom

    // Numbers.
    float minNumberSize = 9;   // smallest number that still reads at full zoom
    float maxNumberSize = 56;  // big areas do not get shouting numbers
    float numberFill = 0.78f;  // share of the inscribed circle the number's box may span
    std::string numberColor = "#6F6A76";

    // Outline and palette.
    float outlineWidth = 4;
    std::string outlineColor = "#3A3441";
    double minColorDistance = 10;  // CIEDE2000 between any two colours of a picture

    // Collider tracing: how far a traced edge may stray from the area's pixels.
    float colliderTolerance = 2.0f;

    // The share image: the finished picture on a card.
    int shareMargin = 72;
    std::string shareBackground = "#F4F0EA";

    // The platform mark in the texture archive's name.
    std::string platformPostfix = "Andr";

    /// Defaults where the file is silent; nothing when the file exists but does not parse.
    static std::optional<BuildSettings> Load(const std::filesystem::path& file, std::string* error);
};

}  // namespace tvpic
