#include "tutorial/FirstWinHint.h"

#include "colouring/ColorizersProgression.h"
#include "engine/core/Engine.h"
#include "engine/io/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "levels/GalleryPicLS.h"
#include "levels/LevelSelectionScene.h"
#include "session/TutorialHintKeys.h"
#include "tutorial/TutorialHighlightBAnim.h"
#include "tutorial/TutorialUIHighlight.h"

namespace tv {

namespace {

GalleryPicLS* FirstDisplay(LevelSelectionScene& path) {
    if (GalleryPicLS* g = path.tutorialGalPic.get()) return g;
    // The displays are made picture by picture: the first is the first picture's.
    return path.galleryPicLSList.empty() ? nullptr : path.galleryPicLSList.front().get();
}

}  // namespace

void FirstWinHint::Update() {
    if (done_) return;
    LevelSelectionScene* p = path.get();
    if (!p || !p->generated() || p->unlocking()) return;
    const ColorizersProgression* prog = ColorizersProgression::Instance.get();
    // Only after a win: the first stage passed.
    const bool won = prog && (prog->GetHighestColorizerIndex() > 0 || prog->GetHighestStageIndex() > 0);
    if (!won || (canOpenPicture && !canOpenPicture())) {
        done_ = true;
        return;
    }
    GalleryPicLS* display = FirstDisplay(*p);
    if (!display || !TutorialUIHighlight::WhollyOnScreen(engine(), display->gameObject())) return;  // wait until it is in view
    done_ = true;
    CheckTutorial();
}

void FirstWinHint::CheckTutorial() {
    SettingsStore* store = engine().Get<SettingsStore>();
    if (!store || store->GetInt(TutorialHintKeys::win1LvlSel) == 1) return;
    LevelSelectionScene* p = path.get();
    GalleryPicLS* display = p ? FirstDisplay(*p) : nullptr;
    TutorialUIHighlight* h = highlight.get();
    Button* button = display ? display->meAsButton.get() : nullptr;
    if (!h || !button) return;
    // The display's pulse: its button breathes once the highlight lets it be pressed.
    if (!button->GetComponent<TutorialHighlightBAnim>())
        button->gameObject()->AddComponent<TutorialHighlightBAnim>();
    h->SetHighButton(button);
    // The picture stays locked for the rest of the path, but the one the hint asks the player
    // to tap must not wear a padlock.
    if (GameObject* lock = display->myLockIcon.get()) lock->SetActive(false);
    h->SetText(text);
    h->Activate(TutorialUIHighlight::HighlightMessageType::Default, 0, false);
    store->SetInt(TutorialHintKeys::win1LvlSel, 1);
    shown_ = true;
}

}  // namespace tv
