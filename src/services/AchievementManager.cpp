/*
 * Keeps a single AchievementManager reachable through Instance and fills its table with pairs of
 * local and global entries.
 */
#include "services/AchievementManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace tv {

Ref<AchievementManager> AchievementManager::Instance;

void AchievementManager::Awake() {
    // A second manager destroys its own object and returns early, leaving Instance as it was.
    if (Instance.Alive() && Instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    Instance = this;
    Achievements = {
        {achFly50Local, achFly50Global},
        {achFly100Local, achFly100Global},
        {achFly200Local, achFly200Global},
        {achCollide7timesLocal, achCollide7timesGlobal},
        {achCollide15timesLocal, achCollide15timesGlobal},
        {achFly200NoCollideLocal, achFly200NoCollideGlobal},
        {achLoginToFbLocal, achLoginToFbGlobal},
    };
}

void AchievementManager::OnDestroy() {
    // The check keeps a duplicate's destruction from clearing the surviving manager's Instance.
    if (Instance.get() == this) Instance.Reset();
}

void AchievementManager::PassedDistance(int) {}
void AchievementManager::ResetAchievements() {}

}  // namespace tv
