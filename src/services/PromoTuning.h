#pragma once
#include <filesystem>
#include <string_view>

#include "engine/io/DataLoader.h"

namespace tv {

/// Limits of the promotion server's requests, read from assets/tuning/about.json (every
/// field has a default; a missing or broken file is logged and the defaults stay). A
/// picture that does not arrive within its time is given up, so it never holds the page.
struct PromoTuning {
    float listTimeoutSeconds = 20;
    float pictureTimeoutSeconds = 12;
    int maxListBytes = 256 * 1024;
    int maxPictureBytes = 4 * 1024 * 1024;
    int maxPictureSide = 2048;

    void Validate(DataLoader::Report& report);
    static PromoTuning Load(const std::filesystem::path& file, bool* ok = nullptr);
    /// The same from the file's text.
    static PromoTuning Parse(std::string_view text, DataLoader::Report& report);
    static std::filesystem::path DefaultFile(const std::filesystem::path& assetDir) {
        return assetDir / "tuning" / "about.json";
    }
};

}  // namespace tv
