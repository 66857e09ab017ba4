// What the level does about saved progress: it saves before it says anything about a death,
// and it tells the player, once, when progress cannot be saved.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/io/SaveStatus.h"
#include "engine/io/SettingsStore.h"
#include "game/GameSceneFixture.h"
#include "shell/NotificationsPanel.h"
#include "shell/SaveProblemNotice.h"

namespace tv::test {

TEST_F(GameSceneTest, ProgressIsSavedBeforeTheDeathIsLogged) {
    Play(1);
    driver()->SetGameTargetReached();
    // Whatever writing the death's log line does (a closed pipe once killed the game
    // here), the picture is on disk by then.
    bool logged = false, stageOnDisk = false;
    Colorizer fresh = *progression->colorizers[1];
    Log::SetSink([&](LogLevel, std::string_view line) {
        if (line != "Dot died" || logged) return;
        logged = true;
        fresh.LoadStateFromXml();
        stageOnDisk = fresh.stages[0].stagePassed;
    });
    Aim(-90, 6);
    host.Advance(4);
    Log::SetSink(nullptr);
    ASSERT_TRUE(driver()->dotDied);
    ASSERT_TRUE(logged);
    EXPECT_TRUE(stageOnDisk);
}

TEST_F(GameSceneTest, FailingSavesShowOneNoticeInTheLevel) {
    Play(1);
    auto* panel = host.scene().FindObjectOfType<NotificationsPanel>();
    ASSERT_NE(panel, nullptr);
    auto notices = [&] {
        return std::count(panel->shown.begin(), panel->shown.end(), SaveProblemNotice::kText);
    };
    host.Step(5);
    EXPECT_EQ(notices(), 0);

    SaveStatus& status = SaveStatus::Global();
    const int token = 0;
    status.Failed(&token, "settings", "disk full", [] { return false; });
    host.Step();
    EXPECT_EQ(notices(), 1);
    // More failures in the same spell say nothing new, nor do the runtime's retries.
    status.Failed(&token, "picture", "disk full");
    host.AdvanceRealtime(5);
    EXPECT_EQ(notices(), 1);
    // Saved again; a later spell is told again.
    status.Saved(&token, "settings");
    status.Saved(&token, "picture");
    host.Step();
    status.Failed(&token, "settings", "disk full");
    host.Step();
    EXPECT_EQ(notices(), 2);
    status.Reset();
}

TEST_F(GameSceneTest, RuntimeRetriesAFailedSaveUntilItGoesThrough) {
    Play(1);
    int tries = 0;
    bool room = false;
    const int token = 0;
    SaveStatus::Global().Failed(&token, "picture", "disk full", [&] {
        ++tries;
        return room;
    });
    host.AdvanceRealtime(7);  // retried after 2 s, then 4 s later
    EXPECT_EQ(tries, 2);
    room = true;
    host.AdvanceRealtime(9);
    EXPECT_EQ(tries, 3);
    EXPECT_FALSE(SaveStatus::Global().Failing());
}

}  // namespace tv::test
