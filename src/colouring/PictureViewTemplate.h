#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace tv {

class Paths;

/// The data of a picture's colouring view, as the picture builder writes it to the
/// built-in resource "ColPicUI/<name>.json": the areas (colour, rectangle, image on an
/// atlas page, number and collider pieces), the plain images (outline and decorations,
/// drawn over the areas in list order) and the zoom limit.
///
/// The file keeps the drawing's coordinates (view units, y down from the top-left); the
/// loader turns every position into the view's local space, as the UI and the collider
/// field use it: origin at the view's centre, y up, 100 units to a world unit.
struct PictureViewTemplate {
    struct AtlasPage {
        std::string fileName;  // image name, without extension
        int width = 0, height = 0;
    };
    struct Area {
        std::string name;          // the shape's id in the drawing
        std::string mySpriteName;  // the area's image: its own file, or its part of an atlas page
        int colorInd = 0;
        Rect rect;                                // local, lower-left corner and size
        int page = -1;                            // atlas page, -1 when the area has no image
        Rect atlasRect;                           // pixels on the page: x, y of the top-left corner, y down
        Vec2 numberPosition;                      // local: centre of the number
        float numberSize = 0;                     // font size in view units
        std::vector<std::vector<Vec2>> collider;  // convex pieces (at most 8 points), local
    };
    struct PlainImage {
        std::string fileName;
        Rect rect;  // local
    };

    static constexpr float kDefaultMaxScale = 3.5f;

    std::string name;     // the view's name: keys its area file and painting-order file
    std::string picture;  // the picture's name
    float width = 0, height = 0;
    Vec3 maxScale{kDefaultMaxScale, kDefaultMaxScale, 1};
    float outlineWidth = 0;
    Color outlineColor = Color::Black();
    std::vector<Color> colors;  // the picture's colours, by index
    std::vector<AtlasPage> atlasPages;
    std::vector<Area> colorAreas;  // an area's position is its myId
    std::vector<PlainImage> simpleAreas;
    std::string myOutlineTag;  // fileName of the outline among the plain images

    /// Checks types and ranges; nothing on a malformed file (`error` says why).
    static std::optional<PictureViewTemplate> Parse(std::string_view json, std::string* error = nullptr);
    static std::optional<PictureViewTemplate> LoadFile(const std::filesystem::path& file,
                                                       std::string* error = nullptr);
    /// The built-in resource "ColPicUI/<name>"; a name that is not a plain file name gives nothing.
    static std::optional<PictureViewTemplate> Load(const Paths& paths, std::string_view name,
                                                   std::string* error = nullptr);

    /// The area's part of its page as a raw image's uvRect (x, y from the bottom-left, 0 to 1).
    Rect UvRect(const Area& area) const;
    /// A point of the drawing (view units, y down) in local space, and back.
    Vec2 ToLocal(Vec2 drawing) const { return {drawing.x - width * 0.5f, height * 0.5f - drawing.y}; }
    Vec2 ToDrawing(Vec2 local) const { return {local.x + width * 0.5f, height * 0.5f - local.y}; }
};

}  // namespace tv
