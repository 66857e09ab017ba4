#pragma once
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/ScrollRect.h"

namespace tv {

class HorizontalLayoutGroup;
class ObjectivesPanel2;
class RectTransform;

/// On the parent of a row of indicators: when the row is wider than what can be seen,
/// it first shows the row's right end, waits a moment, then slides to its left end,
/// and only then lets the row's collected indicators fly (through its finish actions).
class ScrollShowLong : public Behaviour {
public:
    Ref<ScrollRect> scrollRect;
    Ref<RectTransform> contentRT;  ///< the row
    Ref<RectTransform> parentRT;   ///< the visible area
    Ref<HorizontalLayoutGroup> layoutGroup;
    ScrollRect::MovementType scrollRectMovementTypeOld = ScrollRect::MovementType::Elastic;
    Vec2 originalPosition{};
    Vec2 targetPosition{};
    float timeToLerp = 0.7f;
    float waitBeforeSlide = 0.4f;
    float perc = 0;
    float timeLerping = 0;
    bool slide = false;
    bool animDone = false;
    bool isLong = false;
    Ref<ObjectivesPanel2> objPanel;
    std::vector<std::function<void()>> scrollFinishedAction;

    /// Measures the row and, when it is too long, starts the show (once per panel).
    void CheckLen();
    /// The slide from its beginning.
    void SetAnimStart();
    /// The width the row's children ask for, as CheckLen measures it.
    float RowWidth() const;

protected:
    void Awake() override;
    void Update() override;

private:
    Routine StartSlideLater();
    void FinishSlide();
};

}  // namespace tv
