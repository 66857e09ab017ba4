/*
 * Sends events through the AnalyticsEvents table into the host's fake sink, then reads the
 * recording back with Find, for one event, and Check, for the whole list. The sink's event list is
 * the state the steps of a test share, so it is cleared before a send whose events are then picked
 * by index. One test swaps the sink for one that throws, and the last plays levels in the game
 * scene and holds what they sent to the same table.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "engine/platform/FakeAnalyticsSink.h"
#include "engine/platform/PlatformServices.h"
#include "game/GameSceneFixture.h"
#include "services/AnalyticsEvents.h"
#include "services/MyAnalytics.h"

namespace tv::test {
namespace {

using Id = AnalyticsEvents::Id;

class AnalyticsTableTest : public ::testing::Test {
protected:
    FakeAnalyticsSink& sink() { return *host.runtime().fakes()->analytics; }
    TestHost host;
};

// Each row sent through the table comes back out of it whole: its names, scene value,
// kind and placeholders, and the recording checks clean.
TEST_F(AnalyticsTableTest, EveryRowSendsItsPairAndReadsBack) {
    // One set of values serves every row: level fills {L}, picture fills {N}, and score is
    // expected only from rows that have withScore.
    AnalyticsEvents::Values v;
    v.level = "2.3";
    v.picture = 7;
    v.score = 41;
    for (const AnalyticsEvents::Row& row : AnalyticsEvents::Table()) {
        SCOPED_TRACE(std::string(row.attribution));
        // Cleared for each row, so that index 0 is this row's attribution event and index 1 its
        // partner.
        sink().events.clear();
        AnalyticsEvents::Send(host.engine(), row.id, v);
        // Resource rows leave only the attribution event, because the wrapper drops resource
        // events; the other kinds leave a pair.
        const size_t expected = row.kind == AnalyticsEvents::Kind::Resource ? 1 : 2;
        ASSERT_EQ(sink().events.size(), expected);
        // std::get throws on another alternative, so this also pins the order: the attribution
        // event comes first.
        const auto& a = std::get<AttributionEvent>(sink().events[0]);
        EXPECT_EQ(a.values.at("scene"), row.scene);
        // A brace left in the name would mean a placeholder that was not filled in.
        EXPECT_EQ(a.name.find('{'), std::string::npos);
        for (const AnalyticsEvent& e : sink().events) {
            const auto m = AnalyticsEvents::Find(e);
            ASSERT_TRUE(m);
            EXPECT_EQ(m->row->id, row.id);
            if (row.attribution.find("{L}") != std::string_view::npos) EXPECT_EQ(m->values.level, "2.3");
            if (row.attribution.find("{N}") != std::string_view::npos) EXPECT_EQ(m->values.picture, 7);
        }
        // Index 1 is read only when a second event is expected. get_if gives null for a design
        // event, so only progression partners are checked here.
        if (auto* p = expected == 2 ? std::get_if<ProgressionEvent>(&sink().events[1]) : nullptr) {
            EXPECT_EQ(p->status, row.status);
            EXPECT_EQ(p->score.has_value(), row.withScore);
            if (row.withScore) EXPECT_EQ(*p->score, 41);
        }
        EXPECT_TRUE(AnalyticsEvents::Check(sink().events).empty());
    }
    // Names the services know with their quirks, spelled exactly.
    sink().events.clear();
    AnalyticsEvents::Send(host.engine(), Id::PicDownloadCancelled, v);
    // Two spaces before the number here and one in the design id below; evening them out would
    // change the name the service receives.
    EXPECT_EQ(std::get<AttributionEvent>(sink().events[0]).name, "pic download cancelled  #7");
    EXPECT_EQ(std::get<DesignEvent>(sink().events[1]).eventId, "pic download cancelled #7");
    sink().events.clear();
    AnalyticsEvents::Send(host.engine(), Id::PictureColored, v);
    EXPECT_EQ(std::get<DesignEvent>(sink().events[1]).eventId, "Picture 7 finished");
}

// Check returns one entry for each problem, and the expected counts show how it weighs them: a
// lone event costs one, while a pair whose halves do not match costs two.
TEST_F(AnalyticsTableTest, CheckNamesWhatDoesNotKeepToTheTable) {
    struct Case {
        const char* what;
        std::vector<AnalyticsEvent> events;
        size_t problems;
    };
    const auto attr = [](std::string name, std::string scene) {
        return AnalyticsEvent{AttributionEvent{std::move(name), {{"scene", std::move(scene)}}}};
    };
    const auto design = [](std::string id) {
        return AnalyticsEvent{DesignEvent{std::move(id), std::nullopt}};
    };
    // Names must match to the letter, so "Free Spins" is unknown beside "Free Spin". A level must
    // look like one too: "Level x started" is refused, whereas "2.3" reads back in the test above.
    const std::vector<Case> cases = {
        {"a clean pair", {attr("Free Spin", "WheelOfFortuneSc"), design("Free Spin")}, 0},
        {"a scene value the table does not have", {attr("Free Spin", "Wheel"), design("Free Spin")}, 2},
        {"an unknown event", {design("Free Spins")}, 1},
        {"an attribution event alone", {attr("gallery opened", "Gallery")}, 1},
        {"a design event alone", {design("gallery opened")}, 1},
        {"partners of different pictures",
         {attr("Picture 3 opened", "ColoringScene"), design("Picture 4 opened")},
         2},
        {"not a level name", {attr("Level x started", "GameSc")}, 1},
        {"a resource row needs no partner", {attr("Slowmo", "GameSc")}, 0},
    };
    // Only the number of problems is compared, not their wording; c.what tells which case failed.
    for (const Case& c : cases) EXPECT_EQ(AnalyticsEvents::Check(c.events).size(), c.problems) << c.what;
}

TEST_F(AnalyticsTableTest, TheWrapperKeepsItsGuardsAndNeverThrows) {
    MyAnalytics::AppsFlyerMethod(host.engine(), "purchase", "Shop", true, 0.99f);
    // The float 0.99f is not exactly 0.99, so the amount has to be formatted short to arrive as
    // this string.
    EXPECT_EQ(std::get<AttributionEvent>(sink().events.back()).values.at("af_revenue"), "0.99");
    MyAnalytics::GaAnDesignE(host.engine(), "with value", 3, true);
    EXPECT_EQ(std::get<DesignEvent>(sink().events.back()).value, 3.0f);
    // A status of 9, cast in from outside the named ones, has to arrive as Undefined instead of
    // being passed on as a number.
    MyAnalytics::GaAnProg(host.engine(), static_cast<GAProgStatWrapping>(9), "a", "b", "c", 5);
    const auto& p = std::get<ProgressionEvent>(sink().events.back());
    EXPECT_EQ(p.status, ProgressionStatus::Undefined);
    EXPECT_EQ(p.progression03, "c");
    MyAnalytics::GaAnRes(host.engine(), GAResFlowWrapping::Sink, "Slowmo used", 1, "Boosters", "slowdown");
    // Three calls before this one recorded one event each: the purchase, the design event and the
    // progression. The resource call adds none.
    EXPECT_EQ(sink().events.size(), 3u) << "resource events are dropped";

    // Switched off: game-analytics events stop, attribution events go on.
    MyAnalytics::_disableGameAnalyticsStatic = true;
    sink().events.clear();
    AnalyticsEvents::Send(host.engine(), Id::GalleryOpened);
    MyAnalytics::GaAnProg(host.engine(), GAProgStatWrapping::Start, "Level 1.1");
    // With the switch set, GalleryOpened leaves its attribution half and the progression call
    // leaves nothing, which makes one event.
    ASSERT_EQ(sink().events.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<AttributionEvent>(sink().events[0]));
    // While game-analytics events are off, Check accepts an attribution event without its partner;
    // the case list above counts that as a problem.
    EXPECT_TRUE(AnalyticsEvents::Check(sink().events).empty());

    // A sink that throws is dropped quietly.
    struct Throwing : IAnalyticsSink {
        void Record(const AnalyticsEvent&) override { throw std::runtime_error("service down"); }
        bool SendEnabled() const override { return false; }
    };
    // The host's own sink is moved aside, not destroyed, and goes back before the test ends.
    auto saved = std::move(host.runtime().platform().analytics);
    host.runtime().platform().analytics = std::make_unique<Throwing>();
    EXPECT_NO_THROW(AnalyticsEvents::Send(host.engine(), Id::Leaderboard));
    host.runtime().platform().analytics = std::move(saved);
}

// What the level sends today, over a short play-through: start, death, a continue, a
// passed stage and a tutorial left after a death, all as the table says.
TEST_F(GameSceneTest, TheLevelsEventsKeepToTheTable) {
    auto* sink = host.runtime().fakes()->analytics;
    Play(1, 1);
    Aim(-90, 6);
    host.Advance(4);
    ASSERT_TRUE(driver()->dotDied);
    // With a continue used, the next Play counts as a continue and not as a start: three Plays
    // give two LevelStarted and one LevelContinue.
    session->usedContinues = 1;
    Play(1, 1);
    // Set before the shot, so that this death ends a run whose target was reached; the single
    // LevelPassed comes from here.
    driver()->gameTargetReached = true;
    Aim(-90, 6);
    host.Advance(4);
    ASSERT_TRUE(driver()->dotDied);
    // Back to zero, or the tutorial's Play would be taken for another continue.
    session->usedContinues = 0;
    Play(0);
    Aim(-90, 6);
    host.Advance(4);
    driver()->GoToLevelSelection();

    // Compared with an empty list so that a failure prints the problems themselves.
    EXPECT_EQ(AnalyticsEvents::Check(sink->events), std::vector<std::string>{});
    std::multiset<Id> seen;
    // Only the attribution side is counted, so a pair counts once.
    for (const AnalyticsEvent& e : sink->events)
        if (auto m = AnalyticsEvents::Find(e); m && m->attributionSide) seen.insert(m->row->id);
    for (Id id : {Id::LevelStarted, Id::LevelFailed, Id::LevelColorsFailed, Id::LevelContinue,
                  Id::LevelPassed, Id::TutorialFailed})
        EXPECT_EQ(seen.count(id), id == Id::LevelStarted || id == Id::LevelColorsFailed ? 2u : 1u)
            << AnalyticsEvents::Get(id).attribution;
}

}  // namespace
}  // namespace tv::test
