#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace tv {

class Transform;

/// Two blocks that close on the centre and open again: wait initialStartTimeout,
/// close (1 s), open (1 s), wait timeForCoolDown, close, and so on.
class SmashBlcok : public Behaviour {
public:
    Ref<Transform> blockLeft, blockRight;
    Ref<Transform> center, edgeOfLeft, edgeOfRight;  // markers
    Vec3 difLeft, difRight;
    float initialStartTimeout = 1;
    float timeForCoolDown = 1;
    bool inSmash = false, inOpen = false, performingMove = false, moveAllowed = false;
    int moveCompletedCount = 0;

    static constexpr float kMoveTime = 1;

    void Smash() { Move(+1); }
    void Open() { Move(-1); }

protected:
    void Start() override;
    void Update() override;

private:
    void Move(float sign);
    void Arrived();
};

}  // namespace tv
