#pragma once
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tv {

class LevelSelectionScene;
class TutorialUIHighlight;

/// The level path's one-time hint after the first win: once the path is built, its
/// unlocking has played and the first picture's display is on screen, the display is
/// lifted under the highlight (pulsing, the hand at it) with a short message, and
/// "win1LvlSel" is set. Only when the display leads somewhere: without a colouring scene
/// to open, no hint waits for a press that would do nothing.
class FirstWinHint : public Behaviour {
public:
    Ref<LevelSelectionScene> path;
    Ref<TutorialUIHighlight> highlight;
    std::string text = "Your colours are in! Tap the picture to paint it";
    /// Whether pressing a picture display opens something (the colouring scene exists).
    std::function<bool()> canOpenPicture;

    /// The hint itself: nothing when "win1LvlSel" is 1, otherwise it shows and sets it.
    void CheckTutorial();
    bool shown() const { return shown_; }

protected:
    void Update() override;

private:
    bool done_ = false;
    bool shown_ = false;
};

}  // namespace tv
