/*
 * Assembles a box drawer from tuning and art. One object carries the drawer with its four edge and
 * four corner sprites; a second one, named after it with "Walls" added, carries the collider maker
 * with an inner box and four walls. Sprites and walls start inactive, and the drawer and the maker
 * are given pointers to each other. The tuning and art are needed only during the call, as the
 * callbacks keep copies of what they use.
 */
#include "scenes/BoxDrawerBuilder.h"

#include "drawing/BoxEdgeTrigger.h"
#include "drawing/BoxRestrictedDrawer.h"
#include "drawing/ColliderMaker.h"
#include "drawing/SpriteLineDrawer.h"
#include "drawing/TooThinHint.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"
#include "scenes/kit/SceneData.h"

namespace tv {

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(BoxDrawerTuning, baseScale, color, tooSmallColor,
                                                minSizeInBallScales, cornerMarkSize, disableAfterDrawing,
                                                barSpan, hintColor, hintSeconds, hintSize, sortingOrder)

BoxDrawerTuning BoxDrawerTuning::Load(const std::filesystem::path& assetDir) {
    BoxDrawerTuning t;
    SceneData::Load(assetDir / "tuning" / "box_drawer.json", t);
    return t;
}

namespace {

SpriteRenderer* EdgeSprite(Scene& scene, Transform* parent, const char* name,
                           const std::shared_ptr<Sprite>& s, Color c, int order) {
    GameObject* go = scene.CreateGameObject(name, parent);
    auto* sr = go->AddComponent<SpriteRenderer>(s);
    sr->SetDrawMode(SpriteDrawMode::Sliced);
    // Without a sprite the edge still gets a usable size of 1 by 0.4.
    sr->SetSize(s ? s->size() : Vec2{1, 0.4f});
    sr->SetColor(c);
    sr->SetSortingOrder(order);
    go->SetActive(false);
    return sr;
}

BoxCollider2D* Wall(Scene& scene, Transform* parent, const char* name, ColliderMaker* maker) {
    GameObject* go = scene.CreateGameObject(name, parent);
    auto* box = go->AddComponent<BoxCollider2D>();
    box->SetFriction(0);
    box->SetBounciness(1);
    // As a trigger the wall reports overlaps without stopping anything, so the friction of 0 and
    // bounciness of 1 matter only once it is made solid. Then a body bounces off without losing
    // speed.
    box->SetIsTrigger(true);
    // Each wall's trigger points back to the one maker, so all four report to the same place.
    go->AddComponent<BoxEdgeTrigger>()->colliderMaker = maker;
    go->SetActive(false);
    return box;
}

}  // namespace

SpriteLineDrawer* BuildBoxDrawer(Scene& scene, const std::string& name, const BoxDrawerTuning& t,
                                 const BoxDrawerArt& art, bool bar) {
    GameObject* go = scene.CreateGameObject(name);
    SpriteLineDrawer* d = nullptr;
    // Both kinds end up in the same base pointer, so all the wiring below is shared; only the bar
    // kind has a span to set.
    if (bar) {
        auto* b = go->AddComponent<BoxRestrictedDrawer>();
        b->barSpan = t.barSpan;
        d = b;
    } else {
        d = go->AddComponent<SpriteLineDrawer>();
    }
    Transform* tr = go->transform();
    const int o = t.sortingOrder;
    // All four edges use the same dash sprite. The corners sit one sorting step above them to
    // cover the joints, and the hint one step above the corners.
    d->toLeftSR = EdgeSprite(scene, tr, "toLeftSR", art.dashLeft, t.color, o);
    d->toRightSR = EdgeSprite(scene, tr, "toRightSR", art.dashLeft, t.color, o);
    d->downSR = EdgeSprite(scene, tr, "downSR", art.dashLeft, t.color, o);
    d->upSR = EdgeSprite(scene, tr, "upSR", art.dashLeft, t.color, o);
    d->cornerTopLeftSR = EdgeSprite(scene, tr, "cornerTopLeftSR", art.dashCenter, t.color, o + 1);
    d->cornerTopRightSR = EdgeSprite(scene, tr, "cornerTopRightSR", art.dashCenter, t.color, o + 1);
    d->cornerBottomLeftSR = EdgeSprite(scene, tr, "cornerBottomLeftSR", art.dashCenter, t.color, o + 1);
    d->cornerBottomRightSR = EdgeSprite(scene, tr, "cornerBottomRightSR", art.dashCenter, t.color, o + 1);
    d->dashWhiteInfo.LoadMetrics(art.dashMetrics);
    d->dashWhiteInfo.mySprite = art.dashLeft;
    d->baseScale = t.baseScale;
    d->boxTooSmallColor = t.tooSmallColor;
    d->minSizeInBallScales = t.minSizeInBallScales;
    d->cornerMarkSize = t.cornerMarkSize;
    d->disableAfterDrawing = t.disableAfterDrawing;
    d->listenDrawInput = false;
    Engine* engine = &scene.engine();
    // Answers false when there is no event system or nothing is selected. The engine is held as a
    // raw pointer, so it must outlive the drawer.
    d->pressOnPauseButton = [engine] {
        EventSystem* es = engine->Get<EventSystem>();
        GameObject* sel = es ? es->currentSelectedGameObject() : nullptr;
        return sel && sel->CompareTag("pauseButton");
    };
    // Copied into locals for the capture: `t` and `art` are references that may be gone by the
    // time a hint is made.
    auto ring = art.ring;
    const Color hint = t.hintColor;
    const float seconds = t.hintSeconds, size = t.hintSize;
    d->tooThinHint = [ring, hint, seconds, size, o](Scene& s, Transform* parent) {
        GameObject* g = s.CreateGameObject("tooThinHint", parent);
        auto* sr = g->AddComponent<SpriteRenderer>(ring);
        sr->SetColor(hint);
        sr->SetSortingOrder(o + 2);
        // The check avoids dividing by a zero width, and a missing ring leaves the scale at 1.
        if (ring && ring->size().x > 0) {
            const float k = size / ring->size().x;
            g->transform()->SetLocalScale({k, k, 1});
        }
        auto* h = g->AddComponent<TooThinHint>();
        h->sprite = sr;
        h->seconds = seconds;
        // Brings the ring to the wanted width, and the animation runs around that scale: a ring 3
        // wide with a size of 1.5 gives 0.5, so it goes from 0.25 to 0.65. Without a ring it goes
        // from 0.5 to 1.3.
        const float k = ring && ring->size().x > 0 ? size / ring->size().x : 1;
        h->fromScale = 0.5f * k;
        h->toScale = 1.3f * k;
        return g;
    };

    // The walls live apart from the drawer: the maker moves to each box's centre.
    GameObject* makerGo = scene.CreateGameObject(name + "Walls");
    auto* maker = makerGo->AddComponent<ColliderMaker>();
    auto* inner = makerGo->AddComponent<BoxCollider2D>();
    inner->SetIsTrigger(true);
    // The inner box starts disabled as a component while its object stays active, since that
    // object also carries the maker.
    inner->SetEnabled(false);
    maker->boxCollider = inner;
    maker->boxDrawer = d;
    Transform* mt = makerGo->transform();
    // The walls are children of the maker's object, so they follow when it moves to a new box.
    maker->topCollider = Wall(scene, mt, "topCollider", maker);
    maker->bottomCollider = Wall(scene, mt, "bottomCollider", maker);
    maker->leftCollider = Wall(scene, mt, "leftCollider", maker);
    maker->rightCollider = Wall(scene, mt, "rightCollider", maker);
    d->myColliderMaker = maker;
    return d;
}

}  // namespace tv
