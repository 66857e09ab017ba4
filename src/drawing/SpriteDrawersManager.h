#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tv {

class ExtraLinesButton;
class LineSpriteDrawer;
class PowerupsManager;
class SpriteLineDrawer;

/// Decides which of the two drawers listens: normally the main one; while extra
/// lines last and are switched on the two alternate, every second line using
/// one extra line. Keeps the extra-lines switch under "secondLineOn". The box and
/// bar drawers of the other control types start and stop with the lines.
class SpriteDrawersManager : public Behaviour {
public:
    static const std::string secondLineOnPPS;

    Ref<LineSpriteDrawer> drawer1;
    Ref<LineSpriteDrawer> drawer2;
    Ref<ExtraLinesButton> extraLinesButton;
    Ref<PowerupsManager> powerupsManager;
    /// The rectangle and bar drawers; the control type decides which one is on.
    std::vector<Ref<SpriteLineDrawer>> shapeDrawers;
    bool extraLinesOn = true;

    void InitializeMultiLines();
    void TurnOffTheLines(bool withOldEliminate);
    /// The box and bar drawers take the player's drags (or stop).
    void ListenShapeDrawers(bool on);
    void LineDrawn(LineSpriteDrawer* drawer);
    void ToggleSecondLine();
    void SetSwitchedOnLook();
    void SetSwitchedOffLook();

protected:
    void Start() override;

private:
    Routine SwapAfterLine(Ref<LineSpriteDrawer> drawer);
    void SetInteractable(bool on);
    void SaveSwitch(int value);
};

}  // namespace tv
