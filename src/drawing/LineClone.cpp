/*
 * Works out a line's ends and directions from its sprite, taking the sprite's position as the
 * beginning.
 */
#include "drawing/LineClone.h"

#include <cmath>

#include "engine/render/SpriteRenderer.h"

namespace tv {

void LineClone::CountProperties() {
    SpriteRenderer* sr = mySr.get();
    Transform* t = sr ? sr->transform() : transform();
    beginning = t->position().xy();
    const float a = transform()->rotation() * kDeg2Rad;
    directionNorm = Vec2{std::cos(a), std::sin(a)};
    const float width = sr ? sr->size().x : 0;
    // A width of 2 at scale 1.5 puts the end 3 units along; without a renderer both ends coincide.
    end = beginning + directionNorm * (width * transform()->lossyScale().x);
    perpendicularNorm = Vec2{-directionNorm.y, directionNorm.x}.Normalized();
}

}  // namespace tv
