#pragma once
#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "playfield/catalogue/ObstacleTypes.h"

namespace tv {

/// An obstacle set as the catalogue keeps it: the builder plus the values stored with
/// the template, so a generator can place an instance before making it.
struct ObstacleSetTemplate {
    std::string name;
    EObSetUseToPlayer useToPlayer = EObSetUseToPlayer::MoreGood;
    EObstacleType obstacleType = EObstacleType::Dif1Regular;
    int myDifficultyLevel = 1;
    float prefabDistToLeft = 0, prefabDistToRight = 0, prefabDistToTop = 0, prefabDistToBottom = 0;
    Template build;  // makes the set's root (with its ObstacleSet) and everything in it
};

using ObstacleSetRef = std::shared_ptr<const ObstacleSetTemplate>;

}  // namespace tv
