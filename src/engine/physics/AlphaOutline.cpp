#include "engine/physics/AlphaOutline.h"

#include <unordered_map>

#include "engine/physics/PolygonDecomposition.h"

namespace tv {

namespace {

struct Edge {
    int x0, y0, x1, y1;
    bool used = false;
};

}  // namespace

std::vector<std::vector<Vec2>> AlphaOutline::Trace(int width, int height, const uint8_t* alpha,
                                                   uint8_t threshold, float tolerance) {
    std::vector<std::vector<Vec2>> loops;
    if (width <= 0 || height <= 0 || !alpha) return loops;
    // y counts up from the bottom row.
    auto solid = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < width && y < height &&
               alpha[static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) +
                     static_cast<size_t>(x)] >= threshold;
    };

    // Every border between a solid and a clear pixel, directed with the solid side on its left.
    std::vector<Edge> edges;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!solid(x, y)) continue;
            if (!solid(x, y - 1)) edges.push_back({x, y, x + 1, y});
            if (!solid(x + 1, y)) edges.push_back({x + 1, y, x + 1, y + 1});
            if (!solid(x, y + 1)) edges.push_back({x + 1, y + 1, x, y + 1});
            if (!solid(x - 1, y)) edges.push_back({x, y + 1, x, y});
        }
    }
    const long stride = width + 1;
    std::unordered_multimap<long, size_t> from;  // corner -> edges leaving it
    from.reserve(edges.size());
    for (size_t i = 0; i < edges.size(); ++i) from.emplace(edges[i].y0 * stride + edges[i].x0, i);

    for (size_t start = 0; start < edges.size(); ++start) {
        if (edges[start].used) continue;
        std::vector<Vec2> loop;
        size_t cur = start;
        while (!edges[cur].used) {
            Edge& e = edges[cur];
            e.used = true;
            loop.push_back({static_cast<float>(e.x0), static_cast<float>(e.y0)});
            const int dx = e.x1 - e.x0, dy = e.y1 - e.y0;
            // Where two edges leave a corner (pixels meeting diagonally), take the
            // left turn: it hugs the current pixel, so the loop never crosses itself.
            size_t next = edges.size();
            int bestTurn = -2;
            auto range = from.equal_range(e.y1 * stride + e.x1);
            for (auto it = range.first; it != range.second; ++it) {
                const Edge& n = edges[it->second];
                if (n.used && it->second != start) continue;
                const int cross = dx * (n.y1 - n.y0) - dy * (n.x1 - n.x0);  // 1 left, 0 straight, -1 right
                if (cross > bestTurn) {
                    bestTurn = cross;
                    next = it->second;
                }
            }
            if (next == edges.size() || next == start) break;
            cur = next;
        }
        auto simple = PolygonDecomposition::SimplifyLoop(loop, tolerance);
        if (simple.size() >= 3) loops.push_back(std::move(simple));
    }
    return loops;
}

}  // namespace tv
