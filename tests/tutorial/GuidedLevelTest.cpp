#include <cstdio>
#include <cstdlib>

#include "drawing/LineColliderInformer.h"
#include "drawing/LineSpriteDrawer.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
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
    // A window when the pictures of each step are asked for (TOVANEL_TEST_SHOTS).
    static void SetUpTestSuite() {
        hostOptions = {};
        hostOptions.window = std::getenv("TOVANEL_TEST_SHOTS") != nullptr;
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

// The steps wait in the first strip: the game frozen, the hand showing its line.
class FirstStripTest : public GuidedLevelTest {
protected:
    void SetUp() override {
        GuidedLevelTest::SetUp();
        Play(0);
        ASSERT_EQ(WaitForPrompt(5).kind, TutorialPrompt::Kind::TraceLine);
        s = strip(0);
        b = s->Beginning();
        e = s->End();
    }
    Vec2 At(float f) { return b + (e - b) * f; }
    LineSpaceCollider* s = nullptr;
    Vec2 b, e;
};

TEST_F(FirstStripTest, LiftingAfterACorrectStartCompletesTheLineAtFullLength) {
    const int step = tutorial()->currentTutMehthIndex;
    Trace(At(0.1f), At(0.4f), 4, false);
    EXPECT_TRUE(s->drawManualActive);
    EXPECT_FALSE(s->animHand);  // the hand steps aside while the finger traces
    LineSpriteDrawer* traced = s->lineSpriteDrawer.get();
    EXPECT_NEAR(Vec2::Distance(traced->GetPointOfEnd(), At(0.4f)), 0, 0.05f);
    input().InjectPointerUp(camera()->WorldToScreenPoint(At(0.4f)));
    host.Step();
    EXPECT_TRUE(s->completed());
    EXPECT_EQ(Vec2::Distance(traced->GetPointOfStart(), b), 0);
    EXPECT_EQ(Vec2::Distance(traced->GetPointOfEnd(), e), 0);
    EXPECT_TRUE(traced->longCont1->gameObject()->activeSelf());
    EXPECT_TRUE(s->colliderOfLine->gameObject()->activeInHierarchy());
    EXPECT_EQ(tutorial()->currentTutMehthIndex, step + 1);  // on: the game runs again
    EXPECT_FLOAT_EQ(host.engine().time().timeScale, 1);
}

// Where a trace may start, and what a finger off the line does.
struct StartCase {
    float from, to;  // fractions of the line; off the strip when `sideways`
    bool sideways;
    bool starts;
};
class TraceStart : public FirstStripTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(TraceStart, OnlyAStartWithinSeventyPercentOfTheLineTraces) {
    const StartCase c = GetParam();
    const Vec2 off = c.sideways ? Vec2{3, 0} : Vec2{};
    Trace(At(c.from) + off, At(c.to) + off);
    EXPECT_EQ(s->completed(), c.starts);
    if (!c.starts) {
        EXPECT_TRUE(s->listenInput);  // still waiting, the hand still showing the way
        EXPECT_TRUE(s->animHand);
        EXPECT_FLOAT_EQ(host.engine().time().timeScale, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Starts, TraceStart,
                         ::testing::Values(StartCase{0.0f, 1.2f, false, true},
                                           StartCase{0.65f, 1.2f, false, true},
                                           StartCase{0.75f, 1.2f, false, false},
                                           StartCase{0.1f, 1.2f, true, false}));

TEST_F(FirstStripTest, APassBehindTheStartDoesNotCompleteTheLine) {
    // Started correctly, then dragged back past the beginning by more than the line's length.
    Trace(At(0.2f), At(-1.5f), 6, false);
    EXPECT_FALSE(s->completed());
    EXPECT_TRUE(s->drawManualActive);
}

TEST_F(FirstStripTest, PauseStopsTheHandWhereItIsAndLeavingPauseContinues) {
    host.AdvanceRealtime(0.4);
    auto* ptm = host.scene().FindObjectOfType<PauseAndTimeManager>();
    ptm->TogglePause();
    host.Step();
    const Vec2 held = s->HandPosition();
    host.AdvanceRealtime(0.8);
    EXPECT_EQ(Vec2::Distance(s->HandPosition(), held), 0);
    EXPECT_TRUE(s->animPaused);
    ptm->TogglePause();
    // The pause panel closes through its animation first; the hand goes on once it is gone.
    const double end = host.engine().time().unscaledTime + 1.0;
    while (s->animPaused && host.engine().time().unscaledTime < end) host.Step();
    host.AdvanceRealtime(0.2);
    EXPECT_GT(Vec2::Distance(s->HandPosition(), held), 0.1f);
    EXPECT_FALSE(s->animPaused);
    EXPECT_FLOAT_EQ(host.engine().time().timeScale, 0);  // still frozen for the trace
}

TEST_F(FirstStripTest, TheHandTracesTheLineAgainAndAgainOnRealTime) {
    EXPECT_FLOAT_EQ(host.engine().time().timeScale, 0);
    const float t = s->timeToDraw;
    host.AdvanceRealtime(t * 0.5);
    EXPECT_NEAR(Vec2::Distance(s->HandPosition(), At(0.5f)), 0, 0.25f);
    host.AdvanceRealtime(t * 0.6);  // past the end: it starts over
    EXPECT_LT(Vec2::Distance(s->HandPosition(), b), Vec2::Distance(s->HandPosition(), e));
    EXPECT_TRUE(s->animHand);
}

TEST_F(GuidedLevelTest, EachZoneAndInformerMovesTheTutorialOnOnce) {
    Play(0);
    ASSERT_TRUE(FollowTheHand());
    NTutorial* t = tutorial();
    const int last = t->currentTutMehthIndex;
    // The ball passing them again, and the last line's informer hit again: nothing moves.
    for (TutorialTriggerZone* z : {t->triggerZoneX2.get(), t->triggerZoneX4.get(), t->triggerZoneX5.get()}) {
        EXPECT_TRUE(z->trigerred);
        z->gameObject()->SetActive(true);
        dot()->transform()->SetPosition(z->transform()->position());
        host.Step(3);
    }
    for (int i = 0; i < 6; ++i) {
        auto* informer = strip(i)->colliderOfLine->GetComponent<LineColliderInformer>();
        EXPECT_TRUE(informer->triggered) << i;
    }
    EXPECT_EQ(t->currentTutMehthIndex, last);
    // Reports after the last step run nothing: the game goes on as it was.
    t->IncrementTutorialMeth(0);
    t->IncrementTutorialMeth(0);
    EXPECT_EQ(t->currentTutMehthIndex, static_cast<int>(t->tutorialMethods.size()));
    EXPECT_FLOAT_EQ(host.engine().time().timeScale, 1);
    EXPECT_TRUE(drawer(1)->listenDrawInput);
}

TEST_F(GuidedLevelTest, ALevelReloadedWhileFrozenForALineStartsTheGuideAfresh) {
    Play(0);
    ASSERT_EQ(WaitForPrompt(5).kind, TutorialPrompt::Kind::TraceLine);
    const TutorialPrompt p = tutorial()->CurrentPrompt();
    Trace(p.from, p.to + (p.to - p.from).Normalized() * 0.3f);
    ASSERT_EQ(WaitForPrompt(5).kind, TutorialPrompt::Kind::TraceLine);  // frozen for the second line
    ASSERT_FLOAT_EQ(host.engine().time().timeScale, 0);
    ASSERT_TRUE(host.Load("DotGameScene"));  // a replay from the pause panel, say
    host.Step();
    PressPlay();  // the new level waits behind its start panel
    EXPECT_FLOAT_EQ(host.engine().time().timeScale, 1);  // the ball flies to the first zone
    EXPECT_EQ(tutorial()->currentTutMehthIndex, -1);
    EXPECT_EQ(tutorial()->currentLineSpaceInd, 0);
    ASSERT_TRUE(FollowTheHand());
    EXPECT_FALSE(dot()->dead);
}

struct PlaceCase {
    int picture, stage;
    bool places;
};
class PickupPlaces : public GuidedLevelTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(PickupPlaces, OnlyTheTutorialLevelHasTheTutorialsPlaces) {
    const PlaceCase c = GetParam();
    Play(0);
    const auto places = tutorial()->GetListOfCCPlace(c.picture, c.stage);
    EXPECT_EQ(places.has_value(), c.places);
    if (places) {
        ASSERT_EQ(places->size(), tutorial()->CCListGenPlaces0_0.size());
        EXPECT_FALSE(places->empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, PickupPlaces,
                         ::testing::Values(PlaceCase{0, 0, true}, PlaceCase{-1, 0, true},
                                           PlaceCase{0, 1, false}, PlaceCase{2, 0, false}));

TEST_F(GuidedLevelTest, TheOtherStagesOfTheTutorialPictureHandOverAtOnce) {
    Play(0, 1);
    NTutorial* t = tutorial();
    EXPECT_TRUE(t->begun());
    EXPECT_TRUE(t->finished());
    EXPECT_TRUE(t->lineDrawSpaces.empty());
    EXPECT_TRUE(drawer(1)->listenDrawInput);
    EXPECT_FLOAT_EQ(host.engine().time().timeScale, 1);
}

TEST_F(GuidedLevelTest, TheInvitationWaitsOnTheHighlightAndItsButtonHandsOver) {
    Play(0);
    // Every line traced; the last step before normal play shows the invitation.
    for (int guard = 0; guard < 12; ++guard) {
        const TutorialPrompt p = WaitForPrompt();
        if (p.kind != TutorialPrompt::Kind::TraceLine) break;
        Trace(p.from, p.to + (p.to - p.from).Normalized() * 0.3f);
    }
    NTutorial* t = tutorial();
    TutorialUIHighlight* h = t->highlightUIPanel.get();
    ASSERT_TRUE(h->shown());
    EXPECT_TRUE(t->playYourseflMessage->activeInHierarchy());
    EXPECT_EQ(h->defaultLbl->text(), t->playYourselfText);
    EXPECT_FLOAT_EQ(host.engine().time().timeScale, 0);
    EXPECT_FALSE(t->finished());
    ASSERT_EQ(WaitForPrompt(2).kind, TutorialPrompt::Kind::PressButton);
    Press(t->playYourselfButton->gameObject());
    EXPECT_TRUE(t->finished());
    EXPECT_FALSE(h->gameObject()->activeSelf());
    EXPECT_FALSE(t->playYourseflMessage->activeSelf());
    EXPECT_FLOAT_EQ(host.engine().time().timeScale, 1);
}

}  // namespace tv::test
