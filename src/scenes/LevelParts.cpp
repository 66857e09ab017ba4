/*
 * Loads the level's sprites and turns them, together with the tuning's numbers, into the pool of
 * line ghosts and the ball. LoadLevelArt has to run first, because the other two take its result:
 * the ghosts draw with the two dash sprites, the ball with its list of looks and the particle
 * texture. Objects needed later, such as a spare ghost or a hit effect, are described by lambdas
 * that hold copies of what they use, so they still work after the art and tuning passed in are
 * gone.
 */
#include "scenes/LevelParts.h"

#include <string>

#include "drawing/SpriteSquareGhost.h"
#include "drawing/SquareGhostManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"
#include "engine/runtime/Resources.h"
#include "session/Dot.h"
#include "session/GameSceneTuning.h"

namespace tv {

// Without Resources the result is an empty LevelArt: null pointers and no ball looks.
LevelArt LoadLevelArt(Engine& engine, const GameSceneTuning& t) {
    LevelArt a;
    Resources* res = engine.Get<Resources>();
    if (!res) return a;
    const float b = t.drawer.dashSliceBorderPx;
    const SpriteBorder border{b, 0, b, 0};
    auto dashTex = res->LoadTexture("dash");
    // Both dash sprites are cut from this one texture and differ only in their pivot; if it does
    // not load, both stay null.
    if (dashTex) {
        a.dashLeft = Sprite::Create(dashTex, {}, {0, 0.5f}, t.drawer.dashPixelsPerUnit, border);
        a.dashCenter = Sprite::Create(dashTex, {}, {0.5f, 0.5f}, t.drawer.dashPixelsPerUnit, border);
    }
    a.corner = res->LoadSprite("ring", 400);
    a.white = res->LoadSprite("white", 16, {0, 0.5f}, {4, 4, 4, 4});
    a.particleTexture = res->LoadTexture("particle");
    a.background = res->LoadSprite("background", 30);  // 270 x 480: a 9 x 16 field
    // One entry per name in the tuning's order, so an index into balls matches the index of its
    // name.
    for (const std::string& name : t.ball.sprites)
        a.balls.push_back(res->LoadSprite(name, t.ball.pixelsPerUnit));
    return a;
}

SquareGhostManager* BuildGhosts(Scene& scene, const GameSceneTuning& t, const LevelArt& art) {
    Template ghostTemplate = [art](Scene& s, Transform* parent) {
        GameObject* go = s.CreateGameObject("ghost", parent);
        auto* g = go->AddComponent<SpriteSquareGhost>();
        g->pivotCenterSprite = art.dashCenter;
        g->pivotLeftSprite = art.dashLeft;
        const char* names[] = {"topLeft", "topRight", "bottomLeft", "bottomRight"};
        // Pairs with names by index: the corner called names[i] is stored in slots[i], so both
        // arrays must keep the same order.
        Ref<SpriteRenderer>* slots[] = {&g->cornerTopLeftSR, &g->cornerTopRightSR, &g->cornerBottomLeftSR,
                                        &g->cornerBottomRightSR};
        for (int i = 0; i < 4; ++i) {
            GameObject* c = s.CreateGameObject(names[i], go->transform());
            auto* sr = c->AddComponent<SpriteRenderer>(art.dashLeft);
            sr->SetDrawMode(SpriteDrawMode::Sliced);
            // 19 lies between the ball's 10 and the hit effect's 30.
            sr->SetSortingOrder(19);
            *slots[i] = sr;
        }
        // A ghost starts inactive, so a filled pool shows nothing until a ghost is switched on.
        go->SetActive(false);
        return go;
    };
    GameObject* go = scene.CreateGameObject("SquareGhostManager");
    auto* m = go->AddComponent<SquareGhostManager>();
    m->ghostPref = ghostTemplate;
    // Assigns through the base type, so only the tuned values are copied and ghostPref, set just
    // above, is left alone.
    static_cast<SquareGhostValues&>(*m) = t.ghosts;
    // Fills the pool up front, with each ghost a child of the manager; a size of 0 leaves it
    // empty, with ghostPref still set.
    for (int i = 0; i < t.ghosts.poolSize; ++i) {
        GameObject* g = ghostTemplate(scene, go->transform());
        m->ghosts.emplace_back(g->GetComponent<SpriteSquareGhost>());
    }
    return m;
}

Dot* BuildBall(Scene& scene, const GameSceneTuning& t, const LevelArt& art) {
    GameObject* dotGo = scene.CreateGameObject("Dot");
    dotGo->SetTag("Dot");
    dotGo->transform()->SetPosition({0, t.ball.startY, 0});
    auto* rb = dotGo->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    rb->SetFreezeRotation(true);
    // Continuous detection keeps a fast ball from passing through a thin collider between two
    // physics steps.
    rb->SetCollisionDetectionMode(CollisionDetectionMode2D::Continuous);
    auto* circle = dotGo->AddComponent<CircleCollider2D>();
    circle->SetFriction(0);
    // Full bounce, with no friction and no gravity, lets the ball keep its speed when it hits a
    // wall.
    circle->SetBounciness(1);
    // Half the first look's width: a sprite 0.6 units wide gives 0.3. Without looks the radius is
    // 0.25. The other looks do not count here.
    circle->SetRadius(art.balls.empty() ? 0.25f : art.balls.front()->size().x * 0.5f);
    auto* trail = dotGo->AddComponent<TrailRenderer>();
    trail->SetTime(t.ball.trailTime);
    trail->SetStartWidth(t.ball.trailStartWidth);
    trail->SetEndWidth(0);
    trail->SetSortingOrder(9);
    auto* dot = dotGo->AddComponent<Dot>();
    // The sprite sits on a child, so it can be scaled or moved without changing the body and
    // collider on the parent.
    GameObject* visual = scene.CreateGameObject("Visual", dotGo->transform());
    auto* dotSprite = visual->AddComponent<SpriteRenderer>(art.balls.empty() ? nullptr : art.balls.front());
    dotSprite->SetSortingOrder(10);
    visual->AddComponent<DotVisual>()->dot = dot;
    dot->myRigidbody = rb;
    dot->myCollider = circle;
    dot->mySpriteRenderer = dotSprite;
    dot->myTrailRenderer = trail;
    dot->myVisual = visual;
    dot->velocity = t.ball.velocity;
    dot->stepToColor = t.ball.stepToColor;
    dot->colors = t.ball.colors;
    dot->levelSprites = art.balls;
    dot->maxHealth = t.ball.maxHealth;
    dot->hitInvinsibilityTimeout = t.ball.hitInvinsibilityTimeout;
    dot->gameOverDelay = t.ball.gameOverDelay;
    // Copied to locals so that the lambda below holds its own values and no reference to the
    // tuning or the art.
    const int particles = t.ball.hitParticles;
    auto particleTex = art.particleTexture;
    dot->particleBangPref = [particles, particleTex](Scene& s, Transform* parent) {
        GameObject* fx = s.CreateGameObject("Bang", parent);
        auto* burst = fx->AddComponent<ParticleBurst>();
        burst->SetCount(particles);
        burst->SetSortingOrder(30);
        if (particleTex) burst->SetTexture(particleTex);
        return fx;
    };
    return dot;
}

}  // namespace tv
