#pragma once
#include <cmath>
#include <vector>

namespace tvgen {

/// Signed distances in pixels (negative inside). Coverage of a pixel centre at distance
/// d is clamp(0.5 - d), which gives a one-pixel anti-aliased edge.
struct Vec2 {
    float x = 0, y = 0;
};

inline float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

inline float Coverage(float d) {
    const float c = 0.5f - d;
    return c < 0 ? 0 : (c > 1 ? 1 : c);
}

inline float SdCircle(Vec2 p, Vec2 c, float r) { return Length({p.x - c.x, p.y - c.y}) - r; }

inline float SdSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 pa{p.x - a.x, p.y - a.y};
    const Vec2 ba{b.x - a.x, b.y - a.y};
    float h = (pa.x * ba.x + pa.y * ba.y) / (ba.x * ba.x + ba.y * ba.y);
    h = h < 0 ? 0 : (h > 1 ? 1 : h);
    return Length({pa.x - ba.x * h, pa.y - ba.y * h});
}

/// Box centred at c with half extents h and corner radius r.
inline float SdRoundBox(Vec2 p, Vec2 c, Vec2 h, float r) {
    const float qx = std::fabs(p.x - c.x) - h.x + r;
    const float qy = std::fabs(p.y - c.y) - h.y + r;
    const float ox = qx > 0 ? qx : 0;
    const float oy = qy > 0 ? qy : 0;
    const float inside = std::fmin(std::fmax(qx, qy), 0.0f);
    return Length({ox, oy}) + inside - r;
}

/// Closed polygon (any winding); sign from the even-odd rule.
inline float SdPolygon(Vec2 p, const std::vector<Vec2>& v) {
    float d = 1e30f;
    bool inside = false;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        d = std::fmin(d, SdSegment(p, v[j], v[i]));
        if ((v[i].y > p.y) != (v[j].y > p.y) &&
            p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x) {
            inside = !inside;
        }
    }
    return inside ? -d : d;
}

/// Five-pointed star, first tip straight up (screen y grows downwards).
inline std::vector<Vec2> StarPolygon(Vec2 c, float outer, float inner) {
    std::vector<Vec2> pts;
    constexpr float kPi = 3.14159265358979f;
    for (int i = 0; i < 10; ++i) {
        const float r = (i % 2 == 0) ? outer : inner;
        const float a = -kPi / 2 + static_cast<float>(i) * kPi / 5;
        pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return pts;
}

}  // namespace tvgen
