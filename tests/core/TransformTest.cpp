/*
 * Builds small transform trees, sets local values or changes parents, and reads the world values
 * back to check that placements combine and undo correctly. The first tests cover the arithmetic,
 * reparenting and child lists. The last one changes a single tree step by step and watches whether
 * the leaf's kept world placement and its version keep up.
 */
#include <cmath>
#include <functional>

#include "CoreFixture.h"

namespace tv::test {
namespace {

using Transforms = CoreFixture;

// A failure is reported at these lines, not at the caller's, so a loop needs a SCOPED_TRACE to
// tell which case failed.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(Transforms, WorldFromRotatedScaledParent) {
    Transform* p = scene().CreateGameObject("p")->transform();
    p->SetLocalPosition({10, 0, 1});
    p->SetLocalRotation(90);
    p->SetLocalScale({2, 2, 1});
    Transform* c = scene().CreateGameObject("c", p)->transform();
    c->SetLocalPosition({1, 0, 0.5f});
    // The offset (1, 0) is scaled to (2, 0), turned by 90 degrees to (0, 2) and shifted by (10,
    // 0), giving (10, 2). Depth is 1 + 0.5.
    ExpectNear(c->position(), {10, 2, 1.5f});
    EXPECT_NEAR(c->rotation(), 90, 1e-4);
    ExpectNear(c->lossyScale(), {2, 2, 1});
    Vec2 back = c->InverseTransformPoint({10, 2});
    EXPECT_NEAR(back.x, 0, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);

    // The world position has to be turned back into a local one through the parent: (0, 5, -1) is
    // the local value that lands on the origin.
    c->SetPosition({0, 0, 0});
    ExpectNear(c->position(), {0, 0, 0});
}

TEST_F(Transforms, SetParentKeepsWorldOrLocalPlacement) {
    Transform* p = scene().CreateGameObject("p")->transform();
    p->SetLocalPosition({5, 5, 0});
    p->SetLocalRotation(30);
    p->SetLocalScale({2, 2, 1});
    Transform* a = scene().CreateGameObject("a")->transform();
    a->SetLocalPosition({1, 2, 0});
    a->SetLocalRotation(10);
    Transform* b = scene().CreateGameObject("b")->transform();
    b->SetLocalPosition({1, 2, 0});

    // Staying put in the world means new local values: a rotation of 10 - 30 = -20 and a scale of
    // 0.5 cancel what the parent adds.
    a->SetParent(p, true);
    ExpectNear(a->position(), {1, 2, 0});
    EXPECT_NEAR(a->rotation(), 10, 1e-4);
    ExpectNear(a->lossyScale(), {1, 1, 1});

    b->SetParent(p, false);
    ExpectNear(b->localPosition(), {1, 2, 0});
    EXPECT_EQ(b->parent(), p);

    // A parent cannot become its own child's child.
    p->SetParent(a);
    EXPECT_EQ(p->parent(), nullptr);
}

TEST_F(Transforms, SiblingOrderAndFind) {
    Transform* p = scene().CreateGameObject("p")->transform();
    Transform* x = scene().CreateGameObject("x", p)->transform();
    Transform* y = scene().CreateGameObject("y", p)->transform();
    Transform* z = scene().CreateGameObject("z", y)->transform();
    EXPECT_EQ(x->GetSiblingIndex(), 0);
    y->SetAsFirstSibling();
    EXPECT_EQ(p->GetChild(0), y);
    EXPECT_EQ(x->GetSiblingIndex(), 1);
    x->SetSiblingIndex(0);
    EXPECT_EQ(p->GetChild(0), x);
    EXPECT_EQ(p->Find("y/z"), z);
    EXPECT_EQ(p->Find("nope"), nullptr);

    // Destroying a parent takes its children along.
    Ref<Transform> zr(z);
    Destroy(y->gameObject());
    // The check comes after a frame and goes through zr, because the raw pointer z must not be
    // used once its object is gone.
    Step();
    EXPECT_FALSE(zr);
    EXPECT_EQ(p->childCount(), 1u);
}

// The world matrix is kept between changes: every way a placement can change, on the
// transform or anywhere above it, must show at once, and nothing else may look like one.
TEST_F(Transforms, KeptWorldPlacementFollowsEveryChangeAbove) {
    Transform* root = scene().CreateGameObject("root")->transform();
    Transform* mid = scene().CreateGameObject("mid", root)->transform();
    Transform* leaf = scene().CreateGameObject("leaf", mid)->transform();
    Transform* other = scene().CreateGameObject("other")->transform();
    other->SetLocalPosition({100, 0, 0});
    leaf->SetLocalPosition({1, 0, 0});
    struct Case {
        const char* what;
        std::function<void()> change;
        Vec3 expect;
    };
    // The cases build on each other, so their order matters: each expected position includes all
    // earlier changes. When root scales by 2, for example, the leaf's offset from it grows from
    // (0, 1) to (0, 2), which moves y from 6 to 7.
    const Case cases[] = {
        {"root moves",
         [&] {
             root->SetLocalPosition({0, 5, 0});
         },
         {1, 5, 0}},
        {"mid turns", [&] { mid->SetLocalRotation(90); }, {0, 6, 0}},
        {"root scales",
         [&] {
             root->SetLocalScale({2, 2, 1});
         },
         {0, 7, 0}},
        {"mid placed in world",
         [&] {
             mid->SetPosition({3, 3, 0});
         },
         {3, 5, 0}},
        {"leaf moves to another parent, keeping its place", [&] { leaf->SetParent(other, true); }, {3, 5, 0}},
        {"its new parent moves",
         [&] {
             other->SetLocalPosition({101, 0, 0});
         },
         {4, 5, 0}},
        {"root moves, no longer above it",
         [&] {
             root->SetLocalPosition({50, 50, 0});
         },
         {4, 5, 0}},
        {"leaf leaves its parent, keeping its place", [&] { leaf->SetParent(nullptr, true); }, {4, 5, 0}},
        {"and moves on its own",
         [&] {
             // The leaf still has the 90 degrees it took over from mid, yet this step goes along
             // world x.
             leaf->Translate({1, 0, 0});
         },
         {5, 5, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const uint32_t before = leaf->worldVersion();
        const Vec3 was = leaf->position();
        c.change();
        ExpectNear(leaf->position(), c.expect);
        // A case that leaves the leaf in place makes no demand on the version; it has to differ
        // just when the expected x or y does.
        const bool moved = std::fabs(was.x - c.expect.x) + std::fabs(was.y - c.expect.y) > 1e-4f;
        if (moved) EXPECT_NE(leaf->worldVersion(), before);
        EXPECT_EQ(leaf->worldVersion(), leaf->worldVersion()) << "reading does not count as a change";
    }
    // Nothing above or on it changed: the version stays.
    const uint32_t still = leaf->worldVersion();
    root->SetLocalPosition({0, 0, 0});
    EXPECT_EQ(leaf->worldVersion(), still);
}

}  // namespace
}  // namespace tv::test
