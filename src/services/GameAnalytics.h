/*
 * Declares a stateless front for level analytics, one static function for each kind of event it
 * can send.
 */
#pragma once
#include <optional>
#include <string>

#include "engine/platform/AnalyticsEvent.h"

namespace tv {

class Engine;

/// The level's analytics calls, through MyAnalytics.
struct GameAnalytics {
    static void Attribution(Engine& engine, const std::string& name, const std::string& scene);
    // Leaving out the score records an event without one, not a zero.
    static void Progression(Engine& engine, ProgressionStatus status, const std::string& p1,
                            const std::string& p2 = {}, std::optional<int> score = std::nullopt);
    static void Design(Engine& engine, const std::string& name);
};

}  // namespace tv
