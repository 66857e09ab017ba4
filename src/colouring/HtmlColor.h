#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace tv {

/// Colour texts of the picture files.
class HtmlColor {
public:
    /// "#" and 3, 4, 6 or 8 hex digits (RGB, RGBA, RRGGBB, RRGGBBAA), or a colour
    /// name such as "red" or "teal". Anything else gives nothing.
    static std::optional<Color> Parse(std::string_view text);
    /// Eight upper-case hex digits RRGGBBAA, no "#", each channel rounded to 0-255.
    static std::string ToHexRGBA(Color c);
};

}  // namespace tv
