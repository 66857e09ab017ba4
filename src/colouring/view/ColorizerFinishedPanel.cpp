/*
 * Takes over the view of a finished picture, fits it into the panel's frame and starts its gradual
 * colouring once. The view comes in through SetColorPicture, either straight from the scene
 * manager or when the panel's opening animation reports that it is open. If the images are not in
 * yet, a cover hides the frame and the view's OnTexturesAssigned event starts the colouring later.
 */
#include "colouring/view/ColorizerFinishedPanel.h"

#include "colouring/Colorizer.h"
#include "colouring/view/ColorizerSceneManager.h"
#include "colouring/view/PictureComposite.h"
#include "colouring/view/UIPictureColorizer.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "session/PlaySession.h"
#include "shell/BigPanelsAnims.h"

namespace tv {

void ColorizerFinishedPanel::SetColorizerSceneManager(ColorizerSceneManager* manager) {
    colorizerSceneManager = manager;
}

void ColorizerFinishedPanel::Start() {
    // Once open, the panel takes the view over (the scene hands it in, made white first).
    if (registered_ || !colorizerSceneManager) return;
    // The manager has to be set before Start runs; without it no open event is registered and the
    // animation does not hand the view over.
    if (BigPanelsAnims* a = panelAnim.get()) {
        registered_ = true;
        Ref<ColorizerSceneManager> scene = colorizerSceneManager;
        a->SetAnimationOpenEvent([scene] {
            if (ColorizerSceneManager* s = scene.get()) s->SetColorizerFinishedPanel();
        });
    }
}

void ColorizerFinishedPanel::SetColorPicture(UIPictureColorizer* colPicUI, bool makeWhite) {
    myColPicUI = colPicUI;
    makeFirstWhite = makeWhite;
    if (!colPicUI) return;
    // The listener checks a Ref when the event fires, as the panel may be gone by then.
    Ref<ColorizerFinishedPanel> self = this;
    colPicUI->OnTexturesAssigned.Listen(this, [self] {
        if (ColorizerFinishedPanel* p = self.get()) p->DoSlowColoring();
    });
    if (!colPicUI->slowColoringAllowed)
        if (GameObject* w = whiteBlockAllPanel.get()) w->SetActive(true);
    RectTransform* frame = colorPictureParent.get();
    if (!frame) return;
    if (RawImage* placeholder = frame->gameObject()->GetComponent<RawImage>()) placeholder->SetEnabled(false);
    RectTransform* rt = colPicUI->myRectTransform.get();
    if (!rt) return;
    rt->transform()->SetParent(frame->transform(), false);
    rt->transform()->SetSiblingIndex(0);
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetAnchoredPosition({0, 0});
    const Vec2 size = rt->sizeDelta();
    const Rect box = frame->rect();
    // The longer side is fitted to the same side of the frame: 600 by 800 in a box of 300 by 300
    // gets 300 / 800 = 0.375 and shows as 225 by 300.
    const float s = size.y > size.x ? box.height / size.y : box.width / size.x;
    rt->transform()->SetLocalScale({s, s, 1});
    colPicUI->DisableZooming();
    if (PictureComposite* c = colPicUI->GetComponent<PictureComposite>()) c->backdrop = frameGround;
    const bool tutorialPicture = colPicUI->myColorizer && colPicUI->myColorizer->myIndex == 0;
    if (tutorialPicture || colPicUI->slowColoringAllowed) DoSlowColoring();
}

void ColorizerFinishedPanel::DoSlowColoring() {
    if (slowColoringCalled) return;
    UIPictureColorizer* v = myColPicUI.get();
    if (!v) return;
    if (GameObject* w = whiteBlockAllPanel.get()) w->SetActive(false);
    PlaySession* session = PlaySession::Instance.get();
    // In tutorial mode the cover is lifted but the flag stays unset, so a later call can still
    // start the colouring.
    if (!session || session->gameMode != ModeGame::tutorial) {
        v->StartGradualColoring(makeFirstWhite);
        slowColoringCalled = true;
    }
}

}  // namespace tv
