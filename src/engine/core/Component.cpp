/*
 * Reaches transform, engine and time through gameObject_, which starts null, so these calls need
 * an attached component.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace tv {

Transform* Component::transform() const { return gameObject_->transform(); }
Engine& Component::engine() const { return gameObject_->engine(); }
const Time& Component::time() const { return gameObject_->engine().time(); }

}  // namespace tv
