/*
 * Requests a picture's image from the loader and shows it once it is ready. SetColorizer hides the
 * old image and leaves a request in pending_, which Update polls and takes once. Choosing another
 * picture drops the earlier request, so a late result cannot replace the newer picture.
 */
#include "levels/LevelPictureView.h"

#include "colouring/Colorizer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/AsyncTextureLoader.h"
#include "engine/runtime/Resources.h"
#include "engine/ui/RawImage.h"
#include "levels/LevelSelectionScene.h"

namespace tv {

void LevelPictureView::SetColorizer(const std::shared_ptr<const Colorizer>& colorizer) {
    colorizer_ = colorizer;
    pending_.reset();
    if (RawImage* raw = image.get()) raw->gameObject()->SetActive(false);
    Resources* res = engine().Get<Resources>();
    AsyncTextureLoader* loader = engine().Get<AsyncTextureLoader>();
    if (!colorizer || !res || !loader) return;
    const std::filesystem::path file = res->Find(LevelSelectionScene::PictureImagePath(*colorizer));
    if (!file.empty()) pending_ = loader->Load(file, maxSide);
}

void LevelPictureView::Update() {
    if (!pending_ || !pending_->ready()) return;
    auto texture = pending_->Take();
    // Cleared before the checks below, so a request without a texture is not tried again on the
    // next frame.
    pending_.reset();
    RawImage* raw = image.get();
    if (!raw || !texture) return;
    raw->SetTexture(texture);
    raw->gameObject()->SetActive(true);
}

}  // namespace tv
