#pragma once
#include "engine/core/Behaviour.h"

namespace tv {

/// Marks the object that holds a set's stars; it has no fields and does nothing.
class StarsContainer : public Behaviour {};

}  // namespace tv
