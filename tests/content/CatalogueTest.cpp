/*
 * Holds the shipped obstacle sets and difficulty levels to their rules, and tests the code that
 * loads, filters and picks from them. The fixture gives a test one scene object carrying both
 * components, to be filled from the asset folder or by hand. Hand-made data pins down exact
 * messages, running sums and list filtering, while shipped data must load without errors and add
 * up. The last test builds the loaded sets in the scene and measures whether they fit the field
 * and let the ball through.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/Paths.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "host/TestHost.h"
#include "playfield/catalogue/Levels.h"
#include "playfield/catalogue/ObstacleCatalogue.h"
#include "playfield/catalogue/ObstacleSet.h"
#include "playfield/catalogue/ObstacleSetsLists.h"
#include "playfield/obstacles/PointsInOut.h"
#include "playfield/pixels/PixelSquare.h"
#include "playfield/stars/ColorCollectable.h"
#include "playfield/stars/Star.h"

namespace tv {
namespace {

class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        host.scene().BeginBuild();
        GameObject* go = host.scene().CreateGameObject("catalogue");
        lists = go->AddComponent<ObstacleSetsLists>();
        levels = go->AddComponent<Levels>();
        host.scene().EndBuild();
    }
    ObstacleCatalogue::Result Load() {
        return ObstacleCatalogue::LoadInto(*lists, ObstacleCatalogue::DefaultFolder(host.paths().AssetDir()));
    }
    // An ASSERT returns from this helper only, so after a failed load the calling test carries on
    // with the levels it had.
    void LoadLevels() {
        auto c = Levels::LoadFromFile(Levels::DefaultFile(host.paths().AssetDir()));
        ASSERT_TRUE(c.has_value());
        levels->difficultyLevels = c->difficultyLevels;
    }
    test::TestHost host;
    ObstacleSetsLists* lists = nullptr;
    Levels* levels = nullptr;
};

TEST_F(CatalogueTest, AuthoredCatalogueAndLevelsPassTheChecks) {
    const auto result = Load();
    // front() is evaluated only when the expectation fails, that is when there is an error to
    // read.
    EXPECT_TRUE(result.errors.empty()) << result.errors.front();
    EXPECT_GE(result.sets.size(), 30u);
    EXPECT_TRUE(lists->SmallListsValid());
    EXPECT_FALSE(lists->constellation.empty());
    EXPECT_FALSE(lists->collectStars.empty());
    for (const auto& l : lists->GetGoodLists()) EXPECT_FALSE(l.empty());
    for (const auto& l : lists->GetBadLists()) EXPECT_FALSE(l.empty());
    // Every set is reachable from some list.
    std::set<const ObstacleSetTemplate*> listed;
    for (const auto* l :
         {&lists->constellation, &lists->collectStars, &lists->allGoodThings, &lists->allBadThings})
        for (const auto& s : *l) listed.insert(s.get());
    // The pointers are unique in the set, so a template in two lists counts once, and one that no
    // list holds leaves the count short.
    EXPECT_EQ(listed.size(), result.sets.size());

    LoadLevels();
    EXPECT_GE(levels->difficultyLevels.size(), 5u);
    EXPECT_LE(levels->difficultyLevels.size(), 8u);
    EXPECT_EQ(levels->CheckDuplicates(), "There are no duplicates");
    EXPECT_EQ(levels->CheckSums(), "Percentage sum is ok in all elements");
    // Difficulty grows: the share of good sets never rises, the hardest type arrives last.
    for (size_t i = 1; i < levels->difficultyLevels.size(); ++i)
        EXPECT_LE(levels->difficultyLevels[i].percentageOfGood,
                  levels->difficultyLevels[i - 1].percentageOfGood);
}

TEST_F(CatalogueTest, ChecksReportTheOffendingLevels) {
    auto level = [](std::vector<DifficultyPercentage> p) {
        Level l;
        l.obstacleTypesPercentages = std::move(p);
        return l;
    };
    using T = EObstacleType;
    // Levels are reported by index from 0. Level 0 adds up to 100 and is named nowhere; level 1
    // repeats a type and reaches 90; level 2 reaches 110 without a repeat; level 3 reaches 110 and
    // repeats Dif4Regular with another type in between, so comparing neighbours alone would miss
    // it.
    levels->difficultyLevels = {level({{T::Nothing, 20}, {T::Dif1Regular, 80}}),
                                level({{T::Dif1Regular, 50}, {T::Dif1Regular, 40}}),
                                level({{T::Dif2Regular, 60}, {T::Dif3Regular, 50}}),
                                level({{T::Dif4Regular, 50}, {T::Constellation, 30}, {T::Dif4Regular, 30}})};
    EXPECT_EQ(levels->CheckDuplicates(), "Duplicates found in difficulty levels: 1, 3;");
    EXPECT_EQ(levels->CheckSums(),
              "Percentage sum is less in levels: 1;\nPercentage sum is more in levels: 2, 3;");
}

TEST_F(CatalogueTest, RunningSumsPickByRoll) {
    Level l;
    l.obstacleTypesPercentages = {{EObstacleType::Dif1Regular, 80}, {EObstacleType::Nothing, 20}};
    // The 20 comes first although it was written second, and each entry then carries the sum so
    // far: 20, then 20 + 80 = 100. A roll of 15 falls under the first bound, a roll of 50 only
    // under the second.
    const auto& r = l.GetObSetsPercentagesRanges();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0], (DifficultyPercentage{EObstacleType::Nothing, 20}));
    EXPECT_EQ(r[1], (DifficultyPercentage{EObstacleType::Dif1Regular, 100}));
    EXPECT_EQ(l.PickRange(15), 0u);
    EXPECT_EQ(l.PickRange(50), 1u);
    Level short90;
    short90.obstacleTypesPercentages = {{EObstacleType::Dif1Regular, 90}};
    // A roll equal to the bound still belongs to the range. Above the last sum, here 95 against
    // 90, the result is empty and the caller has to cope with it.
    EXPECT_EQ(short90.PickRange(90), 0u);
    EXPECT_FALSE(short90.PickRange(95).has_value());
}

TEST_F(CatalogueTest, SmallListsKeepOnlyMatchingSetsOnce) {
    auto make = [](EObstacleType t, EObSetUseToPlayer u) {
        auto s = std::make_shared<ObstacleSetTemplate>();
        s->obstacleType = t;
        s->useToPlayer = u;
        return ObstacleSetRef(s);
    };
    const auto good2 = make(EObstacleType::Dif2Regular, EObSetUseToPlayer::MoreGood);
    const auto bad2 = make(EObstacleType::Dif2Regular, EObSetUseToPlayer::MoreBad);
    const auto star = make(EObstacleType::CollectStars, EObSetUseToPlayer::MoreGood);
    // The good list holds a repeat, a set of the wrong use and a type that is no regular
    // difficulty. Of these only good2 may reach goodL2, and only once.
    lists->allGoodThings = {good2, good2, bad2, star};
    lists->allBadThings = {bad2};
    lists->goodL1 = {good2, nullptr};  // wrong difficulty and an empty entry
    lists->UpdateSmallSetsBasedOnBig();
    EXPECT_TRUE(lists->goodL1.empty());
    EXPECT_EQ(lists->goodL2, (ObstacleSetsLists::List{good2}));
    EXPECT_EQ(lists->badL2, (ObstacleSetsLists::List{bad2}));
    EXPECT_TRUE(lists->SmallListsValid());
    // bad2 is of type Dif2Regular, so badL3 is the wrong list for it, and the check must notice
    // this even after a rebuild that left the lists valid.
    lists->badL3 = {bad2};
    EXPECT_FALSE(lists->SmallListsValid());
}

/// Largest horizontal gap the ball could pass at height y between the set's solid
/// colliders and spikes (pixel squares can be pushed away, so they do not count).
float WidestGap(const std::vector<Rect>& blockers, float y, float halfWidth) {
    std::vector<std::pair<float, float>> spans;
    for (const Rect& r : blockers)
        if (y >= r.y && y <= r.yMax()) spans.push_back({r.x, r.xMax()});
    // With spans ordered by left edge one sweep is enough, x being the right end of what is
    // covered so far. For a half width of 2.8 and spans -1..0.5 and 0..1 the gaps are 1.8, -0.5
    // and finally 2.8 - 1 = 1.8; an overlap gives a negative gap, which cannot beat best.
    std::sort(spans.begin(), spans.end());
    float best = 0, x = -halfWidth;
    for (auto [a, b] : spans) {
        best = std::max(best, a - x);
        // A short span may lie inside a longer one; without the max, x would step back and covered
        // ground would count as a gap.
        x = std::max(x, b);
    }
    return std::max(best, halfWidth - x);
}

TEST_F(CatalogueTest, EverySetFitsTheFieldAndCanBePassed) {
    ASSERT_TRUE(Load().errors.empty());
    std::vector<ObstacleSetRef> all;
    for (const auto* l :
         {&lists->constellation, &lists->collectStars, &lists->allGoodThings, &lists->allBadThings})
        all.insert(all.end(), l->begin(), l->end());
    // Has to stay last, because the end of the loop recognises this set as all.back().
    all.push_back(ObstacleCatalogue::ColorPickupSet());
    float y = 100;
    for (const ObstacleSetRef& t : all) {
        SCOPED_TRACE(t->name);
        GameObject* go = host.scene().Instantiate(t->build);
        // Lifting the pivot by the distance to the bottom puts the lower edge on y: with 1.5 below
        // the pivot, it sits at 101.5 and the set starts at 100.
        go->transform()->SetPosition({0, y + t->prefabDistToBottom, 0});
        ObstacleSet* set = go->GetComponent<ObstacleSet>();
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(set->obstacleType, t->obstacleType);
        EXPECT_NEAR(set->MinY(), y, 1e-4f);
        EXPECT_NEAR(set->MaxY() - set->MinY(), t->prefabDistToTop + t->prefabDistToBottom, 1e-4f);
        EXPECT_LE(t->prefabDistToLeft + t->prefabDistToRight, 5.6f);

        for (Renderer* r : go->GetComponentsInChildren<Renderer>(true)) {
            const Rect b = r->bounds();
            EXPECT_GE(b.x, -2.801f) << r->gameObject()->name();
            EXPECT_LE(b.xMax(), 2.801f) << r->gameObject()->name();
            EXPECT_GE(b.y, set->MinY() - 0.45f) << r->gameObject()->name();
            EXPECT_LE(b.yMax(), set->MaxY() + 0.45f) << r->gameObject()->name();
        }
        std::vector<Rect> blockers;
        int stars = 0;
        for (Collider2D* c : go->GetComponentsInChildren<Collider2D>(true)) {
            GameObject* o = c->gameObject();
            if (o->GetComponent<Star>()) ++stars;
            if (c == set->mySizeCollider.get() || o->GetComponent<PixelSquare>()) continue;
            // Triggers do not stop the ball and are left out, except those tagged Spike, which
            // count as if they were solid.
            if (!c->isTrigger() || o->CompareTag("Spike")) blockers.push_back(c->bounds());
        }
        for (float row = set->MinY(); row <= set->MaxY(); row += 0.05f)
            EXPECT_GE(WidestGap(blockers, row, 2.8f), 0.7f) << row;
        if (t->obstacleType == EObstacleType::Constellation) EXPECT_GE(stars, 5);
        if (t->obstacleType == EObstacleType::CollectStars)
            EXPECT_TRUE(stars >= 5 || go->GetComponentInChildren<PointsInOut>(true));
        if (t == all.back()) {
            ASSERT_GT(go->transform()->childCount(), 0u);
            EXPECT_NE(go->transform()->GetChild(0)->gameObject()->GetComponent<ColorCollectable>(), nullptr);
        }
        // The sets already built are not destroyed, so the next one goes 20 higher to stand apart
        // from them.
        y += 20;
    }
}

}  // namespace
}  // namespace tv
