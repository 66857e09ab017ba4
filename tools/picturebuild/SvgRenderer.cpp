/*
 * Parses one SVG text with librsvg and rasterises it through cairo, whole or one element at a
 * time, onto a canvas whose size is fixed at creation. Geometry queries and both kinds of
 * rendering pass the same canvas-sized viewport, so their pixel positions agree: the rectangle
 * from InkRect can go straight into RenderElementAlpha. Whole documents come out premultiplied,
 * and ToStraight turns them into ordinary RGBA.
 */
#include "SvgRenderer.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tvpic {

struct SvgRenderer::Handle {
    RsvgHandle* rsvg = nullptr;
};

// Returns null when librsvg cannot parse the text, with the reason in `error` if the caller passed
// one.
std::unique_ptr<SvgRenderer> SvgRenderer::FromText(const std::string& svg, int canvasW, int canvasH,
                                                   std::string* error) {
    GError* err = nullptr;
    RsvgHandle* h = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &err);
    if (!h) {
        if (error) *error = err ? err->message : "librsvg refused the drawing";
        if (err) g_error_free(err);
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not reach it.
    std::unique_ptr<SvgRenderer> r(new SvgRenderer());
    r->handle_ = new Handle{h};
    r->canvasW_ = canvasW;
    r->canvasH_ = canvasH;
    return r;
}

SvgRenderer::~SvgRenderer() {
    if (handle_) {
        // Handle holds a plain pointer, so deleting it would not release the librsvg object; the
        // reference is dropped first.
        g_object_unref(handle_->rsvg);
        delete handle_;
    }
}

PixelRect SvgRenderer::InkRect(const std::string& id) const {
    const RsvgRectangle viewport{0, 0, static_cast<double>(canvasW_), static_cast<double>(canvasH_)};
    RsvgRectangle ink{}, logical{};
    const std::string ref = "#" + id;
    if (!rsvg_handle_get_geometry_for_layer(handle_->rsvg, ref.c_str(), &viewport, &ink, &logical, nullptr))
        return {};
    // One pixel of slack on every side: antialiasing reaches past the geometric edge.
    const int x0 = std::max(0, static_cast<int>(std::floor(ink.x)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(ink.y)) - 1);
    // The far edge is rounded up before the slack is added: ink from x 10.3 with width 5.2 ends at
    // 15.5, so x1 is 17, x0 is 9 and the rectangle is 8 pixels wide.
    const int x1 = std::min(canvasW_, static_cast<int>(std::ceil(ink.x + ink.width)) + 1);
    const int y1 = std::min(canvasH_, static_cast<int>(std::ceil(ink.y + ink.height)) + 1);
    // Ink wholly outside the canvas leaves the clipped edges crossed or touching.
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

AlphaMap SvgRenderer::RenderElementAlpha(const std::string& id, PixelRect rect) const {
    AlphaMap out;
    out.rect = rect;
    // Negative sizes count as zero, since converting them to size_t would ask for a huge buffer.
    out.a.assign(static_cast<size_t>(std::max(0, rect.w)) * std::max(0, rect.h), 0);
    if (rect.Empty()) return out;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, rect.w, rect.h);
    cairo_t* cr = cairo_create(s);
    // Moves the rectangle's corner to the surface's origin, so only that part of the canvas needs
    // memory.
    cairo_translate(cr, -rect.x, -rect.y);
    const RsvgRectangle viewport{0, 0, static_cast<double>(canvasW_), static_cast<double>(canvasH_)};
    const std::string ref = "#" + id;
    rsvg_handle_render_layer(handle_->rsvg, cr, ref.c_str(), &viewport, nullptr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    // Cairo pads its rows: an A8 row 5 pixels wide takes more than 5 bytes, while `out.a` is
    // packed. Rows are therefore copied one by one.
    for (int y = 0; y < rect.h; ++y)
        std::memcpy(&out.a[static_cast<size_t>(y) * rect.w], data + static_cast<size_t>(y) * stride,
                    static_cast<size_t>(rect.w));
    cairo_surface_destroy(s);
    return out;
}

SvgRenderer::Premultiplied SvgRenderer::RenderDocument() const {
    Premultiplied out;
    out.w = canvasW_;
    out.h = canvasH_;
    out.px.assign(static_cast<size_t>(canvasW_) * canvasH_, 0);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, canvasW_, canvasH_);
    cairo_t* cr = cairo_create(s);
    const RsvgRectangle viewport{0, 0, static_cast<double>(canvasW_), static_cast<double>(canvasH_)};
    rsvg_handle_render_document(handle_->rsvg, cr, &viewport, nullptr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < canvasH_; ++y)
        std::memcpy(&out.px[static_cast<size_t>(y) * canvasW_], data + static_cast<size_t>(y) * stride,
                    static_cast<size_t>(canvasW_) * 4);
    cairo_surface_destroy(s);
    return out;
}

// Divides each colour by alpha, rounding to nearest: alpha 128 with a stored channel of 64 gives
// (64 * 255 + 64) / 128 = 128. The cap at 255 covers a channel larger than its alpha.
RgbaImage SvgRenderer::ToStraight(const Premultiplied& p) {
    RgbaImage img(p.w, p.h);
    for (size_t i = 0; i < p.px.size(); ++i) {
        const uint32_t v = p.px[i];
        const unsigned a = v >> 24;
        uint8_t* d = &img.px[i * 4];
        d[3] = static_cast<uint8_t>(a);
        // A fully transparent pixel has no colour to recover, and the division below would be by
        // zero.
        if (a == 0) continue;
        for (int c = 0; c < 3; ++c) {
            // The shift runs 16, 8, 0, taking red, green and blue out of 0xAARRGGBB into bytes 0,
            // 1 and 2.
            const unsigned ch = (v >> (16 - 8 * c)) & 0xFF;
            d[c] = static_cast<uint8_t>(std::min(255u, (ch * 255 + a / 2) / a));
        }
    }
    return img;
}

}  // namespace tvpic
