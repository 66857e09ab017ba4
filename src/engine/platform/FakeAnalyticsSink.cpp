/*
 * Counts recorded events whose EventName text matches exactly, whatever their type.
 */
#include "engine/platform/FakeAnalyticsSink.h"

namespace tv {

int FakeAnalyticsSink::Count(std::string_view name) const {
    int n = 0;
    for (const AnalyticsEvent& e : events)
        if (EventName(e) == name) ++n;
    return n;
}

}  // namespace tv
