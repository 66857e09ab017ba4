// The level loaded again while its ball is still alive (replay or continue from a panel,
// leaving and coming back): the new level's lines must stop the new ball, whatever the old
// level was doing when it went.
#include "game/GameSceneFixture.h"

namespace tv::test {
namespace {

enum class AtReload { Flying, LineWaiting, LineSoftAfterBounce, DragHeld, BallBouncing, Paused };

struct ReloadCase {
    const char* name;
    int picture;
    AtReload state;
    double playFor;  // game seconds of the first level before the state is set up
    int extraLines = 0;
    int stage = 0;  // of the tutorial picture: past its guided first stage, where lines are drawn freely
};

class LevelReloadTest : public GameSceneTest {
protected:
    LineSpriteDrawer* ListeningDrawer() {
        for (int i : {1, 2})
            if (LineSpriteDrawer* d = drawer(i); d && d->listenDrawInput) return d;
        return nullptr;
    }
    // A line across the falling ball's way, `below` units under it.
    void LineUnderFallingBall(float below) {
        mover()->StopCameraMovement();
        Aim(-90, 4);
        const Vec2 p = BallPos();
        Drag({p.x - 1.5f, p.y - below}, {p.x + 1.5f, p.y - below});
    }
    void StepUntilBallTurnsUp() {
        for (int i = 0; i < 120 && dot() && dot()->Facing().y < 0; ++i) host.Step();
    }
    // The new level's lines, drawn as a player would, each turn the ball once.
    void ExpectLinesStopTheBall() {
        ASSERT_NE(dot(), nullptr);
        int lineBounces = 0;
        auto conn =
            dot()->SubscribeToOnReflected(nullptr, [&](LineSpriteDrawer* l) { lineBounces += l != nullptr; });
        // A line ahead of the ball on its way up and to the left turns it back...
        const Vec2 ahead = BallPos() + dot()->Facing() * 5.0f;
        Drag({ahead.x, ahead.y - 2}, {ahead.x, ahead.y + 2});
        for (int i = 0; i < 180 && dot() && dot()->Facing().x < 0; ++i) host.Step();
        ASSERT_NE(dot(), nullptr) << "the ball died at a climb of " << mover()->DistancePassed();
        EXPECT_GT(dot()->Facing().x, 0);
        EXPECT_EQ(lineBounces, 1);
        // ...and one under the falling ball sends it back up.
        LineUnderFallingBall(3);
        host.Advance(1.0);
        ASSERT_NE(dot(), nullptr) << "the ball died at a climb of " << mover()->DistancePassed();
        EXPECT_GT(dot()->Facing().y, 0.99f);
        EXPECT_EQ(lineBounces, 2);
    }
    void SetUpFirstLevel(const ReloadCase& c) {
        host.Advance(c.playFor);
        ASSERT_NE(dot(), nullptr) << "the first level's ball must live until the reload";
        switch (c.state) {
            case AtReload::Flying:
                break;
            case AtReload::LineWaiting: {
                const Vec2 p = BallPos();
                Drag({p.x - 1.5f, p.y - 2.5f}, {p.x + 1.5f, p.y - 2.5f});
                ASSERT_TRUE(drawer(1)->lineIsHard);
                break;
            }
            case AtReload::LineSoftAfterBounce:
                LineUnderFallingBall(3);
                StepUntilBallTurnsUp();
                host.Step(10);
                ASSERT_FALSE(drawer(1)->lineIsHard);
                break;
            case AtReload::DragHeld: {
                // The finger is down and the line follows it (solid) when the level goes.
                LineSpriteDrawer* d = ListeningDrawer();
                ASSERT_NE(d, nullptr);
                const Vec2 p = BallPos();
                input().InjectPointerDown(camera()->WorldToScreenPoint(Vec2{p.x - 1.5f, p.y - 2.5f}));
                host.Step();
                input().InjectPointerMove(camera()->WorldToScreenPoint(Vec2{p.x + 1.5f, p.y - 2.5f}));
                host.Step(2);
                ASSERT_TRUE(d->drawing);
                ASSERT_TRUE(d->lineIsHard);
                break;
            }
            case AtReload::BallBouncing:
                // Reloaded on the very frame the ball bounces off a line.
                LineUnderFallingBall(1.5f);
                StepUntilBallTurnsUp();
                ASSERT_GT(dot()->Facing().y, 0);
                break;
            case AtReload::Paused:
                host.scene().FindObjectOfType<PauseAndTimeManager>()->TogglePause();
                host.Step(2);
                ASSERT_TRUE(PauseAndTimeManager::paused);
                break;
        }
    }
};

// One level after another, each left while its ball lives: the reloads follow each other as
// they do in play, so whatever one level leaves behind meets the next.
TEST_F(LevelReloadTest, EveryReloadWithTheBallAliveLeavesLinesThatStopTheBall) {
    const ReloadCase cases[] = {
        {"flying", 1, AtReload::Flying, 3.0},
        {"a finished line waiting", 1, AtReload::LineWaiting, 3.0},
        {"a line soft after a bounce", 1, AtReload::LineSoftAfterBounce, 3.0},
        {"a drag held", 1, AtReload::DragHeld, 0.5},
        {"a drag held, extra lines on", 1, AtReload::DragHeld, 0.5, 3},
        {"the ball bouncing", 1, AtReload::BallBouncing, 0.5},
        {"paused", 1, AtReload::Paused, 0.5},
        {"tutorial, a drag held", 0, AtReload::DragHeld, 0.5, 0, 1},
        {"tutorial, paused", 0, AtReload::Paused, 1.0, 0, 1},
        {"tutorial, flying", 0, AtReload::Flying, 1.5, 0, 2},
    };
    for (const ReloadCase& c : cases) {
        SCOPED_TRACE(c.name);
        resources->extraLines = c.extraLines;
        session->StartNewSession();
        Play(c.picture, c.stage);
        SetUpFirstLevel(c);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(host.Load("DotGameScene"));
        host.Step();
        input().InjectPointerUp({0, 0});  // a finger held through the reload lets go
        host.Step();
        PressPlay();  // the new level waits behind its start panel
        ExpectLinesStopTheBall();
        ASSERT_FALSE(HasFatalFailure());
    }
}

}  // namespace
}  // namespace tv::test
