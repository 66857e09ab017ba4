// Bodies and fixtures: joining, leaving, (re)shaping and Transform sync.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody2D.h"

namespace tv {

namespace {

b2BodyType BodyTypeOf(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Dynamic:
            return b2_dynamicBody;
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            break;
    }
    return b2_staticBody;
}

// Rotation and shift only, without scale, since a physics body has none. Its inverse times a
// collider's localToWorld therefore leaves the scale in the result, to be baked into the shape.
Transform::Affine RigidAffine(const Pose& pose) {
    float rad = pose.deg * kDeg2Rad;
    Transform::Affine m;
    m.a = std::cos(rad);
    m.b = std::sin(rad);
    m.c = -m.b;
    m.d = m.a;
    m.tx = pose.p.x;
    m.ty = pose.p.y;
    return m;
}

// Compares the shift as well as the linear part. The tolerance absorbs the rounding of the matrix
// product, which would otherwise make an unmoved collider look changed.
bool SameLinear(const Transform::Affine& x, const Transform::Affine& y) {
    constexpr float eps = 1e-5f;
    return std::fabs(x.a - y.a) < eps && std::fabs(x.b - y.b) < eps && std::fabs(x.c - y.c) < eps &&
           std::fabs(x.d - y.d) < eps && std::fabs(x.tx - y.tx) < eps && std::fabs(x.ty - y.ty) < eps;
}

// Convex hull (monotone chain) with points closer than the physics' weld distance
// merged; false when what is left has no usable area. The physics would silently
// replace a degenerate polygon with a 2 x 2 box, so it must never see one.
bool MakePolygon(std::vector<Vec2> pts, b2PolygonShape& out) {
    // The chain needs its points from left to right, with ties from bottom to top.
    std::sort(pts.begin(), pts.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<Vec2> unique;
    for (Vec2 p : pts) {
        bool close = false;
        // Compares with each point kept so far, not just the last one: neighbours in x order can
        // lie far apart in y while an earlier point is the close one.
        for (Vec2 q : unique) close = close || (p - q).SqrLength() < b2_linearSlop * b2_linearSlop;
        if (!close) unique.push_back(p);
    }
    if (unique.size() < 3) return false;
    // A point is pushed at most once per chain, so twice the count is enough room.
    std::vector<Vec2> hull(2 * unique.size());
    size_t k = 0;
    auto cross = [](Vec2 o, Vec2 a, Vec2 b) { return Vec2::Cross(a - o, b - o); };
    // Lower chain: the last point is dropped while it makes no left turn. For (0,0), (1,0), (2,0)
    // the cross product is 0, so (1,0) goes and straight sides keep only their ends.
    for (size_t i = 0; i < unique.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], unique[i]) <= 1e-9f) --k;
        hull[k++] = unique[i];
    }
    // Upper chain, walked back from the second-last point. The bound t keeps the finished lower
    // chain, with the rightmost point at its end, from being popped.
    for (size_t i = unique.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], unique[i]) <= 1e-9f) --k;
        hull[k++] = unique[i];
    }
    // The walk back ends on the leftmost point again, so the duplicate is cut off.
    hull.resize(k - 1);
    if (hull.size() < 3 || hull.size() > b2_maxPolygonVertices) return false;
    float area = 0;
    // Sums to twice the area: a unit square gives 0 + 1 + 1 + 0 = 2, hence the half below.
    for (size_t i = 0; i < hull.size(); ++i) area += Vec2::Cross(hull[i], hull[(i + 1) % hull.size()]);
    if (area * 0.5f < 1e-6f) return false;
    b2Vec2 v[b2_maxPolygonVertices];
    for (size_t i = 0; i < hull.size(); ++i) v[i].Set(hull[i].x, hull[i].y);
    out.Set(v, static_cast<int32>(hull.size()));
    return true;
}

// One physics shape of a collider, in body space.
struct Piece {
    b2Shape::Type type = b2Shape::e_circle;
    b2CircleShape circle;
    b2PolygonShape polygon;
    b2EdgeShape edge;
    // Points into this Piece at the member that type selects, so it is valid only while the Piece
    // stays where it is.
    b2Shape* shape() {
        if (type == b2Shape::e_circle) return &circle;
        if (type == b2Shape::e_polygon) return &polygon;
        return &edge;
    }
};

// Builds the shapes in body space by applying rel. Shapes that are too small are skipped, so there
// may be fewer pieces than shapes, or none.
std::vector<Piece> MakePieces(const Collider2D& c, const Transform::Affine& rel) {
    std::vector<ColliderShape> shapes;
    c.BuildShapes(shapes);
    // A circle cannot become an ellipse, so radii grow by the longer axis: radius 0.5 under scale
    // (2, 1) becomes 1.
    const float scale = std::max(std::hypot(rel.a, rel.b), std::hypot(rel.c, rel.d));
    std::vector<Piece> out;
    out.reserve(shapes.size());
    for (const ColliderShape& s : shapes) {
        Piece p;
        switch (s.kind) {
            case ColliderShape::Kind::Circle: {
                float r = s.radius * scale;
                // Written as a negation so that a NaN radius is skipped too.
                if (!(r > 0)) continue;
                p.type = b2Shape::e_circle;
                Vec2 center = rel.Apply(s.center);
                p.circle.m_p.Set(center.x, center.y);
                p.circle.m_radius = r;
                break;
            }
            case ColliderShape::Kind::Polygon: {
                std::vector<Vec2> pts;
                // A mirroring scale reverses the order of the points, which does no harm because
                // MakePolygon sorts them anew.
                for (Vec2 v : s.points) pts.push_back(rel.Apply(v));
                p.type = b2Shape::e_polygon;
                if (!MakePolygon(std::move(pts), p.polygon)) continue;
                break;
            }
            case ColliderShape::Kind::Segment: {
                if (s.points.size() < 2) continue;
                Vec2 a = rel.Apply(s.points[0]), b = rel.Apply(s.points[1]);
                if ((b - a).SqrLength() < b2_linearSlop * b2_linearSlop) continue;
                p.type = b2Shape::e_edge;
                p.edge.SetTwoSided(PhysicsWorldImpl::ToB2(a), PhysicsWorldImpl::ToB2(b));
                // The radius does not fall below the thin skin that Box2D gives its edges.
                p.edge.m_radius = std::max(b2_polygonRadius, s.radius * scale);
                break;
            }
        }
        out.push_back(p);
    }
    return out;
}

// Puts the body at its Transform's pose; true when it moved. Shapes must be built against
// the pose the body has now: built against an older one they would sit as far off as the
// Transform has moved since (a set made at its template's origin and then put high up the
// field), and the mass of a small shape far from its body's origin loses its precision.
bool TakeTransformPose(b2Body* body, Pose& pose, const Pose& now) {
    // The stored pose is the Transform's at the last sync, so equality means that nothing moved it
    // since and the body keeps its place.
    if (now == pose) return false;
    body->SetTransform(PhysicsWorldImpl::ToB2(now.p), now.deg * kDeg2Rad);
    pose = now;
    return true;
}

}  // namespace

// Null for a collider outside the simulation, and also for one that joined but has not been built
// yet.
b2Body* PhysicsWorldImpl::BodyOf(const Collider2D* c) const {
    return c->slot_ >= 0 ? colliders[c->slot_].body : nullptr;
}

b2Body* PhysicsWorldImpl::BodyOf(const Rigidbody2D* rb) const {
    return rb->slot_ >= 0 ? rigids[rb->slot_].body : nullptr;
}

// Only takes a slot, reusing the last freed one first. The body and fixtures come later from
// Build, when the collider's place in the hierarchy is looked up.
int PhysicsWorldImpl::AddCollider(Collider2D* c) {
    int slot;
    if (!freeColliders.empty()) {
        slot = freeColliders.back();
        freeColliders.pop_back();
    } else {
        slot = static_cast<int>(colliders.size());
        colliders.emplace_back();
    }
    ColliderSlot& cs = colliders[slot];
    cs = ColliderSlot{};
    cs.collider = c;
    cs.alive = true;
    cs.layer = c->gameObject()->layer();
    anyDirty = true;
    return slot;
}

void PhysicsWorldImpl::RemoveCollider(int slot) {
    ColliderSlot& cs = colliders[slot];
    DestroyFixtures(cs);  // ends its contacts; the other sides hear of it after the next step
    // Without a rigid the body is the collider's own static one and goes with it; a shared body
    // stays and only has its mass worked out again.
    if (cs.rigid < 0 && cs.body) world.DestroyBody(cs.body);
    if (cs.rigid >= 0) {
        rigids[cs.rigid].massDirty = true;
        std::erase(rigids[cs.rigid].riders, slot);
    }
    cs = ColliderSlot{};
    // The emptied slot stays in the array, so the indices held by other colliders and by fixtures
    // remain right.
    freeColliders.push_back(slot);
}

// Unlike AddCollider this creates the body at once, because Build takes it from the slot when it
// attaches riders.
int PhysicsWorldImpl::AddRigid(Rigidbody2D* rb) {
    int slot;
    if (!freeRigids.empty()) {
        slot = freeRigids.back();
        freeRigids.pop_back();
    } else {
        slot = static_cast<int>(rigids.size());
        rigids.emplace_back();
    }
    RigidSlot& rs = rigids[slot];
    rs = RigidSlot{};
    rs.rb = rb;
    rs.alive = true;
    // Starting from the Transform's pose means that the next sync sees a move only if the
    // Transform changes after this.
    rs.pose = PoseOf(rb->transform());
    b2BodyDef def;
    def.type = BodyTypeOf(rb->type_);
    def.position = ToB2(rs.pose.p);
    def.angle = rs.pose.deg * kDeg2Rad;
    def.linearVelocity = ToB2(rb->velocity_);
    // The component works in degrees and Box2D in radians: 180 degrees per second becomes about
    // 3.14.
    def.angularVelocity = rb->angularVelocity_ * kDeg2Rad;
    def.gravityScale = rb->gravityScale_;
    def.linearDamping = rb->drag_;
    def.angularDamping = rb->angularDrag_;
    def.fixedRotation = rb->freezeRotation_;
    def.bullet = rb->detection_ == CollisionDetectionMode2D::Continuous;
    def.enabled = rb->simulated_;
    rs.body = world.CreateBody(&def);
    anyDirty = true;
    return slot;
}

// Makes the simulated colliders below this body look for their nearest body again at the next
// flush. Those under a nearer body are marked too, but Build finds the same body for them and
// keeps the attachment.
void PhysicsWorldImpl::MarkSubtreeDirty(Rigidbody2D* rb) {
    for (Collider2D* c : rb->gameObject()->GetComponentsInChildren<Collider2D>())
        if (c->slot_ >= 0 && c->world_ == rb->world_) colliders[c->slot_].dirty = true;
    anyDirty = true;
}

void PhysicsWorldImpl::RemoveRigid(int slot) {
    RigidSlot& rs = rigids[slot];
    // Its colliders fall back to bodies of their own (or a parent's) at the next flush.
    for (int c : rs.riders) {
        // Fixtures go first, while the body exists: destroying the body frees its fixtures and
        // would leave the riders with dangling pointers.
        ColliderSlot& cs = colliders[c];
        DestroyFixtures(cs);
        // A null body sends Build down its attaching path and keeps the destroyed one from being
        // used.
        cs.body = nullptr;
        cs.rigid = -1;
        cs.dirty = true;
        anyDirty = true;
    }
    PurgeManual(rs.body);
    world.DestroyBody(rs.body);
    rs = RigidSlot{};
    freeRigids.push_back(slot);
}

// The body must still exist if there are fixtures. With an empty list it is not touched, so a slot
// that was never built may be passed.
void PhysicsWorldImpl::DestroyFixtures(ColliderSlot& cs) {
    for (b2Fixture* f : cs.fixtures) {
        PurgeManual(f);
        cs.body->DestroyFixture(f);
    }
    cs.fixtures.clear();
}

void PhysicsWorldImpl::Flush() {
    if (!anyDirty) return;
    anyDirty = false;
    // Shapes come before masses, because Build marks the mass of the body it changes. Three dirty
    // colliders on one body thus cost a single mass update.
    for (size_t i = 0; i < colliders.size(); ++i)
        if (colliders[i].alive && colliders[i].dirty) Build(static_cast<int>(i));
    for (RigidSlot& rs : rigids)
        if (rs.alive && rs.massDirty) ApplyMass(rs);
}

// Brings one collider up to date: finds its body, moves that body to its Transform, computes the
// shapes relative to it, then reshapes or replaces the fixtures. The order matters, since each
// step uses the result of the one before.
void PhysicsWorldImpl::Build(int slot) {
    ColliderSlot& cs = colliders[slot];
    Collider2D* c = cs.collider;
    cs.dirty = false;

    // The nearest body in the simulation up the hierarchy carries the collider.
    int want = -1;
    for (Transform* t = c->transform(); t && want < 0; t = t->parent()) {
        Rigidbody2D* rb = t->gameObject()->GetComponent<Rigidbody2D>();
        if (rb && rb->slot_ >= 0 && rb->world_ == c->world_) want = rb->slot_;
    }
    // The second test catches a slot without a body whose rigid is already -1, where want alone
    // would show no change.
    if (want != cs.rigid || !cs.body) {
        // Leaving the old body: a static one of its own is destroyed, while a shared one must be
        // weighed again without these fixtures.
        if (cs.body) {
            DestroyFixtures(cs);
            if (cs.rigid < 0)
                world.DestroyBody(cs.body);
            else
                rigids[cs.rigid].massDirty = true;
        }
        if (cs.rigid >= 0) std::erase(rigids[cs.rigid].riders, slot);
        cs.rigid = want;
        if (want >= 0) {
            rigids[want].riders.push_back(slot);
            cs.body = rigids[want].body;
        } else {
            // No body above, so the collider gets a static one of its own, and ownPose takes the
            // role that a rigid's pose has otherwise.
            cs.ownPose = PoseOf(c->transform());
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = ToB2(cs.ownPose.p);
            def.angle = cs.ownPose.deg * kDeg2Rad;
            cs.body = world.CreateBody(&def);
        }
    }

    if (cs.rigid >= 0) {
        RigidSlot& rs = rigids[cs.rigid];
        if (TakeTransformPose(rs.body, rs.pose, PoseOf(rs.rb->transform())) &&
            rs.body->GetType() != b2_staticBody)
            rs.body->SetAwake(true);
    } else {
        TakeTransformPose(cs.body, cs.ownPose, PoseOf(c->transform()));
    }
    const Pose bodyPose = cs.rigid >= 0 ? rigids[cs.rigid].pose : cs.ownPose;
    // Maps collider space to body space. With no rotation, a body at (10, 0) and a child collider
    // at (12, 0) give a shift of (2, 0); scale stays in the matrix.
    cs.rel = RigidAffine(bodyPose).Inverse() * c->transform()->localToWorld();
    cs.layer = c->gameObject()->layer();
    std::vector<Piece> pieces = MakePieces(*c, cs.rel);

    // Same count and same types in the same order. Polygons may differ in their number of corners,
    // since the whole shape is overwritten.
    bool sameLayout = pieces.size() == cs.fixtures.size();
    for (size_t i = 0; sameLayout && i < pieces.size(); ++i)
        sameLayout = cs.fixtures[i]->GetType() == pieces[i].type;
    if (sameLayout && !pieces.empty()) {
        // Reshape in place so touching contacts carry on instead of ending and beginning again.
        for (size_t i = 0; i < pieces.size(); ++i) {
            b2Fixture* f = cs.fixtures[i];
            // The casts rely on the type check above: a fixture's shape has the same type as the
            // piece at its index.
            switch (pieces[i].type) {
                case b2Shape::e_circle:
                    *static_cast<b2CircleShape*>(f->GetShape()) = pieces[i].circle;
                    break;
                case b2Shape::e_polygon:
                    *static_cast<b2PolygonShape*>(f->GetShape()) = pieces[i].polygon;
                    break;
                default:
                    *static_cast<b2EdgeShape*>(f->GetShape()) = pieces[i].edge;
                    break;
            }
            f->SetSensor(c->isTrigger_);
            f->SetFriction(c->friction_);
            f->SetRestitution(c->bounciness_);
            // In Box2D a new density does not change the body's mass by itself; the mass mark at
            // the end takes care of that.
            f->SetDensity(c->density_);
        }
        // A contact keeps the mixed friction and restitution from when it was made, so existing
        // contacts must be told to mix them again.
        for (b2ContactEdge* ce = cs.body->GetContactList(); ce; ce = ce->next) {
            ce->contact->ResetFriction();
            ce->contact->ResetRestitution();
        }
        // Moving the body onto itself refreshes the broad-phase boxes of its fixtures.
        cs.body->SetTransform(cs.body->GetPosition(), cs.body->GetAngle());
    } else {
        DestroyFixtures(cs);
        for (Piece& p : pieces) {
            b2FixtureDef def;
            // CreateFixture clones the shape, so the pieces may go away after this function.
            def.shape = p.shape();
            def.isSensor = c->isTrigger_;
            def.friction = c->friction_;
            def.restitution = c->bounciness_;
            def.density = c->density_;
            // Stored as slot + 1, so slot 0 gives 1 and zero stays free to mean no collider.
            def.userData.pointer = static_cast<uintptr_t>(slot) + 1;
            cs.fixtures.push_back(cs.body->CreateFixture(&def));
        }
    }
    // Creating a fixture with density makes Box2D recompute the mass from the shapes, so the mass
    // set on the Rigidbody2D has to be applied again.
    if (cs.rigid >= 0) rigids[cs.rigid].massDirty = true;
}

void PhysicsWorldImpl::ApplyMass(RigidSlot& rs) {
    rs.massDirty = false;
    b2Body* body = rs.body;
    // Static and kinematic bodies have no mass in Box2D.
    if (body->GetType() != b2_dynamicBody) return;
    body->ResetMassData();
    b2MassData md;
    body->GetMassData(&md);
    const float wanted = rs.rb->mass_;
    if (md.mass > 0 && wanted > 0) {
        // A body weighs what it was told to, whatever the size of its shapes.
        const float k = wanted / md.mass;
        md.mass = wanted;
        // Inertia scales with the mass: shapes weighing 4 with inertia 2 and a wanted mass of 1
        // give k = 0.25 and inertia 0.5. The centre of mass stays where the shapes put it.
        md.I *= k;
        body->SetMassData(&md);
    }
}

// Carries Transform changes and requested moves into the physics. Bodies go first, because the
// colliders' relative matrices below are computed from their updated poses; masses go last,
// because a rebuild can change them.
void PhysicsWorldImpl::SyncBeforeStep(float dt) {
    for (RigidSlot& rs : rigids) {
        if (!rs.alive) continue;
        b2Body* body = rs.body;
        Pose now = PoseOf(rs.rb->transform());
        if (!(now == rs.pose)) {
            body->SetTransform(ToB2(now.p), now.deg * kDeg2Rad);
            if (body->GetType() != b2_staticBody) body->SetAwake(true);
            rs.pose = now;
        }
        // The moves divide by dt, so with a zero step the request stays pending.
        if ((rs.move || rs.moveRot) && dt > 0) {
            // A static body does not move by velocity, so it is placed at the target directly.
            if (body->GetType() == b2_staticBody) {
                body->SetTransform(rs.move ? ToB2(rs.moveTarget) : body->GetPosition(),
                                   rs.moveRot ? rs.moveTargetDeg * kDeg2Rad : body->GetAngle());
            } else {
                // The move borrows the velocity for one step. Both velocities are saved, even when
                // only one is replaced, and SyncAfterStep puts them back.
                rs.savedVelocity = body->GetLinearVelocity();
                rs.savedAngular = body->GetAngularVelocity();
                rs.restore = true;
                // Velocity that covers the distance in one step: from x = 1 to 1.5 with dt = 0.02
                // gives 25 units per second.
                if (rs.move)
                    body->SetLinearVelocity(ToB2((rs.moveTarget - FromB2(body->GetPosition())) / dt));
                if (rs.moveRot)
                    body->SetAngularVelocity((rs.moveTargetDeg * kDeg2Rad - body->GetAngle()) / dt);
                body->SetAwake(true);
            }
            rs.move = rs.moveRot = false;
        }
    }
    for (size_t i = 0; i < colliders.size(); ++i) {
        ColliderSlot& cs = colliders[i];
        if (!cs.alive || !cs.body) continue;
        const Transform* t = cs.collider->transform();
        // Its body (when it has one) sits at or above it, so a body that moved moved it too.
        const uint32_t version = t->worldVersion();
        // An unchanged version means that the Transform has not moved since the last visit, which
        // spares the matrix work; a new slot goes through once regardless.
        if (!cs.seen || version != cs.seenVersion) {
            if (cs.rigid < 0) {
                Pose now = PoseOf(t);
                if (!(now == cs.ownPose)) {
                    cs.body->SetTransform(ToB2(now.p), now.deg * kDeg2Rad);
                    cs.ownPose = now;
                }
            }
            // A changed scale, or a child collider moved on its body, reshapes the fixtures.
            const Pose bodyPose = cs.rigid >= 0 ? rigids[cs.rigid].pose : cs.ownPose;
            Transform::Affine rel = RigidAffine(bodyPose).Inverse() * t->localToWorld();
            // cs.rel dates from the last Build, so slow changes below the tolerance add up until
            // they cause a rebuild.
            if (!SameLinear(rel, cs.rel)) Build(static_cast<int>(i));
            cs.seenVersion = version;
            cs.seen = true;
        }
        int layer = cs.collider->gameObject()->layer();
        // Layers are compared outside the version check, so a new layer takes effect even when the
        // Transform stays still.
        if (layer != cs.layer) {
            cs.layer = layer;
            for (b2Fixture* f : cs.fixtures) f->Refilter();
        }
    }
    // The builds in the loop above may have marked masses after the last flush.
    for (RigidSlot& rs : rigids)
        if (rs.alive && rs.massDirty) ApplyMass(rs);
}

void PhysicsWorldImpl::SyncAfterStep() {
    for (RigidSlot& rs : rigids) {
        if (!rs.alive) continue;
        b2Body* body = rs.body;
        // A sleeping body has not moved and is skipped, unless it fell asleep in the very step
        // that carried out a requested move.
        if (body->GetType() != b2_staticBody && body->IsEnabled() && (body->IsAwake() || rs.restore)) {
            Transform* t = rs.rb->transform();
            Vec3 old = t->position();
            Vec2 p = FromB2(body->GetPosition());
            // Written only on a difference, so a body at rest leaves its Transform alone; z is not
            // the physics' business and is kept.
            if (p.x != old.x || p.y != old.y) t->SetPosition({p, old.z});
            // With frozen rotation the angle belongs to the Transform and is not written back.
            if (!rs.rb->freezeRotation_) {
                float deg = body->GetAngle() * kRad2Deg;
                if (deg != rs.pose.deg) t->SetRotation(deg);
            }
            // Read back from the Transform, not the body: rounding in the conversion would
            // otherwise look like a move by the game before the next step.
            rs.pose = PoseOf(t);
        }
        // Ends the borrowed velocity of a requested move, so the body goes on as it did before.
        if (rs.restore) {
            body->SetLinearVelocity(rs.savedVelocity);
            body->SetAngularVelocity(rs.savedAngular);
            rs.restore = false;
        }
    }
}

// Makes Box2D ask again which pairs may collide, for existing contacts as well as for pairs that
// were filtered out until now.
void PhysicsWorldImpl::RefilterAll() {
    for (ColliderSlot& cs : colliders)
        if (cs.alive)
            for (b2Fixture* f : cs.fixtures) f->Refilter();
}

}  // namespace tv
