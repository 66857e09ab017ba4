#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tv {

/// Status of a progression event. Values match the game's own codes.
enum class ProgressionStatus { Start = 0, Complete = 1, Fail = 2, Undefined = 3 };
/// Direction of a resource event. Values match the game's own codes.
enum class ResourceFlow { Sink = 0, Source = 1, Undefined = 2 };

/// Install-attribution event: a name and a few text values ("scene", "af_revenue").
struct AttributionEvent {
    std::string name;
    std::map<std::string, std::string> values;
    bool operator==(const AttributionEvent&) const = default;
};

/// Game-analytics design event: a name and, optionally, a number.
struct DesignEvent {
    std::string eventId;
    std::optional<float> value;
    bool operator==(const DesignEvent&) const = default;
};

/// Game-analytics progression event: a status, one to three level names in
/// order (unused ones empty) and, optionally, a score.
struct ProgressionEvent {
    ProgressionStatus status = ProgressionStatus::Undefined;
    std::string progression01, progression02, progression03;
    std::optional<int> score;
    bool operator==(const ProgressionEvent&) const = default;
};

/// Game-analytics resource event.
struct ResourceEvent {
    ResourceFlow flow = ResourceFlow::Undefined;
    std::string currency;
    float amount = 0.0f;
    std::string itemType, itemId;
    bool operator==(const ResourceEvent&) const = default;
};

using AnalyticsEvent = std::variant<AttributionEvent, DesignEvent, ProgressionEvent, ResourceEvent>;

/// The event's main text: attribution name, design id, first level name or item id.
const std::string& EventName(const AnalyticsEvent& event);

}  // namespace tv
