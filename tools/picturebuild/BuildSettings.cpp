/*
 * Reads the tuning file in three steps: parse without exceptions, convert with defaults for
 * missing keys, then check the ranges. A file that cannot be opened yields the defaults, whereas
 * bad JSON, a wrong type or a size out of range yields nothing and a message.
 */
#include "BuildSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace tvpic {

// A member missing from this list would keep its default whatever the file says, so a new setting
// has to be added here as well.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(BuildSettings, atlasPageSize, atlasPadding, atlasScale,
                                                screenWidth, screenHeight, pictureBoxWidth, pictureBoxHeight,
                                                maxScale, minTapPx, minNumberSize, maxNumberSize, numberFill,
                                                numberColor, outlineWidth, outlineColor, minColorDistance,
                                                colliderTolerance, shareMargin, shareBackground,
                                                platformPostfix)

std::optional<BuildSettings> BuildSettings::Load(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return BuildSettings{};
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        if (error) *error = file.string() + ": not a JSON object";
        return std::nullopt;
    }
    try {
        BuildSettings s = j.get<BuildSettings>();
        // Written as !(x > 0), a test refuses NaN as well as zero and negatives. Equal smallest
        // and largest number sizes are allowed.
        if (s.atlasPageSize < 64 || s.atlasPadding < 0 || !(s.atlasScale > 0) || !(s.maxScale > 0) ||
            s.screenWidth <= 0 || s.screenHeight <= 0 || !(s.pictureBoxWidth > 0) ||
            !(s.pictureBoxHeight > 0) || !(s.outlineWidth > 0) || !(s.minNumberSize > 0) ||
            s.maxNumberSize < s.minNumberSize) {
            if (error) *error = file.string() + ": a size is out of range";
            return std::nullopt;
        }
        return s;
    } catch (const nlohmann::json::exception& e) {
        // A value of the wrong type, such as text for a number, throws during the conversion and
        // ends up here.
        if (error) *error = file.string() + ": " + e.what();
        return std::nullopt;
    }
}

}  // namespace tvpic
