#pragma once
#include "colouring/ColorIndex.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace tv {

class UIImage;

/// A small colour indicator: a ring in the colour, filled once the colour is collected.
/// Used in the in-game colour row and, later, on the objectives and result panels.
class UIStageIndic : public Behaviour {
public:
    static constexpr Color kDefaultColorInactive{0.45f, 0.45f, 0.5f, 1.0f};
    static Color colorInactive;

    int myCIIndex = ColorIndex::kInvalidIndex;
    Ref<UIImage> myImage;   // the ring
    Ref<UIImage> myInside;  // the filling, optional
    bool filled = false;

    /// Tints the ring and the filling.
    void SetColor(Color c);
    void Fill();
    void Unfill();
    /// The ring in colorInactive: a stage not passed yet.
    void SetNotPassed();
    void Hide();
    static void SetColorInactive(Color c) { colorInactive = c; }
};

}  // namespace tv
