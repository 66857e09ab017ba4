#include "playfield/ObstacleGenerator.h"

#include "session/Dot.h"
#include "session/PlaySession.h"

namespace tv {

void ObstacleGenerator::Start() {
    if (PlaySession* ps = PlaySession::Instance.get()) currentGenLevelIndex = ps->currentGenLevelIndex;
    if (Dot* d = Dot::Instance.get())
        dotDiedConn_ = d->SubscribeToOnDotDied(this, [this] {
            if (PlaySession* ps = PlaySession::Instance.get()) ps->currentGenLevelIndex = currentGenLevelIndex;
        });
}

}  // namespace tv
