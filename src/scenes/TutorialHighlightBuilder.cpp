/*
 * Builds the overlay that darkens the canvas, lifts one control out of it and points at it with a
 * message plate and a hand. The look is read from JSON, then the layers are created from back to
 * front: cover, glow, lift layer, front. Each piece is handed to one TutorialUIHighlight
 * component, and the whole tree ends up inactive, so it waits for that component's user to switch
 * it on.
 */
#include "scenes/TutorialHighlightBuilder.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "scenes/kit/UiKit.h"
#include "tutorial/TutorialUIHighlight.h"

namespace tv {

// A key missing from the JSON keeps the value the struct gives it. A new field has to be named
// here too, or its key is ignored.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(TutorialHighlightLook, dim, spot, plateSize, plate, label,
                                                labelPadding, handSize, fadeSeconds, delayForHighButtonAnim,
                                                spotScale, labelGap, handGap, handBob, handBobSeconds,
                                                upgradeText, firstWinText, galleryText)

TutorialHighlightLook TutorialHighlightLook::Load(const UiKit& kit) {
    TutorialHighlightLook l;
    SceneData::Load(SceneData::UiFile(kit.scene().engine(), "tutorial_highlight"), l);
    return l;
}

namespace {

// One group per layer lets a whole subtree fade through a single alpha. It asks to block presses,
// so a caller whose layer must let them through has to turn that off again.
CanvasGroup* Faded(GameObject* g) {
    auto* c = g->AddComponent<CanvasGroup>();
    c->alpha = 0;
    c->blocksRaycasts = true;
    return c;
}

// A message plate with its text; hidden until the overlay shows it.
GameObject* Plate(UiKit& kit, Transform* parent, const std::string& name, const TutorialHighlightLook& l,
                  Text*& label) {
    UiRect r;
    r.size = l.plateSize;
    UiCard card = kit.Card(parent, name, r, l.plate);
    card.body->raycastTarget = false;  // the message never takes a press meant for the control
    // Stretched anchors make the size relative to the plate: with 940 x 190 and a padding of 40
    // the text gets 860 x 150.
    UiRect inner;
    inner.anchor = {0, 0};
    inner.anchorMax = {1, 1};
    inner.size = {-2 * l.labelPadding, -l.labelPadding};
    label = kit.Label(card.root->transform(), "Label", inner, "", l.label);
    label->raycastTarget = false;
    card.root->gameObject()->SetActive(false);
    return card.root->gameObject();
}

}  // namespace

TutorialUIHighlight* BuildTutorialHighlight(UiKit& kit, Transform* canvas, const TutorialHighlightLook& l) {
    RectTransform* root = kit.Fill(canvas, "TutorialUIHighlight");
    auto* h = root->gameObject()->AddComponent<TutorialUIHighlight>();

    // The dark cover takes every press that is not on the lifted control.
    RectTransform* bg = kit.Fill(root->transform(), "Background");
    auto* dim = bg->gameObject()->AddComponent<UIImage>();
    dim->SetColor(l.dim);
    dim->raycastTarget = true;
    h->fadeGroups.emplace_back(Faded(bg->gameObject()));
    bg->gameObject()->SetActive(false);
    h->backgroundPnl = bg->gameObject();

    UiRect spotRect;
    spotRect.size = {300, 300};
    UIImage* spot = kit.Image(root->transform(), "Spot", spotRect, kit.art().glow(), l.spot);
    spot->raycastTarget = false;
    h->fadeGroups.emplace_back(Faded(spot->gameObject()));
    spot->gameObject()->SetActive(false);
    h->spot = RectTransform::Get(spot->gameObject());

    // Lies between the glow and the front layer, and has no fade group, so a control moved here
    // keeps its own opacity.
    h->liftLayer = kit.Fill(root->transform(), "Lifted");

    RectTransform* front = kit.Fill(root->transform(), "Front");
    h->fadeGroups.emplace_back(Faded(front->gameObject()));
    // This layer covers the canvas above the lifted control; with the blocking that Faded sets, it
    // could keep presses from it.
    front->gameObject()->GetComponent<CanvasGroup>()->blocksRaycasts = false;
    Text* defaultLbl = nullptr;
    Text* upgradeLbl = nullptr;
    h->defaultPlate = Plate(kit, front->transform(), "DefaultPlate", l, defaultLbl);
    h->upgradePlate = Plate(kit, front->transform(), "UpgradePlate", l, upgradeLbl);
    // Just this plate has fixed words; the default one stays empty here, and its label is handed
    // over to be filled.
    upgradeLbl->SetText(l.upgradeText);
    h->defaultLbl = defaultLbl;
    h->upgradeLbl = upgradeLbl;

    UiRect handRect;
    handRect.size = l.handSize;
    UIImage* hand =
        kit.Image(front->transform(), "Hand", handRect, kit.art().Named("tutorial/hand"), Color::White());
    hand->raycastTarget = false;
    hand->gameObject()->SetActive(false);
    h->hand = RectTransform::Get(hand->gameObject());

    h->fadeSeconds = l.fadeSeconds;
    h->delayForHighButtonAnim = l.delayForHighButtonAnim;
    h->spotScale = l.spotScale;
    h->labelGap = l.labelGap;
    h->handGap = l.handGap;
    h->handBob = l.handBob;
    h->handBobSeconds = l.handBobSeconds;
    root->gameObject()->SetActive(false);
    return h;
}

}  // namespace tv
