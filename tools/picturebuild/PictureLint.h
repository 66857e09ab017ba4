#pragma once
#include "BuildSettings.h"
#include "BuiltPicture.h"

namespace tvpic {

/// What makes a picture unfit to ship, found on the built picture. Errors fail the build
/// and name the area (and the drawing's line); warnings are advice.
///  - an area too small to tap: narrower than minTapPx across at full zoom on the lint's phone;
///  - an area whose number does not fit (smaller than minNumberSize inside the outline);
///  - an area hidden or cut into pieces by the areas above it;
///  - a colour without an area, or stages that take more or fewer colours than the drawing has;
///  - a gap inside the picture that neither an area nor the outline covers;
///  - two colours closer than minColorDistance (CIEDE2000).
class PictureLint {
public:
    static void Run(BuiltPicture& pic, const BuildSettings& settings);
    /// Screen pixels per view unit at zoom 1, as the colouring scene fits the picture into
    /// its box (by height for a portrait view, by width otherwise).
    static float FitScale(const BuiltPicture& pic, const BuildSettings& settings);
};

}  // namespace tvpic
