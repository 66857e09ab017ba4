#pragma once
#include "engine/core/Behaviour.h"

namespace tv {

/// Marks the canvas a message box makes for each copy it shows.
class MessageBoxCanvas : public Behaviour {};

}  // namespace tv
