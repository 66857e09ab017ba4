#include "drawing/DashWhiteInfo.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"

namespace tv {

Vec2 DashWhiteInfo::CountVisibleDashSize(Vec2 scale) const {
    if (scale.SqrLength() < 1e-10f) scale = {1, 1};
    float w = static_cast<float>(pixelWidth), h = static_cast<float>(pixelHeight), ppu = pixelsPerUnit;
    if (mySprite) {
        w = static_cast<float>(mySprite->rect().width);
        h = static_cast<float>(mySprite->rect().height);
        ppu = mySprite->pixelsPerUnit();
    }
    return {scale.x * (w - static_cast<float>(leftMargingPx + rightMarginPx)) / ppu,
            scale.y * (h - static_cast<float>(topMarginPx + bottomMarginPx)) / ppu};
}

bool DashWhiteInfo::LoadMetrics(const std::filesystem::path& jsonFile) {
    std::ifstream in(jsonFile);
    if (!in) {
        Log::Warning("dash metrics not found: " + jsonFile.string());
        return false;
    }
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Warning("dash metrics unreadable: " + jsonFile.string());
        return false;
    }
    pixelsPerUnit = j.value("pixelsPerUnit", 100.0f);
    pixelWidth = j.value("pixelWidth", 0);
    pixelHeight = j.value("pixelHeight", 0);
    leftMargingPx = j.value("leftMargingPx", 0);
    rightMarginPx = j.value("rightMarginPx", 0);
    topMarginPx = j.value("topMarginPx", 0);
    bottomMarginPx = j.value("bottomMarginPx", 0);
    if (pixelsPerUnit <= 0) pixelsPerUnit = 100;
    return true;
}

}  // namespace tv
