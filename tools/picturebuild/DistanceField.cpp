/*
 * Computes squared distances by running a one-dimensional transform down the columns and then
 * along the rows of the column results. This works because a squared distance is the sum of its x
 * and y parts, so each axis can be minimised by itself. The grid is framed first, and the frame is
 * dropped when the result is copied out.
 */
#include "DistanceField.h"

#include <limits>

namespace tvpic {

using std::size_t;

namespace {

// One dimension: d[i] = min_j (i - j)^2 + f[j].
void Transform1D(const float* f, int n, float* d, int* v, float* z) {
    // Where the parabolas rooted at q and p cross; q must differ from p. With f equal at 0 and 2,
    // they meet at 1.
    auto meet = [&](int q, int p) {
        return ((f[q] + static_cast<float>(q) * q) - (f[p] + static_cast<float>(p) * p)) / (2.0f * (q - p));
    };
    // v[0..k] holds the roots of the lowest parabolas, and v[k] is lowest between z[k] and z[k +
    // 1]; z therefore needs n + 1 entries.
    int k = 0;
    v[0] = 0;
    z[0] = -std::numeric_limits<float>::infinity();
    z[1] = std::numeric_limits<float>::infinity();
    for (int q = 1; q < n; ++q) {
        float s = meet(q, v[k]);
        // The new parabola hides the last one entirely, so that one is dropped. The loop ends at k
        // = 0 at the latest, since z[0] is minus infinity.
        while (s <= z[k]) {
            --k;
            s = meet(q, v[k]);
        }
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = std::numeric_limits<float>::infinity();
    }
    // Positions are visited in rising order, so k only moves forward and the pass stays linear.
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[k + 1] < static_cast<float>(q)) ++k;
        const float dq = static_cast<float>(q - v[k]);
        d[q] = dq * dq + f[v[k]];
    }
}

}  // namespace

std::vector<float> DistanceField::Squared(int w, int h, const std::vector<uint8_t>& inside) {
    // A frame of outside pixels stands for everything beyond the grid.
    const int W = w + 2, H = h + 2;
    // Larger than any real squared distance, yet small enough to keep float precision.
    const float far = static_cast<float>(W) * W + static_cast<float>(H) * H;
    std::vector<float> g(static_cast<size_t>(W) * H, 0.0f);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (inside[static_cast<size_t>(y) * w + x]) g[static_cast<size_t>(y + 1) * W + (x + 1)] = far;
    const int n = W > H ? W : H;
    std::vector<float> f(static_cast<size_t>(n)), d(static_cast<size_t>(n)), z(static_cast<size_t>(n) + 1);
    std::vector<int> v(static_cast<size_t>(n));
    for (int x = 0; x < W; ++x) {
        for (int y = 0; y < H; ++y) f[static_cast<size_t>(y)] = g[static_cast<size_t>(y) * W + x];
        Transform1D(f.data(), H, d.data(), v.data(), z.data());
        for (int y = 0; y < H; ++y) g[static_cast<size_t>(y) * W + x] = d[static_cast<size_t>(y)];
    }
    for (int y = 0; y < H; ++y) {
        float* row = &g[static_cast<size_t>(y) * W];
        // The output goes to d first, because the transform still reads the row while it writes.
        // In a 3 x 3 grid that is all inside, the centre ends up at 4, two pixels from the frame.
        Transform1D(row, W, d.data(), v.data(), z.data());
        for (int x = 0; x < W; ++x) row[x] = d[static_cast<size_t>(x)];
    }
    std::vector<float> out(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out[static_cast<size_t>(y) * w + x] = g[static_cast<size_t>(y + 1) * W + (x + 1)];
    return out;
}

}  // namespace tvpic
