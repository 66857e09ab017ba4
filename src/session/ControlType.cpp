/*
 * Turns a control type into its exact member name and back; parsing compares with ToString over a
 * list, so a new member belongs in both the switch and that list.
 */
#include "session/ControlType.h"

namespace tv {

std::string_view ToString(ControlType type) {
    switch (type) {
        case ControlType::Rect: return "Rect";
        case ControlType::LineRest: return "LineRest";
        case ControlType::LineFree: return "LineFree";
        case ControlType::Nothing: return "Nothing";
    }
    return "Nothing";
}

std::optional<ControlType> ParseControlType(std::string_view name) {
    for (ControlType t : {ControlType::Rect, ControlType::LineRest, ControlType::LineFree, ControlType::Nothing})
        if (ToString(t) == name) return t;
    return std::nullopt;
}

}  // namespace tv
