/*
 * Runs the packer on two lists of sizes and judges it by its placements alone. One test packs a
 * seeded random mix and compares every pair on a page for overlap; the other packs one list twice
 * and compares the results. Both match placements to sizes by index, so the packer has to keep the
 * input order.
 */
#include <gtest/gtest.h>

#include <random>

#include "AtlasPacker.h"

namespace tvpic {
namespace {

TEST(AtlasPackerTest, EverythingFitsWithoutOverlapOnFewPages) {
    std::mt19937 rng(3);
    std::uniform_int_distribution<int> side(8, 400);
    std::vector<AtlasPacker::Size> sizes;
    long area = 0;
    for (int i = 0; i < 120; ++i) {
        sizes.push_back({side(rng), side(rng)});
        // Only the 120 placeable sizes count here. Their sum is at most 120 x 400 x 400 =
        // 19,200,000, less than five full pages.
        area += static_cast<long>(sizes.back().w) * sizes.back().h;
    }
    sizes.push_back({0, 0});      // an area with no image takes no place
    sizes.push_back({2049, 10});  // too wide for any page
    const int page = 2048;
    const AtlasPacker::Result r = AtlasPacker::Pack(sizes, page);
    ASSERT_EQ(r.placements.size(), sizes.size());
    // Refused sizes keep their slot and get page -1, so the indices of the others still match.
    EXPECT_EQ(r.placements[120].page, -1);
    EXPECT_EQ(r.placements[121].page, -1);
    // Skyline packing of mixed sizes wastes some room, but not a page's worth.
    EXPECT_LE(static_cast<long>(r.pages.size()), area / (static_cast<long>(page) * page) + 2);
    for (size_t i = 0; i < 120; ++i) {
        const auto& a = r.placements[i];
        ASSERT_GE(a.page, 0);
        const AtlasPacker::Size pg = r.pages[static_cast<size_t>(a.page)];
        EXPECT_LE(a.x + sizes[i].w, pg.w);
        EXPECT_LE(a.y + sizes[i].h, pg.h);
        EXPECT_EQ(pg.w % 4, 0);
        for (size_t j = i + 1; j < 120; ++j) {
            const auto& b = r.placements[j];
            if (a.page != b.page) continue;
            // Touching edges count as apart: x 0 to 10 beside x 10 to 20 passes.
            const bool apart = a.x + sizes[i].w <= b.x || b.x + sizes[j].w <= a.x ||
                               a.y + sizes[i].h <= b.y || b.y + sizes[j].h <= a.y;
            ASSERT_TRUE(apart) << i << " overlaps " << j;
        }
    }
}

TEST(AtlasPackerTest, SameSizesGiveTheSameLayout) {
    // The two equal 120 x 500 entries check that a tie is settled the same way each time.
    const std::vector<AtlasPacker::Size> sizes = {{300, 200}, {120, 500}, {120, 500}, {64, 64}, {1000, 30}};
    const AtlasPacker::Result a = AtlasPacker::Pack(sizes, 1024);
    const AtlasPacker::Result b = AtlasPacker::Pack(sizes, 1024);
    for (size_t i = 0; i < sizes.size(); ++i) {
        EXPECT_EQ(a.placements[i].x, b.placements[i].x);
        EXPECT_EQ(a.placements[i].y, b.placements[i].y);
        EXPECT_EQ(a.placements[i].page, b.placements[i].page);
    }
}

}  // namespace
}  // namespace tvpic
