#include "services/GameAnalytics.h"

#include "engine/core/Engine.h"
#include "engine/platform/PlatformServices.h"

namespace tv {

namespace {
void Record(Engine& engine, const AnalyticsEvent& e) {
    PlatformServices* ps = engine.Get<PlatformServices>();
    if (ps && ps->analytics) ps->analytics->Record(e);
}
}  // namespace

void GameAnalytics::Attribution(Engine& engine, const std::string& name, const std::string& scene) {
    AttributionEvent e;
    e.name = name;
    e.values["scene"] = scene;
    Record(engine, e);
}

void GameAnalytics::Progression(Engine& engine, ProgressionStatus status, const std::string& p1,
                                const std::string& p2, std::optional<int> score) {
    ProgressionEvent e;
    e.status = status;
    e.progression01 = p1;
    e.progression02 = p2;
    e.score = score;
    Record(engine, e);
}

void GameAnalytics::Design(Engine& engine, const std::string& name) {
    DesignEvent e;
    e.eventId = name;
    Record(engine, e);
}

}  // namespace tv
