#pragma once
#include "drawing/ProtectionValues.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace tv {

class BoxCollider2D;
class SpriteRenderer;
class SquareGhostManager;

/// Two solid lines at the view's left and right edges (of a 9:16 area on wider
/// screens) that travel with the camera, and a top and bottom pair shown on
/// request. Reaching the stage target fades them away.
class ProtectionManager : public Behaviour, public ProtectionValues {
public:
    Ref<SpriteRenderer> lineVLeft, lineVRight, lineHTop, lineHBot;
    Ref<BoxCollider2D> lineVLeftCol, lineVRightCol, lineHTopCol, lineHBotCol;
    Ref<SquareGhostManager> squareGhostManager;

    void CheckPorotection(int colIndex, int stage);
    void TurnOnProtection(bool withHorizontal);
    void TurnOffLines(bool horizontal, bool vertical);
    void SetStageLevel(int colIndex, int colStage);
    /// Width of the area the lines guard for a view of width w on a screen of that size.
    static float GuardedWidth(float viewWidth, int screenWidth, int screenHeight);

private:
    void CountProtectionLineSizes();
    void CountColliderDimensions();
    void AttachToCamera();
    void FadeLine(SpriteRenderer* line);
};

}  // namespace tv
