/*
 * Keeps the eight small lists in step with the two big ones. An update first drops what does not
 * belong, then appends matching sets from the big lists, and last removes repeats. The validity
 * check tests the same two rules, match and uniqueness, without changing a list.
 */
#include "playfield/catalogue/ObstacleSetsLists.h"

#include <algorithm>
#include <set>

namespace tv {

namespace {

// A null entry fails, and so does a type that is not regular, since its difficulty 0 equals no
// number from 1 to 4.
bool Matches(const ObstacleSetRef& s, EObSetUseToPlayer use, int number) {
    return s && s->useToPlayer == use && RegularDifficulty(s->obstacleType) == number;
}

// Compares templates by address, not by name.
void Distinct(ObstacleSetsLists::List& l) {
    std::set<const ObstacleSetTemplate*> seen;
    std::erase_if(l, [&](const ObstacleSetRef& s) { return !seen.insert(s.get()).second; });
}

}  // namespace

void ObstacleSetsLists::RemoveSmallSetsNonMatchs() {
    for (int n = 1; n <= 4; ++n) {
        std::erase_if(*Good()[static_cast<size_t>(n - 1)],
                      [&](const ObstacleSetRef& s) { return !Matches(s, EObSetUseToPlayer::MoreGood, n); });
        std::erase_if(*Bad()[static_cast<size_t>(n - 1)],
                      [&](const ObstacleSetRef& s) { return !Matches(s, EObSetUseToPlayer::MoreBad, n); });
    }
}

void ObstacleSetsLists::LeaveDistinctInSmallSets() {
    for (List* l : Good()) Distinct(*l);
    for (List* l : Bad()) Distinct(*l);
}

// The test for a non-zero n also guards the index n - 1. Sets already in a small list stay if they
// match, even when the big list lacks them.
void ObstacleSetsLists::UpdateSmallSetsBasedOnBig() {
    RemoveSmallSetsNonMatchs();
    for (const ObstacleSetRef& s : allGoodThings)
        if (s && s->useToPlayer == EObSetUseToPlayer::MoreGood)
            if (int n = RegularDifficulty(s->obstacleType)) Good()[static_cast<size_t>(n - 1)]->push_back(s);
    for (const ObstacleSetRef& s : allBadThings)
        if (s && s->useToPlayer == EObSetUseToPlayer::MoreBad)
            if (int n = RegularDifficulty(s->obstacleType)) Bad()[static_cast<size_t>(n - 1)]->push_back(s);
    LeaveDistinctInSmallSets();
}

bool ObstacleSetsLists::SmallListsValid() const {
    const std::array<const List*, 4> good{&goodL1, &goodL2, &goodL3, &goodL4},
        bad{&badL1, &badL2, &badL3, &badL4};
    for (int n = 1; n <= 4; ++n)
        for (const auto& [lists, use] :
             {std::pair{good, EObSetUseToPlayer::MoreGood}, std::pair{bad, EObSetUseToPlayer::MoreBad}}) {
            const List& l = *lists[static_cast<size_t>(n - 1)];
            // Starts afresh for each list.
            std::set<const ObstacleSetTemplate*> seen;
            for (const ObstacleSetRef& s : l)
                if (!Matches(s, use, n) || !seen.insert(s.get()).second) return false;
        }
    return true;
}

}  // namespace tv
