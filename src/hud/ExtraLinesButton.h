#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace tv {

class Button;
class UIImage;

/// The toggle that switches extra lines on and off: on, its filling shows and the
/// lines icon is light; off, the filling goes and the icon darkens.
class ExtraLinesButton : public Behaviour {
public:
    Ref<GameObject> fillingImage;
    Ref<UIImage> linesImg;
    Color lightColor{1, 1, 1, 1};
    Color darkColor{0.45f, 0.5f, 0.62f, 1};
    Ref<Button> myButton;

    bool switchedOnLook = false;
    bool interactable = true;

    void SetActiveAppearance();
    void SetInactiveAppearance();
    void SetInteractable(bool on);
};

}  // namespace tv
