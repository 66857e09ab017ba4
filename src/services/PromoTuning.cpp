#include "services/PromoTuning.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace tv {

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(PromoTuning, listTimeoutSeconds, pictureTimeoutSeconds,
                                                maxListBytes, maxPictureBytes, maxPictureSide)

PromoTuning PromoTuning::Load(const std::filesystem::path& file, bool* ok) {
    if (ok) *ok = false;
    std::ifstream in(file);
    const nlohmann::json j = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    if (!in || j.is_discarded() || !j.is_object()) {
        Log::Warning("promotion tuning missing or unreadable, using defaults: " + file.string());
        return {};
    }
    try {
        PromoTuning t = j.get<PromoTuning>();
        if (ok) *ok = true;
        return t;
    } catch (const nlohmann::json::exception& e) {
        Log::Warning("promotion tuning has a wrong value, using defaults: " + file.string() + ": " +
                     e.what());
        return {};
    }
}

}  // namespace tv
