/*
 * Checks EaseValue at the ends of the listed curves, just inside them and beyond them, then
 * compares some curves with values known from their formulas.
 */
#include <gtest/gtest.h>

#include "engine/anim/Ease.h"

namespace tv {
namespace {

// The list is kept by hand: a curve added to Ease is tested for its ends only once it is added
// here too.
constexpr Ease kAll[] = {Ease::Linear,   Ease::InQuad,     Ease::OutQuad,  Ease::InOutQuad, Ease::InCubic,
                         Ease::OutCubic, Ease::InOutCubic, Ease::InSine,   Ease::OutSine,   Ease::InOutSine,
                         Ease::InBack,   Ease::OutBack,    Ease::InOutBack};

TEST(EaseCurves, EndsAreExactAndOutsideIsClamped) {
    for (Ease e : kAll) {
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_EQ(EaseValue(e, 0), 0.0f);
        EXPECT_EQ(EaseValue(e, 1), 1.0f);
        EXPECT_EQ(EaseValue(e, -3), 0.0f);
        EXPECT_EQ(EaseValue(e, 7), 1.0f);
        // Continuous near both ends.
        EXPECT_NEAR(EaseValue(e, 1e-4f), 0.0f, 1e-3f);
        // The tolerance permits a slope of up to about 10, enough to catch a jump at the end.
        EXPECT_NEAR(EaseValue(e, 1 - 1e-4f), 1.0f, 1e-3f);
    }
}

TEST(EaseCurves, ShapesAtKnownPoints) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // For example, InOutCubic at 0.25 is 4 * 0.25^3 = 0.0625, and InSine at 0.5 is 1 - cos(45
    // degrees) = 0.29289.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},       {Ease::InQuad, 0.5f, 0.25f},    {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InOutQuad, 0.5f, 0.5f},  {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InSine, 0.5f, 0.29289f}, {Ease::OutSine, 0.5f, 0.70711f},
        {Ease::InOutSine, 0.5f, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-4f) << static_cast<int>(c.ease);
    // OutBack overshoots past the end before settling; InBack dips below the start.
    EXPECT_GT(EaseValue(Ease::OutBack, 0.8f), 1.0f);
    EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0.0f);
}

}  // namespace
}  // namespace tv
