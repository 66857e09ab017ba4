/*
 * Gives the opaque size of the dash sprite in world units and reads its pixel metrics from JSON.
 * Both loaders go through ReadMetrics, which fails only when there is no parsed JSON and then
 * leaves the fields as they were; single values that cannot be had get defaults instead.
 */
#include "drawing/DashWhiteInfo.h"

#include "engine/io/DataLoader.h"
#include "engine/render/Sprite.h"

namespace tv {

Vec2 DashWhiteInfo::CountVisibleDashSize(Vec2 scale) const {
    if (scale.SqrLength() < 1e-10f) scale = {1, 1};
    float w = static_cast<float>(pixelWidth), h = static_cast<float>(pixelHeight), ppu = pixelsPerUnit;
    // The sprite, when set, overrides the stored size and pixels per unit, but the margins still
    // come from the fields.
    if (mySprite) {
        w = static_cast<float>(mySprite->rect().width);
        h = static_cast<float>(mySprite->rect().height);
        ppu = mySprite->pixelsPerUnit();
    }
    // A sprite 100 pixels wide with margins of 10 on each side, at 100 pixels per unit and scale
    // 1, is 0.8 units wide.
    return {scale.x * (w - static_cast<float>(leftMargingPx + rightMarginPx)) / ppu,
            scale.y * (h - static_cast<float>(topMarginPx + bottomMarginPx)) / ppu};
}

namespace {

bool ReadMetrics(DashWhiteInfo& d, const std::optional<nlohmann::json>& j, DataLoader::Report& r) {
    if (!j) return false;
    // This value divides in the size methods, so it must not become zero.
    d.pixelsPerUnit = DataLoader::Number(*j, "pixelsPerUnit", r, "", 1, 4096).value_or(100.0f);
    d.pixelWidth = DataLoader::Int(*j, "pixelWidth", r, "", 0, 8192).value_or(0);
    d.pixelHeight = DataLoader::Int(*j, "pixelHeight", r, "", 0, 8192).value_or(0);
    d.leftMargingPx = DataLoader::Int(*j, "leftMargingPx", r, "", 0, 8192).value_or(0);
    d.rightMarginPx = DataLoader::Int(*j, "rightMarginPx", r, "", 0, 8192).value_or(0);
    d.topMarginPx = DataLoader::Int(*j, "topMarginPx", r, "", 0, 8192).value_or(0);
    d.bottomMarginPx = DataLoader::Int(*j, "bottomMarginPx", r, "", 0, 8192).value_or(0);
    return true;
}

}  // namespace

bool DashWhiteInfo::LoadMetrics(const std::filesystem::path& jsonFile) {
    DataLoader::Report r("dash metrics " + jsonFile.filename().string());
    return ReadMetrics(*this, DataLoader::ReadJson(jsonFile, r), r);
}

bool DashWhiteInfo::ParseMetrics(std::string_view text) {
    DataLoader::Report r("dash metrics");
    return ReadMetrics(*this, DataLoader::ParseJson(text, r), r);
}

}  // namespace tv
