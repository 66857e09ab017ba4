#pragma once
// What a new player does in their first minutes, step by step: the intro's pages, the
// guided level's hand, the level's start panels. Shared by the tests that walk that way.
#include "colouring/ColorInGameManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "levels/LevelButtonLS.h"
#include "levels/LevelSelectionScene.h"
#include "tutorial/FullScreenScroll.h"
#include "tutorial/NTutorial.h"
#include "tutorial/TutorialFixture.h"

namespace tv::test {

class PlayerStepsTest : public TutorialTest {
protected:
    /// Swipes or presses through the intro's pages the ways a player does.
    void PageThroughTheIntro() {
        auto* pages = host.scene().FindObjectOfType<FullScreenScroll>();
        ASSERT_NE(pages, nullptr);
        host.Step(10);                                // the pages have come in
        host.DragScreen({430, 480}, {230, 480}, 50);  // a slow drag well past 30 %
        host.FinishGestures();
        host.AdvanceRealtime(0.6);
        EXPECT_EQ(pages->currentIndex, 1);
        host.DragScreen({450, 480}, {280, 480}, 4);  // a flick
        host.FinishGestures();
        host.AdvanceRealtime(0.6);
        EXPECT_EQ(pages->currentIndex, 2);
        for (int guard = 0; guard < 8 && active() == "Intro"; ++guard) {
            Tap(Find("NextButton"));
            host.AdvanceRealtime(0.6);
        }
    }

    /// Does what the tutorial asks until it hands over; false when it got stuck.
    bool FollowTheHand(NTutorial& tutorial, int& traced) {
        const double end = host.engine().time().unscaledTime + 60;
        while (!tutorial.finished() && host.engine().time().unscaledTime < end) {
            const TutorialPrompt p = tutorial.CurrentPrompt();
            if (p.kind == TutorialPrompt::Kind::TraceLine) {
                Camera* cam = Camera::main(host.engine());
                const Vec2 past = p.to + (p.to - p.from).Normalized() * 0.3f;
                host.pointer().Drag(cam->WorldToScreenPoint(p.from), cam->WorldToScreenPoint(past), 8);
                host.FinishGestures();
                host.Step();
                ++traced;
            } else if (Button* b = p.kind == TutorialPrompt::Kind::PressButton
                                       ? p.button->GetComponent<Button>()
                                       : nullptr;
                       b && b->interactable()) {
                Tap(p.button.get());
            } else {
                host.Step();
            }
        }
        return tutorial.finished();
    }

    /// On the level path: lets it settle, taps that stage's button and waits for its level.
    bool TapStageOnThePath(int picture, int stage) {
        host.Step(10);
        auto* path = host.scene().FindObjectOfType<LevelSelectionScene>();
        LevelButtonLS* button = path ? path->ButtonFor(picture, stage) : nullptr;
        if (!button) return false;
        Tap(button->gameObject());
        return StepUntilScene("DotGameScene");
    }

    /// Reads the colour explanation and the start panel as a player does, and plays.
    void PressThroughTheStartPanels() {
        for (int guard = 0; guard < 600; ++guard) {
            auto* colours = host.scene().FindObjectOfType<ColorInGameManager>();
            if (!colours || !colours->objectivesPanelOpen) return;
            GameObject* target = nullptr;
            for (const char* name : {"ExplanationOkButton", "PlayButton"})
                if (GameObject* go = Find(name); go && go->activeInHierarchy()) {
                    target = go;
                    break;
                }
            Button* b = target ? target->GetComponent<Button>() : nullptr;
            if (b && b->interactable()) {
                Tap(target);
                host.AdvanceRealtime(0.4);  // the panel goes through its closing animation
            } else {
                host.Step();
            }
        }
    }
};

}  // namespace tv::test
