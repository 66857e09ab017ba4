#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tv {

/// The game's achievements: their local names and the games service's ids for them. The
/// set and its entry points exist for the rest of the game to call; this game awards none.
class AchievementManager : public Behaviour {
public:
    static Ref<AchievementManager> Instance;

    std::string achFly50Local = "achFly50", achFly100Local = "achFly100", achFly200Local = "achFly200";
    std::string achCollide7timesLocal = "achCollide7times", achCollide15timesLocal = "achCollide15times";
    std::string achFly200NoCollideLocal = "achFly200NoCollide";
    std::string achLoginToFbLocal = "achLoginToFb";
    std::string achFly50Global, achFly100Global, achFly200Global, achCollide7timesGlobal,
        achCollide15timesGlobal, achFly200NoCollideGlobal, achLoginToFbGlobal;
    std::vector<int> distanceFlyAchDists{50, 100, 200};
    /// Local name to the service's id, filled when the object wakes.
    std::map<std::string, std::string> Achievements;

    /// Told the floored distance of a level; awards nothing.
    void PassedDistance(int distance);
    /// Called by the home menu; there is nothing to reset.
    void ResetAchievements();

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace tv
