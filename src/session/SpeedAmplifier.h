#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "session/SpeedAmplifierValues.h"

namespace tv {

class CameraMover;
class ScoreManager;

/// Makes the ball and the camera faster with each distance unit, up to their
/// highest values at L1DistLength; after a continue it sets both from the height.
class SpeedAmplifier : public Behaviour, public SpeedAmplifierValues {
public:
    Ref<CameraMover> camMover;
    Ref<ScoreManager> scoreManager;
    float eachUnitDotSpeedAdd = 0;
    float eachUnitCamSpeedPercAdd = 0;
    float baseCamSpeed = 0;
    float baseCamSpeedPercE = 0;
    /// The ball's speed at initialisation: the lowest speed a continue gives it.
    float baseDotSpeed = 0;
    float prevDist = 0;
    bool checkDistanceWorking = true;
    bool inited = false;

    void AmplifySpeed();

protected:
    void OnEnable() override { SubscribeToDot(); }
    void Start() override;
    void Update() override;
    void OnDisable() override { dotDiedConn_.Disconnect(); }

private:
    void Initialize();
    void SubscribeToDot();
    Connection dotDiedConn_;
};

}  // namespace tv
