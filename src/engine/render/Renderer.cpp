/*
 * Ties a renderer's enabled state to its registration with the RenderSystem and turns changes of
 * visibility into callbacks on the behaviours of the same object.
 */
#include "engine/render/Renderer.h"

#include <atomic>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"

namespace tv {

namespace {
std::atomic<uint64_t> gNextRenderer{1};
}

Renderer::Renderer() : creationIndex_(gNextRenderer++) { SetWantsFrameCallbacks(false); }

Renderer::~Renderer() {
    if (system_) system_->Unregister(this);
}

void Renderer::SetSortingLayerName(std::string name) {
    sortingLayerName_ = std::move(name);
    // Back to the initial -1, so the index cached for the old name does not pass for the new one.
    layerGeneration_ = -1;
}

void Renderer::OnEnable() {
    if (auto* rs = engine().Get<RenderSystem>()) rs->Register(this);
}

void Renderer::OnDisable() {
    // Switching off (or destroying) a visible renderer ends its visibility now.
    SetVisible(false);
    if (system_) system_->Unregister(this);
}

void Renderer::SetVisible(bool on) {
    if (on == visible_) return;
    visible_ = on;
    // Collected as Refs before any callback runs, since a callback may change the component list
    // or destroy a target; null Refs are skipped below.
    std::vector<Ref<Behaviour>> targets;
    for (auto& c : gameObject()->components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) targets.push_back(b);
    for (auto& ref : targets) {
        Behaviour* b = ref.get();
        if (!b) continue;
        if (on)
            b->OnBecameVisible();
        else
            b->OnBecameInvisible();
    }
}

}  // namespace tv
