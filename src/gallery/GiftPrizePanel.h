#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "hud/PowerResourcePrize.h"

namespace tv {

class AudioClip;
class BigPanelsAnims;
class CanvasGroup;
class GameObject;
class PrizeDescriptionLine;
class RectTransform;

/// The panel that shows what a picture's gift held: one line per prize, and OK.
class GiftPrizePanel : public Behaviour {
public:
    Ref<GameObject> prizePanel;
    /// Holds the lines (a vertical layout); its first two children are its heading.
    Ref<RectTransform> contentPanel;
    Template prizeDescLinePref;
    Ref<GameObject> okButton;
    /// Icons by resource type (ChooseIcon).
    Ref<GameObject> extraLinesIcon, slowdownIcon, upgradeIcon;
    /// Shown in the heading, unless the gift is a single prize with an icon of its own.
    Ref<GameObject> giftIcon;
    std::shared_ptr<AudioClip> sound;
    Ref<BigPanelsAnims> panelAnims;
    /// The panel's overall opacity, set back to 1 when it is reset.
    Ref<CanvasGroup> panelGroup;
    /// The card grows by one line's height for every prize.
    Ref<RectTransform> card;
    float cardBaseHeight = 520;
    float lineHeight = 130;

    std::vector<Ref<PrizeDescriptionLine>> prizeDescriptionLines;

    void Activate(const std::vector<PowerResourcePrize>& prizes);
    /// OK: with the closing animation the lines go when it ends, without it at once.
    void CloseThePanel();
    GameObject* ChooseIcon(ResourceType type) const;
    bool shown() const;

private:
    void ResetPanel();
};

}  // namespace tv
