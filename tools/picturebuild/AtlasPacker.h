#pragma once
#include <vector>

namespace tvpic {

/// Packs rectangles into as few square pages as it can (skyline, bottom-left rule),
/// tallest first; the result depends only on the sizes and their order.
class AtlasPacker {
public:
    struct Size {
        int w = 0, h = 0;
    };
    struct Placement {
        int page = -1, x = 0, y = 0;
    };
    struct Result {
        std::vector<Placement> placements;  // parallel to the sizes; page -1 when too large
        std::vector<Size> pages;            // each page trimmed to what it uses (multiples of 4)
    };
    static Result Pack(const std::vector<Size>& sizes, int pageSize);
};

}  // namespace tvpic
