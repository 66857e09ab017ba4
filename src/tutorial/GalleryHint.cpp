/*
 * Polls each frame until the gallery is set up, then decides whether the first picture gets a
 * highlight. Update handles the waiting, Due holds the conditions, and CheckTutorial tests them
 * again before it hands the card, the other buttons and the text to the highlight panel. done_
 * ends the polling for this object, while the static shownThisRun stops later objects too.
 */
#include "tutorial/GalleryHint.h"

#include "engine/core/Engine.h"
#include "engine/io/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "gallery/GalleryManager.h"
#include "gallery/GalleryPicture.h"
#include "session/TutorialHintKeys.h"
#include "tutorial/TutorialHighlightBAnim.h"
#include "tutorial/TutorialUIHighlight.h"

namespace tv {

bool GalleryHint::shownThisRun = false;

namespace {

GalleryPicture* FirstPicture(const GalleryManager& g) {
    return g.galleryPictures.empty() ? nullptr : g.galleryPictures.front().get();
}

}  // namespace

bool GalleryHint::Due() const {
    const SettingsStore* store = engine().Get<SettingsStore>();
    const GalleryManager* g = gallery.get();
    const GalleryPicture* first = g ? FirstPicture(*g) : nullptr;
    // Past the test of first, g is known to be non-null, because first is found only through it;
    // keep canOpenColorizer after that test.
    return !shownThisRun && store && store->GetInt(TutorialHintKeys::tutColor1Gallery) != 1 && first &&
           !first->locked && !first->totallyPainted && g->canOpenColorizer;
}

void GalleryHint::Update() {
    if (done_) return;
    const GalleryManager* g = gallery.get();
    if (!g || !g->setUp()) return;
    if (!Due()) {
        done_ = true;
        return;
    }
    GalleryPicture* first = FirstPicture(*g);
    // Wait until the card is on screen and its picture is in.
    if (!first->hasImage() || !TutorialUIHighlight::WhollyOnScreen(engine(), first->gameObject())) return;
    // Set before the attempt, so a missing highlight or button is not retried each frame;
    // shownThisRun stays false then, and a later object may still show the hint.
    done_ = true;
    CheckTutorial();
}

bool GalleryHint::CheckTutorial() {
    if (!Due()) return false;
    GalleryPicture* first = FirstPicture(*gallery);
    TutorialUIHighlight* h = highlight.get();
    Button* button = first->meAsButton.get();
    if (!h || !button) return false;
    if (!button->GetComponent<TutorialHighlightBAnim>())
        button->gameObject()->AddComponent<TutorialHighlightBAnim>();
    std::vector<Button*> others;
    for (const auto& b : otherButtons)
        if (b) others.push_back(b.get());
    h->SetHighButton(button);
    h->SetOtherButtons(others);
    h->SetText(text);
    h->Activate(TutorialUIHighlight::HighlightMessageType::Default, 0, false);
    shownThisRun = true;
    shown_ = true;
    return true;
}

}  // namespace tv
