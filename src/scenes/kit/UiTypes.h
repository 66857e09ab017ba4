#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/TextAnchor.h"
#include "scenes/kit/SceneData.h"

namespace tv {

NLOHMANN_JSON_SERIALIZE_ENUM(TextAnchor, {{TextAnchor::MiddleCenter, "MiddleCenter"},
                                          {TextAnchor::UpperLeft, "UpperLeft"},
                                          {TextAnchor::UpperCenter, "UpperCenter"},
                                          {TextAnchor::UpperRight, "UpperRight"},
                                          {TextAnchor::MiddleLeft, "MiddleLeft"},
                                          {TextAnchor::MiddleRight, "MiddleRight"},
                                          {TextAnchor::LowerLeft, "LowerLeft"},
                                          {TextAnchor::LowerCenter, "LowerCenter"},
                                          {TextAnchor::LowerRight, "LowerRight"}})

/// Where an element sits in its parent, in canvas units (a 1080-wide reference screen).
/// `anchor` is the point of the parent it hangs from (0..1 each way, y up); with
/// `anchorMax` set (not negative) the element spans anchor..anchorMax and `size` is
/// what it adds to that span. The pivot defaults to the anchor, so an element anchored
/// to the top edge grows downwards from `pos`.
struct UiRect {
    Vec2 anchor{0.5f, 0.5f};
    Vec2 anchorMax{-1, -1};
    Vec2 pivot{-1, -1};
    Vec2 pos{0, 0};
    Vec2 size{100, 100};
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(UiRect, anchor, anchorMax, pivot, pos, size)

struct UiTextStyle {
    int size = 44;
    bool bold = false;
    Color color{0.93f, 0.95f, 1, 1};
    TextAnchor align = TextAnchor::MiddleCenter;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(UiTextStyle, size, bold, color, align)

/// A rounded card: its fill, corner radius, soft shadow and an optional outline.
struct UiCardStyle {
    Color fill{0.14f, 0.16f, 0.25f, 0.96f};
    float radius = 44;
    bool shadow = true;
    Color outline{1, 1, 1, 0};
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(UiCardStyle, fill, radius, shadow, outline)

/// A button: a rounded body with an icon and a label side by side (or the icon alone).
struct UiButtonStyle {
    UiCardStyle body;
    UiTextStyle label;
    Color icon{1, 1, 1, 1};
    float iconSize = 64;
    float gap = 20;  ///< between the icon and the label
    Color pressedTint{0.82f, 0.84f, 0.9f, 1};
    Color disabledTint{0.6f, 0.6f, 0.65f, 0.6f};
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(UiButtonStyle, body, label, icon, iconSize, gap, pressedTint,
                                                disabledTint)

/// A text of the game with its box and style.
struct UiLabelDef {
    UiRect rect;
    UiTextStyle style;
    std::string text;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(UiLabelDef, rect, style, text)

/// A button of a scene: where it is, what it says and which icon it shows ("" for none).
struct UiButtonDef {
    UiRect rect;
    std::string label;
    std::string icon;
    std::string style = "primary";
    bool visible = true;
    int labelSize = 0;  ///< the style's label size when 0
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(UiButtonDef, rect, label, icon, style, visible, labelSize)

}  // namespace tv
