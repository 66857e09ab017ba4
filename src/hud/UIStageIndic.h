#pragma once
#include "colouring/ColorIndex.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "hud/ColorNumberStyle.h"

namespace tv {

class Text;
class UIImage;

/// A small colour indicator: a ring in the colour, filled once the colour is collected,
/// with the colour's number (index + 1) in its middle, so it is never told by hue alone.
/// Used in the in-game colour row and, later, on the objectives and result panels.
class UIStageIndic : public Behaviour {
public:
    static constexpr Color kDefaultColorInactive{0.45f, 0.45f, 0.5f, 1.0f};
    static Color colorInactive;

    int myCIIndex = ColorIndex::kInvalidIndex;
    Ref<UIImage> myImage;   // the ring
    Ref<UIImage> myInside;  // the filling, optional
    Ref<Text> myNumber;     // the colour's number, optional
    ColorNumberStyle numberStyle;
    bool filled = false;

    /// Stands for this colour: its index, its tint and its number.
    void SetColorIndex(const ColorIndex& ci);
    /// Tints the ring and the filling.
    void SetColor(Color c);
    void Fill();
    void Unfill();
    /// The ring in colorInactive: a stage not passed yet.
    void SetNotPassed();
    void Hide();
    static void SetColorInactive(Color c) { colorInactive = c; }

private:
    /// The number reads on the filling once filled, on the dark behind the ring before.
    void UpdateNumberInk();
    Color color_ = Color::White();
};

}  // namespace tv
