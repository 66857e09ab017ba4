/*
 * Holds the sizes, colours and slider ranges of the colouring tuning panel, with defaults that
 * stand in for whatever the JSON leaves out.
 */
#pragma once
#include <filesystem>

#include "engine/core/Math.h"
#include "engine/io/DataLoader.h"

namespace tv {

/// The colouring tuning panel's layout and its sliders' ranges (canvas units on the
/// 1080 x 1920 reference). Read from assets/ui/coloring_test.json.
struct ColoringTestLook {
    struct Range {
        float min = 0, max = 1;
        bool whole = false;
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(Range, min, max, whole)
    };
    Vec2 panel{1000, 1700};
    float panelY = 0;
    // Rows repeat every rowHeight + rowGap, 116 units with these defaults.
    float rowHeight = 90;
    float rowGap = 26;
    float rowWidth = 920;
    float sliderX = 40;
    float sliderWidth = 380;
    float handleSize = 48;
    // Distance between the middles of neighbouring method boxes; each box is 20 narrower, so 280
    // wide here.
    float toggleGap = 300;
    float swatch = 150;
    int textSize = 36;
    // An upper limit, which Load keeps within 0 to 4: a shorter picture list gives fewer.
    int testPictures = 2;
    Color text{0.22f, 0.23f, 0.29f, 1};
    Color track{0.88f, 0.89f, 0.93f, 1};
    Color fill{0.35f, 0.45f, 0.98f, 1};
    Range sensitivity{0, 100, true};
    Range replayWhole{0, 9, true};
    // Ends at 0.9 because the next full second belongs to replayWhole; together the two sliders
    // reach 9.9.
    Range replayTenths{0, 0.9f, false};
    Range maxPause{0, 1, false};
    Range onePiece{0, 2, false};
    Range manualTime{0, 2, false};
    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(ColoringTestLook, panel, panelY, rowHeight, rowGap, rowWidth,
                                                sliderX, sliderWidth, handleSize, toggleGap, swatch, textSize,
                                                testPictures, text, track, fill, sensitivity, replayWhole,
                                                replayTenths, maxPause, onePiece, manualTime)

    static ColoringTestLook Load(const std::filesystem::path& file);
    static std::filesystem::path DefaultFile(const std::filesystem::path& assetDir) {
        return assetDir / "ui" / "coloring_test.json";
    }
};

}  // namespace tv
