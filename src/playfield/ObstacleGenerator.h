#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace tv {

/// Places obstacle sets and pickup groups above the view.
///
/// Still lacks: everything it generates. It only keeps the generation switch
/// and saves the difficulty level into the play session when the ball dies.
class ObstacleGenerator : public Behaviour {
public:
    bool generationRestricted = false;
    int currentGenLevelIndex = 0;

    void RestrictGeneration() { generationRestricted = true; }

protected:
    void Start() override;
    void OnDisable() override { dotDiedConn_.Disconnect(); }

private:
    Connection dotDiedConn_;
};

}  // namespace tv
