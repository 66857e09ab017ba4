#pragma once
#include <filesystem>
#include <string>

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
};

/// What the download control says when a download fails.
struct PictureDownloadTexts {
    std::string failed = "Download failed. Check your connection and try again.";
    std::string timedOut = "The picture server is not answering. Please try again later.";
    std::string unavailable = "This picture can't be downloaded right now.";
};

/// The values of assets/tuning/picture_server.json, laid over the defaults above.
struct PictureServerTuning {
    PictureServerLimits limits;
    PictureDownloadTexts texts;

    /// A missing or broken file, or a value of the wrong type, is logged and the defaults stay.
    static PictureServerTuning Load(const std::filesystem::path& file, bool* ok = nullptr);
    static std::filesystem::path DefaultFile(const std::filesystem::path& assetDir) {
        return assetDir / "tuning" / "picture_server.json";
    }
};

}  // namespace tv
