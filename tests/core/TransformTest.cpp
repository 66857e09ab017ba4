#include "CoreFixture.h"

namespace tv::test {
namespace {

using Transforms = CoreFixture;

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
    ExpectNear(c->position(), {10, 2, 1.5f});
    EXPECT_NEAR(c->rotation(), 90, 1e-4);
    ExpectNear(c->lossyScale(), {2, 2, 1});
    Vec2 back = c->InverseTransformPoint({10, 2});
    EXPECT_NEAR(back.x, 0, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);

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
    Step();
    EXPECT_FALSE(zr);
    EXPECT_EQ(p->childCount(), 1u);
}

}  // namespace
}  // namespace tv::test
