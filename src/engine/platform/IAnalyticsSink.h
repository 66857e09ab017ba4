#pragma once
#include "engine/platform/AnalyticsEvent.h"

namespace tv {

/// Receiver of the game's attribution and game-analytics events. Recording never
/// fails towards the caller: a broken sink drops the event and logs.
class IAnalyticsSink {
public:
    virtual ~IAnalyticsSink() = default;

    virtual void Record(const AnalyticsEvent& event) = 0;

    /// False in development runs and tests: events are kept locally only.
    virtual bool SendEnabled() const = 0;
};

}  // namespace tv
