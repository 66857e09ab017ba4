#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tv {

class GameObject;
class Text;

/// The countdown to the next timer spin, shown next to the wheel's opener and on the
/// wheel. It is the one that raises FreeSpinTimeManager::hasFreeSpin when the wait is
/// over, so a timer spin becomes usable only where this display runs.
class FreeSpinsTimeUI : public Behaviour {
public:
    Ref<Text> freeSpinTxt;
    Ref<Text> freeSpinLbl;
    Ref<GameObject> gotSpinText;
    /// The wheel icon's animation, switched on while a spin is ready.
    Ref<Behaviour> freeSpinWheelAnim;
    bool counting = false;

    /// Ready when nothing is left of the wait, counting otherwise.
    void CheckState();
    /// Hides this display.
    void ShowGotSpin();

protected:
    void Start() override;
    void Update() override;

private:
    void SetReady();
    void SetCounting();
};

}  // namespace tv
