/*
 * Builds sprites, putting defaults in place of an empty rectangle or a pixel density that is not
 * positive.
 */
#include "engine/render/Sprite.h"

#include "engine/render/Texture.h"

namespace tv {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, ScreenRect rect, Vec2 pivot,
                                       float pixelsPerUnit, SpriteBorder border) {
    if (!texture) return nullptr;
    auto s = std::make_shared<Sprite>();
    // Has to come before the move below, which leaves `texture` null.
    if (rect.width <= 0 || rect.height <= 0)
        rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    s->texture_ = std::move(texture);
    s->rect_ = rect;
    s->pivot_ = pivot;
    s->ppu_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    s->border_ = border;
    return s;
}

}  // namespace tv
