#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "DistanceField.h"

namespace tvpic {
namespace {

// Brute force: the nearest centre of a pixel that is not inside, the grid's frame counting as outside.
float Brute(int w, int h, const std::vector<uint8_t>& in, int x, int y) {
    if (!in[static_cast<size_t>(y) * w + x]) return 0;
    float best = 1e9f;
    for (int yy = -1; yy <= h; ++yy)
        for (int xx = -1; xx <= w; ++xx) {
            const bool outside =
                xx < 0 || yy < 0 || xx >= w || yy >= h || !in[static_cast<size_t>(yy) * w + xx];
            if (outside) best = std::min(best, static_cast<float>((xx - x) * (xx - x) + (yy - y) * (yy - y)));
        }
    return best;
}

TEST(DistanceFieldTest, MatchesBruteForceOnRandomShapes) {
    std::mt19937 rng(7);
    for (int round = 0; round < 6; ++round) {
        const int w = 7 + round * 5, h = 5 + round * 3;
        std::vector<uint8_t> in(static_cast<size_t>(w) * h);
        // Blobs rather than noise, so the distances are long enough to mean something.
        std::uniform_int_distribution<int> px(0, w - 1), py(0, h - 1), pr(1, 6);
        for (int b = 0; b < 4; ++b) {
            const int cx = px(rng), cy = py(rng), r = pr(rng);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r)
                        in[static_cast<size_t>(y) * w + x] = 1;
        }
        const std::vector<float> d = DistanceField::Squared(w, h, in);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_FLOAT_EQ(d[static_cast<size_t>(y) * w + x], Brute(w, h, in, x, y))
                    << "at " << x << "," << y;
    }
}

TEST(DistanceFieldTest, AFullGridMeasuresToItsFrame) {
    std::vector<uint8_t> in(9 * 5, 1);
    const std::vector<float> d = DistanceField::Squared(9, 5, in);
    EXPECT_FLOAT_EQ(d[2 * 9 + 4], 9.0f);  // the centre is three pixels from the frame above and below
    EXPECT_FLOAT_EQ(d[0], 1.0f);
}

}  // namespace
}  // namespace tvpic
