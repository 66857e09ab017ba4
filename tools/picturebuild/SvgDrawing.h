#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace pugi {
class xml_document;
}

namespace tvpic {

/// One drawing of assets/pictures, read as the builder's conventions say:
///  - every filled shape (path, polygon, circle, ellipse, rect) with a unique id is a
///    paintable area; its fill (a plain "#RGB"/"#RRGGBB") is its colour, and an optional
///    data-colour="N" pins that colour to index N of the picture's colour list;
///  - shapes inside class="decor" are painted details that are never coloured;
///  - shapes inside class="outline" are extra lines (strokes) of the outline layer.
/// Shapes later in the file lie on top of earlier ones, as in any drawing program: the
/// builder cuts every area by the areas above it, so shapes may overlap freely.
class SvgDrawing {
public:
    enum class Kind { Area, Decor, Outline };
    struct Shape {
        Kind kind = Kind::Area;
        std::string id;
        std::string tag;
        int line = 0;
        uint32_t fill = 0;      // 0xRRGGBB, areas only
        int pinnedColour = -1;  // data-colour, areas only
    };

    SvgDrawing();
    ~SvgDrawing();
    SvgDrawing(SvgDrawing&&) noexcept;
    SvgDrawing& operator=(SvgDrawing&&) noexcept;

    /// Reads and checks the file; every problem found is appended to `errors` (with the
    /// file name and the line), and the drawing is usable only when none was.
    bool Load(const std::filesystem::path& file, std::vector<std::string>& errors);

    float width() const { return width_; }
    float height() const { return height_; }
    const std::vector<Shape>& shapes() const { return shapes_; }
    bool HasKind(Kind k) const;

    /// The drawing with only its areas, unstroked, in their own fills.
    std::string AreasSvg() const;
    /// Areas filled pure red with a pure green outline stroke of `strokeWidth`, plus the
    /// outline layer's own lines in green; decorations left out. Green coverage is the
    /// outline wherever it ends up visible, since upper shapes hide the strokes below.
    std::string StrokePassSvg(float strokeWidth) const;
    /// Only the decorations, as drawn.
    std::string DecorSvg() const;

private:
    std::unique_ptr<pugi::xml_document> doc_;
    std::string fileName_;
    float width_ = 0, height_ = 0;
    std::vector<Shape> shapes_;
};

}  // namespace tvpic
