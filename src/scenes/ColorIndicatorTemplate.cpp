/*
 * Makes a factory that builds one colour indicator under a given parent: a ring image as the root
 * object, with a smaller disc and a number label as its children. A UIStageIndic on the root
 * receives all three parts and the number style.
 */
#include "scenes/ColorIndicatorTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "hud/UIStageIndic.h"
#include "scenes/kit/UiKit.h"

namespace tv {

Template MakeColorIndicatorTemplate(const std::shared_ptr<UiKit>& kit, const ColorIndicatorStyle& style,
                                    const ColorNumberStyle& numbers) {
    // Captured by value: the shared pointer keeps the kit alive as long as the template, and the
    // copied styles cannot dangle.
    return [kit, style, numbers](Scene&, Transform* parent) -> GameObject* {
        const UiRect ring{{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, 0}, {style.size, style.size}};
        UIImage* img = kit->Ring(parent, "UIStageIndic", ring, Color::White());
        GameObject* go = img->gameObject();
        UIImage* fill = kit->Circle(
            go->transform(), "Inside",
            UiRect{{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, 0}, {style.inside, style.inside}}, Color::White());
        // The colour's number over ring and filling, centred on the ring.
        Text* label = kit->Label(
            go->transform(), "Number", UiRect{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, "",
            UiTextStyle{numbers.indicatorFontSize, true, numbers.lightInk, TextAnchor::MiddleCenter});
        // The label's box is only as big as the ring, so a wide number spills over its edge
        // instead of wrapping or being cut.
        label->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
        label->verticalOverflow = Text::VerticalWrapMode::Overflow;
        auto* ind = go->AddComponent<UIStageIndic>();
        ind->myImage = img;
        ind->myInside = fill;
        ind->myNumber = label;
        ind->numberStyle = numbers;
        // Hidden at first, so a new indicator shows as not collected.
        fill->gameObject()->SetActive(false);
        return go;
    };
}

}  // namespace tv
