#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "session/AutoplayValues.h"

namespace tv {

class Button;
class Dot;
class GameSceneManager;
class LineSpriteDrawer;

/// Plays the level unattended (--autoplay): when the ball heads out of the view
/// it drags a line across its way, through the same pointer input as a finger,
/// and after a death it presses replay. A level started from the level path whose
/// target was reached is left for the path instead (`levelPathButton`), so the bot
/// walks on through the game. Panels that hold the game up (`pressWhenShown`) are
/// pressed on as they come. With `colourAfterPass`, a passed stage whose picture has
/// collected colours left to paint goes to the colouring scene first (and back); every
/// `continueEvery`-th game over that offers a continue is continued; a picture with every
/// stage passed and colours missing goes on to its bonus level. A button is pressed only
/// once a tap there would reach it (no panel coming in, no video over it). With `stopAfter`
/// ("2.1"), the bot stops on the result panel of that stage once it is passed.
class AutoplayBot : public Behaviour, public AutoplayValues {
public:
    Ref<LineSpriteDrawer> drawer1, drawer2;
    Ref<Button> replayButton;
    /// Replay buttons of the other result panels: the first one on screen is pressed.
    std::vector<Ref<Button>> replayButtons;
    Ref<Button> levelPathButton;
    /// The result panels' "colour it", the game over's continues, and the ways on that
    /// are pressed when nothing else is offered.
    std::vector<Ref<Button>> colourButtons;
    std::vector<Ref<Button>> continueButtons;
    std::vector<Ref<Button>> onwardButtons;
    /// A picture whose stages are all passed with colours still missing: its bonus level.
    Ref<Button> bonusButton;
    /// Buttons of panels that hold the game up (the tutorial's explanation, the new best
    /// score's close, the start panel's play), topmost first: the first on screen is pressed.
    std::vector<Ref<Button>> pressWhenShown;
    /// Real seconds such a panel is left up before the bot presses on.
    float panelDelay = 0.6f;
    Ref<GameSceneManager> driver;
    /// The level replayed (a replay takes its picture from the progression); -1: as it is.
    int replayPicture = -1;
    int replayStage = 0;
    /// The stage ("picture.stage", as the level's name has it) after whose pass the bot
    /// leaves the game on its result panel; empty: it plays on.
    std::string stopAfter;
    bool stopped() const { return stopped_; }

    int linesDrawn = 0;
    int replays = 0;
    int continues = 0;
    int colourVisits = 0;
    /// Game overs that offered a continue, over every bot of the run (each level is a new bot).
    static int continueOffers;
    /// Set when a bot went to the colouring scene from a result panel: the level it comes
    /// back to shows that panel again over a hidden ball.
    static bool backFromColouring;

protected:
    void Update() override;

private:
    void BeginDrag(Vec2 fromWorld, Vec2 toWorld);
    Button* ShownReplay() const;
    /// The level is over: the ball is gone or dead, or, back from the colouring scene, its
    /// result panel is up again over the hidden ball.
    bool LevelOver(const Dot* dot) const;
    void AfterTheLevel();
    /// The picture has collected colours with areas left to paint, and its images are
    /// there or can be downloaded.
    bool PictureToPaint() const;
    static Button* Shown(const std::vector<Ref<Button>>& buttons);
    /// A tap on the button's centre would reach it: the front-most thing there is the
    /// button or a child of it (an opening panel's blocker or a video lies over it else).
    bool Reachable(const Button* button) const;
    /// Presses the button when a tap would reach it; false (nothing done) otherwise.
    bool Press(Button* button);
    bool AnyDrawerListening() const;
    int frame_ = -1;  // -1: no drag in progress
    Vec2 from_, to_;
    float deadFor_ = 0;
    bool continueDecided_ = false;
    /// Real seconds since the continue was pressed; -1: none pressed in this game over.
    float continuedFor_ = -1;
    float panelShownFor_ = 0;
    bool stopped_ = false;
    // Direction (per axis) of the approach the last line answered; 0: none pending.
    float signX_ = 0, signY_ = 0;
    double lineTimeX_ = 0, lineTimeY_ = 0;
};

}  // namespace tv
