#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "session/AutoplayValues.h"

namespace tv {

class Button;
class GameSceneManager;
class LineSpriteDrawer;

/// Plays the level unattended (--autoplay): when the ball heads out of the view
/// it drags a line across its way, through the same pointer input as a finger,
/// and after a death it presses replay. A level started from the level path whose
/// target was reached is left for the path instead (`levelPathButton`), so the bot
/// walks on through the game.
class AutoplayBot : public Behaviour, public AutoplayValues {
public:
    Ref<LineSpriteDrawer> drawer1, drawer2;
    Ref<Button> replayButton;
    Ref<Button> levelPathButton;
    Ref<GameSceneManager> driver;
    /// The level replayed (a replay takes its picture from the progression); -1: as it is.
    int replayPicture = -1;
    int replayStage = 0;

    int linesDrawn = 0;
    int replays = 0;

protected:
    void Update() override;

private:
    void BeginDrag(Vec2 fromWorld, Vec2 toWorld);
    bool AnyDrawerListening() const;
    int frame_ = -1;  // -1: no drag in progress
    Vec2 from_, to_;
    float deadFor_ = 0;
    // Direction (per axis) of the approach the last line answered; 0: none pending.
    float signX_ = 0, signY_ = 0;
    double lineTimeX_ = 0, lineTimeY_ = 0;
};

}  // namespace tv
