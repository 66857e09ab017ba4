#pragma once
#include <memory>

#include "drawing/LineDrawMode.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace tv {

class Sprite;
class SpriteRenderer;
struct SpriteSquareInfo;

/// A fading copy of a removed line: four sprites that fade to transparent over
/// timeToFade and then switch the ghost off (back to its pool).
class SpriteSquareGhost : public Behaviour {
public:
    enum class SpritePivot : int32_t { Center = 0, Left = 1 };

    Ref<SpriteRenderer> cornerTopLeftSR, cornerTopRightSR, cornerBottomLeftSR, cornerBottomRightSR;
    std::shared_ptr<Sprite> pivotCenterSprite, pivotLeftSprite;
    float timeToFade = 1;

    void ActivateMe(const SpriteSquareInfo* info, SpritePivot pivot, LineDrawMode drawMode, bool destroy);
    void SetTimeToFade(float t) { timeToFade = t; }
    void DisableObject();
    bool fading() const { return fading_; }

protected:
    void Update() override;

private:
    Color startColor_;
    float elapsed_ = 0;
    bool fading_ = false;
    bool tweening_ = false;
};

}  // namespace tv
