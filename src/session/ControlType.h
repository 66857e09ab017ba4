#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace tv {

/// How the player places reflecting lines. Persisted by member name.
enum class ControlType : int32_t { Rect = 0, LineRest = 1, LineFree = 2, Nothing = 3 };

std::string_view ToString(ControlType type);
/// The member with exactly this name, or nothing.
std::optional<ControlType> ParseControlType(std::string_view name);

}  // namespace tv
