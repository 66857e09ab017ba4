/*
 * Loads the tuning panel's look by laying a JSON file over the struct's defaults, then replaces
 * values that would break the panel.
 */
#include "scenes/ColoringTestLook.h"

namespace tv {

ColoringTestLook ColoringTestLook::Load(const std::filesystem::path& file) {
    ColoringTestLook look;
    DataLoader::Report report("colouring tuning look " + file.filename().string());
    if (std::optional<nlohmann::json> j = DataLoader::ReadJson(file, report))
        DataLoader::Overlay(*j, look, report);
    // An untouched look supplies the fallback values for the checks below.
    const ColoringTestLook d;
    DataLoader::Range(report, "testPictures", look.testPictures, 0, 4, d.testPictures);
    DataLoader::Range(report, "textSize", look.textSize, 8, 120, d.textSize);
    // Equal bounds count as broken too: 2 and 2 becomes 0 to 1 in fractions, whatever the slider's
    // own default range was.
    for (Range* r : {&look.sensitivity, &look.replayWhole, &look.replayTenths, &look.maxPause, &look.onePiece,
                     &look.manualTime})
        if (!(r->max > r->min)) {
            report.Skip("a slider's range", "max must be above min");
            *r = Range{0, 1, false};
        }
    return look;
}

}  // namespace tv
