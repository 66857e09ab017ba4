/*
 * Builds the free spin clock at start-up: the tuning is read first, then the manager is created
 * and given its waits inside the callback passed to the persistent scene.
 */
#include "rewards/RewardsBoot.h"

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/Paths.h"
#include "rewards/FreeSpinTimeManager.h"
#include "rewards/WheelTuning.h"

namespace tv {

FreeSpinTimeManager* CreateFreeSpinTimeManager(Engine& engine) {
    // Returning before the tuning is loaded means a second call leaves the waits of a running
    // clock as they are.
    if (FreeSpinTimeManager* m = FreeSpinTimeManager::instance.get()) return m;
    const Paths* paths = engine.Get<Paths>();
    const WheelTuning t = WheelTuning::Load(
        WheelTuning::DefaultFile(paths ? paths->AssetDir() : std::filesystem::path("assets")));
    using Span = FreeSpinTimeManager::TimeSpan;
    // Set inside the callback through the by-reference capture, because the callback itself hands
    // back the game object and not the component.
    FreeSpinTimeManager* made = nullptr;
    // A template, so the waits are set before it wakes and reads its clock.
    engine.scenes().persistentScene().Instantiate([&](Scene& scene, Transform* parent) {
        GameObject* go = scene.CreateGameObject("FreeSpinTimeManager", parent);
        made = go->AddComponent<FreeSpinTimeManager>();
        made->timeSpan1 = Span{t.timeSpan1};
        made->timeSpan2 = Span{t.timeSpan2};
        made->timeSpan3 = Span{t.timeSpan3};
        made->timeSpan4 = Span{t.timeSpan4};
        made->timeForSpin = Span{t.timeForSpin};
        return go;
    });
    return made;
}

}  // namespace tv
