#include "rewards/WheelTuning.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace tv {

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(WheelTuning::Sector, resourceType, count, description, weight)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(WheelTuning, sectors, totalFullRounds, speed, timeSpan1,
                                                timeSpan2, timeSpan3, timeSpan4, timeForSpin)

std::vector<PowerResourcePrize> WheelTuning::Prizes() const {
    std::vector<PowerResourcePrize> out;
    for (const Sector& s : sectors) {
        PowerResourcePrize p;
        if (auto t = ParseResourceType(s.resourceType))
            p.resourceType = *t;
        else
            Log::Warning("wheel tuning: unknown resource type '" + s.resourceType + "'");
        p.count = s.count;
        p.description = s.description;
        out.push_back(std::move(p));
    }
    return out;
}

std::vector<int> WheelTuning::Weights() const {
    std::vector<int> out;
    for (const Sector& s : sectors) out.push_back(s.weight);
    return out;
}

WheelTuning WheelTuning::Load(const std::filesystem::path& file, bool* ok) {
    if (ok) *ok = false;
    std::ifstream in(file);
    if (!in) {
        Log::Warning("wheel tuning not found, using defaults: " + file.string());
        return {};
    }
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Warning("wheel tuning unreadable, using defaults: " + file.string());
        return {};
    }
    try {
        WheelTuning t = j.get<WheelTuning>();
        if (ok) *ok = true;
        return t;
    } catch (const nlohmann::json::exception& e) {
        Log::Warning("wheel tuning has a wrong value, using defaults: " + file.string() + ": " + e.what());
        return {};
    }
}

}  // namespace tv
