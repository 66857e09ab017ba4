/*
 * Builds attribution, design and progression events and passes them to the platform's analytics
 * sink. The public GaAnProg overloads meet in one local Progression function, and what gets
 * recorded goes through Record, which keeps sink failures away from the caller. The static switch
 * is tested before a game-analytics event is built; attribution does not look at it.
 */
#include "services/MyAnalytics.h"

#include <charconv>
#include <exception>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/PlatformServices.h"

namespace tv {

bool MyAnalytics::_disableGameAnalyticsStatic = false;

namespace {

void Record(Engine& engine, const AnalyticsEvent& event) {
    try {
        // With no platform services or no sink the event is dropped silently; a warning is logged
        // only when something throws.
        PlatformServices* ps = engine.Get<PlatformServices>();
        if (ps && ps->analytics) ps->analytics->Record(event);
    } catch (const std::exception& e) {
        Log::Warning(std::string("analytics: event dropped: ") + e.what());
    } catch (...) {
        Log::Warning("analytics: event dropped");
    }
}

// Translates by name, so a code outside the three named cases ends as Undefined.
ProgressionStatus Map(GAProgStatWrapping status) {
    switch (status) {
        case GAProgStatWrapping::Start:
            return ProgressionStatus::Start;
        case GAProgStatWrapping::Complete:
            return ProgressionStatus::Complete;
        case GAProgStatWrapping::Fail:
            return ProgressionStatus::Fail;
        default:
            return ProgressionStatus::Undefined;
    }
}

// Shared end of the GaAnProg overloads: unused level names arrive as empty strings and a missing
// score as nullopt, which keeps it distinct from a score of 0.
void Progression(Engine& engine, GAProgStatWrapping status, const std::string& p1, const std::string& p2,
                 const std::string& p3, std::optional<int> score) {
    if (MyAnalytics::_disableGameAnalyticsStatic) return;
    ProgressionEvent e;
    e.status = Map(status);
    e.progression01 = p1;
    e.progression02 = p2;
    e.progression03 = p3;
    e.score = score;
    Record(engine, e);
}

// The shortest text that reads back as the same float ("0.99", "5").
std::string FloatText(float v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    // to_string is only the fallback if the buffer were too small; it would write 0.99 as
    // "0.990000".
    return r.ec == std::errc() ? std::string(buf, r.ptr) : std::to_string(v);
}

}  // namespace

// The senders are static and cannot read the scene value, so it is copied here. Events sent
// earlier go by the static's previous value, false at first, and the last object to start decides.
void MyAnalytics::Start() {
    _disableGameAnalyticsStatic = _disableGameAnalytics;
}

void MyAnalytics::AppsFlyerMethod(Engine& engine, const std::string& eventName, const std::string& scene,
                                  bool isRevenue, float value) {
    AttributionEvent e;
    e.name = eventName;
    e.values["scene"] = scene;
    // The key is left out, not set to zero, when there is no revenue; AnalyticsEvents::Find
    // accepts only events whose sole value is "scene".
    if (isRevenue) e.values["af_revenue"] = FloatText(value);
    Record(engine, e);
}

void MyAnalytics::GaAnDesignE(Engine& engine, const std::string& msg, float eventVal, bool useEventVal) {
    if (_disableGameAnalyticsStatic) return;
    DesignEvent e;
    e.eventId = msg;
    // An unset value differs from 0, and AnalyticsEvents::Find refuses design events that have
    // one.
    if (useEventVal) e.value = eventVal;
    Record(engine, e);
}

void MyAnalytics::GaAnProg(Engine& engine, GAProgStatWrapping status, const std::string& progression01) {
    Progression(engine, status, progression01, {}, {}, std::nullopt);
}
void MyAnalytics::GaAnProg(Engine& engine, GAProgStatWrapping status, const std::string& progression01,
                           const std::string& progression02) {
    Progression(engine, status, progression01, progression02, {}, std::nullopt);
}
void MyAnalytics::GaAnProg(Engine& engine, GAProgStatWrapping status, const std::string& progression01,
                           const std::string& progression02, const std::string& progression03) {
    Progression(engine, status, progression01, progression02, progression03, std::nullopt);
}
void MyAnalytics::GaAnProg(Engine& engine, GAProgStatWrapping status, const std::string& progression01,
                           int score) {
    Progression(engine, status, progression01, {}, {}, score);
}
void MyAnalytics::GaAnProg(Engine& engine, GAProgStatWrapping status, const std::string& progression01,
                           const std::string& progression02, int score) {
    Progression(engine, status, progression01, progression02, {}, score);
}
void MyAnalytics::GaAnProg(Engine& engine, GAProgStatWrapping status, const std::string& progression01,
                           const std::string& progression02, const std::string& progression03, int score) {
    Progression(engine, status, progression01, progression02, progression03, score);
}

void MyAnalytics::GaAnRes(Engine&, GAResFlowWrapping, const std::string&, float, const std::string&,
                          const std::string&) {}

}  // namespace tv
