/*
 * Places rectangles on pages by tracking, for each page, the upper boundary of what already lies
 * there. Pack sorts indices rather than the sizes, tries the open pages in order and opens a new
 * one when none has room. Find has to succeed before Place, because Place takes the position as
 * given and does not test for overlap.
 */
#include "AtlasPacker.h"

#include <algorithm>
#include <numeric>

namespace tvpic {

namespace {

struct Segment {
    int x, y, w;  // the skyline is at height y over [x, x + w)
};

// The segments run left to right and cover [0, size) without gaps or overlaps; Find relies on this
// and Place restores it.
class Skyline {
public:
    explicit Skyline(int size) : size_(size) { segs_.push_back({0, 0, size}); }

    // Lowest top edge at which a w x h rectangle fits, leftmost among equals.
    bool Find(int w, int h, int& bestX, int& bestY) const {
        bool found = false;
        for (size_t i = 0; i < segs_.size(); ++i) {
            const int x = segs_[i].x;
            if (x + w > size_) break;
            int y = 0, covered = 0;
            // The rectangle rests on the highest segment it spans: with height 5 over [0, 10) and
            // 8 over [10, 20), a width of 15 at x = 0 gives y = 8.
            for (size_t j = i; j < segs_.size() && covered < w; ++j) {
                y = std::max(y, segs_[j].y);
                covered = segs_[j].x + segs_[j].w - x;
            }
            if (y + h > size_) continue;
            if (!found || y < bestY || (y == bestY && x < bestX)) {
                bestX = x;
                bestY = y;
                found = true;
            }
        }
        return found;
    }

    void Place(int x, int y, int w, int h) {
        // The old skyline outside [x, x + w), and the new rectangle's top over it.
        std::vector<Segment> next{{x, y + h, w}};
        for (const Segment& s : segs_) {
            const int s0 = s.x, s1 = s.x + s.w;
            // One segment can leave two pieces: [0, 100) under a rectangle at x = 20, 30 wide,
            // keeps [0, 20) and [50, 100).
            if (s0 < x) next.push_back({s0, s.y, std::min(s1, x) - s0});
            if (s1 > x + w) next.push_back({std::max(s0, x + w), s.y, s1 - std::max(s0, x + w)});
        }
        std::sort(next.begin(), next.end(), [](const Segment& a, const Segment& b) { return a.x < b.x; });
        segs_.clear();
        for (const Segment& s : next) {
            // Touching segments of equal height are merged, so the list that Find scans stays
            // short.
            if (!segs_.empty() && segs_.back().y == s.y && segs_.back().x + segs_.back().w == s.x)
                segs_.back().w += s.w;
            else
                segs_.push_back(s);
        }
        usedW_ = std::max(usedW_, x + w);
        usedH_ = std::max(usedH_, y + h);
    }

    int usedW() const { return usedW_; }
    int usedH() const { return usedH_; }

private:
    int size_;
    std::vector<Segment> segs_;
    int usedW_ = 0, usedH_ = 0;
};

// For v >= 0: 5 becomes 8, and 8 stays 8.
int RoundUp4(int v) {
    return (v + 3) / 4 * 4;
}

}  // namespace

AtlasPacker::Result AtlasPacker::Pack(const std::vector<Size>& sizes, int pageSize) {
    Result r;
    r.placements.resize(sizes.size());
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (sizes[a].h != sizes[b].h) return sizes[a].h > sizes[b].h;
        return sizes[a].w > sizes[b].w;
    });
    std::vector<Skyline> pages;
    for (size_t i : order) {
        const Size s = sizes[i];
        // Skipped sizes keep the default placement, page -1.
        if (s.w <= 0 || s.h <= 0 || s.w > pageSize || s.h > pageSize) continue;
        bool placed = false;
        for (size_t p = 0; p < pages.size() && !placed; ++p) {
            int x = 0, y = 0;
            if (pages[p].Find(s.w, s.h, x, y)) {
                pages[p].Place(x, y, s.w, s.h);
                r.placements[i] = {static_cast<int>(p), x, y};
                placed = true;
            }
        }
        if (!placed) {
            pages.emplace_back(pageSize);
            int x = 0, y = 0;
            // An empty page takes any size that passed the check above, so Find's result needs no
            // test here.
            pages.back().Find(s.w, s.h, x, y);
            pages.back().Place(x, y, s.w, s.h);
            r.placements[i] = {static_cast<int>(pages.size() - 1), x, y};
        }
    }
    for (const Skyline& p : pages) r.pages.push_back({RoundUp4(p.usedW()), RoundUp4(p.usedH())});
    return r;
}

}  // namespace tvpic
