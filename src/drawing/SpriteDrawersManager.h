#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tv {

class ExtraLinesButton;
class LineSpriteDrawer;
class PowerupsManager;

/// Decides which of the two drawers listens: normally the main one; while extra
/// lines last and are switched on the two alternate, every second line using
/// one extra line. Keeps the extra-lines switch under "secondLineOn".
class SpriteDrawersManager : public Behaviour {
public:
    static const std::string secondLineOnPPS;

    Ref<LineSpriteDrawer> drawer1;
    Ref<LineSpriteDrawer> drawer2;
    Ref<ExtraLinesButton> extraLinesButton;
    Ref<PowerupsManager> powerupsManager;
    bool extraLinesOn = true;

    void InitializeMultiLines();
    void TurnOffTheLines(bool withOldEliminate);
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
