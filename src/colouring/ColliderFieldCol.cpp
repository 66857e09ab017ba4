/*
 * Builds an invisible copy of a picture from physics colliders and answers taps on it. Create
 * places one proxy for each area, turning view units into world units by dividing by 100;
 * ClickOnField applies the same scale to the tap, so the two must change together. The proxy's
 * Press then carries the tap on.
 */
#include "colouring/ColliderFieldCol.h"

#include <cmath>
#include <numbers>

#include "colouring/DummyCACollider.h"
#include "colouring/PictureViewTemplate.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"

namespace tv {

namespace {
constexpr float kUnitsPerWorld = 100.0f;
constexpr int kMaxOverlaps = 10;
}  // namespace

ColliderFieldCol* ColliderFieldCol::Create(Scene& scene, const PictureViewTemplate& view) {
    GameObject* go = scene.CreateGameObject("collidersField");
    auto* field = go->AddComponent<ColliderFieldCol>();
    field->myBounds = {{0, 0}, {view.width / kUnitsPerWorld / 2, view.height / kUnitsPerWorld / 2}};
    for (size_t k = 0; k < view.colorAreas.size(); ++k) {
        const PictureViewTemplate::Area& a = view.colorAreas[k];
        GameObject* proxy = scene.CreateGameObject(a.mySpriteName + "_ColDummy", go->transform());
        const Vec2 centre = a.rect.center();
        proxy->transform()->SetLocalPosition(Vec3(centre / kUnitsPerWorld, 0));
        std::vector<std::vector<Vec2>> pieces;
        for (const auto& piece : a.collider) {
            std::vector<Vec2> pts;
            // Points are stored in view units and made relative to the proxy, which sits at the
            // centre: with centre (200, 100), point (250, 100) becomes (0.5, 0).
            for (Vec2 p : piece) pts.push_back((p - centre) / kUnitsPerWorld);
            pieces.push_back(std::move(pts));
        }
        proxy->AddComponent<PolygonCollider2D>()->SetConvexPieces(std::move(pieces));
        auto* dummy = proxy->AddComponent<DummyCACollider>();
        dummy->areaIndex = static_cast<int>(k);
        field->dummies.push_back(dummy);
    }
    return field;
}

void ColliderFieldCol::UpdateBoundsCenter() {
    myBounds.center = transform()->position().xy();
}

float ColliderFieldCol::RadiusFor(float p) const {
    const Vec2 size = myBounds.size();
    // Solves pi * r * r = share * area: a 10 x 10 field with a share of 0.01 gives about 0.56. The
    // clamp keeps a negative share from giving NaN.
    return std::sqrt(std::max(0.0f, size.x * size.y * p) / std::numbers::pi_v<float>);
}

DummyCACollider* ColliderFieldCol::ClickOnField(Vec2 position, float clickSizePerc01) {
    const float radius = RadiusFor(clickSizePerc01);
    const float s = transform()->localScale().x;
    const Vec2 origin = transform()->position().xy();
    const Vec2 world{position.x * 0.01f * s + origin.x, position.y * 0.01f * s + origin.y};
    lastCastPos = world;
    lastRadius = radius;
    PhysicsWorld* physics = engine().Get<PhysicsWorld>();
    if (!physics) return nullptr;
    for (Collider2D* c :
         physics->OverlapCircleAll(world, radius, kMaxOverlaps, PhysicsWorld::kAllLayers, false)) {
        DummyCACollider* d = c->GetComponent<DummyCACollider>();
        // A disabled proxy is passed over, so the tap can fall to the next one, but it has already
        // used one of the 10 places.
        if (!d || !d->interactionEnabled) continue;
        d->Press();
        return d;
    }
    return nullptr;
}

}  // namespace tv
