/*
 * Creates and destroys the three objects kept in the persistent scene. Each is reached through its
 * class's static Instance, which both functions use to see whether it exists.
 */
#include "scenes/Survivors.h"

#include <filesystem>

#include "colouring/ColorizersProgression.h"
#include "colouring/PictureDefinitions.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/Paths.h"
#include "hud/PlayerPowerResources.h"
#include "session/ModeGame.h"
#include "session/PlaySession.h"

namespace tv {

void MakeSurvivors(Engine& engine) {
    Scene& keep = engine.scenes().persistentScene();
    // Fields first, as a scene file would; everything wakes together at the end.
    keep.BeginBuild();
    // Tested one by one, so a second call adds nothing and a missing object is replaced alone.
    if (!PlaySession::Instance.Alive()) {
        auto* ps = keep.CreateGameObject("PlaySession")->AddComponent<PlaySession>();
        ps->gameMode = ModeGame::undefined;
    }
    if (!ColorizersProgression::Instance.Alive()) {
        auto* p = keep.CreateGameObject("ColorizersProgression")->AddComponent<ColorizersProgression>();
        // The built pictures (assets/pictures with the colours of their drawings added).
        const Paths* paths = engine.Get<Paths>();
        // Without a Paths service the folder is relative, so it depends on the working directory.
        // The list is set before EndBuild, so the component wakes with its pictures.
        p->colorizers = PictureDefinitions::LoadAll(paths ? PictureDefinitions::DefaultFolder(*paths)
                                                          : std::filesystem::path("generated/pictures"));
    }
    if (!PlayerPowerResources::Instance.Alive())
        keep.CreateGameObject("PlayerPowerResources")->AddComponent<PlayerPowerResources>();
    keep.EndBuild();
}

void DropSurvivors(Engine& engine) {
    // Accepts null, so objects that were not made are skipped.
    auto drop = [&engine](GameObject* go) {
        if (go) engine.DestroyNow(go);
    };
    drop(PlaySession::Instance ? PlaySession::Instance->gameObject() : nullptr);
    drop(ColorizersProgression::Instance ? ColorizersProgression::Instance->gameObject() : nullptr);
    drop(PlayerPowerResources::Instance ? PlayerPowerResources::Instance->gameObject() : nullptr);
    // Cleared after the destruction, so that a later MakeSurvivors finds nothing alive and builds
    // afresh.
    PlaySession::Instance.Reset();
    ColorizersProgression::Instance.Reset();
    PlayerPowerResources::Instance.Reset();
}

}  // namespace tv
