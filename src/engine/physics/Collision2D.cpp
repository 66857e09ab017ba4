/*
 * Finds the other object's transform, or null when gameObject is empty.
 */
#include "engine/physics/Collision2D.h"

#include "engine/core/GameObject.h"

namespace tv {

Transform* Collision2D::transform() const {
    GameObject* go = gameObject.get();
    return go ? go->transform() : nullptr;
}

}  // namespace tv
