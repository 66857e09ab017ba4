#pragma once
#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "playfield/catalogue/ObstacleSetTemplate.h"

namespace tv {

/// The catalogue of obstacle set templates. The small lists goodL1..4 / badL1..4 hold
/// only MoreGood / MoreBad sets of the matching regular difficulty, each at most once.
class ObstacleSetsLists : public Behaviour {
public:
    using List = std::vector<ObstacleSetRef>;

    List constellation, collectStars, allBadThings, allGoodThings;
    List goodL1, goodL2, goodL3, goodL4;
    List badL1, badL2, badL3, badL4;

    /// The small good / bad lists, difficulty 1 first.
    std::vector<List> GetGoodLists() const { return {goodL1, goodL2, goodL3, goodL4}; }
    std::vector<List> GetBadLists() const { return {badL1, badL2, badL3, badL4}; }

    // Authoring.
    void UpdateSmallSetsBasedOnBig();
    void RemoveSmallSetsNonMatchs();
    void LeaveDistinctInSmallSets();
    void FixNotMatchsInSmallSets() { RemoveSmallSetsNonMatchs(); }
    /// The small lists always exist here; kept for the authoring tools' sake.
    void EnsureSmallSetsNotNull() {}

    /// True when every small list holds only matching sets, each once.
    bool SmallListsValid() const;

private:
    std::array<List*, 4> Good() { return {&goodL1, &goodL2, &goodL3, &goodL4}; }
    std::array<List*, 4> Bad() { return {&badL1, &badL2, &badL3, &badL4}; }
};

}  // namespace tv
