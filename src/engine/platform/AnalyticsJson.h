#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/AnalyticsEvent.h"

namespace tv {

/// The analytics log format: one JSON object per line, e.g.
///   {"type":"design","id":"gallery opened","time":"2024-05-01T10:00:00Z"}
/// "type" is attribution / design / progression / resource. Invalid UTF-8 in a
/// text is replaced, never thrown.
namespace analytics_json {

std::string ToLine(const AnalyticsEvent& event, std::string_view timeUtc = {});
/// Nothing when the line is not a well-formed event.
std::optional<AnalyticsEvent> FromLine(std::string_view line);
/// Every readable event of a log file, in order; unreadable lines are skipped.
std::vector<AnalyticsEvent> ReadFile(const std::filesystem::path& path);

}  // namespace analytics_json
}  // namespace tv
