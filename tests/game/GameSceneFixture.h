#pragma once
#include <gtest/gtest.h>

#include "colouring/ColorInGameManager.h"
#include "colouring/Colorizer.h"
#include "colouring/ColorizersProgression.h"
#include "colouring/PictureDefinitions.h"
#include "drawing/LineSpriteDrawer.h"
#include "drawing/SpriteDrawersManager.h"
#include "drawing/SquareGhostManager.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/io/Paths.h"
#include "engine/render/Camera.h"
#include "game/GameTestUtil.h"
#include "host/TestHost.h"
#include "hud/PlayerPowerResources.h"
#include "playfield/CameraMover.h"
#include "scenes/DotGameScene.h"
#include "session/Dot.h"
#include "session/GameSceneManager.h"
#include "session/GameSceneTuning.h"
#include "session/PauseAndTimeManager.h"
#include "session/PlaySession.h"

namespace tv::test {

/// A TestHost with the game scene registered and the objects that outlive it
/// (play session, progression, power resources) in place, as the app's first
/// scene would leave them. The host boots as the program does and puts the game's
/// statics back when it goes, so nothing leaks from one case into the next.
class GameSceneTest : public ::testing::Test {
protected:
    /// Options of the next fixture's host (a window for screenshots, say).
    static inline TestHost::Options hostOptions{};

    void SetUp() override {
        tuning = GameSceneTuning::Load(GameSceneTuning::DefaultFile(host.paths().AssetDir()));
        // The objects the start made: the authored pictures are fresh for every host (tests
        // change their templates).
        progression = ColorizersProgression::Instance.get();
        session = PlaySession::Instance.get();
        resources = PlayerPowerResources::Instance.get();
        ASSERT_TRUE(progression && session && resources)
            << "the start made no play session, progression or resources";
    }

public:
    // For parameterised cases that build the fixture themselves.
    static TestHost::Options& hostOptionsForTests() { return hostOptions; }
    void SetUpForTests() { SetUp(); }
    void PlayForTests(int picture) { Play(picture); }

protected:

    /// Loads the level as the level selection would: picture, stage, mode undefined.
    void Play(int picture, int stage = 0, ModeGame mode = ModeGame::undefined) {
        progression->SetCurrentColorizer(picture, stage);
        session->currentColorizer = progression->colorizers.at(static_cast<size_t>(picture));
        session->currentColorizerStage = stage;
        session->gameMode = mode;
        ASSERT_TRUE(host.Load("DotGameScene"));
        host.Step();
        PressPlay();
    }
    /// The player closes the start objectives panel (the level waits behind it), and
    /// in the tutorial level the colour explanation over it.
    void PressPlay() {
        auto* colours = host.scene().FindObjectOfType<ColorInGameManager>();
        if (!colours) return;
        if (colours->explanationPanelShown) colours->CloseExplanationPanel();
        if (!colours->objectivesPanelOpen) return;
        colours->CloseObjectivesPanel();
        host.Step();
    }
    /// The level reloads through the loading scene: steps until the new level has started.
    void WaitForReload(double seconds = 2) {
        const double end = host.engine().time().unscaledTime + seconds;
        host.Step();  // the change is asked for at the end of this frame
        while (host.engine().scenes().ActiveSceneName() != "DotGameScene" &&
               host.engine().time().unscaledTime < end)
            host.Step();
        host.Step();
        PressPlay();
    }
    GameSceneManager* driver() { return host.scene().FindObjectOfType<GameSceneManager>(); }
    CameraMover* mover() { return host.scene().FindObjectOfType<CameraMover>(); }
    Dot* dot() { return Dot::Instance.get(); }
    LineSpriteDrawer* drawer(int i) {
        const char* name = i == 1 ? "LineSpriteDrawer" : "LineSpriteDrawer2";
        for (LineSpriteDrawer* d : host.scene().FindObjectsOfType<LineSpriteDrawer>(true))
            if (d->gameObject()->name() == name) return d;
        return nullptr;
    }
    Camera* camera() { return Camera::main(host.engine()); }
    Input& input() { return *host.engine().Get<Input>(); }

    /// A finger drag between two world points, one event per frame.
    void Drag(Vec2 from, Vec2 to, int moveFrames = 4, int holdFrames = 0) {
        Camera* cam = camera();
        const Vec2 a = cam->WorldToScreenPoint(from), b = cam->WorldToScreenPoint(to);
        input().InjectPointerDown(a);
        host.Step();
        for (int i = 1; i <= moveFrames; ++i) {
            input().InjectPointerMove(Vec2::Lerp(a, b, static_cast<float>(i) / static_cast<float>(moveFrames)));
            host.Step();
        }
        host.Step(holdFrames);
        input().InjectPointerUp(b);
        host.Step();
    }
    /// Turns the ball to `angle` degrees and sends it off at `speed`.
    void Aim(float angle, float speed) {
        dot()->RotateGloableAngle(angle);
        dot()->GiveVelocity(speed);
    }
    Vec2 BallPos() { return dot()->transform()->position().xy(); }

public:
    TestHost host{hostOptions};
    GameSceneTuning tuning;

protected:
    ColorizersProgression* progression = nullptr;
    PlaySession* session = nullptr;
    PlayerPowerResources* resources = nullptr;
};

}  // namespace tv::test
