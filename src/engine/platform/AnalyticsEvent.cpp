/*
 * Picks one text per variant alternative; std::visit makes a newly added alternative fail to
 * compile until it gets its own overload here.
 */
#include "engine/platform/AnalyticsEvent.h"

namespace tv {
namespace {

struct NameOf {
    const std::string& operator()(const AttributionEvent& e) const { return e.name; }
    const std::string& operator()(const DesignEvent& e) const { return e.eventId; }
    const std::string& operator()(const ProgressionEvent& e) const { return e.progression01; }
    const std::string& operator()(const ResourceEvent& e) const { return e.itemId; }
};

}  // namespace

// The reference points into the event, so it must not outlive it.
const std::string& EventName(const AnalyticsEvent& event) { return std::visit(NameOf{}, event); }

}  // namespace tv
