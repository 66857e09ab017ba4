#pragma once
#include <array>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/TextAnchor.h"

namespace tv {

class Button;
class Engine;
class GameObject;
class RectTransform;
class Scene;
class Sprite;
class Text;
class Transform;
class UIImage;

/// Where an element sits in its parent, as the scene data files give it: a point of the
/// parent (0..1 from the bottom-left), an offset from it and a size, in canvas units.
struct UiPlace {
    std::array<float, 2> anchor{0.5f, 0.5f};
    std::array<float, 2> pos{0, 0};
    std::array<float, 2> size{100, 100};
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(UiPlace, anchor, pos, size)

/// The few pieces the wheel and about scenes are built from: elements placed by UiPlace,
/// rounded panels (the generated white rounded square, sliced, with its corner radius
/// chosen), labels and buttons. Colours are "#RRGGBB" / "#RRGGBBAA" texts.
namespace plain_ui {

Color Hex(const std::string& text, Color fallback = Color::White());
GameObject* MakeCanvas(Scene& scene, std::array<float, 2> reference, float match, int sortingOrder = 0);
RectTransform* Element(Scene& scene, Transform* parent, const std::string& name, const UiPlace& place);
RectTransform* Stretched(Scene& scene, Transform* parent, const std::string& name);
/// A rounded rectangle of `colour` with corners of `radius` canvas units.
UIImage* Rounded(Engine& engine, RectTransform* rt, const std::string& colour, float radius);
UIImage* Picture(Engine& engine, RectTransform* rt, const std::string& sprite,
                 const std::string& colour = "#FFFFFF");
Text* Label(Scene& scene, Transform* parent, const std::string& name, const std::string& text, int size,
            const std::string& colour, TextAnchor align = TextAnchor::MiddleCenter, bool bold = false);
/// A rounded button with a centred label; the label is returned through `label`.
Button* TextButton(Scene& scene, Transform* parent, const std::string& name, const UiPlace& place,
                   const std::string& colour, float radius, const std::string& text, int fontSize,
                   Text** label = nullptr);

}  // namespace plain_ui
}  // namespace tv
