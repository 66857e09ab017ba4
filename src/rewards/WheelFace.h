#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

namespace tv {

/// The wheel of fortune's face, drawn as triangles: the sectors (each a little lighter at
/// the rim than at the centre), thin separators, a two-tone rim with a soft outer edge and a
/// gold peg on every sector border. The face fills the largest circle in its rectangle.
///
/// Sector i's centre is at 90 - (18 + 36 i) degrees of the face (counter-clockwise from
/// the right), so the wheel turned to 18 + 36 i degrees has sector i at the top, under the
/// pointer; the pegs sit on the borders, at the multiples of 36 degrees from the top.
class WheelFace : public Graphic {
public:
    int sectors = 10;
    /// Sector colours in turn (sector i takes colours[i % size]).
    std::vector<Color> colors{{1.0f, 0.37f, 0.49f, 1}, {1.0f, 0.72f, 0.30f, 1}};
    float centreShade = 0.78f;  ///< the sector colour times this at the centre
    Color separatorColor{1, 1, 1, 0.55f};
    float separatorWidth = 4;
    float rimWidth = 34;
    Color rimColor{0.16f, 0.10f, 0.32f, 1};
    Color rimHighlight{0.32f, 0.22f, 0.56f, 1};
    float goldWidth = 6;
    Color goldColor{1.0f, 0.80f, 0.34f, 1};
    float pegRadius = 9;
    Color pegColor{1.0f, 0.92f, 0.62f, 1};
    /// Triangles per sector along the arc.
    int arcSteps = 10;

    /// Degrees of the face at which sector i's centre sits.
    static float SectorCentreAngle(int sector, int sectors = 10);

    void Populate(UiDraw& draw, const Canvas::Entry& entry) override;
};

}  // namespace tv
