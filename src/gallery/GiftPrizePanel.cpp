/*
 * Shows the prizes of one gift as a list of lines and clears that list again when the panel goes.
 * Activate first resets the panel, then builds a line per prize from the template, picks the icon,
 * sizes the card and opens the panel. CloseThePanel leads back to the same reset, either from the
 * end of the closing animation or directly. The lines made are remembered in
 * prizeDescriptionLines, which both the card's height and the later clean-up depend on.
 */
#include "gallery/GiftPrizePanel.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "rewards/PrizeDescriptionLine.h"
#include "session/ISoundPlayer.h"
#include "shell/BigPanelsAnims.h"

namespace tv {

GameObject* GiftPrizePanel::ChooseIcon(ResourceType type) const {
    switch (type) {
        case ResourceType::ExtraLine:
            return extraLinesIcon.get();
        case ResourceType::Slowdown:
            return slowdownIcon.get();
        case ResourceType::Upgrade:
            return upgradeIcon.get();
        default:
            return nullptr;
    }
}

bool GiftPrizePanel::shown() const {
    const GameObject* p = prizePanel.get();
    return p && p->activeInHierarchy();
}

void GiftPrizePanel::Activate(const std::vector<PowerResourcePrize>& prizes) {
    ResetPanel();
    Scene& scene = *gameObject()->scene();
    RectTransform* content = contentPanel.get();
    for (size_t i = 0; i < prizes.size(); ++i) {
        GameObject* go = prizeDescLinePref && content
                             ? scene.Instantiate(prizeDescLinePref, content->transform())
                             : nullptr;
        auto* line = go ? go->GetComponentInChildren<PrizeDescriptionLine>(true) : nullptr;
        // A prize whose line could not be made is passed over, and the card's height then leaves
        // no room for it.
        if (!line) continue;
        line->SetValues(0, prizes[i].description, prizes[i].resourceType);
        // The first two places belong to the heading, so prize 0 goes to sibling index 2 and prize
        // 1 to index 3.
        go->transform()->SetSiblingIndex(static_cast<int>(i) + 2);
        go->SetActive(true);
        prizeDescriptionLines.emplace_back(line);
    }
    // A single prize with an icon of its own shows that; any other gift shows the gift.
    GameObject* single = prizes.size() == 1 ? ChooseIcon(prizes[0].resourceType) : nullptr;
    for (GameObject* icon : {extraLinesIcon.get(), slowdownIcon.get(), upgradeIcon.get()})
        if (icon) icon->SetActive(icon == single);
    if (GameObject* g = giftIcon.get()) g->SetActive(single == nullptr);
    // The height counts the lines really made: with the default sizes, three lines give 520 + 3 *
    // 130 = 910.
    if (RectTransform* c = card.get())
        c->SetSizeDelta({c->sizeDelta().x,
                         cardBaseHeight + lineHeight * static_cast<float>(prizeDescriptionLines.size())});

    ISoundPlayer::Play(engine(), sound);
    if (GameObject* ok = okButton.get()) ok->SetActive(true);
    GameObject* panel = prizePanel.get();
    BigPanelsAnims* anims = panelAnims.get();
    if (anims) anims->SetAnimationMidEvent([] {});
    // The panel object is switched on directly when there is no animator or when it reports that
    // it did not start opening.
    if (!anims || !anims->SetAnimAtionToOpen())
        if (panel) panel->SetActive(true);
}

void GiftPrizePanel::CloseThePanel() {
    BigPanelsAnims* anims = panelAnims.get();
    if (anims && anims->SetAnimationToClose()) {
        // The closing event may run after this panel is gone, so it holds a Ref and tests it
        // before the reset.
        Ref<GiftPrizePanel> self(this);
        anims->SetAnimationCloseEvent([self] {
            if (self) self->ResetPanel();
        });
        return;
    }
    if (GameObject* p = prizePanel.get()) p->SetActive(false);
    ResetPanel();
}

void GiftPrizePanel::ResetPanel() {
    for (const auto& line : prizeDescriptionLines)
        if (PrizeDescriptionLine* l = line.get()) Destroy(l->gameObject());
    prizeDescriptionLines.clear();
    if (CanvasGroup* g = panelGroup.get()) g->alpha = 1;
}

}  // namespace tv
