/*
 * Checks colour difference, conversion to Lab, the search for similar palette colours and the
 * choice of readable ink. The functions are static and keep nothing between calls here, so the
 * tests can run in any order. Reference values carry tolerances that suit their printed precision.
 */
#include <gtest/gtest.h>

#include "engine/core/ColorDifference.h"

namespace tv {
namespace {

using Lab = ColorDifference::Lab;

// Pairs from the published CIEDE2000 test data (Sharma, Wu and Dalal, 2005), chosen to
// cover the hue wrap, the achromatic cases and the blue region's rotation term.
TEST(ColorDifferenceTest, MatchesThePublishedTestData) {
    const struct {
        Lab x, y;
        double dE;
    } cases[] = {
        {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
        {{50, 0, 0}, {50, -1, 2}, 2.3669},
        {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
        {{50, 2.5, 0}, {61, -5, 29}, 22.8977},
        {{50, 2.5, 0}, {56, -27, -3}, 31.9030},
        {{50, 2.5, 0}, {58, 24, 15}, 19.4535},
        {{50, 2.5, 0}, {50, 3.1736, 0.5854}, 1.0000},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
        {{63.0109, -31.0961, -5.8663}, {62.8187, -29.7946, -4.0864}, 1.2630},
        {{61.2901, 3.7196, -5.3901}, {61.4292, 2.2480, -4.9620}, 1.8731},
        {{35.0831, -44.1164, 3.7933}, {35.0232, -40.0716, 1.5901}, 1.8645},
        {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
        {{36.4612, 47.8580, 18.3852}, {36.2715, 50.5065, 21.2231}, 1.4146},
        {{90.8027, -2.0831, 1.4410}, {91.1528, -1.6435, 0.0447}, 1.4441},
        {{6.7747, -0.2908, -2.4247}, {5.8714, -0.0985, -2.2286}, 0.6377},
        {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
    };
    for (const auto& c : cases) {
        // The expected values have four decimals, hence the tolerance of 1e-4.
        EXPECT_NEAR(ColorDifference::DeltaE2000(c.x, c.y), c.dE, 1e-4)
            << c.x.L << " " << c.x.a << " " << c.x.b;
        EXPECT_NEAR(ColorDifference::DeltaE2000(c.y, c.x), c.dE, 1e-4);  // symmetric
    }
}

TEST(ColorDifferenceTest, SrgbToLabAndPairsOfAPalette) {
    const Lab white = ColorDifference::ToLab(Color::White());
    // White is the top of the lightness scale and has no hue, so a and b should vanish apart from
    // small rounding in the conversion.
    EXPECT_NEAR(white.L, 100, 1e-3);
    EXPECT_NEAR(white.a, 0, 1e-2);
    EXPECT_NEAR(white.b, 0, 1e-2);
    const Lab red = ColorDifference::ToLab({1, 0, 0, 1});
    EXPECT_NEAR(red.L, 53.24, 0.01);
    EXPECT_NEAR(red.a, 80.09, 0.02);
    EXPECT_NEAR(red.b, 67.20, 0.02);

    const std::vector<Color> palette{
        {1, 0, 0, 1}, {0.98f, 0.02f, 0.02f, 1}, {0, 0, 1, 1}, {0.97f, 0, 0.03f, 1}};
    const auto close = ColorDifference::PairsCloserThan(palette, 10);
    // Three similar colours at positions 0, 1 and 3 form 3 * 2 / 2 = 3 pairs, so each pair is
    // listed once and not in both directions.
    ASSERT_EQ(close.size(), 3u);  // the three reds with one another, never the blue
    for (const auto& p : close) {
        EXPECT_NE(p.first, 2u);
        EXPECT_NE(p.second, 2u);
        EXPECT_LT(p.deltaE, 10);
    }
    // The closest pair comes first.
    EXPECT_LE(close[0].deltaE, close[1].deltaE);
    EXPECT_TRUE(ColorDifference::PairsCloserThan({{1, 1, 1, 1}, {0, 0, 0, 1}}, 10).empty());
}

TEST(ColorDifferenceTest, ContrastPicksTheInkThatReads) {
    // The ratio is (1 + 0.05) / (0 + 0.05) = 21, the largest two colours can reach.
    EXPECT_NEAR(ColorDifference::ContrastRatio(Color::White(), Color::Black()), 21, 1e-6);
    const Color light = Color::White(), dark{0.1f, 0.1f, 0.15f, 1};
    EXPECT_EQ(ColorDifference::ReadableInk({1, 0.85f, 0.3f, 1}, light, dark), dark);     // yellow
    EXPECT_EQ(ColorDifference::ReadableInk({0.1f, 0.2f, 0.5f, 1}, light, dark), light);  // navy
    // White ink on white has a ratio of 1, the lowest possible, so the dark ink must win.
    EXPECT_EQ(ColorDifference::ReadableInk(Color::White(), light, dark), dark);
}

}  // namespace
}  // namespace tv
