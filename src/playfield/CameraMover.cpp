/*
 * Moves the playfield camera, either climbing at a steady speed or following the dot, and tracks
 * the distance climbed against an aim. Awake widens the view for narrow screens before Start
 * derives halfWidth from it. Each climb step moves the mover, measures the distance from the
 * camera's height, updates the text and then checks the aim. The dot's death stops all movement by
 * clearing cameraIsMoving.
 */
#include "playfield/CameraMover.h"

#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/anim/TweenManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "hud/HudText.h"
#include "hud/UIManager.h"
#include "session/Dot.h"
#include "session/GameSceneManager.h"

namespace tv {

// Returns 1 for screens at least as wide as 9:16, otherwise 0.5625 divided by the aspect. For 1080
// x 2400 that is 2400 * 0.5625 / 1080 = 1.25. Scaling the orthographic size by it keeps the
// visible width a 9:16 screen would show. Sizes of zero or less also give 1, which avoids a
// division by zero.
float CameraMover::FitFactor(int screenWidth, int screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) return 1;
    const float r = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    if (r >= 0.5625f) return 1;
    return static_cast<float>(screenHeight) * 0.0625f * 9.0f / static_cast<float>(screenWidth);
}

// Prefers the camera on the first child and falls back to the engine's main camera; callers must
// still handle null.
Camera* CameraMover::MainCamera() const {
    if (Transform* child = transform()->GetChild(0))
        if (Camera* c = child->gameObject()->GetComponent<Camera>()) return c;
    return Camera::main(engine());
}

namespace {
// The output size: the render system's screen, else what the camera was last told.
void ScreenSize(Engine& engine, const Camera& cam, int& w, int& h) {
    w = cam.pixelWidth();
    h = cam.pixelHeight();
    if (RenderSystem* rs = engine.Get<RenderSystem>()) {
        w = rs->screenWidth();
        h = rs->screenHeight();
    }
}
}  // namespace

void CameraMover::Awake() {
    Camera* cam = MainCamera();
    if (!cam) return;
    int w = 0, h = 0;
    ScreenSize(engine(), *cam, w, h);
    // Multiplies the current size, so running it twice would widen the view twice.
    cam->SetOrthographicSize(cam->orthographicSize() * FitFactor(w, h));
}

void CameraMover::Start() {
    if (Camera* cam = MainCamera()) {
        int w = 0, h = 0;
        ScreenSize(engine(), *cam, w, h);
        const float aspect = h > 0 ? static_cast<float>(w) / static_cast<float>(h) : cam->aspect();
        halfWidth = cam->orthographicSize() * aspect;
    }
    SubscribeToDot();
    started_ = true;
}

void CameraMover::SubscribeToDot() {
    if (Dot* d = Dot::Instance.get())
        dotDiedConn_ = d->SubscribeToOnDotDied(this, [this] { cameraIsMoving = false; });
}

// The handler captures this, so the connection is dropped when the component is disabled.
void CameraMover::OnDisable() { dotDiedConn_.Disconnect(); }

Vec3 CameraMover::GetCamPos() const {
    Camera* cam = MainCamera();
    return cam ? cam->transform()->position() : transform()->position();
}

float CameraMover::MaxY() const {
    Camera* cam = MainCamera();
    return GetCamPos().y + (cam ? cam->orthographicSize() : 0);
}

float CameraMover::MaxYTheor(float y) const {
    Camera* cam = MainCamera();
    return y + (cam ? cam->orthographicSize() : 0);
}

// Gives the speed as a percentage of the dot's velocity: moveSpeed 3 with velocity 4 is 75. No dot
// or a zero velocity gives 0.
float CameraMover::GetSpeedInPerc100() const {
    Dot* d = Dot::Instance.get();
    return d && d->velocity != 0 ? moveSpeed / d->velocity * 100.0f : 0;
}

// The inverse of GetSpeedInPerc100: 75 with velocity 4 sets moveSpeed to 3. Without a dot the
// speed is unchanged.
void CameraMover::SetSpeedInPerc100(float perc) {
    if (Dot* d = Dot::Instance.get()) moveSpeed = d->velocity / 100.0f * perc;
}

void CameraMover::SetDistanceAim(float distance) {
    distanceAim = distance;
    if (UIManager* ui = uiManager.get())
        if (HudText* t = ui->distanceTxt.get()) t->gameObject()->SetActive(true);
}

void CameraMover::SetDistanceTargetText() {
    if (UIManager* ui = uiManager.get())
        ui->DisplayDistance(static_cast<int>(std::floor(distanceAim)) - static_cast<int>(std::floor(DistancePassed())),
                            false, "");
}

void CameraMover::Update() {
    if (!cameraIsMoving) return;
    if (dotFollowMoveMode)
        FollowStep();
    else
        ClimbStep();
}

void CameraMover::ClimbStep() {
    // Scaled by the frame time, so the climb speed does not depend on the frame rate.
    transform()->Translate({0, moveSpeed * time().deltaTime, 0});
    _distancePassed = GetCamPos().y - yStarted;
    UpdateDistanceTargetText();
    CheckDistanceAim();
}

void CameraMover::UpdateDistanceTargetText() {
    const int w = static_cast<int>(std::floor(DistancePassed()));
    // The text changes only when a new whole unit is passed, not on every frame.
    if (w <= intDistPassed || disabledDistTextUpdate) return;
    intDistPassed = w;
    UIManager* ui = uiManager.get();
    if (!ui) return;
    if (distanceAim == kNoDistanceAim)
        ui->DisplayDistance(0, true, "");
    else if (static_cast<int>(std::floor(distanceAim)) - w <= 0)
        ui->DisplayDistance(0, true, "done!");
    else
        ui->DisplayDistance(static_cast<int>(std::floor(distanceAim)) - w, false, "");
}

// Reports the target once: clearing checkForAimEnabled stops later steps from reporting it again.
// The text is frozen here, so callers update it before this check.
void CameraMover::CheckDistanceAim() {
    if (!checkForAimEnabled || DistancePassed() < distanceAim) return;
    disabledDistTextUpdate = true;
    if (GameSceneManager* m = gameSceneManager.get()) m->SetGameTargetReached();
    checkForAimEnabled = false;
}

void CameraMover::WriteFinishedText() {
    if (UIManager* ui = uiManager.get()) ui->DisplayDistance(0, true, "done!");
}

void CameraMover::DisableDistanceText() {
    disabledDistTextUpdate = true;
    DisableAimText();
}

void CameraMover::DisableAimText() {
    if (UIManager* ui = uiManager.get())
        if (HudText* t = ui->distanceTxt.get()) t->gameObject()->SetActive(false);
}

// Places the mover relative to the dot and resumes the distance count. With the camera at y 50 and
// prevStoppedAt 42.7, the distance reads 42 at first and yStarted becomes 7.3; a climb to 51 then
// measures 43.7.
void CameraMover::PutCamOnPositionY(float, float prevStoppedAt) {
    const Vec3 cam = GetCamPos();
    const float dotY = Dot::Instance ? Dot::Instance->transform()->position().y : 0;
    transform()->SetPosition({cam.x, dotY + dotCamStandardYDelta, cam.z});
    _distancePassed = std::trunc(prevStoppedAt);
    // The camera child may sit off the mover's origin; distance is read from the camera.
    yStarted = GetCamPos().y - prevStoppedAt;
    UpdateDistanceTargetText();
    CheckDistanceAim();
}

void CameraMover::Shake() {
    if (!shakeAllowed) return;
    TweenManager* tweens = engine().Get<TweenManager>();
    Transform* child = transform()->GetChild(0);
    if (!tweens || !child) return;
    // Cleared only once the tween can really start, because its completion is what allows the next
    // shake; until then further calls are ignored.
    shakeAllowed = false;
    // Shakes the child, not the mover, so the mover's own translation goes on undisturbed.
    tweens->ShakePosition(child, 1.0f, 0.1f, 20, 10, false, true).OnComplete([this] { shakeAllowed = true; });
}

void CameraMover::FollowStep() {
    Camera* cam = MainCamera();
    Dot* d = Dot::Instance.get();
    if (!cam || !d) return;
    const float size = cam->orthographicSize();
    const float top = GetCamPos().y + size;
    // percMove is measured down from the top edge in percent of the view height. With size 5,
    // camera y 0 and percMove 40, the line is 5 - 40 * 0.1 = 1.
    const float line = top - percMove * (2.0f * size / 100.0f);
    const float over = d->transform()->position().y - line;
    // Moves up by just the overshoot: a dot at 1.5 over a line at 1 lifts the camera by 0.5. It
    // never moves down when the dot falls.
    if (over > 0) transform()->Translate({0, over, 0});
}

}  // namespace tv
