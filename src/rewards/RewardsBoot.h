#pragma once

namespace tv {

class Engine;
class FreeSpinTimeManager;

/// Makes the free spin clock among the objects that survive scene loads, its waits taken
/// from assets/tuning/wheel.json, and wakes it (on a first start the clock starts now).
/// Call once at start-up, before the first scene; an existing clock is returned as is.
FreeSpinTimeManager* CreateFreeSpinTimeManager(Engine& engine);

}  // namespace tv
