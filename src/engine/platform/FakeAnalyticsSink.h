#pragma once
#include <string_view>
#include <vector>

#include "engine/platform/IAnalyticsSink.h"

namespace tv {

/// Keeps every event in memory for tests.
class FakeAnalyticsSink final : public IAnalyticsSink {
public:
    std::vector<AnalyticsEvent> events;
    bool sendEnabled = false;

    void Record(const AnalyticsEvent& event) override { events.push_back(event); }
    bool SendEnabled() const override { return sendEnabled; }

    /// How many recorded events carry this name (see EventName).
    int Count(std::string_view name) const;
};

}  // namespace tv
