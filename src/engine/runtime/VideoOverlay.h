#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "engine/platform/IVideoPresenter.h"

namespace tv {

class Button;
class Engine;
class GameObject;
class Text;
class Texture;
class UIImage;

/// The desktop stand-in for a rewarded video ad: a full-screen overlay above
/// every canvas that plays a clip we generate frame by frame (a glowing ball
/// bouncing through a starry sky), a progress bar, a countdown and a skip button
/// that appears once skipping is allowed. The overlay lives in the persistent
/// scene, so a scene change under it does not tear it down, and it swallows every
/// click while it is up.
class VideoOverlay final : public IVideoPresenter {
public:
    explicit VideoOverlay(Engine& engine) : engine_(engine) {}
    ~VideoOverlay() override;

    bool Begin(float durationSeconds, Listener& listener) override;
    void Tick(float dt, float elapsedSeconds, bool skipAllowed) override;
    void End() override;

    /// For tests and bots: the overlay's root and its skip button while showing.
    GameObject* root() const;
    Button* skipButton() const;

    static constexpr int kClipWidth = 192;
    static constexpr int kClipHeight = 108;

private:
    void PaintClip(float t);

    Engine& engine_;
    Listener* listener_ = nullptr;
    float duration_ = 0;
    Ref<GameObject> root_;
    Ref<Button> skip_;
    Ref<UIImage> progress_;
    Ref<Text> countdown_;
    std::shared_ptr<Texture> clip_;
};

}  // namespace tv
