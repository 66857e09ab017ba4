/*
 * Takes a pointer into the rectangle's own space by inverting its transform.
 */
#include "colouring/ColliderAreaMapper.h"

#include "engine/core/Transform.h"

namespace tv {

Vec2 ColliderAreaMapper::CursorLocalPosition(Vec2 pointer) const {
    return transform()->InverseTransformPoint(pointer);
}

}  // namespace tv
