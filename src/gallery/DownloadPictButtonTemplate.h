#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/io/DataLoader.h"
#include "gallery/PictureServerTuning.h"

namespace tv {

class Engine;

/// How the download control looks: sizes in canvas units (a 1080-wide reference screen),
/// colours as [r, g, b] or [r, g, b, a]. Read from assets/ui/download_button.json.
struct DownloadPictButtonLook {
    float size = 260;        ///< the ring's outer diameter; the control's square
    float discSize = 204;    ///< the button's body
    float shadowOffset = 8;  ///< the shadow sits this much lower than the disc
    float iconSize = 112;
    /// The ring sprite's middle line and width as shares of `size` (where the arc's round
    /// ends sit, and how big they are).
    float ringMiddle = 118.5f / 256;
    float ringWidth = 16.0f / 256;
    Color disc{0.33f, 0.42f, 0.98f, 1};
    Color discPressed{0.80f, 0.82f, 0.90f, 1};  ///< multiplies the disc when held
    Color shadow{0, 0, 0, 0.45f};
    Color ring{0.33f, 0.42f, 0.98f, 0.35f};
    Color progress{0.45f, 0.86f, 1, 1};
    Color icon{1, 1, 1, 1};
    int textSize = 46;
    bool textBold = true;
    Color text{1, 1, 1, 1};
    float textGap = 18;  ///< between the ring and the percentage under it
    float textHeight = 64;
    std::string discSprite = "picture_download/disc";
    std::string shadowSprite = "picture_download/shadow";
    std::string ringSprite = "picture_download/ring";
    std::string downloadIconSprite = "picture_download/icon_download";
    std::string stopIconSprite = "picture_download/icon_stop";
    std::string dotSprite = "picture_download/dot";
    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(DownloadPictButtonLook, size, discSize, shadowOffset,
                                                iconSize, ringMiddle, ringWidth, disc, discPressed, shadow,
                                                ring, progress, icon, textSize, textBold, text, textGap,
                                                textHeight, discSprite, shadowSprite, ringSprite,
                                                downloadIconSprite, stopIconSprite, dotSprite)

    /// Puts back the default of every value out of its range (each one reported).
    void Validate(DataLoader::Report& report);

    /// Defaults overlaid with the file's values; false (and logged) when the file is unreadable.
    static DownloadPictButtonLook Load(const std::filesystem::path& file, bool* ok = nullptr);
    /// The same from the file's text.
    static DownloadPictButtonLook Parse(std::string_view text, DataLoader::Report& report);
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
