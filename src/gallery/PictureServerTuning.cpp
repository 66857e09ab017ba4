/*
 * Builds the picture server's settings by laying JSON values over the compiled-in defaults and
 * then checking the result. Load and Parse both end in Validate, even when no JSON could be read,
 * so the caller gets a complete set either way.
 */
#include "gallery/PictureServerTuning.h"

namespace tv {

void PictureServerTuning::Validate(DataLoader::Report& r) {
    using R = DataLoader;
    // A default-constructed set supplies the fallbacks, so the default numbers are written down
    // only in the header.
    const PictureServerLimits d;
    PictureServerLimits& l = limits;
    R::Range(r, "limits.stallSeconds", l.stallSeconds, 0.05f, 600.0f, d.stallSeconds);
    R::Range(r, "limits.authSeconds", l.authSeconds, 0.1f, 600.0f, d.authSeconds);
    R::Range(r, "limits.listingSeconds", l.listingSeconds, 0.1f, 600.0f, d.listingSeconds);
    R::Range(r, "limits.fileSeconds", l.fileSeconds, 0.1f, 3600.0f, d.fileSeconds);
    R::Range(r, "limits.authMaxBytes", l.authMaxBytes, 256, 1 << 20, d.authMaxBytes);
    R::Range(r, "limits.listingMaxBytes", l.listingMaxBytes, 1024, 16 << 20, d.listingMaxBytes);
    // 512 << 20 is 536,870,912, which still fits a 32-bit int.
    R::Range(r, "limits.fileMaxBytes", l.fileMaxBytes, 1024, 512 << 20, d.fileMaxBytes);
    const PictureDownloadTexts dt;
    // The tuples hold pointers, so the assignment in the loop reaches the member of texts itself
    // although the loop binds copies.
    for (auto [key, text, fallback] :
         {std::tuple{"texts.failed", &texts.failed, &dt.failed},
          std::tuple{"texts.timedOut", &texts.timedOut, &dt.timedOut},
          std::tuple{"texts.unavailable", &texts.unavailable, &dt.unavailable}}) {
        if (!text->empty()) continue;
        r.Skip(key, "a notice needs a text");
        *text = *fallback;
    }
}

PictureServerTuning PictureServerTuning::Load(const std::filesystem::path& file, bool* ok) {
    PictureServerTuning t;
    DataLoader::Report report("picture server tuning " + file.filename().string());
    std::optional<nlohmann::json> j = DataLoader::ReadJson(file, report);
    if (j) DataLoader::Overlay(*j, t, report);
    t.Validate(report);
    // Tells only whether the JSON was read; values replaced by Validate leave it true.
    if (ok) *ok = j.has_value();
    return t;
}

PictureServerTuning PictureServerTuning::Parse(std::string_view text, DataLoader::Report& report) {
    PictureServerTuning t;
    if (std::optional<nlohmann::json> j = DataLoader::ParseJson(text, report))
        DataLoader::Overlay(*j, t, report);
    t.Validate(report);
    return t;
}

}  // namespace tv
