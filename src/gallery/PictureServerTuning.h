#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/io/DataLoader.h"

namespace tv {

/// Limits of the picture server's requests. A stalled reply is dropped after
/// `stallSeconds` without a byte; each kind of request also has a whole-transfer limit
/// and a cap on its reply's size, so a broken or hostile server can neither hang the
/// download control nor fill the phone.
struct PictureServerLimits {
    float stallSeconds = 15;
    float authSeconds = 30;
    float listingSeconds = 30;
    float fileSeconds = 300;
    int authMaxBytes = 16 * 1024;
    int listingMaxBytes = 512 * 1024;
    int fileMaxBytes = 32 * 1024 * 1024;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(PictureServerLimits, stallSeconds, authSeconds,
                                                listingSeconds, fileSeconds, authMaxBytes, listingMaxBytes,
                                                fileMaxBytes)
};

/// What the download control says when a download fails.
struct PictureDownloadTexts {
    std::string failed = "Download failed. Check your connection and try again.";
    std::string timedOut = "The picture server is not answering. Please try again later.";
    std::string unavailable = "This picture can't be downloaded right now.";
    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(PictureDownloadTexts, failed, timedOut, unavailable)
};

/// The values of assets/tuning/picture_server.json, laid over the defaults above.
struct PictureServerTuning {
    PictureServerLimits limits;
    PictureDownloadTexts texts;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(PictureServerTuning, limits, texts)

    /// Puts back the default of every value out of its range (each one reported).
    void Validate(DataLoader::Report& report);

    /// Defaults overlaid with the file's values; false (and logged) when the file is unreadable.
    static PictureServerTuning Load(const std::filesystem::path& file, bool* ok = nullptr);
    /// The same from text (tests).
    static PictureServerTuning Parse(std::string_view text, DataLoader::Report& report);
    static std::filesystem::path DefaultFile(const std::filesystem::path& assetDir) {
        return assetDir / "tuning" / "picture_server.json";
    }
};

}  // namespace tv
