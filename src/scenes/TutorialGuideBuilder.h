#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "scenes/kit/UiTypes.h"

namespace tv {

class LineSpriteDrawer;
class NTutorial;
class Sprite;
class Transform;
class UiKit;
struct TutorialGuide;

/// How the guided first level looks (assets/ui/tutorial_guide.json): the hand on the
/// field, the faint guide under each line to trace, and the messages on their plates.
struct TutorialGuideLook {
    float handHeight = 1.4f;        ///< world units
    Vec2 handTip{0.4375f, 0.917f};  ///< the fingertip, as a fraction of the hand picture (y up)
    int handOrder = 60;
    Color guideColor{1, 1, 1, 0.22f};
    int guideOrder = 18;
    UiRect messageRect{{0.5f, 0}, {-1, -1}, {0.5f, 0}, {0, 150}, {940, 180}};
    UiCardStyle messagePlate{{0.98f, 0.97f, 0.93f, 0.97f}, 46, true, {1, 1, 1, 0}};
    UiTextStyle messageText{56, true, {0.08f, 0.1f, 0.2f, 1}, TextAnchor::MiddleCenter};
    float messagePadding = 36;
    float messagePopSeconds = 0.25f;
    float goodJobSeconds = 2.2f;
    UiRect playButton{{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, -260}, {520, 180}};
    std::string playButtonStyle = "primary";

    static TutorialGuideLook Load(const UiKit& kit);
};

/// What the guide is made with: a fresh free-line drawer for each line the player traces
/// and for the hand's demonstration, the dash sprite (pivot at its left end) for the
/// guides and the hand's picture.
struct TutorialGuideParts {
    std::function<LineSpriteDrawer*(const std::string& name)> makeDrawer;
    std::shared_ptr<Sprite> dashLeft;
    std::shared_ptr<Sprite> hand;
};

/// Builds the guided first level into `field` (world objects: the six strips with their
/// lines, informers and drawers, the hand, the zones) and onto `canvas` (the messages and
/// the play-yourself button), and hands every part to `tutorial`.
void BuildTutorialGuide(UiKit& kit, Transform* canvas, Transform* field, const TutorialGuide& guide,
                        const TutorialGuideLook& look, const TutorialGuideParts& parts, NTutorial& tutorial);

}  // namespace tv
