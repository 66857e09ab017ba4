#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace tv {

class LineSpriteDrawer;

/// Pairs two drawers so that the second line starts where the first ended.
class LineAngleManager : public Behaviour {
public:
    Ref<LineSpriteDrawer> drawerMain;
    Ref<LineSpriteDrawer> drawerSecond;

    /// A drawer finished a line: hand the next one to the other drawer.
    void LineDrawn(LineSpriteDrawer* drawer);
    Vec2 GetStartPoint(LineSpriteDrawer* drawer, Vec2 point) const;
    /// The end of the main line nearer to `point`; the end point wins a tie.
    Vec2 GetCloseStartPoint(Vec2 point) const;
    bool NotMainLine(LineSpriteDrawer* drawer) const { return drawer != drawerMain.get(); }
};

}  // namespace tv
