#include "scenes/FortuneWheelLayout.h"

#include <fstream>

#include "engine/core/Log.h"

namespace tv {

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
                                                prizeIconSize, okText, okButton, okColor, noVideoText,
                                                noVideoSize, oddsCard, oddsTitle, oddsNote, oddsTitleSize,
                                                oddsNoteSize, oddsRowHeight, oddsTop, oddsFontSize,
                                                oddsRowColor, oddsChanceColor)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(FortuneWheelLayout::Art, icons, pointer, hub, tickSound)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(FortuneWheelLayout, screen, wheel, spin, panels, art)

FortuneWheelLayout FortuneWheelLayout::Load(const std::filesystem::path& file, bool* ok) {
    if (ok) *ok = false;
    std::ifstream in(file);
    const nlohmann::json j = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    if (!in || j.is_discarded() || !j.is_object()) {
        Log::Warning("wheel layout missing or unreadable, using defaults: " + file.string());
        return {};
    }
    try {
        FortuneWheelLayout l = j.get<FortuneWheelLayout>();
        if (ok) *ok = true;
        return l;
    } catch (const nlohmann::json::exception& e) {
        Log::Warning("wheel layout has a wrong value, using defaults: " + file.string() + ": " + e.what());
        return {};
    }
}

}  // namespace tv
