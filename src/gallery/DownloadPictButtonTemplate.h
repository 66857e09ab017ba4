#pragma once
#include <array>
#include <filesystem>
#include <string>

#include "engine/core/Scene.h"
#include "gallery/PictureServerTuning.h"

namespace tv {

class Engine;

/// How the download control looks: sizes in canvas units (a 1080-wide reference screen),
/// colours as [r, g, b, a]. Read from assets/ui/download_button.json.
struct DownloadPictButtonLook {
    float size = 260;        ///< the ring's outer diameter; the control's square
    float discSize = 204;    ///< the button's body
    float shadowOffset = 8;  ///< the shadow sits this much lower than the disc
    float iconSize = 112;
    /// The ring sprite's middle line and width as shares of `size` (where the arc's round
    /// ends sit, and how big they are).
    float ringMiddle = 118.5f / 256;
    float ringWidth = 16.0f / 256;
    std::array<float, 4> disc{0.33f, 0.42f, 0.98f, 1};
    std::array<float, 4> discPressed{0.80f, 0.82f, 0.90f, 1};  ///< multiplies the disc when held
    std::array<float, 4> shadow{0, 0, 0, 0.45f};
    std::array<float, 4> ring{0.33f, 0.42f, 0.98f, 0.35f};
    std::array<float, 4> progress{0.45f, 0.86f, 1, 1};
    std::array<float, 4> icon{1, 1, 1, 1};
    int textSize = 46;
    bool textBold = true;
    std::array<float, 4> text{1, 1, 1, 1};
    float textGap = 18;  ///< between the ring and the percentage under it
    float textHeight = 64;
    std::string discSprite = "picture_download/disc";
    std::string shadowSprite = "picture_download/shadow";
    std::string ringSprite = "picture_download/ring";
    std::string downloadIconSprite = "picture_download/icon_download";
    std::string stopIconSprite = "picture_download/icon_stop";
    std::string dotSprite = "picture_download/dot";

    /// A missing or broken file, or a value of the wrong type, is logged and the defaults stay.
    static DownloadPictButtonLook Load(const std::filesystem::path& file, bool* ok = nullptr);
    static std::filesystem::path DefaultFile(const std::filesystem::path& assetDir) {
        return assetDir / "ui" / "download_button.json";
    }
};

/// The download control's template: a round button (shadow, disc, ring), the progress
/// ring over the ring, the download and stop icons on the disc, the percentage under it,
/// and the two downloaders' templates with the limits of the tuning.
class DownloadPictButtonTemplate {
public:
    /// Built with the look and tuning files of this engine's assets.
    static Template Make(Engine& engine);
    static Template Make(const DownloadPictButtonLook& look, const PictureServerTuning& tuning);
    /// Downloader templates carrying these limits.
    static Template BundleDownloader(const PictureServerLimits& limits);
    static Template PictureFileDownloader(const PictureServerLimits& limits);
};

}  // namespace tv
