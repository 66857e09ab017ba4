/*
 * Fills the colouring scene's look from a JSON file and puts values it rejects back to the
 * defaults built into the struct. Loading starts from a default look, lays the file's data over
 * it, then runs the checks, with one report object carried through all the steps. Numbers go
 * through the shared range check, while colours and two-number sizes go through the two local
 * helpers. The engine overload only finds the file and hands over to the path overload.
 */
#include "scenes/ColorizerSceneLook.h"

#include "scenes/kit/SceneData.h"

namespace tv {

namespace {
// Treats a colour as a whole: [0.5, 0.5, 1.2, 1] fails at the third channel and all four go back
// to the fallback, so a colour is never half from the file and half default. Colours written on a
// 0..255 scale fail too. The test is negated so that NaN, which fails both comparisons, is also
// rejected.
void Unit(DataLoader::Report& r, const char* where, Color& c, Color fallback) {
    for (float v : {c.r, c.g, c.b, c.a})
        if (!(v >= 0 && v <= 1)) {
            r.Skip(where, "colour channels are 0..1");
            c = fallback;
            // Stopping at the first bad channel gives one report per colour, however many channels
            // are wrong.
            return;
        }
}
// Zero is refused and 4000 accepted. Both numbers fall back together: a pictureBox of [900, 0]
// becomes 1040 x 1300, and the valid 900 is dropped.
void Size(DataLoader::Report& r, const char* where, Vec2& v, Vec2 fallback) {
    if (!(v.x > 0 && v.x <= 4000 && v.y > 0 && v.y <= 4000)) {
        r.Skip(where, "a size is two numbers in (0, 4000]");
        v = fallback;
    }
}
}  // namespace

void ColorizerSceneLook::Validate(DataLoader::Report& r) {
    using R = DataLoader;
    // A fresh look holds the initialisers from the header, so the fallbacks below follow them and
    // aren't written out twice.
    const ColorizerSceneLook d;
    R::Range(r, "topBarHeight", topBarHeight, 40.0f, 600.0f, d.topBarHeight);
    R::Range(r, "autoplay.tapSeconds", autoplay.tapSeconds, 0.0f, 10.0f, d.autoplay.tapSeconds);
    R::Range(r, "autoplay.panelDelay", autoplay.panelDelay, 0.0f, 10.0f, d.autoplay.panelDelay);
    R::Range(r, "autoplay.leaveDelay", autoplay.leaveDelay, 0.0f, 60.0f, d.autoplay.leaveDelay);
    R::Range(r, "autoplay.giveUpSeconds", autoplay.giveUpSeconds, 1.0f, 3600.0f, d.autoplay.giveUpSeconds);
    R::Range(r, "autoplay.missesPerArea", autoplay.missesPerArea, 1, 100, d.autoplay.missesPerArea);
    R::Range(r, "topButtonSize", topButtonSize, 40.0f, 400.0f, d.topButtonSize);
    R::Range(r, "topButtonInset", topButtonInset, 0.0f, 400.0f, d.topButtonInset);
    R::Range(r, "topIconSize", topIconSize, 8.0f, 400.0f, d.topIconSize);
    R::Range(r, "titleSize", titleSize, 10, 200, d.titleSize);
    R::Range(r, "paletteHeight", paletteHeight, 100.0f, 900.0f, d.paletteHeight);
    R::Range(r, "pictureShadowMargin", pictureShadowMargin, 0.0f, 200.0f, d.pictureShadowMargin);
    R::Range(r, "paletteCornerInset", paletteCornerInset, 0.0f, 200.0f, d.paletteCornerInset);
    R::Range(r, "swatchSize", swatchSize, 60.0f, 400.0f, d.swatchSize);
    // A share of swatchSize: the defaults give 140 * 0.88 = 123.2 units. The upper bound above 1
    // allows a disc wider than its swatch.
    R::Range(r, "swatchDisc", swatchDisc, 0.3f, 1.5f, d.swatchDisc);
    R::Range(r, "swatchGap", swatchGap, 0.0f, 200.0f, d.swatchGap);
    R::Range(r, "swatchPadding", swatchPadding, 0.0f, 400.0f, d.swatchPadding);
    R::Range(r, "swatchNumberSize", swatchNumberSize, 10, 200, d.swatchNumberSize);
    R::Range(r, "swatchRingScale", swatchRingScale, 1.0f, 3.0f, d.swatchRingScale);
    R::Range(r, "swatchGlowScale", swatchGlowScale, 1.0f, 4.0f, d.swatchGlowScale);
    R::Range(r, "swatchLift", swatchLift, 1.0f, 2.0f, d.swatchLift);
    R::Range(r, "longPressSeconds", longPressSeconds, 0.15f, 3.0f, d.longPressSeconds);
    // In percent, unlike the disc's share: 0.1 is a thousandth of the picture, and the upper bound
    // of 10 is a tenth.
    R::Range(r, "tapShare", tapShare, 0.0f, 10.0f, d.tapShare);
    R::Range(r, "hintShare", hintShare, 0.05f, 1.0f, d.hintShare);
    R::Range(r, "hintSeconds", hintSeconds, 0.0f, 5.0f, d.hintSeconds);
    R::Range(r, "wheelStep", wheelStep, 1.01f, 3.0f, d.wheelStep);
    R::Range(r, "panelTitleSize", panelTitleSize, 10, 200, d.panelTitleSize);
    R::Range(r, "panelTextSize", panelTextSize, 10, 200, d.panelTextSize);
    R::Range(r, "buttonTextSize", buttonTextSize, 10, 200, d.buttonTextSize);
    R::Range(r, "panelButtonGap", panelButtonGap, 0.0f, 400.0f, d.panelButtonGap);
    R::Range(r, "sparkle.count", sparkle.count, 0, 200, d.sparkle.count);
    R::Range(r, "sparkle.size", sparkle.size, 4.0f, 400.0f, d.sparkle.size);
    R::Range(r, "sparkle.seconds", sparkle.seconds, 0.1f, 10.0f, d.sparkle.seconds);
    // The default of 182 sits 12 units below the default 170 bar. The two are separate values, so
    // a new topBarHeight doesn't move the plate.
    R::Range(r, "tutorial.paintPlateTop", tutorial.paintPlateTop, 0.0f, 1900.0f, d.tutorial.paintPlateTop);
    R::Range(r, "tutorial.doneDelay", tutorial.doneDelay, 0.0f, 10.0f, d.tutorial.doneDelay);
    Size(r, "pictureBox", pictureBox, d.pictureBox);
    Size(r, "panelButton", panelButton, d.panelButton);
    Size(r, "finishedCard", finishedCard, d.finishedCard);
    Size(r, "finishedFrame", finishedFrame, d.finishedFrame);
    Size(r, "noticeCard", noticeCard, d.noticeCard);
    Size(r, "tutorial.paintPlate", tutorial.paintPlate, d.tutorial.paintPlate);
    // Each row pairs the name to report with a pointer into this look, so the loop corrects the
    // field in place. A new colour needs its own row here to be checked.
    const struct {
        const char* name;
        Color* value;
        Color fallback;
    } colours[] = {{"background", &background, d.background},
                   {"buttonDisc", &buttonDisc, d.buttonDisc},
                   {"buttonIcon", &buttonIcon, d.buttonIcon},
                   {"buttonShadow", &buttonShadow, d.buttonShadow},
                   {"hintIconOff", &hintIconOff, d.hintIconOff},
                   {"titleColor", &titleColor, d.titleColor},
                   {"pictureShadow", &pictureShadow, d.pictureShadow},
                   {"paper", &paper, d.paper},
                   {"paletteBar", &paletteBar, d.paletteBar},
                   {"paletteShadow", &paletteShadow, d.paletteShadow},
                   {"swatchLocked", &swatchLocked, d.swatchLocked},
                   {"swatchLockIcon", &swatchLockIcon, d.swatchLockIcon},
                   {"taggedArea", &taggedArea, d.taggedArea},
                   {"taggedText", &taggedText, d.taggedText},
                   {"normalText", &normalText, d.normalText},
                   {"flash", &flash, d.flash},
                   {"dim", &dim, d.dim},
                   {"card", &card, d.card},
                   {"cardText", &cardText, d.cardText},
                   {"cardSubtext", &cardSubtext, d.cardSubtext},
                   {"accent", &accent, d.accent},
                   {"accentText", &accentText, d.accentText},
                   {"secondary", &secondary, d.secondary},
                   {"secondaryText", &secondaryText, d.secondaryText}};
    for (const auto& c : colours) Unit(r, c.name, *c.value, c.fallback);
}

ColorizerSceneLook ColorizerSceneLook::Load(const Engine& engine) {
    return Load(SceneData::UiFile(engine, "colorizer_scene"));
}

ColorizerSceneLook ColorizerSceneLook::Load(const std::filesystem::path& file) {
    // Starts with the defaults, which stay in place when ReadJson returns nothing.
    ColorizerSceneLook look;
    DataLoader::Report report("colouring scene look " + file.filename().string());
    if (std::optional<nlohmann::json> j = DataLoader::ReadJson(file, report))
        DataLoader::Overlay(*j, look, report);
    // Has to follow the overlay, since it checks the values the file has just put in.
    look.Validate(report);
    return look;
}

}  // namespace tv
