/*
 * Builds the promotion limits in two steps that both entry points share: the JSON is laid over a
 * default-constructed object, then the result is range-checked. Load reads a file and can report
 * success through a flag, while Parse takes text and leaves all messages in the caller's report.
 */
#include "services/PromoTuning.h"

namespace tv {

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(PromoTuning, listTimeoutSeconds, pictureTimeoutSeconds,
                                                maxListBytes, maxPictureBytes, maxPictureSide)

void PromoTuning::Validate(DataLoader::Report& r) {
    using R = DataLoader;
    // A fresh object supplies the fallback for each check, so the defaults are written down only
    // in the struct.
    const PromoTuning d;
    R::Range(r, "listTimeoutSeconds", listTimeoutSeconds, 0.1f, 600.0f, d.listTimeoutSeconds);
    R::Range(r, "pictureTimeoutSeconds", pictureTimeoutSeconds, 0.1f, 600.0f, d.pictureTimeoutSeconds);
    R::Range(r, "maxListBytes", maxListBytes, 1024, 16 << 20, d.maxListBytes);
    R::Range(r, "maxPictureBytes", maxPictureBytes, 1024, 64 << 20, d.maxPictureBytes);
    R::Range(r, "maxPictureSide", maxPictureSide, 16, 8192, d.maxPictureSide);
}

namespace {

PromoTuning Read(const std::optional<nlohmann::json>& j, DataLoader::Report& report) {
    PromoTuning t;
    if (j) DataLoader::Overlay(*j, t, report);
    // Validation must follow the overlay, since it is the merged values that need checking.
    t.Validate(report);
    return t;
}

}  // namespace

PromoTuning PromoTuning::Load(const std::filesystem::path& file, bool* ok) {
    DataLoader::Report report("promotion tuning " + file.filename().string());
    std::optional<nlohmann::json> j = DataLoader::ReadJson(file, report);
    PromoTuning t = Read(j, report);
    // A file that was read but drew complaints also counts as not ok, though t is still returned.
    if (ok) *ok = j.has_value() && report.clean();
    return t;
}

PromoTuning PromoTuning::Parse(std::string_view text, DataLoader::Report& report) {
    return Read(DataLoader::ParseJson(text, report), report);
}

}  // namespace tv
