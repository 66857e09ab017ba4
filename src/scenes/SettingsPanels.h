/*
 * Holds the layout data of the two settings panels and declares the functions that build and wire
 * them. SettingsLayout carries working defaults, and Load reads the JSON over them through the
 * macros below. Its `panel` part goes to BuildSettingsPanel, whose SettingsPanelParts go on to
 * WireSettingsPanel; its `developer` part goes to BuildDeveloperPanel, which needs no second call.
 */
#pragma once
#include <string>
#include <vector>

#include "scenes/kit/UiKit.h"

namespace tv {

class DeveloperSettings;
class GameObject;
class SettingsUIManager;
class Toggle;

/// The two settings panels of the menus (assets/ui/settings.json).
struct SettingsLayout {
    // Lengths are in canvas units. With these defaults the second row ends 445 below the card's
    // top and the close button begins at 720 - 190 = 530, so a third row would not fit without a
    // taller card.
    struct Panel {
        UiRect card{{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, 0}, {820, 720}};
        UiCardStyle cardStyle;
        UiLabelDef title{{{0.5f, 1}, {-1, -1}, {0.5f, 1}, {0, -50}, {700, 90}}, {64, true}, "Settings"};
        Vec2 rowSize{700, 150};
        // Centre of the first row, measured from the card's top edge; negative is down.
        float firstRowY = -200;
        // Distance from one row's centre to the next, not the space between them: it must exceed
        // rowSize.y or the rows overlap.
        float rowGap = 170;
        UiCardStyle rowStyle{{0.17f, 0.2f, 0.32f, 1}, 40, false, {1, 1, 1, 0}};
        // Also moves the label, which starts at 80 + iconSize.
        float iconSize = 76;
        Color iconColor{0.55f, 0.85f, 1, 1};
        Color iconOffColor{0.55f, 0.6f, 0.74f, 1};
        UiTextStyle rowLabel{46, true, {0.95f, 0.97f, 1, 1}, TextAnchor::MiddleLeft};
        Vec2 switchSize{150, 80};
        std::string soundLabel = "Sound";
        std::string musicLabel = "Music";
        UiButtonDef closeButton{
            {{0.5f, 0}, {-1, -1}, {0.5f, 0}, {0, 50}, {420, 140}}, "Done", "check", "primary", true};
    } panel;
    // Shares the row scheme of Panel, but its rows have no cards of their own.
    struct Developer {
        UiRect card{{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, 0}, {940, 1540}};
        UiCardStyle cardStyle;
        UiLabelDef title{
            {{0.5f, 1}, {-1, -1}, {0.5f, 1}, {0, -44}, {800, 90}}, {60, true}, "Developer settings"};
        std::string settingsOnLabel = "Use these settings";
        float firstRowY = -180;
        // Centre to centre as above; the row of control chips takes 60 more.
        float rowGap = 150;
        UiTextStyle label{40, true, {0.95f, 0.97f, 1, 1}, TextAnchor::MiddleLeft};
        UiTextStyle value{40, true, {1, 0.8f, 0.3f, 1}, TextAnchor::MiddleRight};
        // The width also sets the width of the labels, the switch rows and the cover, so it
        // governs the whole column.
        Vec2 sliderSize{800, 64};
        Vec2 switchSize{150, 80};
        std::string ballSpeedLabel = "Ball speed";
        float ballSpeedMin = 0.5f, ballSpeedMax = 8;
        std::string camSpeedLabel = "Camera speed, % of the ball";
        float camSpeedMin = 0, camSpeedMax = 1.5f;
        std::string stepToColorLabel = "Stars per colour step";
        // Floats like the other ranges, though the slider is built to move in whole numbers.
        float stepToColorMin = 1, stepToColorMax = 20;
        std::string controlsLabel = "Controls";
        // The order is fixed by the code: rectangle, restricted line, free line. Renaming is
        // harmless, reordering would put a name on the wrong control.
        std::vector<std::string> controlNames{"Rectangle", "Line", "Free line"};
        // Three chips with 24 between them need 828 of the card's 940. Half the height is used as
        // the corner radius.
        Vec2 chipSize{260, 110};
        Color chipOff{0.17f, 0.2f, 0.32f, 1};
        Color chipOn{0.27f, 0.64f, 1, 1};
        UiTextStyle chipLabel{36, true};
        std::string restrictCamLabel = "Camera follows the ball";
        // The alpha below 1 lets the covered controls show through.
        Color blocker{0.12f, 0.14f, 0.24f, 0.72f};
        // The size also sets the height of the note around the message: 38 * 2.4 = 91.2.
        UiTextStyle blockerText{38};
        std::string blockerMessage = "Switch on \u201cUse these settings\u201d to edit";
        UiButtonDef closeButton{
            {{0.5f, 0}, {-1, -1}, {0.5f, 0}, {0, 50}, {420, 140}}, "Close", "close", "warm", true};
        /// The older level pickers, each a scene of its own.
        UiButtonDef levelGridButton{{{0.5f, 0}, {-1, -1}, {0.5f, 0}, {-205, 220}, {390, 120}},
                                     "Level grid",
                                     "levels",
                                     "secondary",
                                     true,
                                     38};
        // Mirrors the grid button: centres at -205 and 205 with a width of 390 leave 20 between
        // them. At 220 both stand 30 above the close button, whose top is at 190.
        UiButtonDef levelListButton{{{0.5f, 0}, {-1, -1}, {0.5f, 0}, {205, 220}, {390, 120}},
                                     "Level list",
                                     "levels",
                                     "secondary",
                                     true,
                                     38};
    } developer;

    static SettingsLayout Load(const Engine& engine);
};
// The JSON keys are the member names. A new field must be added to its list as well, or the file's
// value for it is ignored; a renamed one needs its key renamed.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SettingsLayout::Panel, card, cardStyle, title, rowSize,
                                                firstRowY, rowGap, rowStyle, iconSize, iconColor,
                                                iconOffColor, rowLabel, switchSize, soundLabel, musicLabel,
                                                closeButton)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SettingsLayout::Developer, card, cardStyle, title,
                                                settingsOnLabel, firstRowY, rowGap, label, value, sliderSize,
                                                switchSize, ballSpeedLabel, ballSpeedMin, ballSpeedMax,
                                                levelGridButton, levelListButton, camSpeedLabel, camSpeedMin,
                                                camSpeedMax, stepToColorLabel, stepToColorMin, stepToColorMax,
                                                controlsLabel, controlNames, chipSize, chipOff, chipOn,
                                                chipLabel, restrictCamLabel, blocker, blockerText,
                                                blockerMessage, closeButton)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SettingsLayout, panel, developer)

/// The settings panel as built: its two switches with their on and off images.
struct SettingsPanelParts {
    // Gives the card the rows were built on and the animator handed to the manager.
    UiPanel panel;
    // These pointers refer to objects of the scene and own nothing. They are null until
    // BuildSettingsPanel fills them.
    Toggle* soundToggle = nullptr;
    Toggle* musicToggle = nullptr;
    UIImage* soundOnImg = nullptr;
    UIImage* soundOffImg = nullptr;
    UIImage* musicOnImg = nullptr;
    UIImage* musicOffImg = nullptr;
    Button* closeButton = nullptr;
};

/// The sound and music panel; it opens and closes through its animator's "open" and "close".
SettingsPanelParts BuildSettingsPanel(UiKit& kit, Transform* parent, const SettingsLayout::Panel& layout);
/// The panel's manager on `owner`, wired to the switches, their images and the close button.
SettingsUIManager* WireSettingsPanel(const SettingsPanelParts& parts, GameObject& owner);
/// The developer panel, hidden; its DeveloperSettings shows and hides it.
DeveloperSettings* BuildDeveloperPanel(UiKit& kit, Transform* parent,
                                       const SettingsLayout::Developer& layout);

}  // namespace tv
