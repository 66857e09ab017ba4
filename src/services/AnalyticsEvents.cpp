/*
 * Turns event ids into the records that go to the analytics sink, and reads such records back into
 * table rows. One constant table serves both directions: Send fills a row's patterns and hands
 * them to MyAnalytics, attribution first, while Find runs the same patterns backwards to recover
 * the row and its values. Check walks a recording with Find and looks at an event's direct
 * neighbour for its partner, so the order in Send and the order Check expects must change
 * together.
 */
#include "services/AnalyticsEvents.h"

#include <cctype>

#include "engine/core/Log.h"
#include "services/MyAnalytics.h"

namespace tv {
namespace {

using Id = AnalyticsEvents::Id;
using Kind = AnalyticsEvents::Kind;
using Row = AnalyticsEvents::Row;
using PS = ProgressionStatus;

// The texts are views into literals, so they stay valid for the whole run, and Find can hand out
// pointers to rows. Find takes the first row that fits, so rows that share a pattern must differ
// in another field it compares.
const std::vector<Row> kTable = {
    {Id::LevelStarted, "Level {L} started", "GameSc", Kind::Progression, "Level {L}", PS::Start, "", false,
     "level start"},
    {Id::LevelContinue, "Level {L} continue", "GameSc", Kind::Design, "Level {L} continue", PS::Undefined, "",
     false, "after a continue"},
    {Id::LevelPassed, "Level {L} passed", "Game Sc", Kind::Progression, "Level {L}", PS::Complete, "", true,
     "end of a level"},
    {Id::LevelFailed, "Level {L} failed", "Game Scene", Kind::Progression, "Level {L}", PS::Fail, "", true,
     "end of a level"},
    {Id::LevelColorsSuccess, "Level {L} colors success", "Game Sc", Kind::Progression, "Level {L}",
     PS::Complete, "colors", false, "end of a level"},
    {Id::LevelColorsFailed, "Level {L} colors failed", "Game Sc", Kind::Progression, "Level {L}", PS::Fail,
     "colors", false, "end of a level"},
    {Id::TutorialFailed, "Tutorial failed", "GameSc", Kind::Design, "Tutorial failed", PS::Undefined, "",
     false, "leaving the game scene after the ball died in the tutorial"},
    {Id::Slowmo, "Slowmo", "GameSc", Kind::Resource, "", PS::Undefined, "", false, "slowdown used"},
    {Id::Upgrade, "Upgrade", "GameSc", Kind::Resource, "", PS::Undefined, "", false, "upgrade used"},
    {Id::ColorizerOpened, "colorizer opened", "Colorizer", Kind::Design, "colorizer opened", PS::Undefined,
     "", false, "colouring scene"},
    {Id::PictureOpened, "Picture {N} opened", "ColoringScene", Kind::Design, "Picture {N} opened",
     PS::Undefined, "", false, "colouring scene"},
    {Id::PictureColored, "Picture {N} colored", "ColoringScene", Kind::Design, "Picture {N} finished",
     PS::Undefined, "", false, "colouring scene"},
    {Id::GalleryOpened, "gallery opened", "Gallery", Kind::Design, "gallery opened", PS::Undefined, "", false,
     "gallery"},
    {Id::PicDownloadStarted, "pic download started #{N}", "Colorizer scene", Kind::Design,
     "pic download started #{N}", PS::Undefined, "", false, "picture download"},
    {Id::PicDownloaded, "pic downloaded #{N}", "Colorizer", Kind::Design, "pic downloaded #{N}",
     PS::Undefined, "", false, "picture download"},
    // The attribution name has two spaces before '#', the design id one: both as the services know them.
    {Id::PicDownloadCancelled, "pic download cancelled  #{N}", "Colorizer scene", Kind::Design,
     "pic download cancelled #{N}", PS::Undefined, "", false, "picture download"},
    {Id::FreeSpin, "Free Spin", "WheelOfFortuneSc", Kind::Design, "Free Spin", PS::Undefined, "", false,
     "wheel of fortune"},
    {Id::SpinForVideo, "Spin for video", "WheelOfFortuneSc", Kind::Design, "Spin for video", PS::Undefined,
     "", false, "wheel of fortune"},
    {Id::RatePanelShowed, "rate panel showed", "Colorizer", Kind::Design, "rate panel showed", PS::Undefined,
     "", false, "rate panel"},
    {Id::RateCancelled, "rate cancelled", "Colorizer", Kind::Design, "rate cancelled", PS::Undefined, "",
     false, "rate panel"},
    {Id::RatePressed, "rate pressed", "Colorizer", Kind::Design, "rate pressed", PS::Undefined, "", false,
     "rate panel"},
    {Id::Leaderboard, "Leaderboard", "unknown", Kind::Design, "Leaderboard", PS::Undefined, "", false,
     "leaderboard button"},
};

bool AllDigits(std::string_view s) {
    // Without this an empty half would count as digits, and "2." would pass as a level name.
    if (s.empty()) return false;
    // The cast matters: isdigit is undefined for the negative values a plain char can hold.
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

bool IsLevelName(std::string_view s) {
    // Splits at the first dot, so a second one lands in the right half and fails the digit test:
    // "2.3" passes, "2.3.1" does not.
    const size_t dot = s.find('.');
    return dot != std::string_view::npos && AllDigits(s.substr(0, dot)) && AllDigits(s.substr(dot + 1));
}

// Matches `text` against a pattern with at most one placeholder and fills `out`.
bool MatchPattern(std::string_view pattern, std::string_view text, AnalyticsEvents::Values& out) {
    // The first placeholder found settles the result. For "Level {L} passed" and the text "Level
    // 2.3 passed" the head takes 6 characters and the tail 7, which leaves 3 of 16 as the value
    // "2.3".
    for (std::string_view ph : {std::string_view("{L}"), std::string_view("{N}")}) {
        const size_t at = pattern.find(ph);
        if (at == std::string_view::npos) continue;
        const std::string_view head = pattern.substr(0, at), tail = pattern.substr(at + ph.size());
        // The length test must come first. "Level passed" has 12 characters, starts with "Level "
        // and ends with " passed", the space counted twice; without the test the value's length,
        // 12 - 6 - 7, would wrap around as unsigned.
        if (text.size() < head.size() + tail.size() || text.substr(0, head.size()) != head ||
            text.substr(text.size() - tail.size()) != tail)
            return false;
        const std::string_view value = text.substr(head.size(), text.size() - head.size() - tail.size());
        if (ph == "{L}") {
            if (!IsLevelName(value)) return false;
            out.level = std::string(value);
        } else {
            // At most nine digits keep the number inside a 32-bit int, so stoi cannot throw for
            // range.
            if (!AllDigits(value) || value.size() > 9) return false;
            out.picture = std::stoi(std::string(value));
        }
        return true;
    }
    return pattern == text;
}

// The score is left out because attribution names do not carry it; on that side of a pair it stays
// at the default 0.
bool SameValues(const AnalyticsEvents::Values& a, const AnalyticsEvents::Values& b) {
    return a.level == b.level && a.picture == b.picture;
}

std::string Describe(const AnalyticsEvent& e) {
    if (auto* a = std::get_if<AttributionEvent>(&e)) return "attribution \"" + a->name + "\"";
    if (auto* d = std::get_if<DesignEvent>(&e)) return "design \"" + d->eventId + "\"";
    if (auto* p = std::get_if<ProgressionEvent>(&e))
        return "progression " + std::to_string(static_cast<int>(p->status)) + " \"" + p->progression01 +
               "\" \"" + p->progression02 + "\"";
    return "resource \"" + EventName(e) + "\"";
}

}  // namespace

const std::vector<Row>& AnalyticsEvents::Table() {
    return kTable;
}

// Scans the table; an id without a row would yield the first row, so a new id needs a row of its
// own.
const Row& AnalyticsEvents::Get(Id id) {
    for (const Row& r : kTable)
        if (r.id == id) return r;
    return kTable.front();
}

// Replaces the first occurrence of each placeholder, both 3 characters long. Defaults are filled
// in too: picture -1 gives "Picture -1 opened", which Find then refuses because "-1" is not all
// digits.
std::string AnalyticsEvents::Fill(std::string_view pattern, const Values& values) {
    std::string out(pattern);
    if (size_t at = out.find("{L}"); at != std::string::npos) out.replace(at, 3, values.level);
    if (size_t at = out.find("{N}"); at != std::string::npos)
        out.replace(at, 3, std::to_string(values.picture));
    return out;
}

void AnalyticsEvents::Send(Engine& engine, Id id) {
    Send(engine, id, Values{});
}

void AnalyticsEvents::Send(Engine& engine, Id id, const Values& values) {
    const Row& row = Get(id);
    MyAnalytics::AppsFlyerMethod(engine, Fill(row.attribution, values), std::string(row.scene));
    const std::string ga = Fill(row.gameAnalytics, values);
    // The cast goes by number, so ProgressionStatus and GAProgStatWrapping must keep equal codes.
    const auto status = static_cast<GAProgStatWrapping>(static_cast<int>(row.status));
    switch (row.kind) {
        case Kind::Design:
            MyAnalytics::GaAnDesignE(engine, ga);
            break;
        case Kind::Progression:
            // A scored row sends its score even when it is 0, since Find tells rows apart by
            // whether a score is present.
            if (row.withScore)
                MyAnalytics::GaAnProg(engine, status, ga, std::string(row.progression02), values.score);
            else if (row.progression02.empty())
                MyAnalytics::GaAnProg(engine, status, ga);
            else
                MyAnalytics::GaAnProg(engine, status, ga, std::string(row.progression02));
            break;
        case Kind::Resource:
            break;
    }
}

// Tries the rows in table order; a resource event enters none of the three branches and ends as
// nullopt.
std::optional<AnalyticsEvents::Match> AnalyticsEvents::Find(const AnalyticsEvent& event) {
    for (const Row& row : kTable) {
        Match m;
        m.row = &row;
        if (auto* a = std::get_if<AttributionEvent>(&event)) {
            m.attributionSide = true;
            auto scene = a->values.find("scene");
            if (scene == a->values.end() || scene->second != row.scene) continue;
            if (a->values.size() != 1) continue;  // no event of the game carries revenue
            if (MatchPattern(row.attribution, a->name, m.values)) return m;
        } else if (auto* d = std::get_if<DesignEvent>(&event)) {
            // Send passes no number with a design event, so one that carries a value belongs to no
            // row.
            if (row.kind != Kind::Design || d->value) continue;
            if (MatchPattern(row.gameAnalytics, d->eventId, m.values)) return m;
        } else if (auto* p = std::get_if<ProgressionEvent>(&event)) {
            // Five rows share the pattern "Level {L}", so the other fields pick the row: Complete
            // with a score is LevelPassed, Complete with "colors" and no score is
            // LevelColorsSuccess.
            if (row.kind != Kind::Progression || p->status != row.status ||
                p->progression02 != row.progression02 || !p->progression03.empty() ||
                p->score.has_value() != row.withScore)
                continue;
            if (MatchPattern(row.gameAnalytics, p->progression01, m.values)) {
                if (p->score) m.values.score = *p->score;
                return m;
            }
        }
    }
    return std::nullopt;
}

std::vector<std::string> AnalyticsEvents::Check(const std::vector<AnalyticsEvent>& events) {
    std::vector<std::string> problems;
    for (size_t i = 0; i < events.size(); ++i) {
        const auto m = Find(events[i]);
        if (!m) {
            problems.push_back("event " + std::to_string(i) + " fits no row: " + Describe(events[i]));
            continue;
        }
        // The switch is read as it stands now, so it must still have the value it had while the
        // events were recorded.
        const bool paired = m->row->kind != Kind::Resource && !MyAnalytics::_disableGameAnalyticsStatic;
        if (m->attributionSide) {
            if (!paired) continue;
            const auto next = i + 1 < events.size() ? Find(events[i + 1]) : std::nullopt;
            // For LevelPassed at "2.3", the attribution event at index 0 needs the Complete record
            // for "Level 2.3" at index 1. With the two swapped, both sides report a problem.
            if (!next || next->row != m->row || next->attributionSide || !SameValues(next->values, m->values))
                problems.push_back("event " + std::to_string(i) + " (" + Describe(events[i]) +
                                   ") is not followed by its game-analytics event");
        } else {
            const auto prev = i > 0 ? Find(events[i - 1]) : std::nullopt;
            if (!prev || prev->row != m->row || !prev->attributionSide ||
                !SameValues(prev->values, m->values))
                problems.push_back("event " + std::to_string(i) + " (" + Describe(events[i]) +
                                   ") comes without its attribution event");
        }
    }
    return problems;
}

}  // namespace tv
