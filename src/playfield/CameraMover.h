#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace tv {

class Camera;
class GameSceneManager;
class UIManager;

/// Carries the game camera (its first child) up the field, counts the distance
/// climbed, keeps the distance text, reports the distance target once, shakes
/// the view when the ball is hit and stops for good when the ball dies.
class CameraMover : public Behaviour {
public:
    static constexpr float kNoDistanceAim = 2147483648.0f;  // 2^31: no target

    float moveSpeed = 1;
    bool cameraIsMoving = true;
    bool dotFollowMoveMode = false;
    float percMove = 60;
    float _distancePassed = 0;
    float yStarted = 0;
    float distanceAim = kNoDistanceAim;
    int intDistPassed = -1;
    bool checkForAimEnabled = false;
    bool disabledDistTextUpdate = false;
    bool shakeAllowed = true;
    float dotCamStandardYDelta = 3;
    float halfWidth = 0;
    Ref<UIManager> uiManager;
    Ref<GameSceneManager> gameSceneManager;

    float DistancePassed() const { return _distancePassed; }
    float MaxY() const;
    float MaxYTheor(float y) const;
    float HalfWidth() const { return halfWidth; }
    Vec3 GetCamPos() const;
    float MoveSpeed() const { return moveSpeed; }
    float GetSpeedInPerc100() const;
    void SetSpeedInPerc100(float perc);
    void ChangeSpeed(float speed) { moveSpeed = speed; }
    void StopCameraMovement() { cameraIsMoving = false; }
    void SetDistanceAim(float distance);
    void SetCheckForAim(bool isTrue) { checkForAimEnabled = isTrue; }
    void SetDistanceTargetText();
    void UpdateDistanceTargetText();
    void CheckDistanceAim();
    void WriteFinishedText();
    void DisableDistanceText();
    void DisableAimText();
    void PutCamOnPositionY(float y, float prevStoppedAt);
    void Shake();

    /// Scales the orthographic size so a screen narrower than 9:16 sees the
    /// width of a 9:16 one. Returns the factor applied.
    static float FitFactor(int screenWidth, int screenHeight);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    Camera* MainCamera() const;
    void ClimbStep();
    void FollowStep();
    void SubscribeToDot();
    Connection dotDiedConn_;
    bool started_ = false;
};

}  // namespace tv
