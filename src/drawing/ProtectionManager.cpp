/*
 * Places border lines at the edges of the camera's view, sizes their colliders and attaches the
 * whole set to the camera. Showing the lines goes through the same steps whether it starts from
 * TurnOnProtection or SetStageLevel. TurnOffLines swaps visible lines for fading ghosts.
 */
#include "drawing/ProtectionManager.h"

#include "drawing/SpriteSquareInfo.h"
#include "drawing/SquareGhostManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/RenderSystem.h"

namespace tv {

float ProtectionManager::GuardedWidth(float viewWidth, int screenWidth, int screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) return viewWidth;
    const float r = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    // Up to 9:16 the full width is guarded. Wider screens are cut to a 9:16 share: a view 10 wide
    // on a square screen gives 5.625.
    if (r <= 0.5625f) return viewWidth;
    return viewWidth * static_cast<float>(screenHeight) * 0.0625f * 9.0f / static_cast<float>(screenWidth);
}

void ProtectionManager::CheckPorotection(int, int) { TurnOnProtection(false); }

void ProtectionManager::CountProtectionLineSizes() {
    Camera* cam = Camera::main(engine());
    if (!cam) return;
    const Rect view = cam->viewRect();
    int sw = cam->pixelWidth(), sh = cam->pixelHeight();
    // The render system's screen size takes precedence over the camera's pixel size.
    if (RenderSystem* rs = engine().Get<RenderSystem>()) {
        sw = rs->screenWidth();
        sh = rs->screenHeight();
    }
    const float w = GuardedWidth(view.width, sw, sh);
    const float h = view.height;
    const Vec2 c = cam->transform()->position().xy();
    auto place = [](SpriteRenderer* sr, Vec2 size, Vec2 pos) {
        if (!sr) return;
        sr->SetSize(size);
        sr->transform()->SetPosition({pos.x, pos.y, 0});
    };
    place(lineVLeft.get(), {lineThickness, h}, c + Vec2{-w / 2, 0});
    // Moved inward by its thickness, because the line extends right from its position. With w 6,
    // thickness 0.5 and centre 0, the left line starts at -3 and the right one at 2.5.
    if (SpriteRenderer* r = lineVRight.get()) place(r, {lineThickness, h}, c + Vec2{w / 2, 0} - Vec2{lineThickness, 0});
    // The length goes into y here as well; rotation is not set by this code.
    place(lineHTop.get(), {lineThickness, w}, c + Vec2{0, h / 2});
    place(lineHBot.get(), {lineThickness, w}, c + Vec2{0, -h / 2});
}

void ProtectionManager::CountColliderDimensions() {
    const Vec2 vSize = lineVLeft ? lineVLeft->size() : Vec2{lineThickness, 1};
    const Vec2 hSize = lineHTop ? lineHTop->size() : Vec2{lineThickness, 1};
    for (BoxCollider2D* c : {lineVLeftCol.get(), lineVRightCol.get()})
        if (c) {
            c->SetSize(vSize);
            c->SetOffset({lineThickness / 2, 0});
        }
    for (BoxCollider2D* c : {lineHTopCol.get(), lineHBotCol.get()})
        if (c) {
            c->SetSize(hSize);
            c->SetOffset({lineThickness / 2, 0});
        }
}

void ProtectionManager::AttachToCamera() {
    if (Camera* cam = Camera::main(engine())) transform()->SetParent(cam->transform(), true);
}

void ProtectionManager::TurnOnProtection(bool withHorizontal) {
    // Sprites are sized first because the colliders copy their sizes.
    CountProtectionLineSizes();
    CountColliderDimensions();
    AttachToCamera();
    for (SpriteRenderer* sr : {lineVLeft.get(), lineVRight.get()})
        if (sr) sr->gameObject()->SetActive(true);
    if (withHorizontal)
        for (SpriteRenderer* sr : {lineHTop.get(), lineHBot.get()})
            if (sr) sr->gameObject()->SetActive(true);
}

void ProtectionManager::FadeLine(SpriteRenderer* line) {
    // A line that is already off produces no second ghost.
    if (!line || !line->gameObject()->activeSelf()) return;
    SpriteSquareInfo info;
    const float sx = line->transform()->localScale().x;
    info.baseScale = {sx, sx};
    info.commonColor = line->color();
    info.bottomLeftPos = line->transform()->position().xy();
    info.bottomLeftSize = line->size();
    info.bottomLeftRotation = line->transform()->rotation();
    SquareGhostManager* gm = squareGhostManager ? squareGhostManager.get() : SquareGhostManager::Instance.get();
    // The ghost joins this object's parent so it keeps travelling with the camera. The solid line
    // is switched off even when no ghost could be made.
    if (gm)
        if (SpriteSquareGhost* g = gm->GetNewGhost(info, SpriteSquareGhost::SpritePivot::Left, LineDrawMode::OneOne,
                                                   fadeTime))
            if (Transform* parent = transform()->parent()) g->transform()->SetParent(parent, true);
    line->gameObject()->SetActive(false);
}

void ProtectionManager::TurnOffLines(bool horizontal, bool vertical) {
    if (horizontal) {
        FadeLine(lineHTop.get());
        FadeLine(lineHBot.get());
    }
    if (vertical) {
        FadeLine(lineVLeft.get());
        FadeLine(lineVRight.get());
    }
}

void ProtectionManager::SetStageLevel(int colIndex, int colStage) {
    CountProtectionLineSizes();
    CountColliderDimensions();
    AttachToCamera();
    for (SpriteRenderer* sr : {lineHTop.get(), lineHBot.get()})
        if (sr) sr->gameObject()->SetActive(false);
    // With colIndex above 1 the side lines go off; with colIndex up to 1 they go on at stage 1 or
    // below. At later stages they stay as they were, so lines already faded do not return.
    if (colIndex > 1 || colStage <= 1)
        for (SpriteRenderer* sr : {lineVLeft.get(), lineVRight.get()})
            if (sr) sr->gameObject()->SetActive(colIndex <= 1);
}

}  // namespace tv
