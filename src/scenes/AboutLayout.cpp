#include "scenes/AboutLayout.h"

#include <fstream>

#include "engine/core/Log.h"

namespace tv {

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AboutLayout, referenceResolution, match, background, backdrop,
                                                backdropPlace, backdropRadius, title, titleText, titleSize,
                                                subtitle, subtitleText, subtitleSize, backButton, backText,
                                                roundButtonColor, roundButtonFontSize, bannerRow, bannerStep,
                                                iconRow, iconStep, frontIconScale, followRate, downloadButton,
                                                downloadColor, downloadText, downloadSize, status,
                                                loadingText, emptyText, statusSize, statusColor, scrollSound)

AboutLayout AboutLayout::Load(const std::filesystem::path& file, bool* ok) {
    if (ok) *ok = false;
    std::ifstream in(file);
    const nlohmann::json j = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    if (!in || j.is_discarded() || !j.is_object()) {
        Log::Warning("about layout missing or unreadable, using defaults: " + file.string());
        return {};
    }
    try {
        AboutLayout l = j.get<AboutLayout>();
        if (ok) *ok = true;
        return l;
    } catch (const nlohmann::json::exception& e) {
        Log::Warning("about layout has a wrong value, using defaults: " + file.string() + ": " + e.what());
        return {};
    }
}

}  // namespace tv
