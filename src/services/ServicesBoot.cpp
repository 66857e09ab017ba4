/*
 * Populates the persistent scene with the service objects, adding each one only if it is not there
 * yet. Promotion limits are loaded first and copied into the about object's fields. All creation
 * happens between BeginBuild and EndBuild, so components are wired and configured before they
 * wake.
 */
#include "services/ServicesBoot.h"

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/Paths.h"
#include "services/AchievementManager.h"
#include "services/GooglePlayMy.h"
#include "services/MyAnalytics.h"
#include "services/PlatformLeaderboardsHelper.h"
#include "services/PromoTuning.h"
#include "services/forAbout.h"

namespace tv {

void CreateServiceObjects(Engine& engine) {
    Scene& keep = engine.scenes().persistentScene();
    const Paths* paths = engine.Get<Paths>();
    // Without a Paths service the tuning file is looked up under "assets" relative to the working
    // directory.
    const PromoTuning promo = PromoTuning::Load(
        PromoTuning::DefaultFile(paths ? paths->AssetDir() : std::filesystem::path("assets")));
    // Fields first, as a scene file would set them; everything wakes together at the end.
    keep.BeginBuild();
    if (!keep.FindObjectOfType<MyAnalytics>(true))
        keep.CreateGameObject("MyAnalytics")->AddComponent<MyAnalytics>();
    if (!AchievementManager::Instance.Alive())
        keep.CreateGameObject("AchievementManager")->AddComponent<AchievementManager>();
    if (!PlatformLeaderboardsHelper::Instance.Alive()) {
        GameObject* go = keep.CreateGameObject("PlatformLeaderboardsHelper");
        auto* helper = go->AddComponent<PlatformLeaderboardsHelper>();
        // Both components sit on the same object, and the link is set here because the helper's
        // field starts without it.
        helper->googlePlayMy = go->AddComponent<GooglePlayMy>();
    }
    if (!keep.FindObjectOfType<forAbout>(true)) {
        auto* about = keep.CreateGameObject("forAbout")->AddComponent<forAbout>();
        // These replace the field defaults before forAbout sends its first request, which reads
        // them.
        about->listTimeoutSeconds = promo.listTimeoutSeconds;
        about->pictureTimeoutSeconds = promo.pictureTimeoutSeconds;
        about->maxListBytes = promo.maxListBytes;
        about->maxPictureBytes = promo.maxPictureBytes;
        about->maxPictureSide = promo.maxPictureSide;
    }
    keep.EndBuild();
}

}  // namespace tv
