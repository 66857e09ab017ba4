#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "scenes/kit/UiPopup.h"
#include "scenes/kit/UiTypes.h"
#include "scenes/panels/PanelsLayout.h"

namespace tv {

class Engine;
class GiftPrizePanel;
class MessageBox;
class PictureGifter;
class Transform;
class UiKit;

/// How the picture gifts look wherever they show (assets/ui/gifts.json): the gift
/// button, its burst of sparks, the message of a locked gift and the prize panel.
struct GiftsLayout {
    struct Button {
        float size = 120;
        std::string colouredSprite = "gifts/gift_colored";
        std::string whiteSprite = "gifts/gift_white";
        Color lockedColor{0.5f, 0.55f, 0.7f, 1};
        /// A soft light behind the gift once it can be opened.
        Color glowColor{1, 0.78f, 0.35f, 0.6f};
        float glowScale = 1.7f;
        float pulseScale = 1.08f;
        float pulseSeconds = 1.2f;
        float unlockSeconds = 1;
        float unlockedGrowth = 1.2f;
        std::string sparkSprite = "gifts/spark";
        std::vector<Color> sparkColours{{1, 0.85f, 0.4f, 1}, {1, 0.5f, 0.6f, 1}, {0.55f, 0.85f, 1, 1}};
        int sparkCount = 16;
        float sparkRadius = 240;
        float sparkSize = 60;
        float sparkSeconds = 0.9f;
    } button;
    struct Panel {
        UiRect card{{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, 0}, {860, 900}};
        UiCardStyle cardStyle;
        float cardBaseHeight = 640;
        float lineHeight = 132;
        UiRect glow{{0.5f, 1}, {-1, -1}, {0.5f, 0.5f}, {0, -40}, {420, 420}};
        Color glowColor{1, 0.78f, 0.35f, 0.55f};
        UiRect icon{{0.5f, 1}, {-1, -1}, {0.5f, 0.5f}, {0, -40}, {220, 220}};
        UiRect content{{0, 1}, {1, 1}, {0.5f, 1}, {0, -170}, {-80, 600}};
        float spacing = 14;
        UiLabelDef title;
        UiLabelDef subtitle;
        UiRect line{{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, 0}, {700, 118}};
        UiCardStyle lineStyle;
        UiRect lineIcon{{0, 0.5f}, {-1, -1}, {0.5f, 0.5f}, {70, 0}, {86, 86}};
        Color lineIconColor{1, 0.82f, 0.4f, 1};
        UiLabelDef lineText;
        UiButtonDef okButton;
        std::string extraLinesIcon = "rewards/icon_extra_line";
        std::string slowdownIcon = "rewards/icon_slowdown";
        std::string upgradeIcon = "rewards/icon_upgrade";
        std::string sound = "gift";
    } panel;
    /// What a press on a locked gift says.
    DialogLayout lockedMessage;
    UiPopupMotion motion;
    /// Where a just finished picture's gift sits on the colouring scene's finished card.
    UiRect finishedSlot{{1, 1}, {-1, -1}, {0.5f, 0.5f}, {-44, -40}, {150, 150}};

    static GiftsLayout Load(const Engine& engine);
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GiftsLayout::Button, size, colouredSprite, whiteSprite,
                                                lockedColor, glowColor, glowScale, pulseScale, pulseSeconds,
                                                unlockSeconds, unlockedGrowth, sparkSprite, sparkColours,
                                                sparkCount, sparkRadius, sparkSize, sparkSeconds)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GiftsLayout::Panel, card, cardStyle, cardBaseHeight,
                                                lineHeight, glow, glowColor, icon, content, spacing, title,
                                                subtitle, line, lineStyle, lineIcon, lineIconColor, lineText,
                                                okButton, extraLinesIcon, slowdownIcon, upgradeIcon, sound)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GiftsLayout, button, panel, lockedMessage, motion,
                                                finishedSlot)

/// The hand-out of gifts in a scene: the gifter and the prize panel (hidden) with the
/// sparks' layer above it.
struct GiftParts {
    PictureGifter* gifter = nullptr;
    GiftPrizePanel* prizePanel = nullptr;
};
/// Builds them under the scene's canvas `root`; call it last, so the panel and the sparks
/// (under an object tagged "UIParticlePanel") draw over everything else.
GiftParts BuildGiftParts(UiKit& kit, Transform* root, const GiftsLayout& layout);

/// The message a press on a locked gift shows: a hidden template under `parent` whose
/// copies open on a canvas of their own.
MessageBox* BuildGiftMessage(UiKit& kit, Transform* parent, const GiftsLayout& layout);

/// The gift button: the gift box, its unlocking fade, a pulse and a glow while it waits to
/// be opened, and its burst of sparks. A press on the locked gift shows `lockedMessage`.
Template GiftButtonTemplate(const std::shared_ptr<UiKit>& kit, const GiftsLayout& layout,
                            MessageBox* lockedMessage);

}  // namespace tv
