#pragma once
#include <functional>
#include <memory>

#include "scenes/FortuneWheelLayout.h"

namespace tv {

class Button;
class GameObject;
class PanelShow;
class FreeSpinsTimeUI;
class Transform;
class UIImage;
class UiKit;
class WheelOfFortune;

/// The wheel of fortune's UI as both of its forms show it: the title, the wheel with its
/// pointer and ticker, the spin buttons, the countdown card, the close and odds buttons,
/// and the odds and prize panels.
struct WheelParts {
    WheelOfFortune* wheel = nullptr;
    Button* closeButton = nullptr;
    PanelShow* oddsPanel = nullptr;
    /// What Esc does on the wheel, true when it did something: closes the prize panel or the
    /// odds list when one is up; the panel form then closes the panel itself (unless a spin
    /// blocks its close button). False leaves Esc to the scene: the wheel scene's way back,
    /// or what Esc usually does in a scene whose wheel panel is not up.
    std::function<bool()> escape;
};

/// Builds the wheel's UI under `parent` (laid out on the 1080 x 1920 reference) with the
/// controller on `owner`, and its odds and prize panels under `panels`. `screen` gives the
/// header (title, close and odds buttons); the close button is left for the caller to bind.
WheelParts BuildWheelParts(const std::shared_ptr<UiKit>& kit, GameObject* owner, Transform* parent,
                           Transform* panels, const FortuneWheelLayout& layout,
                           const FortuneWheelLayout::Screen& screen);

/// The wheel as a panel inside a scene: a card over a dimming cover on `canvas`, hidden
/// until the wheel's Open; its close button closes it. Build it after the scene's other
/// panels so it draws over them.
WheelParts BuildWheelPanel(const std::shared_ptr<UiKit>& kit, Transform* canvas);

/// The countdown pill under `parent`; a tap on it calls `open`. `wheelIcon` (may be null),
/// the icon of the wheel button beside it, turns while a timer spin is ready.
FreeSpinsTimeUI* BuildWheelCountdown(UiKit& kit, Transform* parent, const WheelCountdownLook& look,
                                     UIImage* wheelIcon, std::function<void()> open);

}  // namespace tv
