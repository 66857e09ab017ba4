/*
 * Translates resource kinds to names and back by searching one table, so both directions agree and
 * a new kind needs its row there. Names must match exactly, case included.
 */
#include "hud/ResourceType.h"

#include <array>
#include <utility>

namespace tv {
namespace {

constexpr std::array<std::pair<ResourceType, std::string_view>, 7> kNames{{
    {ResourceType::ExtraLine, "ExtraLine"},
    {ResourceType::Slowdown, "Slowdown"},
    {ResourceType::Upgrade, "Upgrade"},
    {ResourceType::FreeContinue, "FreeContinue"},
    {ResourceType::FortuneWheelSpin, "FortuneWheelSpin"},
    {ResourceType::FullProtection, "FullProtection"},
    {ResourceType::SideProtection, "SideProtection"},
}};

}  // namespace

// The returned view points at a string literal, so it stays valid for the whole run.
std::string_view ToString(ResourceType type) {
    for (const auto& [t, name] : kNames)
        if (t == type) return name;
    return "Unknown";
}

std::optional<ResourceType> ParseResourceType(std::string_view name) {
    for (const auto& [t, n] : kNames)
        if (n == name) return t;
    return std::nullopt;
}

}  // namespace tv
