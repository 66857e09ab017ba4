#pragma once
#include <memory>
#include <vector>

#include "engine/render/Renderer.h"

namespace tv {

class Texture;

/// A one-shot burst: `count` particles fly out from the object's position in
/// random directions, shrink and fade over `lifetime`. Plays on the first Update after
/// being enabled (or on Play); when the last particle dies it stops, or destroys its object when
/// destroyOnFinish is set (the default, for spawned effects).
class ParticleBurst : public Renderer {
public:
    ParticleBurst();

    Color startColor() const { return startColor_; }
    void SetStartColor(Color c) { startColor_ = c; }
    int count() const { return count_; }
    void SetCount(int n) { count_ = n; }
    float lifetime() const { return lifetime_; }
    void SetLifetime(float s) { lifetime_ = s; }
    /// Speeds are picked uniformly in [minSpeed, speed].
    float speed() const { return speed_; }
    void SetSpeed(float s) { speed_ = s; }
    float minSpeed() const { return minSpeed_; }
    void SetMinSpeed(float s) { minSpeed_ = s; }
    float size() const { return size_; }
    void SetSize(float s) { size_ = s; }
    bool destroyOnFinish() const { return destroyOnFinish_; }
    void SetDestroyOnFinish(bool on) { destroyOnFinish_ = on; }
    bool playOnEnable() const { return playOnEnable_; }
    void SetPlayOnEnable(bool on) { playOnEnable_ = on; }
    /// Optional particle texture (a flat square without one).
    void SetTexture(std::shared_ptr<Texture> t) { texture_ = std::move(t); }

    void Play();
    void Stop() {
        particles_.clear();
        playing_ = pendingPlay_ = false;
    }
    bool isPlaying() const { return playing_; }
    size_t aliveCount() const { return particles_.size(); }

    Rect bounds() const override;

protected:
    void OnEnable() override;
    void Update() override;
    void Draw(RenderContext& ctx) override;

private:
    struct Particle {
        Vec2 p, v;
        float age;
    };
    std::vector<Particle> particles_;
    Color startColor_ = Color::White();
    int count_ = 12;
    float lifetime_ = 0.6f;
    float speed_ = 3;
    float minSpeed_ = 1;
    float size_ = 0.15f;
    bool destroyOnFinish_ = true;
    bool playOnEnable_ = true;
    bool playing_ = false;
    bool pendingPlay_ = false;
    std::shared_ptr<Texture> texture_;
};

}  // namespace tv
