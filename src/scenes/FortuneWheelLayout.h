#pragma once
#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "scenes/PlainUi.h"

namespace tv {

/// The "FortuneWheel" scene's layout, colours, font sizes and texts, read from
/// assets/ui/fortune_wheel.json over these defaults (a missing or broken file is logged and
/// the defaults stay). Places are in canvas units of the reference resolution.
struct FortuneWheelLayout {
    struct Screen {
        std::array<float, 2> referenceResolution{1080, 1920};
        float match = 0.5f;
        std::string background = "#120E33";
        std::string glow = "#7B4DFF59";
        UiPlace glowPlace{{0.5f, 0.5f}, {0, 150}, {1500, 1500}};
        UiPlace title{{0.5f, 1}, {0, -170}, {760, 110}};
        std::string titleText = "Wheel of Fortune";
        int titleSize = 70;
        UiPlace closeButton{{1, 1}, {-100, -170}, {120, 120}};
        UiPlace oddsButton{{0, 1}, {100, -170}, {120, 120}};
        std::string roundButtonColor = "#FFFFFF24";
        std::string closeText = "\u00D7";
        std::string oddsText = "%";
        int roundButtonFontSize = 60;
    } screen;
    struct Wheel {
        UiPlace place{{0.5f, 0.5f}, {0, 150}, {940, 940}};
        /// The wheel waits with sector 0 under the pointer.
        float startAngle = 18;
        std::vector<std::string> sectorColors{"#FF5C7A", "#FFB23F", "#4FD6A0", "#45A6FF", "#A884FF"};
        float rimWidth = 36;
        std::string rimColor = "#1E1446";
        std::string rimHighlight = "#3B2A78";
        std::string goldColor = "#FFCB57";
        float iconRadius = 0.66f;   ///< of the face's radius
        float countRadius = 0.42f;  ///< of the face's radius
        float iconSize = 112;
        int countFontSize = 46;
        std::string countColor = "#FFFFFF";
        UiPlace pointer{{0.5f, 0.5f}, {0, 640}, {104, 134}};
        UiPlace hub{{0.5f, 0.5f}, {0, 150}, {176, 176}};
        float pointerKickDegrees = 16;
    } wheel;
    struct Spin {
        UiPlace button{{0.5f, 0.5f}, {0, -525}, {640, 176}};
        std::string freeSpinColor = "#FF9F1C";
        std::string videoSpinColor = "#22B573";
        std::string freeSpinLabel = "FREE SPIN";
        std::string videoSpinLabel = "\u25B6  WATCH & SPIN";
        int fontSize = 54;
        int countFontSize = 44;
        std::string enabledTint = "#FFFFFF";
        std::string disabledTint = "#FFFFFF70";
        UiPlace timer{{0.5f, 0.5f}, {0, -705}, {800, 130}};
        std::string timerLabel = "Next free spin in";
        std::string timerReady = "Free spin ready!";
        int timerLabelSize = 36;
        int timerSize = 52;
        std::string timerColor = "#FFFFFFCC";
        std::string readyColor = "#FFD166";
    } spin;
    struct Panels {
        std::string dimColor = "#05031AB3";
        std::string cardColor = "#2A1F5C";
        float cardRadius = 48;
        UiPlace prizeCard{{0.5f, 0.5f}, {0, 60}, {820, 640}};
        std::string prizeTitle = "Congratulations!";
        int prizeTitleSize = 62;
        int prizeTextSize = 46;
        float prizeIconSize = 170;
        std::string okText = "OK";
        UiPlace okButton{{0.5f, 0}, {0, 110}, {420, 140}};
        std::string okColor = "#22B573";
        UiPlace oddsCard{{0.5f, 0.5f}, {0, 40}, {900, 1390}};
        std::string oddsTitle = "Odds";
        std::string oddsNote = "Each spin draws one sector with these chances.";
        int oddsTitleSize = 62;
        int oddsNoteSize = 32;
        float oddsRowHeight = 92;
        float oddsTop = 230;
        int oddsFontSize = 40;
        std::string oddsRowColor = "#FFFFFF10";
        std::string oddsChanceColor = "#FFD166";
    } panels;
    struct Art {
        /// Resource type name to the sprite of its icon.
        std::map<std::string, std::string> icons{{"ExtraLine", "rewards/icon_extra_line"},
                                                 {"Slowdown", "rewards/icon_slowdown"},
                                                 {"Upgrade", "rewards/icon_upgrade"},
                                                 {"FreeContinue", "rewards/icon_continue"},
                                                 {"FortuneWheelSpin", "rewards/icon_spin"}};
        std::string pointer = "rewards/pointer";
        std::string hub = "rewards/hub";
        std::string tickSound = "wheel_tick";
    } art;

    static FortuneWheelLayout Load(const std::filesystem::path& file, bool* ok = nullptr);
    static std::filesystem::path DefaultFile(const std::filesystem::path& assetDir) {
        return assetDir / "ui" / "fortune_wheel.json";
    }
};

}  // namespace tv
