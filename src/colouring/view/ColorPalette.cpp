/*
 * Builds the row of swatches from a list of colours, lays them out and passes selections and long
 * presses on to the scene manager. SetPaletteColors makes the swatches; DisableButtonWithIndex
 * only hides one and lets Arrange close the gap, so the others keep their indexes until the next
 * list. Hidden swatches count neither in the totals nor in the row's width. SetUIPictureColorizer
 * has to come before SetPaletteColors, because a new swatch is given the view as it is made.
 */
#include "colouring/view/ColorPalette.h"

#include <algorithm>
#include <string>

#include "colouring/view/ColorizerSceneManager.h"
#include "colouring/view/PaletteColor.h"
#include "colouring/view/UIPictureColorizer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTweens.h"

namespace tv {

void ColorPalette::SetPaletteColors(const std::vector<ForPaletteColor>& list, bool colorsPassed) {
    for (auto& d : dummyPaletteColors)
        if (GameObject* go = d.get()) go->SetActive(false);
    // A palette built again (a picture opened anew) starts from no swatch.
    for (auto& old : paletteColorButtons)
        if (PaletteColor* pc = old.get()) Destroy(pc->gameObject());
    paletteColorButtons.clear();
    // The old selection points at a swatch that has just been destroyed, so it is dropped with the
    // list.
    lastSelectedPalleteColor.Reset();
    Scene* scene = gameObject()->scene();
    Transform* panel = colorPalettePanel ? colorPalettePanel.get() : transform();
    for (size_t k = 0; k < list.size(); ++k) {
        if (!paletteColorPref || !scene) break;
        GameObject* go = scene->Instantiate(paletteColorPref, panel);
        if (!go) continue;
        go->transform()->SetLocalScale({1, 1, 1});
        PaletteColor* pc = go->GetComponent<PaletteColor>();
        if (!pc) continue;
        pc->myPallete = this;
        pc->SetMyFPC(list[k], static_cast<int>(k));
        // Colour indexes start at 0 and the numbers shown at 1: index 4 reads "5".
        pc->SetMyText(std::to_string(list[k].myCI.index + 1));
        paletteColorButtons.push_back(pc);
        pc->SetMyUIPicturColorizer(myUIPictureColorizer.get());
    }
    Arrange(false);
    // With nothing left to show, colorsPassed decides which message replaces the palette: all
    // painted, or no colours yet.
    if (list.empty()) {
        if (ColorizerSceneManager* s = colorizerSceneManager.get()) {
            if (colorsPassed)
                s->ShowFinishedPaintingUI();
            else
                s->ShowNoColorsUI();
        }
    }
}

void ColorPalette::SetUIPictureColorizer(UIPictureColorizer* view) {
    myUIPictureColorizer = view;
}

int ColorPalette::ActiveColorsCount() const {
    int n = 0;
    for (auto& r : paletteColorButtons)
        if (PaletteColor* pc = r.get(); pc && !pc->hidden()) ++n;
    return n;
}

int ColorPalette::InteractableColorsCount() const {
    int n = 0;
    for (auto& r : paletteColorButtons)
        if (PaletteColor* pc = r.get(); pc && !pc->hidden() && pc->IsInteractable()) ++n;
    return n;
}

void ColorPalette::DisableButtonWithIndex(int i) {
    if (PaletteColor* pc = GetPaletteColor(i)) {
        // A finished colour must not stay the last selection, or DeselectLastPalletColor would
        // change the look of a hidden swatch.
        if (lastSelectedPalleteColor == pc) lastSelectedPalleteColor.Reset();
        pc->Hide();
        Arrange(true);
    }
}

PaletteColor* ColorPalette::GetPaletteColor(int i) const {
    if (i < 0 || i >= static_cast<int>(paletteColorButtons.size())) return nullptr;
    return paletteColorButtons[static_cast<size_t>(i)].get();
}

std::vector<Button*> ColorPalette::GetPaletteColorButtons() const {
    std::vector<Button*> out;
    for (auto& r : paletteColorButtons)
        if (PaletteColor* pc = r.get()) out.push_back(pc->button.get());
    return out;
}

void ColorPalette::SelectLastPaletteColor(PaletteColor* pc) {
    lastSelectedPalleteColor = pc;
    if (ColorizerSceneManager* s = colorizerSceneManager.get()) s->CheckTutorialColorSelected();
}

void ColorPalette::DeselectLastPalletColor() {
    // Only the look changes; lastSelectedPalleteColor stays set until another swatch is selected
    // or this one is disabled.
    if (PaletteColor* pc = lastSelectedPalleteColor.get()) pc->SetDeselectedLook();
}

void ColorPalette::LongPressed(PaletteColor* pc) {
    if (!pc) return;
    // A disabled swatch is not selected, yet its areas still flash below.
    if (pc->IsInteractable() && !pc->selected()) pc->Select();
    if (UIPictureColorizer* v = myUIPictureColorizer.get())
        if (ColorizerSceneManager* s = colorizerSceneManager.get()) s->HighlightColour(v, pc->fpc.myCI.index);
}

// Positions are measured from the row's centre. Three swatches 100 wide with gaps of 24 take 348,
// or 428 with the padding of 40 at both ends. In a strip 800 wide the row is widened to 800 and x
// starts at -400 + 226 = -174, so the centres lie at -124, 0 and 124.
void ColorPalette::Arrange(bool animate) {
    RectTransform* content =
        colorPalettePanel ? RectTransform::Get(colorPalettePanel->gameObject()) : nullptr;
    std::vector<RectTransform*> shown;
    float width = 0;
    for (auto& r : paletteColorButtons)
        if (PaletteColor* pc = r.get(); pc && !pc->hidden())
            if (RectTransform* rt = RectTransform::Get(pc->gameObject())) {
                shown.push_back(rt);
                width += rt->sizeDelta().x;
            }
    if (!shown.empty()) width += buttonSpacing * static_cast<float>(shown.size() - 1);
    float view = width + 2 * sidePadding;
    const float total0 = width + 2 * sidePadding;
    if (content) {
        if (Transform* parent = content->transform()->parent())
            if (RectTransform* prt = RectTransform::Get(parent->gameObject())) view = prt->rect().width;
        // The content is at least as wide as the strip. If it is wider, say 428 in 300, a new row
        // is shifted by half the excess, 64, to bring its left end into view.
        content->SetSizeDelta({std::max(total0, view), content->sizeDelta().y});
        // A new row starts at its first swatch.
        if (!animate)
            content->SetAnchoredPosition(
                {std::max(0.0f, (total0 - view) / 2), content->anchoredPosition().y});
    }
    const float total = std::max(total0, view);
    float x = -total / 2 + std::max(sidePadding, (total - width) / 2);
    for (RectTransform* rt : shown) {
        rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt->SetPivot({0.5f, 0.5f});
        const Vec2 at{x + rt->sizeDelta().x / 2, 0};
        if (animate)
            DOAnchorPos(rt, at, closeUpSeconds).SetUpdate(true);
        else
            rt->SetAnchoredPosition(at);
        x += rt->sizeDelta().x + buttonSpacing;
    }
}

void ColorPalette::ScrollTo(int i) {
    PaletteColor* pc = GetPaletteColor(i);
    RectTransform* content =
        colorPalettePanel ? RectTransform::Get(colorPalettePanel->gameObject()) : nullptr;
    if (!pc || !content) return;
    // The strip's scroll view holds the row (its content) in its viewport.
    for (Transform* t = content->transform()->parent(); t; t = t->parent()) {
        ScrollRect* s = t->gameObject()->GetComponent<ScrollRect>();
        if (!s) continue;
        RectTransform* view = s->viewport ? s->viewport.get() : RectTransform::Get(t->gameObject());
        const float w = content->sizeDelta().x, v = view ? view->rect().width : w;
        // A row that fits has nothing to scroll, and going on would divide by zero when the widths
        // are equal.
        if (w <= v) return;
        // The swatch's place from the row's left end, brought to the middle of the strip.
        const float x = pc->transform()->localPosition().x + w / 2;
        // With a row of 1000 in a strip of 400, a swatch at 600 gives (600 - 200) / 600, about
        // 0.67. One at 100 would give a negative value and is held at 0, the left end.
        s->SetHorizontalNormalizedPosition(std::clamp((x - v / 2) / (w - v), 0.0f, 1.0f));
        return;
    }
}

}  // namespace tv
