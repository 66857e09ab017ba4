#pragma once
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "BuildSettings.h"

namespace tvpic {

/// One picture as authored: its definition (JSON) and the drawing beside it (SVG).
/// The definition names the picture and its images and holds the stages; the colours
/// come from the drawing. A definition may also set "outlineWidth", "outlineColor" and
/// "maxScale" for its own picture, and "drawing" when the SVG is not named after it.
struct PictureSource {
    int index = 0;  // position in pictures.json: the picture's myIndex
    std::filesystem::path definitionFile;
    std::filesystem::path drawingFile;
    nlohmann::json definition;
    std::string name, uiMyPicPrefName, myOutlinePicName, myColoredPicName;
    int stageColourCount = 0;  // how many colours the stages take together
    float outlineWidth = 4;
    uint32_t outlineColor = 0;  // 0xRRGGBB
    float maxScale = 3.5f;

    /// Reads and checks a definition; problems go to `errors` with the file's name.
    static bool Load(const std::filesystem::path& file, int index, const BuildSettings& settings,
                     PictureSource& out, std::vector<std::string>& errors);
    /// The picture list "pictures.json": definition files in play order.
    static bool LoadList(const std::filesystem::path& folder, const BuildSettings& settings,
                         std::vector<PictureSource>& out, std::vector<std::string>& errors);
};

/// "#RRGGBB" (or "#RGB", with or without a trailing "FF" alpha) as 0xRRGGBB.
bool ParseRgb(const std::string& text, uint32_t& out);
std::string RgbHex(uint32_t rgb);  // "#RRGGBBFF", the game's colour text

}  // namespace tvpic
