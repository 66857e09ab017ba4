/*
 * Ties the wheel's layout struct to JSON and loads one from a given path. The macros generate the
 * conversions, with each listed field name doubling as its JSON key, and Load lays the parsed file
 * over a default-constructed layout. Problems go to a report instead of stopping the load, so the
 * caller gets a layout back either way.
 */
#include "scenes/FortuneWheelLayout.h"

#include "engine/io/DataLoader.h"

namespace tv {

// The nested structs come before FortuneWheelLayout itself, so their conversions are declared by
// the time the outer one needs them.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(FortuneWheelLayout::Screen, referenceResolution, match,
                                                background, glow, glowPlace, title, titleText, titleSize,
                                                closeButton, oddsButton, roundButtonColor, closeText,
                                                oddsText, roundButtonFontSize)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(FortuneWheelLayout::Wheel, place, startAngle, sectorColors,
                                                rimWidth, rimColor, rimHighlight, goldColor, iconRadius,
                                                countRadius, iconSize, countFontSize, countColor, pointer,
                                                hub, pointerKickDegrees)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(FortuneWheelLayout::Spin, button, freeSpinColor,
                                                videoSpinColor, freeSpinLabel, videoSpinLabel, fontSize,
                                                countFontSize, enabledTint, disabledTint, timer, timerLabel,
                                                timerReady, timerLabelSize, timerSize, timerColor, readyColor)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(FortuneWheelLayout::Panels, dimColor, cardColor, cardRadius,
                                                prizeCard, prizeTitle, prizeTitleSize, prizeTextSize,
                                                prizeIconSize, okText, okButton, okColor, oddsCard, oddsTitle, oddsNote, oddsTitleSize,
                                                oddsNoteSize, oddsRowHeight, oddsTop, oddsFontSize,
                                                oddsRowColor, oddsChanceColor)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(FortuneWheelLayout::Art, icons, pointer, hub, tickSound)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(FortuneWheelLayout, screen, wheel, spin, panels, art)

FortuneWheelLayout FortuneWheelLayout::Load(const std::filesystem::path& file, bool* ok) {
    FortuneWheelLayout l;
    // The label uses the file name without its folders: assets/ui/fortune_wheel.json is reported
    // as "wheel layout fortune_wheel.json".
    DataLoader::Report report("wheel layout " + file.filename().string());
    std::optional<nlohmann::json> j = DataLoader::ReadJson(file, report);
    // With nothing parsed the overlay is skipped and the defaults are returned as they stand.
    if (j) DataLoader::Overlay(*j, l, report);
    // The caller may pass null when it does not care; otherwise true needs both a parsed file and
    // a report without complaints.
    if (ok) *ok = j.has_value() && report.clean();
    return l;
}

}  // namespace tv
