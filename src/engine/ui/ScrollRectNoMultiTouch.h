#pragma once
#include "engine/ui/ScrollRect.h"

namespace tv {

/// A scroll view that stands still while more than one finger is down (the
/// picture underneath is being pinched). When fingers lift back to one, the
/// drag goes on from where that finger is, without a jump.
class ScrollRectNoMultiTouch : public ScrollRect {
public:
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

private:
    bool suspended_ = false;
};

}  // namespace tv
