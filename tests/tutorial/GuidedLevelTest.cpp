#include <cstdio>
#include <cstdlib>

#include "drawing/LineSpriteDrawer.h"
#include "engine/render/ImageCodec.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/GameSceneFixture.h"
#include "playfield/ObstacleGenerator.h"
#include "tutorial/LineSpaceCollider.h"
#include "tutorial/NTutorial.h"
#include "tutorial/TutorialTriggerZone.h"
#include "tutorial/TutorialUIHighlight.h"

namespace tv::test {

namespace {

/// The first level of the tutorial picture, played as a new player would: each line
/// traced where the hand shows it, the invitation to play alone pressed.
class GuidedLevelTest : public GameSceneTest {
protected:
    // A window, for the pictures of each step (TOVANEL_TEST_SHOTS).
    static void SetUpTestSuite() {
        hostOptions = {};
        hostOptions.window = true;
    }
    static void TearDownTestSuite() { hostOptions = {}; }

    NTutorial* tutorial() { return host.scene().FindObjectOfType<NTutorial>(); }
    LineSpaceCollider* strip(int i) { return tutorial()->lineDrawSpaces.at(static_cast<size_t>(i)).get(); }

    /// A finger drag between two world points through the pointer, one event per frame.
    void Trace(Vec2 from, Vec2 to, int moves = 6, bool release = true) {
        Camera* cam = camera();
        input().InjectPointerDown(cam->WorldToScreenPoint(from));
        host.Step();
        for (int i = 1; i <= moves; ++i) {
            input().InjectPointerMove(cam->WorldToScreenPoint(
                Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(moves))));
            host.Step();
        }
        if (!release) return;
        input().InjectPointerUp(cam->WorldToScreenPoint(to));
        host.Step();
    }
    void Press(GameObject* go) {
        Vec2 c[4];
        RectTransform::Get(go)->GetWorldCorners(c);
        const Vec2 mid = (c[0] + c[2]) * 0.5f;
        const Vec2 screen{mid.x, input().screenSize().y - mid.y};
        input().InjectPointerDown(screen);
        host.Step();
        input().InjectPointerUp(screen);
        host.Step();
    }
    /// Steps until the tutorial asks for something (or `seconds` of real time pass).
    TutorialPrompt WaitForPrompt(double seconds = 30) {
        const double end = host.engine().time().unscaledTime + seconds;
        while (host.engine().time().unscaledTime < end) {
            NTutorial* t = tutorial();
            if (!t || t->finished()) return {};
            const TutorialPrompt p = t->CurrentPrompt();
            if (p.kind == TutorialPrompt::Kind::TraceLine) return p;
            if (p.kind == TutorialPrompt::Kind::PressButton)
                if (Button* b = p.button->GetComponent<Button>(); b && b->interactable()) return p;
            host.Step();
        }
        return {};
    }
    /// With TOVANEL_TEST_SHOTS set and a window, the frame as a picture to look at.
    void Shot(const std::string& name) {
        const char* dir = std::getenv("TOVANEL_TEST_SHOTS");
        if (!dir || !hostOptions.window) return;
        host.Step();
        ImageCodec::Save(host.Capture(), std::string(dir) + "/" + name + ".png");
    }
    /// Follows the hand through every step to normal play; false when it got stuck.
    bool FollowTheHand(int* traced = nullptr) {
        for (int guard = 0; guard < 20; ++guard) {
            const TutorialPrompt p = WaitForPrompt();
            if (p.kind != TutorialPrompt::Kind::None && std::getenv("TOVANEL_TEST_SHOTS")) {
                host.AdvanceRealtime(0.7);  // the hand halfway along its line
                Shot("guided_step" + std::to_string(guard));
            }
            if (tutorial()->finished()) return true;
            if (p.kind == TutorialPrompt::Kind::TraceLine) {
                Trace(p.from, p.to + (p.to - p.from).Normalized() * 0.3f);
                if (traced) ++*traced;
            } else if (p.kind == TutorialPrompt::Kind::PressButton) {
                Press(p.button.get());
            } else {
                return false;
            }
        }
        return tutorial()->finished();
    }
};

}  // namespace

TEST_F(GuidedLevelTest, FollowingTheHandPlaysTheSixLinesThroughToNormalPlay) {
    Play(0);
    NTutorial* t = tutorial();
    ASSERT_TRUE(t->begun());
    ASSERT_EQ(t->lineDrawSpaces.size(), 6u);
    int traced = 0;
    ASSERT_TRUE(FollowTheHand(&traced))
        << "stuck at step " << t->currentTutMehthIndex << ", ball at " << BallPos().x << "," << BallPos().y;
    EXPECT_EQ(traced, 6);
    EXPECT_EQ(t->currentTutMehthIndex, static_cast<int>(t->tutorialMethods.size()) - 1);
    EXPECT_FALSE(dot()->dead);
    EXPECT_FLOAT_EQ(host.engine().time().timeScale, 1);
    EXPECT_TRUE(drawer(1)->listenDrawInput);
    EXPECT_TRUE(host.scene().FindObjectOfType<ObstacleGenerator>(true)->gameObject()->activeSelf());
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(strip(i)->completed()) << i;
}

}  // namespace tv::test
