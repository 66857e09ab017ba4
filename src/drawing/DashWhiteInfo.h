#pragma once
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/core/Math.h"

namespace tv {

class Sprite;

/// Size and transparent margins, in pixels, of the dash sprite the lines are
/// made of; gives the world sizes the line geometry needs at a scale.
struct DashWhiteInfo {
    std::shared_ptr<Sprite> mySprite;
    float pixelsPerUnit = 100;
    int pixelWidth = 0;
    int pixelHeight = 0;
    int leftMargingPx = 0;
    int rightMarginPx = 0;
    int topMarginPx = 0;
    int bottomMarginPx = 0;

    float GetBaseWidth(Vec2 scale) const { return scale.x * static_cast<float>(pixelWidth) / pixelsPerUnit; }
    float GetBaseHeight(Vec2 scale) const { return scale.y * static_cast<float>(pixelHeight) / pixelsPerUnit; }
    float GetBaseLeftMargin(Vec2 scale) const { return scale.x * static_cast<float>(leftMargingPx) / pixelsPerUnit; }
    float GetBaseRightMargin(Vec2 scale) const { return scale.x * static_cast<float>(rightMarginPx) / pixelsPerUnit; }
    float GetBaseTopMargin(Vec2 scale) const { return scale.y * static_cast<float>(topMarginPx) / pixelsPerUnit; }
    float GetBaseBottomMargin(Vec2 scale) const { return scale.y * static_cast<float>(bottomMarginPx) / pixelsPerUnit; }
    float GetBaseWidth() const { return GetBaseWidth({1, 1}); }
    float GetBaseHeight() const { return GetBaseHeight({1, 1}); }
    float GetBaseLeftMargin() const { return GetBaseLeftMargin({1, 1}); }
    float GetBaseRightMargin() const { return GetBaseRightMargin({1, 1}); }
    float GetBaseTopMargin() const { return GetBaseTopMargin({1, 1}); }
    float GetBaseBottomMargin() const { return GetBaseBottomMargin({1, 1}); }
    /// Visible (opaque) size of the sprite at `scale`; a zero scale counts as (1, 1).
    Vec2 CountVisibleDashSize(Vec2 scale) const;

    /// Reads the generator's metrics file (dash.json). False when it cannot be read.
    bool LoadMetrics(const std::filesystem::path& jsonFile);
    /// The same from the file's text. False when it is not a JSON object.
    bool ParseMetrics(std::string_view text);
};

}  // namespace tv
