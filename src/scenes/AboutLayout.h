#pragma once
#include <string>

#include "scenes/kit/UiTypes.h"

namespace tv {

class Engine;

/// The "About" scene's layout, colours, font sizes and texts (assets/ui/about.json), in
/// the UI kit's terms: places in canvas units of the 1080 x 1920 reference, inside the part
/// of the screen clear of a phone's unsafe strips.
struct AboutLayout {
    UiButtonDef backButton{{{0, 1}, {-1, -1}, {0, 1}, {44, -44}, {140, 140}}, "", "back", "round", true, 0};
    UiLabelDef title{{{0.5f, 1}, {-1, -1}, {0.5f, 0.5f}, {0, -96}, {660, 100}}, {62, true}, "More games"};
    UiLabelDef subtitle{
        {{0.5f, 1}, {-1, -1}, {0.5f, 0.5f}, {0, -164}, {760, 56}}, {36}, "From the makers of Tovanel"};
    /// The glow behind the front banner, shown once the first application is there.
    UiRect glow{{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, 150}, {1200, 1500}};
    Color glowColor{0.45f, 0.35f, 1, 0.35f};
    /// The banner row: the front banner is centred at this place; the others sit a step apart.
    UiRect bannerRow{{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, 150}, {600, 900}};
    float bannerStep = 640;
    UiCardStyle bannerCard{{0, 0, 0, 0}, 40, true, {1, 1, 1, 0}};
    UiRect iconRow{{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, -430}, {150, 150}};
    float iconStep = 190;
    UiCardStyle iconCard{{0, 0, 0, 0}, 34, true, {1, 1, 1, 0}};
    float frontIconScale = 1.2f;
    float followRate = 15;
    UiButtonDef downloadButton{
        {{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, -660}, {620, 180}}, "Download", "play", "primary", true, 56};
    /// Says "loading" (its text) until the first application shows, or `emptyText`.
    UiLabelDef status{{{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, 150}, {900, 120}},
                       {44, false, {0.63f, 0.69f, 0.83f, 1}},
                       "Loading..."};
    std::string emptyText = "Nothing to show right now.";
    std::string scrollSound = "click";

    static AboutLayout Load(const Engine& engine);
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AboutLayout, backButton, title, subtitle, glow, glowColor,
                                                bannerRow, bannerStep, bannerCard, iconRow, iconStep,
                                                iconCard, frontIconScale, followRate, downloadButton, status,
                                                emptyText, scrollSound)

}  // namespace tv
