/*
 * Picks number colours by HSV value: Palette keeps hue, saturation and alpha and replaces the
 * value, while Contrast returns plain white or black.
 */
#include "colouring/NumberColors.h"

namespace tv {

Color NumberColors::Palette(Color c) {
    float h = 0, s = 0, v = 0;
    Color::RGBToHSV(c, h, s, v);
    const float value = v < 0.5f ? (h > 0.5f || h < 0.2f ? 0.8f : 0.5f) : v / 2;
    return Color::FromHSV(h, s, value, c.a);
}

Color NumberColors::Contrast(Color painted) {
    float h = 0, s = 0, v = 0;
    Color::RGBToHSV(painted, h, s, v);
    return v < 0.3f ? Color::White() : Color::Black();
}

}  // namespace tv
