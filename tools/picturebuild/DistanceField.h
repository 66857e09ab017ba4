#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tvpic {

/// Exact Euclidean distance transform (Felzenszwalb and Huttenlocher's lower envelope
/// of parabolas), linear in the number of pixels.
class DistanceField {
public:
    /// For every pixel, the squared distance from its centre to the centre of the nearest
    /// pixel that is not inside (0 for those); everything beyond the grid counts as not inside.
    static std::vector<float> Squared(int w, int h, const std::vector<uint8_t>& inside);
};

}  // namespace tvpic
