#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace tv {

class RectTransform;
class ScrollRect;
class Sprite;
class Text;
class UIImage;

/// The intro's row of full-screen pages: each page as wide as the view; after a swipe the
/// row snaps to a whole page (30 % into the next page is enough to move on, a quick flick
/// always moves one page, a very quick one snaps in half the time); the next button moves
/// one page, and on the last page leaves for the home menu. The dots under the pages
/// show which one is up. Sits on the scroll view's object, beside its ScrollRect.
class FullScreenScroll : public Behaviour, public IBeginDragHandler, public IEndDragHandler {
public:
    static constexpr const char* introPassedPPS = "IntroPassed";

    Ref<ScrollRect> scrollRect;
    Ref<RectTransform> scrollRectRT;
    Ref<RectTransform> contentRT;
    std::vector<Ref<RectTransform>> elements;
    std::vector<float> constantPositions;
    float distBetween = 0;
    int currentIndex = 0, prevIndex = 0;
    std::vector<Ref<UIImage>> indics;
    std::shared_ptr<Sprite> indicSelectedSprite, indicUnselectedSprite;
    /// The dots' tints, lit and unlit (the sprites may be one white shape).
    Color indicSelectedColor = Color::White(), indicUnselectedColor{1, 1, 1, 0.35f};
    bool snap = false;
    float normalTimeToScroll = 0.5f;
    float timeToScroll = 0.5f;
    float timeScrolling = 0, percPassed = 0;
    Vec2 anchoredPosFrom, anchoredPosTo;
    bool indicSet = false;
    float dragBeginPosition = 0, dragEndPostition = 0;
    double dragBeginTime = 0, dragEndTime = 0;
    /// The next button's label, which says "start" on the last page instead of "next".
    Ref<Text> nextLabel;
    std::string nextText = "Next", lastText = "Let's go!";

    void NextButton();
    void PushLeft();
    void PushRight();
    void SetSnapFalse() { snap = false; }
    void SetSnap();
    void SetSnapTrue();
    void GoToHomeScene();
    int LastPage() const { return static_cast<int>(elements.size()) - 1; }
    /// The content's x position now.
    float ContentX() const;
    /// Lays the pages out to the view's width (done when the scene starts, and again when
    /// the screen changes width).
    void Layout();

    void OnBeginDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

protected:
    void Start() override;
    void Update() override;

private:
    void SetIndicators();
    void SetNextLabel();
    float laidOutWidth_ = -1;
};

}  // namespace tv
