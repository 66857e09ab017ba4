/*
 * Holds the default look of the fortune wheel and of the countdown pill beside a menu's wheel
 * button, as plain structs whose member initialisers are the starting values. The macros after the
 * structs generate the JSON conversions by field name, so a key is spelled exactly like its field.
 * Load starts from the defaults and reads the UI file over them, and the scene code takes its
 * places, colours and texts from the result. PanelForm carries a second Screen, so the header can
 * differ between scene and panel while the wheel and spin parts have one set of values.
 */
#pragma once
#include <map>
#include <string>
#include <vector>

#include "scenes/kit/UiTypes.h"

namespace tv {

// A forward declaration is enough, because Load takes the engine by reference.
class Engine;

/// The countdown to the next timer spin beside a menu's wheel button, which opens the
/// wheel panel: a pill with "00:04:59", or "Free spin!" (and the wheel icon turning) once
/// a timer spin is ready.
struct WheelCountdownLook {
    // Hung from the parent's top left corner by the middle of its top edge: with x 274 and width
    // 176 it spans 186 to 362 from the left, and 196 to 252 down from the top.
    UiRect rect{{0, 1}, {-1, -1}, {0.5f, 1}, {274, -196}, {176, 56}};
    UiCardStyle style{{0.12f, 0.14f, 0.24f, 0.96f}, 28, true, {1, 0.8f, 0.3f, 0.3f}};
    UiTextStyle text{30, true, {0.95f, 0.97f, 1, 1}};
    // Anchored to all four corners with no size of its own, so the text covers its parent whatever
    // the pill's size.
    UiLabelDef ready{
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, {30, true, {1, 0.8f, 0.3f, 1}}, "Free spin!"};
    float iconTurn = 90;  ///< degrees a second while a spin is ready
};
// A field left out of this list is neither read from nor written to JSON, so a new field has to be
// added here as well.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(WheelCountdownLook, rect, style, text, ready, iconTurn)

/// The "FortuneWheel" scene's layout, colours, font sizes and texts
/// (assets/ui/fortune_wheel.json), in the UI kit's terms: places in canvas units of the
/// 1080 x 1920 reference, inside the part of the screen clear of a phone's unsafe strips.
struct FortuneWheelLayout {
    struct Screen {
        // This member and those after it are also filled by position in PanelForm's screen, so
        // changing their order means changing that initialiser too.
        UiButtonDef backButton{
            {{0, 1}, {-1, -1}, {0, 1}, {44, -44}, {140, 140}}, "", "back", "round", true, 0};
        UiButtonDef oddsButton{
            {{1, 1}, {-1, -1}, {1, 1}, {-44, -44}, {140, 140}}, "%", "", "round", true, 56};
        // The two 140 wide corner buttons with their 44 margins leave 1080 - 2 * 184 = 712 units
        // between them, and the 660 wide title fits in that.
        UiLabelDef title{
            {{0.5f, 1}, {-1, -1}, {0.5f, 0.5f}, {0, -98}, {660, 100}}, {64, true}, "Wheel of Fortune"};
        UiLabelDef subtitle{
            {{0.5f, 1}, {-1, -1}, {0.5f, 0.5f}, {0, -168}, {760, 56}}, {36}, "Spin for power-ups"};
        // Shares its centre, 150 above the middle, with the wheel's place and hub; moving the
        // wheel means moving these and the pointer together. At 1400 units it reaches past both
        // sides of the 1080 reference.
        UiRect glow{{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, 150}, {1400, 1400}};
        Color glowColor{0.5f, 0.38f, 1, 0.6f};
    } screen;
    struct Wheel {
        UiRect place{{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, 150}, {900, 900}};
        /// The wheel waits with sector 0 under the pointer.
        float startAngle = 18;
        std::vector<Color> sectorColors{{1, 0.36f, 0.48f, 1},
                                        {1, 0.7f, 0.25f, 1},
                                        {0.31f, 0.84f, 0.63f, 1},
                                        {0.27f, 0.65f, 1, 1},
                                        {0.66f, 0.52f, 1, 1}};
        float rimWidth = 36;
        Color rimColor{0.12f, 0.1f, 0.27f, 1};
        Color rimHighlight{0.23f, 0.2f, 0.45f, 1};
        Color goldColor{1, 0.8f, 0.34f, 1};
        float iconRadius = 0.66f;   ///< of the face's radius
        float countRadius = 0.42f;  ///< of the face's radius
        float iconSize = 108;
        UiTextStyle count{44, true, {1, 1, 1, 1}};
        // The wheel's top edge is at 150 + 900 / 2 = 600, so the pointer's centre sits 18 above it
        // and its lower part, down to 618 - 65 = 553, overlaps the wheel.
        UiRect pointer{{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, 618}, {100, 130}};
        UiRect hub{{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, 150}, {170, 170}};
        float pointerKickDegrees = 16;
    } wheel;
    struct Spin {
        // Spans -560 to -380 vertically, 80 below the wheel's lower edge at 150 - 450 = -300.
        UiButtonDef videoButton{{{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, -470}, {660, 180}},
                                 "Watch & spin",
                                 "video",
                                 "primary",
                                 true,
                                 52};
        // Has the same rect as videoButton, so the two cover each other if both are active; move
        // them together.
        UiButtonDef freeButton{{{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, -470}, {660, 180}},
                                "Free spin",
                                "wheel",
                                "warm",
                                true,
                                52};
        /// The count of free spins, a pill at the free button's right end.
        UiRect countPill{{1, 0.5f}, {-1, -1}, {1, 0.5f}, {-30, 0}, {130, 96}};
        // A translucent black, which darkens the button beneath instead of bringing a colour of
        // its own, so it follows a change of the button's style.
        Color countPillColor{0, 0, 0, 0.22f};
        UiTextStyle countText{44, true, {1, 1, 1, 1}};
        Color enabledTint{1, 1, 1, 1};
        // White at less than half opacity: the tint fades without shifting the hue.
        Color disabledTint{1, 1, 1, 0.45f};
        // Its upper edge is at -706 + 83 = -623, which leaves 63 units under the spin buttons,
        // whose lower edge is at -560.
        UiRect timerCard{{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, -706}, {620, 166}};
        UiCardStyle timerCardStyle{{0.12f, 0.14f, 0.24f, 0.96f}, 44, true, {1, 0.8f, 0.3f, 0.22f}};
        // The label and the time below it fill the card's 166 units closely: 22 margin, 50 label,
        // 2 between, 70 time, 22 margin. A larger font in either needs a taller card.
        UiLabelDef timerLabel{{{0.5f, 1}, {-1, -1}, {0.5f, 1}, {0, -22}, {580, 50}},
                               {34, false, {0.63f, 0.69f, 0.83f, 1}},
                               "Next free spin in"};
        UiLabelDef timerText{
            {{0.5f, 0}, {-1, -1}, {0.5f, 0}, {0, 22}, {580, 70}}, {56, true, {1, 1, 1, 1}}, ""};
        // Stretched over the whole card, so it lies across the label and the time and is meant to
        // stand in their place.
        UiLabelDef timerReady{{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
                               {48, true, {1, 0.8f, 0.3f, 1}},
                               "Free spin ready!"};
    } spin;
    struct Panels {
        UiRect prizeCard{{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, 40}, {820, 720}};
        UiCardStyle cardStyle{{0.12f, 0.14f, 0.24f, 0.98f}, 56, true, {1, 1, 1, 0.08f}};
        UiLabelDef prizeTitle{{{0.5f, 1}, {-1, -1}, {0.5f, 1}, {0, -56}, {740, 96}},
                               {64, true, {1, 0.8f, 0.3f, 1}},
                               "Congratulations!"};
        // Has the same centre as prizeIcon, so the glow surrounds the icon by (340 - 180) / 2 = 80
        // units on each side.
        UiRect prizeGlow{{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, 60}, {340, 340}};
        Color prizeGlowColor{1, 0.78f, 0.3f, 0.45f};
        UiRect prizeIcon{{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, 60}, {180, 180}};
        // Its box runs from -65 down to -155, and the OK button's top is at -360 + 56 + 150 =
        // -154, so a taller text would run into the button.
        UiLabelDef prizeText{
            {{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, -110}, {740, 90}}, {46, true, {0.95f, 0.97f, 1, 1}}, ""};
        UiButtonDef okButton{
            {{0.5f, 0}, {-1, -1}, {0.5f, 0}, {0, 56}, {420, 150}}, "OK", "check", "primary", true, 0};
        UiRect oddsCard{{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, 0}, {900, 1500}};
        UiLabelDef oddsTitle{
            {{0.5f, 1}, {-1, -1}, {0.5f, 1}, {0, -50}, {800, 96}}, {64, true, {0.95f, 0.97f, 1, 1}}, "Odds"};
        UiLabelDef oddsNote{{{0.5f, 1}, {-1, -1}, {0.5f, 1}, {0, -146}, {800, 50}},
                             {32, false, {0.63f, 0.69f, 0.83f, 1}},
                             "Each spin draws one sector with these chances."};
        // The note above ends at 146 + 50 = 196, which leaves 30 units before this line.
        float oddsTop = 226;
        // With oddsRowGap a row takes 98 + 10 = 108 units. Ten rows from oddsTop end at 226 + 1070
        // = 1296, just above the close button's top at 1500 - 50 - 150 = 1300; more rows need
        // smaller steps or a taller card.
        float oddsRowHeight = 98;
        float oddsRowGap = 10;
        float oddsRowRadius = 28;
        Color oddsRowColor{1, 1, 1, 0.06f};
        float oddsIconSize = 64;
        // Left aligned, against the right aligned chance, so that names and numbers form two
        // straight edges down the list.
        UiTextStyle oddsText{40, false, {0.95f, 0.97f, 1, 1}, TextAnchor::MiddleLeft};
        UiTextStyle oddsChance{40, true, {1, 0.8f, 0.3f, 1}, TextAnchor::MiddleRight};
        UiButtonDef oddsClose{
            {{0.5f, 0}, {-1, -1}, {0.5f, 0}, {0, 50}, {420, 150}}, "OK", "check", "primary", true, 0};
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

    /// The same wheel as a panel inside another scene: a card over a dimmed screen, the
    /// scene's layout (a 1080 x 1920 reference) scaled onto it, and its own header with a
    /// close button in place of the back button.
    struct PanelForm {
        UiRect card{{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, 0}, {1000, 1600}};
        UiCardStyle cardStyle{{0.09f, 0.1f, 0.2f, 0.98f}, 64, true, {1, 0.8f, 0.3f, 0.22f}};
        // Scales the 1080 x 1920 layout to about 950 x 1690: the width fits the 1000 wide card,
        // while the height exceeds its 1600. What matters is the content: the countdown card's
        // lower edge at -789 becomes -694, and -754 after contentOffset, still above the card's
        // edge at -800.
        float contentScale = 0.88f;
        /// Where the scaled layout's centre sits on the card: the layout leaves more room
        /// under its countdown card than over its header.
        Vec2 contentOffset{0, -60};
        // Filled by position in Screen's member order, so the close button takes the backButton
        // slot, and its JSON key is backButton too. It moves to the right corner and the odds
        // button to the left. The generated from_json takes a missing key from a default Screen,
        // not from these values.
        Screen screen{
            {{{1, 1}, {-1, -1}, {1, 1}, {-44, -44}, {140, 140}}, "", "close", "round", true, 0},
            {{{0, 1}, {-1, -1}, {0, 1}, {44, -44}, {140, 140}}, "%", "", "round", true, 56},
            {{{0.5f, 1}, {-1, -1}, {0.5f, 0.5f}, {0, -98}, {660, 100}}, {64, true}, "Wheel of Fortune"},
            {{{0.5f, 1}, {-1, -1}, {0.5f, 0.5f}, {0, -168}, {760, 56}}, {36}, "Spin for power-ups"},
            {{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, 150}, {1000, 1000}},
            {0.5f, 0.38f, 1, 0.45f}};
    } panelForm;

    // Returns by value, so a caller can change its copy freely; each call reads the file again.
    static FortuneWheelLayout Load(const Engine& engine);
};
// Nested structs are listed before FortuneWheelLayout, whose conversion relies on theirs.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(FortuneWheelLayout::Screen, backButton, oddsButton, title,
                                                subtitle, glow, glowColor)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(FortuneWheelLayout::Wheel, place, startAngle, sectorColors,
                                                rimWidth, rimColor, rimHighlight, goldColor, iconRadius,
                                                countRadius, iconSize, count, pointer, hub,
                                                pointerKickDegrees)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(FortuneWheelLayout::Spin, videoButton, freeButton, countPill,
                                                countPillColor, countText, enabledTint, disabledTint,
                                                timerCard, timerCardStyle, timerLabel, timerText, timerReady)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(FortuneWheelLayout::Panels, prizeCard, cardStyle, prizeTitle,
                                                prizeGlow, prizeGlowColor, prizeIcon, prizeText, okButton,
                                                oddsCard, oddsTitle, oddsNote, oddsTop, oddsRowHeight,
                                                oddsRowGap, oddsRowRadius, oddsRowColor, oddsIconSize,
                                                oddsText, oddsChance, oddsClose)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(FortuneWheelLayout::Art, icons, pointer, hub, tickSound)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(FortuneWheelLayout::PanelForm, card, cardStyle, contentScale,
                                                contentOffset, screen)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(FortuneWheelLayout, screen, wheel, spin, panels, art,
                                                panelForm)

}  // namespace tv
