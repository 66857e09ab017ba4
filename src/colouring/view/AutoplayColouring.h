#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace tv {

class Button;
class ColorizerSceneManager;
class UIPictureColorizer;

/// How the unattended player paints.
struct AutoplayColouringValues {
    /// Real seconds between two taps (a swatch or an area).
    float tapSeconds = 0.25f;
    /// Real seconds a panel that asks something is left up before it is answered.
    float panelDelay = 0.6f;
    /// Real seconds the finished work is looked at before going back.
    float leaveDelay = 1.0f;
    /// Real seconds after which the scene is left whatever it shows (a download that
    /// does not end, a picture that cannot be painted).
    float giveUpSeconds = 120;
    /// Taps on one area that did not paint it before it is passed over.
    int missesPerArea = 3;
    /// The buttons that answer a panel (found by name in the scene), and the way back.
    std::vector<std::string> answerButtons{"GotIt",
                                           "Later",
                                           "RateLaterButton",
                                           "NoVideoOkButton",
                                           "VideoSkippedOkButton",
                                           "MessageBoxOkButton",
                                           "Play",
                                           "PlayOn",
                                           "Continue",
                                           "Back"};
    std::string backButton = "BackButton";
    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(AutoplayColouringValues, tapSeconds, panelDelay, leaveDelay,
                                                giveUpSeconds, missesPerArea, answerButtons, backButton)
};

/// The colouring scene under --autoplay: it paints as a player does. Once the picture
/// is open it chooses a collected colour on the palette and taps its areas where their
/// numbers are, one after another and colour after colour, through the same pointer
/// input as a finger; a picture not downloaded yet is downloaded first through the
/// scene's download control; a panel that asks something is answered. When nothing is
/// left to paint (or the picture cannot be opened) it goes back the way it came.
class AutoplayColouring : public Behaviour, public AutoplayColouringValues {
public:
    Ref<ColorizerSceneManager> manager;

    int paints = 0;  ///< areas this bot painted
    int taps = 0;

protected:
    void Start() override;
    void Update() override;

private:
    /// Presses at a screen point (pixels, y down): down now, up on the next frame.
    void TapAt(Vec2 screen);
    void TapButton(Button* b);
    bool Shown(const Button* b) const;
    /// The next tap of the painting, or false when nothing is left to paint.
    bool PaintStep(UIPictureColorizer& view);
    void Leave();

    std::vector<Ref<Button>> answers_;
    Ref<Button> back_;
    bool upPending_ = false;
    Vec2 upAt_;
    float sinceTap_ = 0;
    float panelFor_ = 0;
    float idleFor_ = 0;
    float age_ = 0;
    bool left_ = false;
    float leftFor_ = 0;
    bool announced_ = false;
    int lastArea_ = -1;
    int lastAreaTaps_ = 0;
    int lastPaintedCount_ = -1;
    int downloads_ = 0;
    std::vector<int> skipped_;
};

}  // namespace tv
