#include "gallery/PictureServerTuning.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace tv {

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(PictureServerLimits, stallSeconds, authSeconds,
                                                listingSeconds, fileSeconds, authMaxBytes, listingMaxBytes,
                                                fileMaxBytes)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(PictureDownloadTexts, failed, timedOut, unavailable)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(PictureServerTuning, limits, texts)

PictureServerTuning PictureServerTuning::Load(const std::filesystem::path& file, bool* ok) {
    PictureServerTuning defaults;
    if (ok) *ok = false;
    std::ifstream in(file);
    if (!in) {
        Log::Warning("picture server tuning not found, using defaults: " + file.string());
        return defaults;
    }
    try {
        nlohmann::json merged = defaults;
        merged.merge_patch(nlohmann::json::parse(in));
        PictureServerTuning t = merged.get<PictureServerTuning>();
        if (ok) *ok = true;
        return t;
    } catch (const std::exception& e) {
        Log::Warning("picture server tuning " + file.string() + " unusable, using defaults: " + e.what());
        return defaults;
    }
}

}  // namespace tv
