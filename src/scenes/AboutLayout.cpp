/*
 * Fills an AboutLayout from a JSON file, laying the file's values over the defaults and gathering
 * problems in a report.
 */
#include "scenes/AboutLayout.h"

#include "engine/io/DataLoader.h"

namespace tv {

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AboutLayout, referenceResolution, match, background, backdrop,
                                                backdropPlace, backdropRadius, title, titleText, titleSize,
                                                subtitle, subtitleText, subtitleSize, backButton, backText,
                                                roundButtonColor, roundButtonFontSize, bannerRow, bannerStep,
                                                iconRow, iconStep, frontIconScale, followRate, downloadButton,
                                                downloadColor, downloadText, downloadSize, status,
                                                loadingText, emptyText, statusSize, statusColor, scrollSound)

AboutLayout AboutLayout::Load(const std::filesystem::path& file, bool* ok) {
    AboutLayout l;
    DataLoader::Report report("about layout " + file.filename().string());
    std::optional<nlohmann::json> j = DataLoader::ReadJson(file, report);
    // Without readable JSON this step is skipped and the caller gets the plain defaults; the
    // returned layout looks no different from a loaded one, so only `ok` tells them apart.
    if (j) DataLoader::Overlay(*j, l, report);
    // Needs both: JSON that was read, and nothing reported while reading or overlaying it.
    if (ok) *ok = j.has_value() && report.clean();
    return l;
}

}  // namespace tv
