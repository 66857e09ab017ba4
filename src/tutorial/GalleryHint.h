#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tv {

class Button;
class GalleryManager;
class TutorialUIHighlight;

/// The gallery's hint for a player who has the first picture to colour and has not
/// coloured it yet: once the list is built and the first picture's card is in view, the
/// card is lifted under the highlight with a short message. It asks, it does not insist:
/// the back and home buttons close it too, and it is shown once per run of the game.
///
/// It waits on "tutColor1Gallery", which the colouring scene sets when the first picture
/// is done; it never sets it, so the colouring scene's own first-colour hint still runs.
class GalleryHint : public Behaviour {
public:
    /// Shown already in this run of the game.
    static bool shownThisRun;

    Ref<GalleryManager> gallery;
    Ref<TutorialUIHighlight> highlight;
    std::string text = "Your first picture is ready. Tap it to colour it!";
    /// Buttons that close the hint as well (the scene's way out).
    std::vector<Ref<Button>> otherButtons;

    /// Shows the hint when it is due; true when it did.
    bool CheckTutorial();
    bool shown() const { return shown_; }

protected:
    void Update() override;

private:
    bool Due() const;
    bool done_ = false;
    bool shown_ = false;
};

}  // namespace tv
