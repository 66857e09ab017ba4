/*
 * Turns one JSON item of an obstacle set into game objects under a parent transform. Checking and
 * building are separate steps: Checked copies an item with only the keys its kind allows, each
 * tested against the table in Rules, and Build then picks a builder by the item's kind. The
 * builders read through small helpers that fall back to a default, so a key dropped by the check
 * simply takes the builder's own value. Positions are local to the parent, and components that
 * need each other are wired up while the objects are made.
 */
#include "playfield/catalogue/SetItemBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "colouring/HtmlColor.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Resources.h"
#include "playfield/obstacles/Bullet.h"
#include "playfield/obstacles/DestroyInvisible.h"
#include "playfield/obstacles/PointSimple.h"
#include "playfield/obstacles/PointsInOut.h"
#include "playfield/obstacles/SmashBlcok.h"
#include "playfield/obstacles/TriggerForPoints.h"
#include "playfield/obstacles/Virus.h"
#include "playfield/obstacles/Wave.h"
#include "playfield/pixels/PixelBoxContainer.h"
#include "playfield/pixels/PixelSquare.h"
#include "playfield/stars/ColorCollectable.h"
#include "playfield/stars/Star.h"
#include "playfield/stars/StarCenter.h"
#include "session/Dot.h"
#include "session/LevelSounds.h"

namespace tv {

namespace {

using json = nlohmann::json;

// Walls, smash blocks and pixels use their constant only when the item gives no usable "color".
// Spikes and the closing edges of a smash have no such key and share kSpikeColor.
constexpr Color kWallColor{0.45f, 0.85f, 1.0f, 0.95f};
constexpr Color kSpikeColor{1.0f, 0.32f, 0.38f, 1.0f};
constexpr Color kPixelColor{0.75f, 0.55f, 1.0f, 1.0f};

std::shared_ptr<Sprite> Art(Scene& scene, const std::string& name, float ppu, SpriteBorder border = {}) {
    // An engine without Resources gives a null sprite; the callers still add their renderers, so
    // the components that refer to them are wired up either way.
    Resources* res = scene.engine().Get<Resources>();
    return res ? res->LoadSprite(name, ppu, {0.5f, 0.5f}, border) : nullptr;
}

// The readers below never throw: items are checked when they load (Checked), and a
// value that is still not what a reader wants gives the reader's default.
float Num(const json& j, const char* key, float def) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return def;
    const double v = it->get<double>();
    // A value beyond a million either way gives the default and is not clamped: a wall with "w"
    // 2e6 gets width 1.
    return std::isfinite(v) && std::fabs(v) <= 1e6 ? static_cast<float>(v) : def;
}

bool Flag(const json& j, const char* key, bool def) {
    auto it = j.find(key);
    return it != j.end() && it->is_boolean() ? it->get<bool>() : def;
}

std::string Str(const json& j, const char* key, const std::string& def) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : def;
}

bool IsPoint(const json& j) {
    return j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number();
}

// One coordinate out of range discards both, so [5, 2e6] gives the default Vec2 and not x 5.
Vec2 Point(const json& j) {
    if (!IsPoint(j)) return {};
    const double x = j[0].get<double>(), y = j[1].get<double>();
    return std::fabs(x) <= 1e6 && std::fabs(y) <= 1e6 ? Vec2{static_cast<float>(x), static_cast<float>(y)} : Vec2{};
}

Color ColorOr(const json& j, Color def) {
    auto it = j.find("color");
    if (it == j.end() || !it->is_string()) return def;
    return HtmlColor::Parse(it->get<std::string>()).value_or(def);
}

GameObject* Child(Scene& scene, Transform* parent, const std::string& name, Vec2 local) {
    GameObject* go = scene.CreateGameObject(name, parent);
    go->transform()->SetLocalPosition(Vec3(local, 0));
    return go;
}

// The size goes to the renderer and the scale is left alone, so a caller can hand the same numbers
// to the collider and place children in the same units. The sprite's border of 4 on each side
// keeps its corners from stretching with the size.
SpriteRenderer* Sliced(Scene& scene, GameObject* go, Vec2 size, Color c) {
    auto* sr = go->AddComponent<SpriteRenderer>(Art(scene, "white", 16, {4, 4, 4, 4}));
    sr->SetDrawMode(SpriteDrawMode::Sliced);
    sr->SetSize(size);
    sr->SetColor(c);
    return sr;
}

// The rotation sits on the object that carries both sprite and collider, so the two turn together.
GameObject* MakeWall(Scene& scene, Transform* parent, Vec2 at, Vec2 size, float rot, Color c) {
    GameObject* go = Child(scene, parent, "wall", at);
    go->transform()->SetLocalRotation(rot);
    Sliced(scene, go, size, c);
    go->AddComponent<BoxCollider2D>()->SetSize(size);
    return go;
}

GameObject* MakeSpike(Scene& scene, Transform* parent, Vec2 at, float size, float rot) {
    GameObject* go = Child(scene, parent, "spike", at);
    go->SetTag("Spike");
    go->transform()->SetLocalRotation(rot);
    // Size 0.5 is scale 1, so a size of 0.8 gives scale 1.6. The sprite and the collider radius
    // below are set up alike for every size; the scale is all that differs.
    go->transform()->SetLocalScale({size / 0.5f, size / 0.5f, 1});
    auto* sr = go->AddComponent<SpriteRenderer>(Art(scene, "spike", 128));
    sr->SetColor(kSpikeColor);
    sr->SetSortingOrder(2);
    auto* c = go->AddComponent<CircleCollider2D>();
    c->SetRadius(0.2f);
    c->SetIsTrigger(true);
    return go;
}

// Builds two blocks facing each other across a gap, plus three marker transforms for SmashBlcok.
// The markers hang from the root and not from the blocks, so moving a block does not move them.
void BuildSmash(Scene& scene, Transform* parent, const json& j) {
    const float y = Num(j, "y", 0), gap = Num(j, "gap", 1.6f), w = Num(j, "w", 2.4f), h = Num(j, "h", 0.6f);
    GameObject* root = Child(scene, parent, "smash", {0, y});
    auto* smash = root->AddComponent<SmashBlcok>();
    smash->initialStartTimeout = Num(j, "start", 1);
    smash->timeForCoolDown = Num(j, "cooldown", 1.5f);
    const float inner = gap / 2;
    smash->center = Child(scene, root->transform(), "center", {0, 0})->transform();
    smash->edgeOfLeft = Child(scene, root->transform(), "edgeOfLeft", {-inner, 0})->transform();
    smash->edgeOfRight = Child(scene, root->transform(), "edgeOfRight", {inner, 0})->transform();
    // Side is -1 for left and 1 for right. Adding half a width to the inner distance puts the
    // block's inner face on its marker: with gap 1.6 and w 2.4 the centres are at -2 and 2, and
    // the faces at -0.8 and 0.8.
    for (int side = -1; side <= 1; side += 2) {
        GameObject* block = Child(scene, root->transform(), side < 0 ? "blockLeft" : "blockRight",
                                  {side * (inner + w / 2), 0});
        auto* rb = block->AddComponent<Rigidbody2D>();
        // A kinematic body is moved by code; gravity and collisions do not push it.
        rb->SetBodyType(RigidbodyType2D::Kinematic);
        Sliced(scene, block, {w, h}, ColorOr(j, kWallColor));
        block->AddComponent<BoxCollider2D>()->SetSize({w, h});
        // The closing edge hurts.
        GameObject* edge = Child(scene, block->transform(), "edge", {-side * (w / 2 - 0.06f), 0});
        // The strip is 0.12 wide and centred 0.06 inside the face, so it ends flush with the
        // block. Its trigger is 0.16 wide and 0.04 taller, which lets it stand out by 0.02 past
        // the face and at the top and bottom. That way it is touched before the solid collider
        // behind it.
        edge->SetTag("Spike");
        Sliced(scene, edge, {0.12f, h}, kSpikeColor)->SetSortingOrder(1);
        auto* ec = edge->AddComponent<BoxCollider2D>();
        ec->SetSize({0.16f, h + 0.04f});
        ec->SetIsTrigger(true);
        (side < 0 ? smash->blockLeft : smash->blockRight) = block->transform();
    }
}

// Lays out a row of spikes or stars and hands their transforms to a Wave on the root, which is
// also the wave's offsetTransform.
void BuildWave(Scene& scene, Transform* parent, const json& j) {
    GameObject* root = Child(scene, parent, "wave", {0, Num(j, "y", 0)});
    auto* wave = root->AddComponent<Wave>();
    wave->f2 = Num(j, "f2", 1);
    wave->offsetTransform = root->transform();
    GameObject* lock = Child(scene, root->transform(), "lockPos", {0, 0});
    // The "lock" value is an angle: it is carried as the rotation of an otherwise plain child,
    // while that child's position stays at the root.
    lock->transform()->SetLocalRotation(Num(j, "lock", 0));
    wave->lockPos = lock->transform();
    // The clamp comes before the cast, so there is at least one thing and a fraction is cut off:
    // 5.7 gives 5.
    const int count = static_cast<int>(std::clamp(Num(j, "count", 5), 1.0f, 30.0f));
    // The default x0 centres the row on the root: 5 things at spacing 1 start at -2 and end at 2.
    // An "x0" in the item replaces this and can shift the row off centre.
    const float spacing = Num(j, "spacing", 1),
                x0 = Num(j, "x0", -spacing * static_cast<float>(count - 1) / 2);
    const bool stars = Str(j, "thing", "spike") == "star";
    for (int i = 0; i < count; ++i) {
        const Vec2 at{x0 + spacing * static_cast<float>(i), 0};
        GameObject* t = stars ? SetItemBuilder::MakeStar(scene, root->transform(), at, false)
                              : MakeSpike(scene, root->transform(), at, Num(j, "size", 0.45f), 0);
        // Things are added in index order, so neighbours in lineThings are neighbours in the row.
        wave->lineThings.push_back(t->transform());
    }
}

void BuildBullet(Scene& scene, Transform* parent, const json& j) {
    GameObject* go = Child(scene, parent, "bullet", {Num(j, "x", 0), Num(j, "y", 0)});
    go->SetTag("Spike");
    go->transform()->SetLocalScale({0.7f, 0.7f, 1});
    auto* sr = go->AddComponent<SpriteRenderer>(Art(scene, "spike", 128));
    sr->SetColor({1.0f, 0.62f, 0.2f, 1});
    sr->SetSortingOrder(4);
    auto* c = go->AddComponent<CircleCollider2D>();
    c->SetRadius(0.18f);
    c->SetIsTrigger(true);
    auto* b = go->AddComponent<Bullet>();
    b->speed = Num(j, "speed", 1.2f);
    b->lifeTime = Num(j, "life", 7);
    // Bullet gets the very collider made above, so the two must stay on the same object.
    b->myCollider = c;
    // A bullet homes on the ball from the moment its set is made.
    if (Dot* d = Dot::Instance.get()) b->SetMyTarget(d->transform());
    go->AddComponent<DestroyInvisible>()->timeToDestroy = 1;
}

// Builds a group of points with two layouts: where each point starts, and the matching place in
// the other shape. PointsInOut receives both lists, the gather point and a star template, and a
// separate trigger child refers back to the group.
void BuildPoints(Scene& scene, Transform* parent, const json& j) {
    GameObject* root = Child(scene, parent, "points", {Num(j, "x", 0), Num(j, "y", 0)});
    auto* group = root->AddComponent<PointsInOut>();
    group->lerpBase = Str(j, "lerp", "Time") == "Speed" ? LerpBase::Speed : LerpBase::Time;
    group->moveTime = Num(j, "moveTime", 1.5f);
    group->speed = Num(j, "speed", 4);
    // This is a builder function and not a star; no star is made until something calls it.
    group->starPref = SetItemBuilder::StarTemplate(false);
    // The item is const, and reading a missing key from a const nlohmann object is undefined,
    // hence the test with contains first. A missing "gather" goes through Point as null and gives
    // the default position.
    group->gatherPoint = Child(scene, root->transform(), "gather", Point(j.contains("gather") ? j["gather"] : json()))
                             ->transform();
    // Being static, the empty array outlives the references below, which bind to it or to the
    // item's own lists without a copy.
    static const json kNone = json::array();
    const json& pts = j.contains("points") && j["points"].is_array() ? j["points"] : kNone;
    const json& other = j.contains("other") && j["other"].is_array() && !j["other"].empty() ? j["other"] : kNone;
    for (size_t i = 0; i < pts.size(); ++i) {
        GameObject* p = Child(scene, root->transform(), "point", Point(pts[i]));
        auto* sr = p->AddComponent<SpriteRenderer>(Art(scene, "particle", 96));
        sr->SetColor({1, 0.95f, 0.6f, 0.9f});
        group->pointSimples.push_back(p->AddComponent<PointSimple>());
        // Each pass adds one entry to pointSimples and one to otherShapePoints1, so index i means
        // the same point in both. A shorter "other" repeats its last place: with 5 points and 3
        // places, points 2, 3 and 4 all get place 2. With no "other", a point's place is its own
        // start.
        const Vec2 shape = other.empty() ? Point(pts[i]) : Point(other[std::min(i, other.size() - 1)]);
        GameObject* o = Child(scene, root->transform(), "shape", shape);
        group->otherShapePoints1.push_back(o->transform());
    }
    group->normalPointsCount = static_cast<int>(pts.size());
    // Each number is replaced on its own, so an unusable entry in a list of three keeps its
    // default: [-2, null, 1] gives y -2, width 5.4 and height 1.
    float tr[3] = {-1.5f, 5.4f, 0.6f};  // the trigger's y, width and height
    if (j.contains("trigger") && j["trigger"].is_array() && j["trigger"].size() == 3)
        for (size_t k = 0; k < 3; ++k)
            if (const json& v = j["trigger"][k]; v.is_number() && std::fabs(v.get<double>()) <= 1e6)
                tr[k] = static_cast<float>(v.get<double>());
    GameObject* trig = Child(scene, root->transform(), "pointsTrigger", {0, tr[0]});
    auto* tc = trig->AddComponent<BoxCollider2D>();
    tc->SetSize({tr[1], tr[2]});
    tc->SetIsTrigger(true);
    // On the trigger layer where the level has one: the zone that follows the view must
    // not set the group off the moment the set is made.
    if (PhysicsWorld* w = scene.engine().Get<PhysicsWorld>())
        if (const int layer = w->NameToLayer(TriggerForPoints::kLayerName); layer >= 0) trig->SetLayer(layer);
    trig->AddComponent<TriggerForPoints>()->pointsInOut = group;
}

// Builds a grid of loose squares, each with its own body, centred on the root.
void BuildPixels(Scene& scene, Transform* parent, const json& j) {
    const int cols = static_cast<int>(std::clamp(Num(j, "cols", 4), 1.0f, 16.0f)),
              rows = static_cast<int>(std::clamp(Num(j, "rows", 3), 1.0f, 16.0f));
    // One step is a square plus one gap, and the half extents count half a gap around the outside.
    // With 4 columns, size 0.3 and gap 0.05, the step is 0.35 and halfWidth 0.7.
    const float size = Num(j, "size", 0.3f), gap = Num(j, "gap", 0.05f), step = size + gap;
    GameObject* root = Child(scene, parent, "pixels", {Num(j, "x", 0), Num(j, "y", 0)});
    auto* box = root->AddComponent<PixelBoxContainer>();
    box->halfWidth = step * static_cast<float>(cols) / 2;
    box->halfHeight = step * static_cast<float>(rows) / 2;
    const Color c = ColorOr(j, kPixelColor);
    const bool flicker = Flag(j, "flicker", true);
    for (int r = 0; r < rows; ++r)
        for (int k = 0; k < cols; ++k) {
            // The added half step aims at the middle of a cell: in that same grid the columns lie
            // at -0.525, -0.175, 0.175 and 0.525.
            const Vec2 at{-box->halfWidth + step * (static_cast<float>(k) + 0.5f),
                          -box->halfHeight + step * (static_cast<float>(r) + 0.5f)};
            GameObject* sq = Child(scene, root->transform(), "pixelSquare", at);
            sq->SetTag("pixelSquare");
            // Pixels per unit rise as size falls, so 64 pixels of the art span exactly one square:
            // size 0.3 gives about 213. Size must not be zero here; the range in Rules sees to
            // that for checked items.
            auto* sr = sq->AddComponent<SpriteRenderer>(Art(scene, "square", 64 / size));
            sr->SetColor(c);
            auto* rb = sq->AddComponent<Rigidbody2D>();
            rb->SetDrag(1.2f);
            rb->SetAngularDrag(1.0f);
            rb->SetMass(0.2f);
            auto* col = sq->AddComponent<BoxCollider2D>();
            col->SetSize({size, size});
            col->SetBounciness(0.3f);
            auto* px = sq->AddComponent<PixelSquare>();
            px->flicker = flicker;
        }
}

}  // namespace

// Stacks three sprites by sorting order: the glow at 4, the star at 5 and the core at 6. The Star
// component holds references to all the parts, so a part added or replaced here must be assigned
// to it as well.
GameObject* SetItemBuilder::MakeStar(Scene& scene, Transform* parent, Vec2 at, bool bad) {
    GameObject* go = Child(scene, parent, bad ? "badStar" : "star", at);
    auto* star = go->AddComponent<Star>();
    star->badStar = bad;
    star->lerpAlpha = true;
    auto* sr = go->AddComponent<SpriteRenderer>(Art(scene, "star", 256));
    sr->SetSortingOrder(5);
    const Color base = bad ? Color{0.75f, 0.3f, 1.0f, 1} : Color{1.0f, 0.86f, 0.35f, 1};
    sr->SetColor(base);
    star->mySpriteRenderer = sr;
    auto* col = go->AddComponent<CircleCollider2D>();
    col->SetRadius(0.28f);
    // As a trigger the collider reports contact without stopping what flies through it.
    col->SetIsTrigger(true);
    star->circleCollider = col;
    GameObject* glow = Child(scene, go->transform(), "glow", {0, 0});
    auto* gsr = glow->AddComponent<SpriteRenderer>(Art(scene, "star_glow", 160));
    gsr->SetColor(base.WithAlpha(0.6f));
    gsr->SetSortingOrder(4);
    star->oreoSpriteR = gsr;
    GameObject* core = Child(scene, go->transform(), "center", {0, 0});
    core->transform()->SetLocalScale({0.45f, 0.45f, 1});
    auto* csr = core->AddComponent<SpriteRenderer>(Art(scene, "star", 256));
    csr->SetSortingOrder(6);
    auto* center = core->AddComponent<StarCenter>();
    // The core's renderer gets no colour here; the base colour is passed to StarCenter instead.
    center->baseColor = base;
    center->rotationSpeed = 240;
    star->myStarCenter = center;
    return go;
}

Template SetItemBuilder::StarTemplate(bool bad) {
    // Captures the flag by value, so the template can be kept and called long after this function
    // returns. Its stars sit at the parent's origin.
    return [bad](Scene& scene, Transform* parent) { return MakeStar(scene, parent, {0, 0}, bad); };
}

// Layers the pickup from back to front as glows 5, ring 6, disc 7 and number 8. Keep the number
// highest, or the disc covers it.
GameObject* SetItemBuilder::MakeColorPickup(Scene& scene, Transform* parent, Vec2 at,
                                            const ColorNumberStyle& numbers) {
    GameObject* go = Child(scene, parent, "colorPickup", at);
    auto* cc = go->AddComponent<ColorCollectable>();
    // A level without LevelSounds leaves the pickup's collectedSound at its initial value.
    if (const LevelSounds* s = scene.engine().Get<LevelSounds>()) cc->collectedSound = s->collectedSound;
    auto* ring = go->AddComponent<SpriteRenderer>(Art(scene, "ring", 100));
    ring->SetSortingOrder(6);
    cc->mySpriteRenderer = ring;
    auto* col = go->AddComponent<CircleCollider2D>();
    col->SetRadius(0.36f);
    col->SetIsTrigger(true);
    // A solid disc inside the ring, so the number on it always has the same ground.
    GameObject* inside = Child(scene, go->transform(), "inside", {0, 0});
    inside->transform()->SetLocalScale({0.72f, 0.72f, 1});
    auto* isr = inside->AddComponent<SpriteRenderer>(Art(scene, "disc", 100));
    isr->SetSortingOrder(7);
    cc->colorInsideSr = isr;
    for (int i = 0; i < 2; ++i) {
        GameObject* g = Child(scene, go->transform(), i ? "glow2" : "glow", {0, 0});
        // Fewer pixels per unit draw the same art larger, so the second glow is about 1.36 times
        // the size of the first (150 / 110).
        auto* gsr = g->AddComponent<SpriteRenderer>(Art(scene, "star_glow", i ? 110.0f : 150.0f));
        gsr->SetSortingOrder(5);
        (i ? cc->myGlowSr2 : cc->myGlowSr) = gsr;
    }
    GameObject* number = Child(scene, go->transform(), "number", {0, 0});
    // Created without a sprite: ColorCollectable gets this renderer together with the number
    // style.
    auto* nsr = number->AddComponent<SpriteRenderer>();
    nsr->SetSortingOrder(8);
    cc->myNumberSr = nsr;
    cc->numberStyle = numbers;
    return go;
}

namespace {

// What each kind of item reads, with the range a value must lie in. Anything else in
// an item is reported and left out when it loads.
enum class KeyType { Number, Whole, Flag, Choice, Point, Points, Colour, Trigger };
// The limits lo and hi count only for Number and Whole, and choices only for Choice. Point and
// Trigger values are held to fixed limits in Broken.
struct KeyRule {
    const char* key;
    KeyType type;
    float lo = 0, hi = 0;
    std::vector<std::string> choices = {};
};
// The required keys are looked for after the check, so a key that is present but broken counts as
// missing. The keys x and y are not listed, because Checked accepts them for every kind.
struct KindRule {
    const char* kind;
    std::vector<KeyRule> keys;
    std::vector<const char*> required = {};
};

// No coordinate lies further out: sets are a few units tall, the tutorial field (in units
// from the start of the climb) a few dozen.
constexpr float kReach = 100;

// Built on the first call and unchanged after that, which Checked relies on when it holds pointers
// into the table.
const std::vector<KindRule>& Rules() {
    using K = KeyType;
    // A new kind needs an entry here and a branch in Build, and a new key must be listed or it is
    // dropped before a builder sees it. Raising the upper limit of "count", "cols" or "rows" also
    // needs the clamp in its builder raised, or the extra is cut off there.
    static const std::vector<KindRule> rules = {
        {"star", {{"bad", K::Flag}}},
        {"stars", {{"points", K::Points}, {"bad", K::Flag}}, {"points"}},
        {"wall",
         {{"w", K::Number, 0.02f, 6}, {"h", K::Number, 0.02f, 6}, {"rot", K::Number, -360, 360}, {"color", K::Colour}}},
        {"spike", {{"size", K::Number, 0.05f, 3}, {"rot", K::Number, -360, 360}}},
        {"virus", {{"size", K::Number, 0.05f, 3}, {"speed", K::Number, -1080, 1080}}},
        {"smash",
         {{"gap", K::Number, 0.1f, 5},
          {"w", K::Number, 0.05f, 3},
          {"h", K::Number, 0.05f, 3},
          {"start", K::Number, 0, 60},
          {"cooldown", K::Number, 0.05f, 60},
          {"color", K::Colour}}},
        {"wave",
         {{"f2", K::Number, -20, 20},
          {"lock", K::Number, -360, 360},
          {"count", K::Whole, 1, 30},
          {"spacing", K::Number, 0, 3},
          {"x0", K::Number, -6, 6},
          {"thing", K::Choice, 0, 0, {"spike", "star"}},
          {"size", K::Number, 0.05f, 3}}},
        {"bullet", {{"speed", K::Number, 0, 20}, {"life", K::Number, 0.1f, 60}}},
        {"points",
         {{"lerp", K::Choice, 0, 0, {"Time", "Speed"}},
          {"moveTime", K::Number, 0.01f, 30},
          {"speed", K::Number, 0.01f, 50},
          {"gather", K::Point},
          {"points", K::Points},
          {"other", K::Points},
          {"trigger", K::Trigger}},
         {"points", "other"}},
        {"pixels",
         {{"cols", K::Whole, 1, 16},
          {"rows", K::Whole, 1, 16},
          {"size", K::Number, 0.05f, 1},
          {"gap", K::Number, 0, 0.5f},
          {"color", K::Colour},
          {"flicker", K::Flag}}},
    };
    return rules;
}

bool InReach(const json& p) {
    // IsPoint must come first: it makes sure that there are two numbers to read.
    return IsPoint(p) && std::fabs(p[0].get<double>()) <= kReach && std::fabs(p[1].get<double>()) <= kReach;
}

// Why the value breaks the rule; empty when it keeps it.
std::string Broken(const KeyRule& rule, const json& v) {
    auto range = [&] {
        char buf[64];
        std::snprintf(buf, sizeof buf, " in [%g, %g]", rule.lo, rule.hi);
        return std::string(buf);
    };
    switch (rule.type) {
        case KeyType::Number:
        case KeyType::Whole: {
            const bool whole = rule.type == KeyType::Whole;
            // The sample passed to Mismatch tells it what is wanted, a whole 1 or a fractional
            // 1.5. Any reason it gives ends the check before the value is read as a number.
            if (std::string why = DataLoader::Mismatch(whole ? json(1) : json(1.5), v); !why.empty()) return why;
            const double d = v.get<double>();
            return d >= rule.lo && d <= rule.hi ? std::string() : "expected a value" + range() + ", found " + v.dump();
        }
        case KeyType::Flag:
            return DataLoader::Mismatch(json(true), v);
        case KeyType::Choice:
            // The match is exact, including case: "star" passes for "thing", while "Star" is
            // reported.
            if (v.is_string())
                for (const std::string& c : rule.choices)
                    if (v.get<std::string>() == c) return {};
            return "expected one of " + json(rule.choices).dump() + ", found " + v.dump();
        case KeyType::Point:
            return InReach(v) ? std::string() : "expected a point [x, y] within the field, found " + v.dump();
        case KeyType::Points:
            if (!v.is_array() || v.empty() || v.size() > 64) return "expected a list of 1 to 64 points";
            for (const json& p : v)
                if (!InReach(p)) return "expected points [x, y] within the field, found " + p.dump();
            return {};
        case KeyType::Colour:
            // Uses the same parser as ColorOr, so a colour that passes here is also understood
            // when the item is built.
            return v.is_string() && HtmlColor::Parse(v.get<std::string>()) ? std::string()
                                                                             : "expected a colour, found " + v.dump();
        case KeyType::Trigger:
            // The type tests stand before the reads, since get<double> throws on a value that is
            // not a number. The centre may lie anywhere in reach, but width and height must be
            // above 0 and at most 12.
            if (v.is_array() && v.size() == 3 && v[0].is_number() && v[1].is_number() && v[2].is_number() &&
                std::fabs(v[0].get<double>()) <= kReach && v[1].get<double>() > 0 && v[1].get<double>() <= 12 &&
                v[2].get<double>() > 0 && v[2].get<double>() <= 12)
                return {};
            return "expected [y, width, height] with a positive size, found " + v.dump();
    }
    return {};
}

}  // namespace

// Loses as little as possible: a bad key costs only that key, while a value that is no object, an
// unknown kind or a missing required key costs the whole item. The input is left untouched and the
// result is a new object.
std::optional<json> SetItemBuilder::Checked(const json& item, DataLoader::Report& report, std::string_view where) {
    if (!item.is_object()) {
        report.Skip(where, "an item is an object, found " + DataLoader::TypeName(item));
        return std::nullopt;
    }
    // A "kind" that is not a string reads as empty and is reported as missing.
    const std::string kind = Str(item, "kind", "");
    const KindRule* rule = nullptr;
    for (const KindRule& r : Rules())
        if (kind == r.kind) rule = &r;
    if (!rule) {
        report.Skip(where, kind.empty() ? "an item without a kind" : "unknown kind " + kind);
        return std::nullopt;
    }
    json out = json::object();
    out["kind"] = kind;
    static const KeyRule kX{"x", KeyType::Number, -kReach, kReach}, kY{"y", KeyType::Number, -kReach, kReach};
    const std::string at = std::string(where) + " (" + kind + ")";
    for (auto it = item.begin(); it != item.end(); ++it) {
        if (it.key() == "kind") continue;
        // The shared rule for x or y is taken first, and a rule of the same name in the kind's own
        // table would replace it.
        const KeyRule* key = it.key() == "x" ? &kX : it.key() == "y" ? &kY : nullptr;
        for (const KeyRule& k : rule->keys)
            if (it.key() == k.key) key = &k;
        if (!key) {
            report.Skip(at + "." + it.key(), "not read by this kind");
            continue;
        }
        if (std::string why = Broken(*key, *it); !why.empty()) {
            report.Skip(at + "." + it.key(), why);
            continue;
        }
        out[it.key()] = *it;
    }
    // Looks in the copy and not in the input. A "stars" item with an empty "points" is therefore
    // reported twice, once for the key and once for the item.
    for (const char* r : rule->required)
        if (!out.contains(r)) {
            report.Skip(at, std::string("needs ") + r);
            return std::nullopt;
        }
    return out;
}

// Stricter than Checked: one dropped key already makes the item invalid. Only the first problem is
// returned, and nlohmann objects are walked in key order, so a wall with both "w" and "h" at 9
// names "h".
std::string SetItemBuilder::Validate(const json& item) {
    DataLoader::Report report("item");
    (void)Checked(item, report, "item");
    return report.clean() ? std::string() : report.skipped.front();
}

// Expects an item that has been through Checked, but does not insist on it. An unknown kind, or
// "stars" without a list of points, matches no branch and builds nothing, without a report.
void SetItemBuilder::Build(Scene& scene, Transform* parent, const json& j) {
    const std::string kind = Str(j, "kind", "");
    const Vec2 at{Num(j, "x", 0), Num(j, "y", 0)};
    if (kind == "star")
        MakeStar(scene, parent, at, Flag(j, "bad", false));
    else if (kind == "stars" && j.contains("points") && j["points"].is_array())
        for (const json& p : j["points"]) MakeStar(scene, parent, Point(p), Flag(j, "bad", false));
    else if (kind == "wall")
        MakeWall(scene, parent, at, {Num(j, "w", 1), Num(j, "h", 0.3f)}, Num(j, "rot", 0),
                 ColorOr(j, kWallColor));
    else if (kind == "spike")
        MakeSpike(scene, parent, at, Num(j, "size", 0.5f), Num(j, "rot", 0));
    else if (kind == "virus") {
        // A virus is a spike with a new name and a Virus component, so it keeps the "Spike" tag
        // and the trigger collider. A change to MakeSpike changes it too.
        GameObject* v = MakeSpike(scene, parent, at, Num(j, "size", 0.8f), 0);
        v->SetName("virus");
        v->AddComponent<Virus>()->rotationSpeed = Num(j, "speed", 90);
    } else if (kind == "smash")
        BuildSmash(scene, parent, j);
    else if (kind == "wave")
        BuildWave(scene, parent, j);
    else if (kind == "bullet")
        BuildBullet(scene, parent, j);
    else if (kind == "points")
        BuildPoints(scene, parent, j);
    else if (kind == "pixels")
        BuildPixels(scene, parent, j);
}

}  // namespace tv
