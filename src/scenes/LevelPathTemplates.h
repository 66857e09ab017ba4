#pragma once
#include <memory>

#include "engine/core/Scene.h"
#include "scenes/LevelPathLayout.h"

namespace tv {

class UiKit;

/// The level path's templates, made with the UI kit in the layout's values: a level
/// button, its current-level indicator (animations "act" and "deact"), a picture display,
/// the two sticks and their fill animations (the bended one's raising "event1" when
/// full), and a colour dot of the plain card.
struct LevelPathTemplates {
    Template levelButton;
    Template currentIndicator;
    Template galleryPicture;
    Template straightStick;
    Template bendedStick;
    Template straightStickFill;
    Template bendedStickFill;
    Template colourDot;

    /// `giftButton` is the picture gifts' button, hung on a display's bended stick.
    static LevelPathTemplates Make(const std::shared_ptr<UiKit>& kit, const LevelPathLayout& layout,
                                   const Template& giftButton);
};

}  // namespace tv
