#pragma once
#include "drawing/SquareGhostValues.h"
#include <vector>

#include "drawing/LineDrawMode.h"
#include "drawing/SpriteSquareGhost.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace tv {

struct SpriteSquareInfo;

/// Hands out fading ghosts for removed lines from a pool placed in the scene.
/// When every pooled ghost is busy a request shows nothing.
class SquareGhostManager : public Behaviour, public SquareGhostValues {
public:
    static Ref<SquareGhostManager> Instance;

    std::vector<Ref<SpriteSquareGhost>> ghosts;
    Template ghostPref;

    /// The ghost shown, or nullptr when the pool was exhausted.
    SpriteSquareGhost* ActivateGhost(const SpriteSquareInfo& info, SpriteSquareGhost::SpritePivot pivot,
                                     LineDrawMode drawMode);
    SpriteSquareGhost* GetNewGhost(const SpriteSquareInfo& info, SpriteSquareGhost::SpritePivot pivot,
                                   LineDrawMode drawMode, float timeToFade);
    int BusyCount() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
};

}  // namespace tv
