/*
 * Opens a font file through FreeType, wraps it as a cairo font face, and uses it to measure and
 * draw labels. InkSize and Draw share SetUp, so both work with the same hinting and smoothing
 * options. Draw collects all labels in one coverage mask and only then blends the colour into the
 * image.
 */
#include "NumberFont.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <mutex>
#include <vector>

namespace tvpic {

namespace {

// FreeType's library object is not safe to share while faces are made; cairo locks each
// face itself while it draws. The library lives as long as the process.
std::mutex gFtMutex;
// Created by the first Open that succeeds in starting it, under the mutex, and reused by later
// calls.
FT_Library gFt = nullptr;
// cairo identifies user data by the address of this key; its content does not matter.
const cairo_user_data_key_t kFaceKey{};

}  // namespace

struct NumberFont::Face {
    cairo_font_face_t* cairo = nullptr;
};

std::unique_ptr<NumberFont> NumberFont::Open(const std::string& ttfPath, std::string* error) {
    std::lock_guard<std::mutex> lock(gFtMutex);
    if (!gFt && FT_Init_FreeType(&gFt) != 0) {
        if (error) *error = "FreeType does not start";
        return nullptr;
    }
    FT_Face ft = nullptr;
    if (FT_New_Face(gFt, ttfPath.c_str(), 0, &ft) != 0) {
        if (error) *error = "cannot open the number font " + ttfPath;
        return nullptr;
    }
    cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(ft, 0);
    // cairo may keep the face in its caches after we let go; it frees FreeType's face then.
    cairo_font_face_set_user_data(face, &kFaceKey, ft, [](void* p) {
        // The mutex is not recursive, so a thread that holds it must not release the last
        // reference to a cairo face.
        std::lock_guard<std::mutex> l(gFtMutex);
        FT_Done_Face(static_cast<FT_Face>(p));
    });
    std::unique_ptr<NumberFont> f(new NumberFont());
    f->face_ = new Face{face};
    return f;
}

NumberFont::~NumberFont() {
    if (face_) {
        // Gives up this object's reference only; the FreeType face goes when cairo drops the last
        // one.
        cairo_font_face_destroy(face_->cairo);
        delete face_;
    }
}

namespace {

// With hinting off for shapes and metrics, text scales evenly with its size, which lets InkSize
// measure at one size for all.
void SetUp(cairo_t* cr, cairo_font_face_t* face, double size) {
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, size);
    cairo_font_options_t* o = cairo_font_options_create();
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, o);
    cairo_font_options_destroy(o);
}

}  // namespace

void NumberFont::InkSize(const std::string& text, double& w, double& h) const {
    // Nothing is drawn here; the tiny surface exists because cairo needs a context to measure
    // text.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(s);
    SetUp(cr, face_->cairo, 100);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // Measured at size 100 and scaled back: an ink width of 120 gives 1.2.
    w = e.width / 100.0;
    h = e.height / 100.0;
    cairo_destroy(cr);
    cairo_surface_destroy(s);
}

void NumberFont::Draw(RgbaImage& img, const std::vector<Label>& labels, uint32_t rgb) const {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, img.w, img.h);
    cairo_t* cr = cairo_create(s);
    for (const Label& l : labels) {
        SetUp(cr, face_->cairo, l.size);
        cairo_text_extents_t e;
        cairo_text_extents(cr, l.text.c_str(), &e);
        // Text starts at its origin, not at its ink, so the bearings are taken off: cx = 50, width
        // 20 and bearing 2 give x = 38, and the ink spans 40 to 60.
        cairo_move_to(cr, l.cx - e.width / 2 - e.x_bearing, l.cy - e.height / 2 - e.y_bearing);
        cairo_show_text(cr, l.text.c_str());
    }
    cairo_destroy(cr);
    // Pending drawing must be finished before the pixels are read directly.
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    // cairo may pad its rows, so the stride, not the width, leads to the next one.
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x)
            BlendOver(img.At(x, y), rgb, data[static_cast<size_t>(y) * stride + x]);
    cairo_surface_destroy(s);
}

}  // namespace tvpic
