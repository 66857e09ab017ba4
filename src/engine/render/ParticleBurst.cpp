/*
 * Simulates a spray of particles and draws it as one batch of quads. Enabling only raises a
 * pending flag; the next Update turns it into Play, which spawns the whole burst, and then ages,
 * moves and removes particles until none is left. Positions are stored in world space, so moving
 * the object after Play does not drag live particles along.
 */
#include "engine/render/ParticleBurst.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Texture.h"

namespace tv {

// Particles move in Update, so this renderer keeps its per-frame hook.
ParticleBurst::ParticleBurst() { SetWantsFrameCallbacks(true); }

void ParticleBurst::OnEnable() {
    Renderer::OnEnable();
    // Played on the next Update so that settings made right after AddComponent count.
    if (playOnEnable_ && !playing_) pendingPlay_ = true;
}

void ParticleBurst::Play() {
    // Lowered here so that a manual Play before the first Update is not followed by a second,
    // automatic one.
    pendingPlay_ = false;
    particles_.clear();
    Vec2 origin = transform()->position().xy();
    Random& rnd = engine().random();
    for (int i = 0; i < count_; ++i) {
        float a = rnd.Range(0.0f, 2 * kPi);
        // The min keeps the range in order when minSpeed is above speed: 5 and 3 give Range(3, 3).
        float s = rnd.Range(std::min(minSpeed_, speed_), speed_);
        particles_.push_back({origin, Vec2{std::cos(a), std::sin(a)} * s, 0});
    }
    // A count of zero or less leaves this false, so Update returns early and never reaches the
    // Destroy call.
    playing_ = !particles_.empty();
}

void ParticleBurst::Update() {
    if (pendingPlay_) Play();
    if (!playing_) return;
    const float dt = time().deltaTime;
    for (Particle& p : particles_) {
        p.age += dt;
        p.p += p.v * dt;
    }
    std::erase_if(particles_, [this](const Particle& p) { return p.age >= lifetime_; });
    if (particles_.empty()) {
        playing_ = false;
        if (destroyOnFinish_) Destroy(gameObject());
    }
}

Rect ParticleBurst::bounds() const {
    return BoundsOfPoints(particles_, transform()->position().xy(), size_ * 0.5f,
                          [](const auto& e) { return e.p; });
}

void ParticleBurst::Draw(RenderContext& ctx) {
    if (particles_.empty()) return;
    static thread_local std::vector<Vertex> verts;
    static thread_local std::vector<int> idx;
    verts.clear();
    idx.clear();
    for (const Particle& p : particles_) {
        float f = lifetime_ > 0 ? std::clamp(p.age / lifetime_, 0.0f, 1.0f) : 1.0f;
        // Halfway through its life a particle has 0.75 of its size and half its alpha; at the end,
        // half its size and no alpha.
        float h = size_ * 0.5f * (1 - 0.5f * f);
        Color c = startColor_.WithAlpha(startColor_.a * (1 - f));
        // Particles share one vertex list, so indices are offset by the corners already there: the
        // third quad starts at 8.
        int b = static_cast<int>(verts.size());
        verts.push_back({ctx.ToScreen({p.p.x - h, p.p.y + h}), c, {0, 0}});
        verts.push_back({ctx.ToScreen({p.p.x + h, p.p.y + h}), c, {1, 0}});
        verts.push_back({ctx.ToScreen({p.p.x + h, p.p.y - h}), c, {1, 1}});
        verts.push_back({ctx.ToScreen({p.p.x - h, p.p.y - h}), c, {0, 1}});
        idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    ctx.device().DrawTriangles(texture_.get(), verts.data(), static_cast<int>(verts.size()), idx.data(),
                               static_cast<int>(idx.size()));
}

}  // namespace tv
