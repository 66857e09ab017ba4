#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "scenes/kit/UiArt.h"
#include "scenes/kit/UiTheme.h"
#include "scenes/kit/UiTypes.h"

namespace tv {

class Animator;
class Button;
class CanvasGroup;
class RectTransform;
class Scene;
class Slider;
class Sprite;
class Text;
class Toggle;
class Transform;
class UIImage;
class UiCounter;

/// A card as the kit builds it: the root carries the layout rectangle, the shadow and
/// the body are its first children, anything added to the root draws on top.
struct UiCard {
    RectTransform* root = nullptr;
    UIImage* body = nullptr;
    UIImage* shadow = nullptr;
};

/// A button: an invisible hit area at the root (it never moves, so a press near the
/// edge still lands) and a visual part that shrinks while pressed.
struct UiButton {
    RectTransform* root = nullptr;
    Button* button = nullptr;
    Transform* visual = nullptr;
    UIImage* body = nullptr;
    UIImage* icon = nullptr;
    Text* label = nullptr;
};

struct UiSwitch {
    RectTransform* root = nullptr;
    Toggle* toggle = nullptr;
    UIImage* track = nullptr;
    UIImage* knob = nullptr;
};

struct UiSlider {
    RectTransform* root = nullptr;
    Slider* slider = nullptr;
};

/// A pop-up panel: a dimming cover over the screen and a card on it. Its animator has
/// the triggers "open" and "close"; while closed the panel is see-through to the pointer.
struct UiPanel {
    RectTransform* root = nullptr;
    UiCard card;
    Animator* animator = nullptr;
    CanvasGroup* group = nullptr;
};

/// The one set of building blocks the scene builders share: canvas, card, button with
/// icon and label, label, ring, counter, switch, slider and panel, all in the theme's
/// look. Every position and size comes from the caller's data (UiRect); the kit adds
/// only what makes the look (shadows, radii, press states).
class UiKit {
public:
    UiKit(Scene& scene, UiTheme theme);

    Scene& scene() const { return scene_; }
    const UiTheme& theme() const { return theme_; }
    const UiArt& art() const { return art_; }

    /// A screen-space canvas on a 1080 x 1920 reference, with raycasting. The reference
    /// always fits whole: 1080 units across on taller screens, 1920 up on wider ones.
    Transform* Canvas(const std::string& name, int sortingOrder = 0);
    /// The part of a canvas clear of a tall phone's unsafe strips (notch, home bar): a
    /// panel filling the canvas, inset from the top and the bottom on such a phone. What
    /// must stay readable and pressable goes in it; backdrops and dimming covers do not.
    RectTransform* SafeArea(Transform* canvas);
    /// The starry backdrop of the menus, filling its parent.
    UIImage* Backdrop(Transform* parent);

    RectTransform* Element(Transform* parent, const std::string& name, const UiRect& rect);
    /// Fills the parent.
    RectTransform* Fill(Transform* parent, const std::string& name);
    /// Puts an existing element where `rect` says.
    static void Place(RectTransform* rt, const UiRect& rect);

    UIImage* Image(Transform* parent, const std::string& name, const UiRect& rect,
                   std::shared_ptr<Sprite> sprite, Color color);
    UIImage* Icon(Transform* parent, const std::string& name, const UiRect& rect, const std::string& icon,
                  Color color);
    UIImage* Ring(Transform* parent, const std::string& name, const UiRect& rect, Color color,
                  bool thin = false);
    UIImage* Circle(Transform* parent, const std::string& name, const UiRect& rect, Color color);
    /// A rounded shape of radius `radius` (canvas units) on an existing element.
    UIImage* Rounded(RectTransform* rt, Color color, float radius);
    /// Rounds the corners of what lies under `rt` (a picture) to `radius`, by covering them
    /// in `ground`, the colour around it: a child filling rt, drawn over its other children.
    UIImage* RoundCorners(RectTransform* rt, Color ground, float radius);

    UiCard Card(Transform* parent, const std::string& name, const UiRect& rect, const UiCardStyle& style);
    Text* Label(Transform* parent, const std::string& name, const UiRect& rect, const std::string& text,
                const UiTextStyle& style);
    Text* Label(Transform* parent, const std::string& name, const UiLabelDef& def);
    UiButton Button(Transform* parent, const std::string& name, const UiRect& rect,
                    const UiButtonStyle& style, const std::string& label, const std::string& icon);
    /// A button as a scene's data describes it (its style by name from the theme).
    UiButton Button(Transform* parent, const std::string& name, const UiButtonDef& def);
    UiCounter* Counter(Transform* parent, const std::string& name, const UiRect& rect,
                       const UiTextStyle& style, int value);
    UiSwitch Switch(Transform* parent, const std::string& name, const UiRect& rect, bool on);
    UiSlider Slider(Transform* parent, const std::string& name, const UiRect& rect, float min, float max,
                    bool wholeNumbers, float value);
    UiPanel Panel(Transform* parent, const std::string& name, const UiRect& cardRect,
                  const UiCardStyle& style);

private:
    float ShadowOutset(float radius) const;

    Scene& scene_;
    UiTheme theme_;
    UiArt art_;
};

}  // namespace tv
