// Overlap and ray queries.
#include <box2d/b2_distance.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace tv {

namespace {

// Gathers candidates by bounding box alone; callers still have to test the actual shapes.
class Collect : public b2QueryCallback {
public:
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
        found.push_back(f);
        return true;
    }
};

class ClosestRay : public b2RayCastCallback {
public:
    explicit ClosestRay(PhysicsWorldImpl& w, uint32_t mask, bool triggers)
        : w_(w), mask_(mask), triggers_(triggers) {}
    // The return value steers Box2D: -1 skips the fixture and leaves the ray as long as it was, a
    // fraction shortens it to that point. After a hit at 0.8, one at 0.3 may still replace it, but
    // one at 0.5 is then out of reach, so the last hit stored is the nearest. The point and normal
    // mean something only when hit is set.
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        ColliderSlot* cs = w_.SlotOf(f);
        if (!cs || (f->IsSensor() && !triggers_) || !((mask_ >> (cs->layer & 31)) & 1u)) return -1;  // ignore
        hit = cs->collider;
        this->point = point;
        this->normal = normal;
        this->fraction = fraction;
        return fraction;  // clip the ray: only something nearer can still be reported
    }
    Collider2D* hit = nullptr;
    b2Vec2 point, normal;
    float fraction = 0;

private:
    PhysicsWorldImpl& w_;
    uint32_t mask_;
    bool triggers_;
};

// Mask 5 has bits 0 and 2 set and lets layers 0 and 2 through. A layer outside 0 to 31 is tested
// as layer 0, as LayersCollide does.
bool Passes(ColliderSlot* cs, const b2Fixture* f, uint32_t mask, bool triggers) {
    if (!cs) return false;
    if (f->IsSensor() && !triggers) return false;
    int layer = cs->layer < 0 || cs->layer >= 32 ? 0 : cs->layer;
    return (mask >> layer) & 1u;
}

}  // namespace

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vec2 center, float radius, int maxResults,
                                                        uint32_t layerMask, bool includeTriggers) {
    PhysicsWorldImpl& w = *impl_;
    w.Flush();
    std::vector<Collider2D*> out;
    // Written as a negation so that a NaN radius is refused too; radius 0 is allowed and asks
    // about a single point.
    if (maxResults <= 0 || !(radius >= 0)) return out;
    Collect q;
    b2AABB box;
    box.lowerBound.Set(center.x - radius, center.y - radius);
    box.upperBound.Set(center.x + radius, center.y + radius);
    w.world.QueryAABB(&q, box);

    // Distance from the centre to each collider's surface (0 inside); a collider
    // made of several pieces counts once, at its nearest piece.
    b2CircleShape point;
    point.m_p.Set(center.x, center.y);
    point.m_radius = 0;
    b2Transform identity;
    identity.SetIdentity();
    std::vector<std::pair<float, Collider2D*>> hits;
    for (b2Fixture* f : q.found) {
        ColliderSlot* cs = w.SlotOf(f);
        if (!Passes(cs, f, layerMask, includeTriggers)) continue;
        b2DistanceInput in;
        in.proxyA.Set(&point, 0);
        in.proxyB.Set(f->GetShape(), 0);
        in.transformA = identity;
        in.transformB = f->GetBody()->GetTransform();
        in.useRadii = false;  // polygons' collision skin must not make them look bigger
        b2SimplexCache cache;
        // b2Distance reads the cache as a starting guess, so the count must be zero for a fresh
        // query.
        cache.count = 0;
        b2DistanceOutput res;
        b2Distance(&res, &cache, &in);
        float d = res.distance;
        // Without radii a circle is measured to its centre, so its radius comes off here. From 5
        // units away a circle of radius 2 is at distance 3; from 1 unit away the result would be
        // -1 and is raised to 0, meaning inside.
        if (f->GetType() == b2Shape::e_circle) d = std::max(0.0f, d - f->GetShape()->m_radius);
        // The box query also finds things in its corners, which lie up to about 1.41 radii from
        // the centre.
        if (d > radius) continue;
        auto it = std::find_if(hits.begin(), hits.end(), [&](auto& h) { return h.second == cs->collider; });
        if (it == hits.end())
            hits.emplace_back(d, cs->collider);
        else
            it->first = std::min(it->first, d);
    }
    // A stable sort leaves equal distances, such as several colliders around the centre, in the
    // order the query found them. The cut to maxResults has to come after it, or nearer colliders
    // could be lost.
    std::stable_sort(hits.begin(), hits.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& h : hits) {
        if (static_cast<int>(out.size()) >= maxResults) break;
        out.push_back(h.second);
    }
    return out;
}

Collider2D* PhysicsWorld::OverlapPoint(Vec2 point, uint32_t layerMask, bool includeTriggers) {
    PhysicsWorldImpl& w = *impl_;
    w.Flush();
    Collect q;
    b2AABB box;
    // The small box only gives the tree something to search; TestPoint decides on the exact point.
    // Where colliders overlap, the first one the query reports wins, which says nothing about
    // depth. Edge shapes contain no point, so they are not found here.
    box.lowerBound.Set(point.x - 1e-4f, point.y - 1e-4f);
    box.upperBound.Set(point.x + 1e-4f, point.y + 1e-4f);
    w.world.QueryAABB(&q, box);
    const b2Vec2 p(point.x, point.y);
    for (b2Fixture* f : q.found) {
        ColliderSlot* cs = w.SlotOf(f);
        if (Passes(cs, f, layerMask, includeTriggers) && f->TestPoint(p)) return cs->collider;
    }
    return nullptr;
}

RaycastHit2D PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask,
                                   bool includeTriggers) {
    PhysicsWorldImpl& w = *impl_;
    w.Flush();
    RaycastHit2D hit;
    Vec2 dir = direction.Normalized();
    // Without a direction there is no ray to cast, and a zero, negative or NaN distance is refused
    // as well; both return the default hit.
    if (dir.SqrLength() == 0 || !(distance > 0)) return hit;
    const float length = std::min(distance, 1e5f);  // the physics needs a finite segment
    ClosestRay cb(w, layerMask, includeTriggers);
    Vec2 end = origin + dir * length;
    w.world.RayCast(&cb, b2Vec2(origin.x, origin.y), b2Vec2(end.x, end.y));
    if (!cb.hit) return hit;
    hit.collider = cb.hit;
    hit.point = PhysicsWorldImpl::FromB2(cb.point);
    hit.normal = PhysicsWorldImpl::FromB2(cb.normal);
    hit.fraction = cb.fraction;
    // The fraction refers to the shortened segment, not the requested distance: with an infinite
    // distance, a fraction of 0.0002 means 20 units.
    hit.distance = cb.fraction * length;
    return hit;
}

}  // namespace tv
