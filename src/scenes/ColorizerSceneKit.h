#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "scenes/ColorizerSceneLook.h"
#include "scenes/kit/UiKit.h"
#include "scenes/kit/UiPopup.h"

namespace tv {

class Button;
class ColorizerSceneManager;
class RectTransform;
class Resources;
class Sprite;
class Text;
class Transform;
class UIImage;

/// The colouring scene's building blocks: the game's UI kit in this scene's light look
/// (its data), with the few parts of its own (the paint-dab discs, round icon buttons,
/// pop-ups that grow in), and the scene's bar, palette and panels made of them.
class ColorizerSceneKit {
public:
    ColorizerSceneKit(Scene& scene, const ColorizerSceneLook& look);
    UiKit& kit() { return kit_; }

    RectTransform* Box(Transform* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size);
    /// Fills the parent but `bottom` and `top` units.
    RectTransform* Stretch(Transform* parent, const std::string& name, float bottom, float top);
    UIImage* Picture(Transform* parent, const std::string& name, float size, const std::string& sprite,
                     Color colour, Vec2 position = {});
    UIImage* Sliced(RectTransform* rt, const std::string& sprite, float border, Color colour);
    /// The paint-dab disc (with its shadow) whose disc is `disc` units across, centred.
    UIImage* Swatch(Transform* parent, const std::string& name, float disc, Color colour);
    Text* Label(Transform* parent, const std::string& name, Vec2 position, Vec2 size, const std::string& text,
                int px, Color colour, bool bold);
    Button* IconButton(Transform* parent, const std::string& name, Vec2 anchor, Vec2 position,
                       const std::string& icon, std::function<void()> onClick, UIImage** iconOut = nullptr);
    Button* TextButton(Transform* parent, const std::string& name, Vec2 position, const std::string& text,
                       bool primary, std::function<void()> onClick);
    /// A card with its soft shadow; children go on the returned box.
    RectTransform* Card(Transform* parent, const std::string& name, Vec2 position, Vec2 size);
    /// A pop-up: the dimmed screen and a card that grows in (BigPanelsAnims); hidden until opened.
    UiPopup Popup(Transform* parent, const std::string& name, Vec2 size);

    void TopBar(Transform* canvas, const Ref<ColorizerSceneManager>& m, ColorizerSceneManager& manager);
    void Palette(Transform* canvas, Template swatch, const Ref<ColorizerSceneManager>& m,
                 ColorizerSceneManager& manager);
    void Panels(Transform* canvas, const Ref<ColorizerSceneManager>& m, ColorizerSceneManager& manager);
    /// The tutorial picture's three highlights.
    void Hints(Transform* canvas, ColorizerSceneManager& manager);
    /// The scene's notices; on a canvas of their own over every panel and highlight.
    void Notices(ColorizerSceneManager& manager);

private:
    std::shared_ptr<Sprite> SpriteOf(const std::string& name, float border = 0);
    static UiRect At(Vec2 anchor, Vec2 position, Vec2 size) {
        return UiRect{anchor, {-1, -1}, {0.5f, 0.5f}, position, size};
    }

    Scene& scene_;
    const ColorizerSceneLook& look_;
    Resources* res_;
    UiKit kit_;
};

}  // namespace tv
