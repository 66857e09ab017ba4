#pragma once
#include <array>
#include <filesystem>
#include <string>

#include "scenes/PlainUi.h"

namespace tv {

/// The "About" scene's layout, colours, font sizes and texts, read from
/// assets/ui/about.json over these defaults (a missing or broken file is logged and the
/// defaults stay). Places are in canvas units of the reference resolution.
struct AboutLayout {
    std::array<float, 2> referenceResolution{1080, 1920};
    float match = 0.5f;
    std::string background = "#0F0C29";
    std::string backdrop = "#FFFFFF0D";
    UiPlace backdropPlace{{0.5f, 0.5f}, {0, 40}, {1000, 1280}};
    float backdropRadius = 56;
    UiPlace title{{0.5f, 1}, {0, -170}, {760, 110}};
    std::string titleText = "More games";
    int titleSize = 70;
    UiPlace subtitle{{0.5f, 1}, {0, -250}, {900, 60}};
    std::string subtitleText = "From the makers of Tovanel";
    int subtitleSize = 36;
    UiPlace backButton{{0, 1}, {100, -170}, {120, 120}};
    std::string backText = "\u2039";
    std::string roundButtonColor = "#FFFFFF24";
    int roundButtonFontSize = 76;
    /// The banner row: the front banner is centred at this place; the others sit a step apart.
    UiPlace bannerRow{{0.5f, 0.5f}, {0, 170}, {600, 900}};
    float bannerStep = 640;
    UiPlace iconRow{{0.5f, 0.5f}, {0, -420}, {150, 150}};
    float iconStep = 180;
    float frontIconScale = 1.2f;
    float followRate = 15;
    UiPlace downloadButton{{0.5f, 0.5f}, {0, -640}, {620, 170}};
    std::string downloadColor = "#22B573";
    std::string downloadText = "DOWNLOAD";
    int downloadSize = 56;
    UiPlace status{{0.5f, 0.5f}, {0, 170}, {900, 120}};
    std::string loadingText = "Loading...";
    std::string emptyText = "Nothing to show right now.";
    int statusSize = 44;
    std::string statusColor = "#FFFFFFB3";
    std::string scrollSound = "click";

    static AboutLayout Load(const std::filesystem::path& file, bool* ok = nullptr);
    static std::filesystem::path DefaultFile(const std::filesystem::path& assetDir) {
        return assetDir / "ui" / "about.json";
    }
};

}  // namespace tv
