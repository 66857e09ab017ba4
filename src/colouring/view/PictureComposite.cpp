/*
 * Keeps two render targets up to date and copies the second to the screen. Populate runs the
 * frame: it works out the mapping, has the targets made, compares areas with what was last drawn,
 * repaints the differences in the base, then brings the screen picture along, whole or in patches.
 * The helpers read mapping_, cacheOnScreen_ and font_, so these are set before any of them runs.
 * Three spaces meet here: view units with y up from the middle, base pixels with y down from the
 * top left, and cache pixels counted from cacheOnScreen_.
 */
#include "colouring/view/PictureComposite.h"

#include <algorithm>
#include <cmath>

#include "colouring/ColorArea.h"
#include "colouring/PictureViewTemplate.h"
#include "colouring/view/NameTag.h"
#include "colouring/view/UIPictureColorizer.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDraw.h"

namespace tv {

namespace {

// Past this many changed areas in one frame, drawing the painted picture whole is cheaper.
constexpr size_t kMaxAreaRedraws = 24;

// Edges that only touch do not count: a rectangle from 0 to 10 and one from 10 to 20 do not
// overlap.
bool Overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Rectangles that lie apart give a size of zero, not a negative one, which Empty then catches.
ScreenRect Intersect(const ScreenRect& a, const ScreenRect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// An empty side is left out, so a default rectangle does not stretch the result to the origin.
ScreenRect Union(const ScreenRect& a, const ScreenRect& b) {
    if (a.width <= 0 || a.height <= 0) return b;
    if (b.width <= 0 || b.height <= 0) return a;
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Out to whole pixels.
ScreenRect Whole(const ScreenRect& r) {
    // A span from 2.3 to 6.4 becomes 2 to 7: the far edge is rounded by itself, as rounding the
    // width alone could fall short.
    const float x0 = std::floor(r.x), y0 = std::floor(r.y);
    const float x1 = std::ceil(r.x + r.width), y1 = std::ceil(r.y + r.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Empty(const ScreenRect& r) {
    return r.width <= 0 || r.height <= 0;
}

// A missing image counts as fully clear, so it compares like any other colour and the alpha tests
// skip it.
Color Shown(const RawImage* img) {
    if (!img) return Color::Clear();
    return img->color() * img->tint();
}

}  // namespace

void PictureComposite::Invalidate() {
    baseValid_ = false;
    cacheValid_ = false;
}

// Also binds each target once, to learn through the two flags whether its contents were lost.
// Populate needs that before it decides what to redraw.
bool PictureComposite::EnsureTargets(RenderDevice& device, int viewW, int viewH, int cacheW, int cacheH,
                                     bool& baseLost, bool& cacheLost) {
    // The base must fit exactly, as one view unit is one pixel; the cache below need only be large
    // enough.
    if (!base_ || base_->width() != viewW || base_->height() != viewH) {
        base_ = Texture::CreateRenderTarget(viewW, viewH, true);
        baseValid_ = false;
    }
    if (!cache_ || cache_->width() < cacheW || cache_->height() < cacheH) {
        // Sized for the largest visible part so far: a zoom does not make it again every frame.
        const int w = std::max(cacheW, cache_ ? cache_->width() : 0);
        // Each side only grows: a cache of 800 by 600 asked for 700 by 900 becomes 800 by 900.
        const int h = std::max(cacheH, cache_ ? cache_->height() : 0);
        cache_ = Texture::CreateRenderTarget(w, h, true);
        cacheValid_ = false;
    }
    if (!base_ || !cache_) return false;
    if (!device.SetRenderTarget(base_.get(), &baseLost)) return false;
    if (!device.SetRenderTarget(cache_.get(), &cacheLost)) {
        // Unbinds the base again, so that a failure leaves no target of ours bound.
        device.SetRenderTarget(nullptr);
        return false;
    }
    device.SetRenderTarget(nullptr);
    return true;
}

// From y up around the middle to y down from the top left. In a view of 100 by 80, an area at x
// -10, y 5, sized 20 by 10, has its top at 15 and lands at x 40, y 25.
ScreenRect PictureComposite::AreaBaseRect(size_t k) const {
    const PictureViewTemplate& t = *view->viewTemplate;
    const Rect& r = t.colorAreas[k].rect;
    return {r.x + t.width * 0.5f, t.height * 0.5f - r.yMax(), r.width, r.height};
}

// Scales to the screen, then takes off the cache's corner. With left -50, scale 2 and the cache at
// 0, base x 40 lands at 30.
ScreenRect PictureComposite::ToCache(const ScreenRect& b) const {
    return {mapping_.left + b.x * mapping_.sx - cacheOnScreen_.x,
            mapping_.top + b.y * mapping_.sy - cacheOnScreen_.y, b.width * mapping_.sx,
            b.height * mapping_.sy};
}

// Expects the base to be bound as target. A null region means the whole picture.
void PictureComposite::DrawBaseRegion(RenderDevice& device, const ScreenRect* region) {
    UIPictureColorizer* v = view.get();
    const PictureViewTemplate& t = *v->viewTemplate;
    const ScreenRect whole(0, 0, t.width, t.height);
    if (region) device.PushClipRect(*region);
    // Paper first wipes the old colours. Everything that overlaps the region is then painted again
    // in order, because the rectangles of neighbouring areas can overlap even where their shapes
    // do not.
    device.FillRect(region ? *region : whole, paper);
    for (size_t k = 0; k < v->colorAreas.size() && k < t.colorAreas.size(); ++k) {
        ColorArea* a = v->colorAreas[k].get();
        RawImage* img = a ? a->myRawImage.get() : nullptr;
        Texture* tex = img ? img->texture().get() : nullptr;
        const ScreenRect dst = AreaBaseRect(k);
        if (region && !Overlap(dst, *region)) continue;
        const Color c = Shown(img);
        // A texture was found only if the area exists, so `a` needs no test of its own here.
        if (tex && c.a > 0 && a->gameObject()->activeSelf()) {
            const Rect& src = t.colorAreas[k].atlasRect;
            device.DrawTexture(*tex, {src.x, src.y, src.width, src.height}, dst, 0, {}, false, false, c);
        }
    }
    // Drawn after the colour areas, so these lie on top. Each uses its whole texture, not a part
    // of an atlas page.
    for (size_t i = 0; i < v->simpleAreas.size() && i < t.simpleAreas.size(); ++i) {
        NameTag* tag = v->simpleAreas[i].get();
        RawImage* img = tag ? tag->GetComponent<RawImage>() : nullptr;
        Texture* tex = img ? img->texture().get() : nullptr;
        const Rect& r = t.simpleAreas[i].rect;
        const ScreenRect dst(r.x + t.width * 0.5f, t.height * 0.5f - r.yMax(), r.width, r.height);
        if (!tex || (region && !Overlap(dst, *region)) || !tag->gameObject()->activeSelf()) continue;
        const Color c = Shown(img);
        if (c.a <= 0) continue;
        device.DrawTexture(*tex, {0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())},
                           dst, 0, {}, false, false, c);
    }
    if (region) device.PopClipRect();
}

// True means the number counts as shown, not that it can be drawn: off screen, `tex` stays null
// while the rectangle, text and colour are still filled in, so changes can be tracked.
bool PictureComposite::NumberOf(size_t k, FontLibrary& fonts, std::shared_ptr<Texture>& tex, ScreenRect& rect,
                                Color& color, std::string& text, int& px) {
    UIPictureColorizer* v = view.get();
    const PictureViewTemplate& t = *v->viewTemplate;
    ColorArea* a = v->colorAreas[k].get();
    Text* label = a ? a->myText.get() : nullptr;
    if (!label || !label->gameObject()->activeInHierarchy() || label->text().empty()) return false;
    color = label->color() * label->tint();
    if (color.a <= 0) return false;
    // A number of size 12 at scale 1.5 is 18 pixels high; at scale 0.3 it rounds to 4, which is
    // under a minimum of 5 and so is not shown.
    px = static_cast<int>(std::lround(t.colorAreas[k].numberSize * std::fabs(mapping_.sy)));
    if (px < minNumberPx) return false;
    text = label->text();
    const Vec2 at = t.colorAreas[k].numberPosition;
    const float bx = at.x + t.width * 0.5f, by = t.height * 0.5f - at.y;
    const float cx = mapping_.left + bx * mapping_.sx - cacheOnScreen_.x;
    const float cy = mapping_.top + by * mapping_.sy - cacheOnScreen_.y;
    // A generous box for what changes; the glyphs themselves are centred on the point.
    const float w = static_cast<float>(px) * 0.75f * static_cast<float>(text.size()) + 4;
    // At 20 pixels, two digits get a box of 34 by 30.
    const float h = static_cast<float>(px) * 1.3f + 4;
    rect = ScreenRect(cx - w / 2, cy - h / 2, w, h);
    const ScreenRect bounds(0, 0, cacheOnScreen_.width, cacheOnScreen_.height);
    // Glyphs are fetched only for numbers in view, so those outside cost no rasterising.
    if (Overlap(rect, bounds)) tex = glyphs_.Get(fonts, text, px);
    return true;
}

void PictureComposite::DrawNumbers(RenderDevice& device, FontLibrary& fonts, const ScreenRect* region) {
    UIPictureColorizer* v = view.get();
    const ScreenRect bounds(0, 0, cacheOnScreen_.width, cacheOnScreen_.height);
    for (size_t k = 0; k < v->colorAreas.size() && k < numbers_.size(); ++k) {
        std::shared_ptr<Texture> tex;
        ScreenRect rect;
        Color color;
        std::string text;
        int px = 0;
        DrawnNumber& d = numbers_[k];
        const bool shown = NumberOf(k, fonts, tex, rect, color, text, px);
        // A whole redraw renews the records. In a patch they stay as they are, since Populate has
        // already updated the numbers that changed.
        if (!region) d = {shown, color, text, rect, px};
        if (!shown) continue;
        if (!Overlap(rect, bounds) || (region && !Overlap(rect, *region)) || !tex) {
            ++stats_.numbersSkipped;
            continue;
        }
        const float w = static_cast<float>(tex->width()), h = static_cast<float>(tex->height());
        // Centred in the box at the texture's own size and set on whole pixels, so the glyphs are
        // copied without blurring.
        const ScreenRect dst(std::round(rect.x + rect.width / 2 - w / 2),
                             std::round(rect.y + rect.height / 2 - h / 2), w, h);
        device.DrawTexture(*tex, {0, 0, w, h}, dst, 0, {}, false, false, color);
        ++stats_.numbersDrawn;
    }
}

void PictureComposite::DrawShadow(RenderDevice& device) {
    if (!shadow || shadowMargin <= 0 || shadowBorder <= 0) return;
    const PictureViewTemplate& t = *view->viewTemplate;
    const ScreenRect pic = ToCache({0, 0, t.width, t.height});
    const float mx = shadowMargin * mapping_.sx, my = shadowMargin * mapping_.sy;
    const float tw = static_cast<float>(shadow->width()), th = static_cast<float>(shadow->height());
    // At most half the texture, or the middle pieces would get a negative size.
    const float b = std::min(shadowBorder, std::min(tw, th) / 2);
    // Columns and rows of the nine pieces, in the texture and on the screen picture.
    const float sx[4] = {0, b, tw - b, tw}, sy[4] = {0, b, th - b, th};
    // Corner pieces reach one margin outside the picture and one inside. With the picture from 100
    // to 300 and a margin of 10, the columns run 90, 110, 290, 310; the inner half is covered when
    // the picture is drawn.
    const float dx[4] = {pic.x - mx, pic.x - mx + 2 * mx, pic.x + pic.width - mx, pic.x + pic.width + mx};
    const float dy[4] = {pic.y - my, pic.y - my + 2 * my, pic.y + pic.height - my, pic.y + pic.height + my};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1) continue;  // under the picture: never seen
            const ScreenRect src(sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]);
            const ScreenRect dst(dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]);
            // Drops middle pieces that vanish, as when the picture is narrower than two margins.
            if (!Empty(src) && !Empty(dst))
                device.DrawTexture(*shadow, src, dst, 0, {}, false, false, shadowColor);
        }
}

// Expects the cache to be bound and the base to be up to date. The layers go on from back to
// front: ground, shadow, picture, numbers.
void PictureComposite::RefreshScreen(RenderDevice& device, const ScreenRect* region) {
    const PictureViewTemplate& t = *view->viewTemplate;
    const ScreenRect bounds(0, 0, cacheOnScreen_.width, cacheOnScreen_.height);
    // Widened to whole pixels, so a patch has no half-covered edge, then cut to the visible part.
    ScreenRect part = region ? Intersect(Whole(*region), bounds) : bounds;
    if (Empty(part)) return;
    if (region) device.PushClipRect(part);
    device.FillRect(part, backdrop);
    if (!region) DrawShadow(device);
    // The part of the painted picture under `part`, on whole source pixels, so every patch
    // samples the picture as the whole copy did.
    const float bx0 =
        std::clamp(std::floor((part.x + cacheOnScreen_.x - mapping_.left) / mapping_.sx), 0.0f, t.width);
    const float by0 =
        std::clamp(std::floor((part.y + cacheOnScreen_.y - mapping_.top) / mapping_.sy), 0.0f, t.height);
    const float bx1 = std::clamp(
        std::ceil((part.x + part.width + cacheOnScreen_.x - mapping_.left) / mapping_.sx), 0.0f, t.width);
    const float by1 = std::clamp(
        std::ceil((part.y + part.height + cacheOnScreen_.y - mapping_.top) / mapping_.sy), 0.0f, t.height);
    if (bx1 > bx0 && by1 > by0) {
        // At scale 4 with no offset, a patch from 10 to 18 needs source columns 2 to 5, which land
        // at 8 to 20. The clip cuts off what hangs over.
        const ScreenRect src(bx0, by0, bx1 - bx0, by1 - by0);
        device.DrawTexture(*base_, src, ToCache(src));
    }
    if (FontLibrary* fonts = font_) DrawNumbers(device, *fonts, region ? &part : nullptr);
    if (region) device.PopClipRect();
    if (region)
        ++stats_.screenPatches;
    else
        ++stats_.screenRefreshes;
}

void PictureComposite::Populate(UiDraw& draw, const Canvas::Entry& e) {
    stats_ = {};
    UIPictureColorizer* v = view.get();
    if (!v || !v->viewTemplate) return;
    const PictureViewTemplate& t = *v->viewTemplate;
    RenderDevice& device = draw.device();
    // What is queued so far goes out first, because the drawing below uses the device directly and
    // switches targets.
    draw.Flush();
    font_ = draw.fonts();

    // Where the view lands: an unrotated scale and offset from its own units.
    const float screenW = static_cast<float>(device.width()), screenH = static_cast<float>(device.height());
    Mapping m;
    m.sx = e.world.a;
    m.sy = e.world.d;
    m.left = e.world.tx - m.sx * t.width * 0.5f;
    // Turns y up into y down. On a screen 1000 high, a view 300 high at scale 2 centred at 500 has
    // its top at 200.
    m.top = screenH - (e.world.ty + m.sy * t.height * 0.5f);
    // Written as a negated test so that NaN is turned away along with zero and negative scales.
    if (!(m.sx > 0) || !(m.sy > 0)) return;
    const ScreenRect clip = e.clipped ? e.clip : ScreenRect(0, 0, screenW, screenH);
    const float margin = shadow ? shadowMargin : 0;
    // Includes the shadow's margin, so the cache has room for it around the paper.
    const ScreenRect picture(m.left - margin * m.sx, m.top - margin * m.sy, (t.width + 2 * margin) * m.sx,
                             (t.height + 2 * margin) * m.sy);
    const ScreenRect onScreen =
        Whole(Intersect(Intersect(picture, clip), ScreenRect(0, 0, screenW, screenH)));
    if (Empty(onScreen)) return;

    // Nothing to draw from until the images are in place: the picture's paper alone.
    bool haveImages = false;
    for (auto& r : v->colorAreas)
        if (ColorArea* a = r.get(); a && a->myRawImage && a->myRawImage->texture()) {
            haveImages = true;
            break;
        }
    if (!haveImages) {
        device.FillRect(Intersect(ScreenRect(m.left, m.top, t.width * m.sx, t.height * m.sy), onScreen),
                        paper);
        return;
    }

    const int cacheW = static_cast<int>(onScreen.width), cacheH = static_cast<int>(onScreen.height);
    bool baseLost = false, cacheLost = false;
    // The cache is asked for at the clip's size, not just the visible part's, so moving and
    // zooming inside the same clip does not make it anew.
    if (!EnsureTargets(device, static_cast<int>(std::lround(t.width)),
                       static_cast<int>(std::lround(t.height)),
                       std::max(cacheW, static_cast<int>(clip.width)),
                       std::max(cacheH, static_cast<int>(clip.height)), baseLost, cacheLost))
        return;
    if (baseLost) baseValid_ = false;
    if (cacheLost) cacheValid_ = false;
    // Compared before the members below are overwritten. Any move or zoom, however small, makes
    // the whole screen picture stale.
    if (!(m == mapping_) || onScreen.x != cacheOnScreen_.x || onScreen.y != cacheOnScreen_.y ||
        onScreen.width != cacheOnScreen_.width || onScreen.height != cacheOnScreen_.height)
        cacheValid_ = false;
    mapping_ = m;
    cacheOnScreen_ = onScreen;
    const ScreenRect bounds(0, 0, onScreen.width, onScreen.height);

    // What changed in the painted picture since it was drawn.
    const size_t n = std::min(v->colorAreas.size(), t.colorAreas.size());
    // Entries added here start as not valid, so new areas count as changed.
    areas_.resize(n);
    numbers_.resize(n);
    plains_.resize(v->simpleAreas.size());
    bool plainChanged = false;
    for (size_t i = 0; i < v->simpleAreas.size(); ++i) {
        NameTag* tag = v->simpleAreas[i].get();
        RawImage* img = tag ? tag->GetComponent<RawImage>() : nullptr;
        const Drawn now{Shown(img), img ? img->texture().get() : nullptr, true};
        if (!plains_[i].valid || !(plains_[i].color == now.color) || plains_[i].texture != now.texture)
            plainChanged = true;
        // Recorded at once, since any change here leads to a whole redraw in this same frame.
        plains_[i] = now;
    }
    std::vector<size_t> changed;
    for (size_t k = 0; k < n; ++k) {
        ColorArea* a = v->colorAreas[k].get();
        RawImage* img = a ? a->myRawImage.get() : nullptr;
        const Drawn now{Shown(img), img ? img->texture().get() : nullptr, true};
        const Drawn& was = areas_[k];
        if (!was.valid || !(was.color == now.color) || was.texture != now.texture) changed.push_back(k);
    }
    std::vector<ScreenRect> patches;
    // With exactly 24 changed areas they are still drawn one by one; the 25th tips it to a whole
    // redraw.
    if (!baseValid_ || plainChanged || changed.size() > kMaxAreaRedraws) {
        device.SetRenderTarget(base_.get());
        DrawBaseRegion(device, nullptr);
        device.SetRenderTarget(nullptr);
        for (size_t k = 0; k < n; ++k) {
            ColorArea* a = v->colorAreas[k].get();
            RawImage* img = a ? a->myRawImage.get() : nullptr;
            areas_[k] = {Shown(img), img ? img->texture().get() : nullptr, true};
        }
        baseValid_ = true;
        // With the whole base new, patches would not cover it.
        cacheValid_ = false;
        ++stats_.fullPictures;
    } else if (!changed.empty()) {
        device.SetRenderTarget(base_.get());
        for (size_t k : changed) {
            const ScreenRect rect = Whole(AreaBaseRect(k));
            const ScreenRect inCache = ToCache(rect);
            if (!Overlap(inCache, bounds)) {
                // areas_[k] keeps its old state on purpose: the area is found changed again in
                // each frame until its rectangle is in view, and the base is then repaired before
                // the cache reads it.
                ++stats_.areasOffScreen;  // drawn when it comes into view
                continue;
            }
            DrawBaseRegion(device, &rect);
            ColorArea* a = v->colorAreas[k].get();
            RawImage* img = a ? a->myRawImage.get() : nullptr;
            areas_[k] = {Shown(img), img ? img->texture().get() : nullptr, true};
            // Only noted here. The patches are copied once the base is finished and the cache is
            // the target.
            patches.push_back(inCache);
            ++stats_.areaRedraws;
        }
        device.SetRenderTarget(nullptr);
    }

    device.SetRenderTarget(cache_.get());
    if (!cacheValid_) {
        // This also rewrites the records of all numbers, so the comparison below is not needed on
        // this path.
        RefreshScreen(device, nullptr);
        cacheValid_ = true;
    } else {
        // Numbers that changed (shown, hidden, another colour) bring their rectangle along.
        if (font_)
            for (size_t k = 0; k < n; ++k) {
                std::shared_ptr<Texture> tex;
                ScreenRect rect;
                Color color;
                std::string text;
                int px = 0;
                const bool shown = NumberOf(k, *font_, tex, rect, color, text, px);
                DrawnNumber& d = numbers_[k];
                // Place and size are not compared: for a given template they follow the mapping,
                // and a new mapping has already led to a whole refresh.
                if (shown == d.shown && (!shown || (d.color == color && d.text == text))) continue;
                // Covers the old and the new box, so a number that goes away or gets shorter is
                // wiped completely.
                const ScreenRect area = Union(d.shown ? d.rect : ScreenRect(), shown ? rect : ScreenRect());
                // Must be recorded here, as drawing a patch leaves the records alone. The old
                // rectangle was needed just above.
                d = {shown, color, text, rect, px};
                if (Overlap(area, bounds)) patches.push_back(area);
            }
        for (const ScreenRect& p : patches) RefreshScreen(device, &p);
    }
    device.SetRenderTarget(nullptr);
    // Copies only the used corner, one pixel to one, since the cache may be larger than the
    // visible part.
    device.DrawTexture(*cache_, {0, 0, onScreen.width, onScreen.height}, onScreen);
}

}  // namespace tv
