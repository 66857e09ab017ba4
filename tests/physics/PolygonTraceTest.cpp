// Outlines traced from alpha images, and their split into convex pieces.
#include <cmath>

#include "engine/physics/AlphaOutline.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/PolygonDecomposition.h"
#include "physics/PhysicsFixture.h"

namespace tv::test {
namespace {

/// Alpha of a disc (and optionally a hole) centred in a size x size image.
std::vector<uint8_t> Disc(int size, float outer, float inner = 0) {
    // Row by row, one byte per pixel. Distance is measured from pixel centres: in a 128 wide image
    // the centre is 64, and the first pixel lies 63.5 to its left. With inner at 0 the second test
    // below holds for every pixel, so there is no hole.
    std::vector<uint8_t> a(static_cast<size_t>(size * size), 0);
    const float c = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float d = std::hypot(x + 0.5f - c, y + 0.5f - c);
            if (d <= outer && d >= inner) a[static_cast<size_t>(y * size + x)] = 255;
        }
    return a;
}

// The areas are signed, so a piece wound clockwise would lower the sum rather than add to it.
float PiecesArea(const PolygonCollider2D& pc) {
    float area = 0;
    for (auto& p : pc.pieces()) area += PolygonDecomposition::SignedArea(p);
    return area;
}

// Checks each corner's turn from one edge to the next. The cross product must be strictly
// positive, so three points in a straight line fail as well as an inward corner. A failed ASSERT
// leaves only this helper, and the calling test goes on.
void ExpectConvexAndSmall(const PolygonCollider2D& pc) {
    for (auto& p : pc.pieces()) {
        ASSERT_GE(p.size(), 3u);
        ASSERT_LE(p.size(), 8u);
        for (size_t i = 0; i < p.size(); ++i) {
            Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
            EXPECT_GT(Vec2::Cross(b - a, c - b), 0) << "convex and counter-clockwise";
        }
    }
}

TEST_F(PhysicsFixture, TracedCircleHasTheCirclesAreaAndAnswersPoints) {
    const auto alpha = Disc(128, 50);
    GameObject* go = Make("disc", {10, 0});
    auto* pc = go->AddComponent<PolygonCollider2D>();
    // At 100 pixels per unit the 50 pixel radius becomes 0.5 units, and the middle pivot puts the
    // disc's centre on the object at x = 10. The return value is the number of outlines, here one.
    ASSERT_EQ(pc->TraceFromAlpha(128, 128, alpha.data(), 100, {0.5f, 0.5f}), 1);
    ExpectConvexAndSmall(*pc);
    const float expected = kPi * 0.5f * 0.5f;
    EXPECT_NEAR(PiecesArea(*pc), expected, expected * 0.03f);
    EXPECT_LT(pc->pieces().size(), 40u) << "merged into few pieces";
    Rect b = pc->bounds();
    EXPECT_NEAR(b.center().x, 10, 0.02f);
    EXPECT_NEAR(b.center().y, 0, 0.02f);
    EXPECT_NEAR(b.width, 1, 0.03f);
    EXPECT_TRUE(pc->OverlapPoint({10, 0}));
    // 0.45 from the centre, just inside the radius of 0.5. The next point is about 0.57 away,
    // although each of its offsets is only 0.4.
    EXPECT_TRUE(pc->OverlapPoint({10.45f, 0}));
    EXPECT_FALSE(pc->OverlapPoint({10.4f, 0.4f}));  // outside the disc, inside its box
    // The collider is made of several pieces, yet the query must list it once.
    EXPECT_EQ(world.OverlapCircleAll({10, 0}, 0.01f).size(), 1u);
}

TEST_F(PhysicsFixture, TracedRingKeepsItsHoleAndPivotPlacesIt) {
    const auto alpha = Disc(100, 45, 20);
    GameObject* go = Make("ring", {0, 0});
    auto* pc = go->AddComponent<PolygonCollider2D>();
    // Pivot at the lower-left corner: the ring's centre sits at (0.5, 0.5).
    ASSERT_EQ(pc->TraceFromAlpha(100, 100, alpha.data(), 100, {0, 0}), 2);
    ExpectConvexAndSmall(*pc);
    const float expected = kPi * (0.45f * 0.45f - 0.2f * 0.2f);
    EXPECT_NEAR(PiecesArea(*pc), expected, expected * 0.04f);
    // The centre lies in the hole. The points at 0.32 from it fall in the band between 0.2 and
    // 0.45, and the one at 0.48 is past the rim.
    EXPECT_FALSE(pc->OverlapPoint({0.5f, 0.5f}));
    EXPECT_TRUE(pc->OverlapPoint({0.5f + 0.32f, 0.5f}));
    EXPECT_TRUE(pc->OverlapPoint({0.5f, 0.5f - 0.32f}));
    EXPECT_FALSE(pc->OverlapPoint({0.5f + 0.48f, 0.5f}));
}

TEST(AlphaOutline, TransparentImageAndDiagonalPixels) {
    std::vector<uint8_t> clear(16, 0);
    EXPECT_TRUE(AlphaOutline::Trace(4, 4, clear.data(), 128).empty());
    // Two 2x2 blocks touching at one corner are two separate outlines, and the
    // threshold decides what is opaque.
    std::vector<uint8_t> a = {200, 200, 0,   0,    //
                              200, 200, 0,   0,    //
                              0,   0,   130, 130,  //
                              0,   0,   130, 130};
    auto loops = AlphaOutline::Trace(4, 4, a.data(), 128, 0);
    ASSERT_EQ(loops.size(), 2u);
    // Each block covers 2 x 2 pixels, so an area of 4 shows that loops are in pixel units and keep
    // their square corners. The positive sign also fixes their winding.
    for (auto& l : loops) EXPECT_FLOAT_EQ(PolygonDecomposition::SignedArea(l), 4);
    // Raising the threshold to 150 drops the block of 130s and leaves the block of 200s.
    EXPECT_EQ(AlphaOutline::Trace(4, 4, a.data(), 150, 0).size(), 1u);
}

TEST(PolygonDecomposition, PiecesCoverTheOutline) {
    // A comb: concave, several pieces needed; clockwise input is accepted too.
    std::vector<Vec2> comb = {{0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 1}, {3, 1},
                              {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
    // Both windings must give the same positive area, so the pieces come out counter-clockwise
    // whichever way the outline was given.
    for (bool reversed : {false, true}) {
        auto path = comb;
        if (reversed) std::reverse(path.begin(), path.end());
        auto pieces = PolygonDecomposition::ConvexPieces({path});
        float area = 0;
        for (auto& p : pieces) area += PolygonDecomposition::SignedArea(p);
        // The comb's base is 5 x 1 and its three teeth are 1 x 2 each, 11 in all. Filling a gap
        // between teeth would add 2.
        EXPECT_NEAR(area, 5 + 3 * 2, 1e-4f);
        EXPECT_GE(pieces.size(), 4u);
    }
    // A square with a square hole.
    auto holed = PolygonDecomposition::ConvexPieces(
        {{{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {{1, 1}, {3, 1}, {3, 3}, {1, 3}}});
    float area = 0;
    for (auto& p : holed) area += PolygonDecomposition::SignedArea(p);
    // 16 for the square less 4 for the hole. Both paths are wound counter-clockwise, so the hole
    // has to be recognised without an opposite winding.
    EXPECT_NEAR(area, 12, 1e-4f);
}

}  // namespace
}  // namespace tv::test

namespace tv::test {
namespace {

TEST_F(PhysicsFixture, StoredConvexPiecesAreUsedAsTheyAre) {
    GameObject* go = Make("field", {0, 0});
    auto* pc = go->AddComponent<PolygonCollider2D>();
    const std::vector<std::vector<Vec2>> squares = {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{1, 0}, {2, 0}, {2, 1}, {1, 1}}};
    pc->SetConvexPieces(squares);
    // The squares share the edge at x = 1 and could be joined into one rectangle, but they must
    // come back as the same two pieces in the same order.
    EXPECT_EQ(pc->pieces(), squares);
    EXPECT_EQ(world.OverlapPoint({1.5f, 0.5f}), pc);
    EXPECT_EQ(world.OverlapPoint({2.5f, 0.5f}), nullptr);
    // A piece that is not convex, or has more points than the physics takes, is split.
    std::vector<Vec2> ell = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    std::vector<Vec2> decagon;
    // Ten points on a circle of radius 1 around (5, 0); the step is close to a tenth of a full
    // turn in radians.
    for (int i = 0; i < 10; ++i) decagon.push_back({std::cos(i * 0.6283f) + 5, std::sin(i * 0.6283f)});
    // This replaces the two squares: the area checked below has no room for them.
    pc->SetConvexPieces({ell, decagon});
    ExpectConvexAndSmall(*pc);
    // The L needs at least two convex pieces, and ten points cannot fit into one piece of eight,
    // so at least two more.
    EXPECT_GE(pc->pieces().size(), 4u);
    // The L is 2 x 1 plus 1 x 1, which gives 3.
    EXPECT_NEAR(PiecesArea(*pc), 3 + PolygonDecomposition::SignedArea(decagon), 1e-3);
    EXPECT_EQ(world.OverlapPoint({1.5f, 1.5f}), nullptr) << "the notch of the L stays open";
    EXPECT_EQ(world.OverlapPoint({5.0f, 0.0f}), pc);
}

}  // namespace
}  // namespace tv::test
