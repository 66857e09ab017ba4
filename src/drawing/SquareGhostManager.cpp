/*
 * Lends out fading ghosts from a fixed pool and can also create single ones from a prefab. A
 * pooled ghost is free when its object is inactive: ActivateGhost switches it on and the ghost
 * switches itself off after its fade, so nothing has to be handed back.
 */
#include "drawing/SquareGhostManager.h"

#include "engine/core/GameObject.h"

namespace tv {

Ref<SquareGhostManager> SquareGhostManager::Instance;

void SquareGhostManager::Awake() {
    if (Instance.Alive() && Instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    Instance = this;
}

void SquareGhostManager::OnDestroy() {
    // A duplicate that Awake destroyed also gets here and must not clear the surviving instance.
    if (Instance.get() == this) Instance.Reset();
}

void SquareGhostManager::OnEnable() {
    for (auto& g : ghosts)
        if (SpriteSquareGhost* ghost = g.get()) ghost->timeToFade = commonTimeToFade;
}

SpriteSquareGhost* SquareGhostManager::ActivateGhost(const SpriteSquareInfo& info,
                                                     SpriteSquareGhost::SpritePivot pivot, LineDrawMode drawMode) {
    for (auto& g : ghosts) {
        SpriteSquareGhost* ghost = g.get();
        if (!ghost || ghost->gameObject()->activeSelf()) continue;
        ghost->ActivateMe(&info, pivot, drawMode, false);
        return ghost;
    }
    // With all ghosts busy the request is dropped, and no running fade is cut short.
    return nullptr;
}

SpriteSquareGhost* SquareGhostManager::GetNewGhost(const SpriteSquareInfo& info,
                                                   SpriteSquareGhost::SpritePivot pivot, LineDrawMode drawMode,
                                                   float timeToFade) {
    if (!ghostPref) return nullptr;
    GameObject* go = gameObject()->scene()->Instantiate(ghostPref);
    SpriteSquareGhost* ghost = go ? go->GetComponent<SpriteSquareGhost>() : nullptr;
    if (!ghost) return nullptr;
    // Zero keeps the prefab's own time. The new ghost does not join the pool, so BusyCount leaves
    // it out.
    if (timeToFade != 0) ghost->SetTimeToFade(timeToFade);
    ghost->ActivateMe(&info, pivot, drawMode, false);
    return ghost;
}

int SquareGhostManager::BusyCount() const {
    int n = 0;
    for (auto& g : ghosts)
        if (g && g->gameObject()->activeSelf()) ++n;
    return n;
}

}  // namespace tv
