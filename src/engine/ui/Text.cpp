/*
 * Measures a label for layout and draws it as one textured quad. The preferred sizes are measured
 * at the plain font size, while Populate works in real pixels, font size times canvas scale, so
 * that glyphs are rendered at the size they appear. Populate picks the size, works out how many
 * lines fit, renders the texture if its key changed, and then places the quad by the alignment.
 * Each of the slow steps keeps its last result beside the inputs it came from.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDraw.h"
#include "engine/render/Texture.h"

namespace tv {

FontLibrary* Text::Fonts() const { return engine().Get<FontLibrary>(); }

float Text::preferredWidth() const {
    if (Fresh(prefW_, -1)) return prefW_.value;
    FontLibrary* f = Fonts();
    // Returns without stamping, so the width is measured once a font library is there.
    if (!f) return 0;
    float w = 0;
    for (const std::string& l : f->Wrap(fontStyle, fontSize, text_, -1))
        w = std::max(w, static_cast<float>(f->Measure(fontStyle, fontSize, l)));
    Stamp(prefW_, -1, w);
    return w;
}

float Text::preferredHeight() const {
    FontLibrary* f = Fonts();
    if (!f) return 0;
    int wrap = -1;
    if (horizontalOverflow == HorizontalWrapMode::Wrap)
        if (auto* rt = rectTransform()) wrap = static_cast<int>(rt->rect().width);
    // The wrapping width is part of the key, so a resized box is measured again while an unchanged
    // one is not.
    if (Fresh(prefH_, wrap)) return prefH_.value;
    size_t n = f->Wrap(fontStyle, fontSize, text_, wrap).size();
    float h = static_cast<float>(f->LineHeight(fontStyle, fontSize)) * lineSpacing * static_cast<float>(n);
    Stamp(prefH_, wrap, h);
    return h;
}

// Tries each size at its real pixel size, and returns the minimum if not even that fits. From 10
// to 40 it tries 25 first; if that fits it goes on with 26 to 40, otherwise with 10 to 24.
int Text::FitSize(FontLibrary& f, float scale, const Rect& rect) {
    if (fitText_ == text_ && fitW_ == rect.width && fitH_ == rect.height && fitScale_ == scale) return fitSize_;
    // Largest size whose wrapped lines fit the box, by bisection.
    int lo = std::max(1, resizeTextMinSize), hi = std::max(lo, resizeTextMaxSize);
    int best = lo;
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        int px = std::max(1, static_cast<int>(std::lround(mid * scale)));
        int wrap = horizontalOverflow == HorizontalWrapMode::Wrap ? static_cast<int>(rect.width * scale) : -1;
        auto lines = f.Wrap(fontStyle, px, text_, wrap);
        float w = 0;
        for (auto& l : lines) w = std::max(w, static_cast<float>(f.Measure(fontStyle, px, l)));
        float h = f.LineHeight(fontStyle, px) * lineSpacing * static_cast<float>(lines.size());
        if (w <= rect.width * scale + 0.5f && h <= rect.height * scale + 0.5f) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    fitText_ = text_;
    fitW_ = rect.width;
    fitH_ = rect.height;
    fitScale_ = scale;
    fitSize_ = best;
    return best;
}

// Covers the text and the public settings that drawing reads, on top of the base hash. A new
// setting that alters the picture belongs here too.
uint64_t Text::LookHash() const {
    LookDigest d;
    d.Add(Graphic::LookHash()).Bytes(text_.data(), text_.size()).Add(fontSize).Add(fontStyle).Add(alignment);
    d.Add(horizontalOverflow).Add(verticalOverflow).Add(lineSpacing).Add(resizeTextForBestFit);
    d.Add(resizeTextMinSize).Add(resizeTextMaxSize);
    return d.value;
}

void Text::Populate(UiDraw& draw, const Canvas::Entry& e) {
    FontLibrary* f = draw.fonts();
    if (!f || text_.empty()) return;
    float scale = draw.canvasScale;
    int size = resizeTextForBestFit ? FitSize(*f, scale, e.rect) : fontSize;
    int px = std::max(1, static_cast<int>(std::lround(size * scale)));
    int wrapPx = horizontalOverflow == HorizontalWrapMode::Wrap ? static_cast<int>(std::floor(e.rect.width * scale + 0.5f)) : -1;
    Vec2 frac = AnchorFractions(alignment);
    int lineH = f->LineHeight(fontStyle, px);
    int maxLines = -1;
    if (verticalOverflow == VerticalWrapMode::Truncate && lineH > 0) {
        const float room = e.rect.height * scale + 0.5f;
        if (lineSpacing > 0) {
            // A box of 100 pixels with lines of 30 and spacing 1.2 gives 100.5 / 36, so 2 lines.
            // The clamp comes before the cast because a tiny spacing could give a number too large
            // for an int.
            const float fit = std::floor(room / (lineH * lineSpacing) + 0.01f);
            maxLines = static_cast<int>(std::clamp(fit, 0.0f, 1e6f));
        } else {
            // Zero or negative spacing stacks every line on the first: all fit or none.
            maxLines = room / lineH + 0.01f >= 1 ? -1 : 0;
        }
    }

    Cache& c = cache_;
    // Only the horizontal part of the alignment is in the key, as it shapes the lines within the
    // texture. The vertical part, colour and position affect just the quad.
    if (!(c.text == text_ && c.style == fontStyle && c.px == px && c.wrapPx == wrapPx && c.maxLines == maxLines &&
          c.hAlign == frac.x && c.spacing == lineSpacing)) {
        auto lines = f->Wrap(fontStyle, px, text_, wrapPx);
        // Lines that do not fit the box are dropped whole, as a label would.
        if (maxLines >= 0 && static_cast<int>(lines.size()) > maxLines) lines.resize(static_cast<size_t>(std::max(maxLines, 0)));
        c.texture = lines.empty() ? nullptr : f->Render(fontStyle, px, lines, frac.x, lineSpacing);
        c.text = text_;
        c.style = fontStyle;
        c.px = px;
        c.wrapPx = wrapPx;
        c.maxLines = maxLines;
        c.hAlign = frac.x;
        c.spacing = lineSpacing;
    }
    // Set outside the block because different sizes can share a texture: at scale 0.5, sizes 39
    // and 40 both round to 20 pixels.
    c.size = size;
    if (!c.texture) return;

    // Back from pixels to canvas units, the units of e.rect.
    float tw = c.texture->width() / scale, th = c.texture->height() / scale;
    // The fraction shares out the free space: a texture 80 wide in a box of 200 starts 60 in when
    // centred. Vertically it counts from the top.
    float x0 = e.rect.x + (e.rect.width - tw) * frac.x;
    float yTop = e.rect.yMax() - (e.rect.height - th) * frac.y;
    Vec2 local[4] = {{x0, yTop - th}, {x0, yTop}, {x0 + tw, yTop}, {x0 + tw, yTop - th}};
    Vec2 world[4];
    for (int i = 0; i < 4; ++i) world[i] = e.world.Apply(local[i]);
    // Whole pixels keep glyphs sharp when the label is not rotated.
    if (e.world.b == 0 && e.world.c == 0) {
        // All four corners get the shift that rounds the top-left one, so the quad keeps its size.
        Vec2 snap{std::round(world[1].x) - world[1].x, std::round(world[1].y) - world[1].y};
        for (auto& w : world) w += snap;
    }
    static const Vec2 uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    Color col = color_ * tint_;
    col.a *= e.alpha;
    // The corners are already in world space, hence the identity transform.
    draw.Quad(c.texture.get(), Transform::Affine{}, world, uv, col);
}

}  // namespace tv
