#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Raster.h"

namespace tvpic {

/// librsvg over cairo: draws one SVG document, or one of its elements in its place,
/// onto a canvas of the view box scaled by `scale`. One renderer per thread.
class SvgRenderer {
public:
    /// Premultiplied ARGB as cairo keeps it: 0xAARRGGBB per pixel, rows from the top.
    struct Premultiplied {
        int w = 0, h = 0;
        std::vector<uint32_t> px;
    };

    static std::unique_ptr<SvgRenderer> FromText(const std::string& svg, int canvasW, int canvasH,
                                                 std::string* error);
    ~SvgRenderer();
    SvgRenderer(const SvgRenderer&) = delete;
    SvgRenderer& operator=(const SvgRenderer&) = delete;

    /// The pixels the element `id` may touch, clipped to the canvas (empty when none).
    PixelRect InkRect(const std::string& id) const;
    /// Coverage of element `id` alone, over `rect` of the canvas.
    AlphaMap RenderElementAlpha(const std::string& id, PixelRect rect) const;
    /// The whole document.
    Premultiplied RenderDocument() const;

    static RgbaImage ToStraight(const Premultiplied& p);

private:
    SvgRenderer() = default;
    struct Handle;
    Handle* handle_ = nullptr;
    int canvasW_ = 0, canvasH_ = 0;
};

}  // namespace tvpic
