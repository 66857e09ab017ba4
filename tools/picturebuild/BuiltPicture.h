#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "PictureSource.h"
#include "Raster.h"
#include "SvgDrawing.h"
#include "engine/core/Math.h"

namespace tvpic {

/// One paintable area after building. Pixel values are on the canvas at the atlas
/// scale; view values are in the drawing's units (y down from the top-left corner).
struct BuiltArea {
    std::string id;
    std::string spriteName;  // file name of its image: picture name + "_" + id
    int line = 0;            // in the drawing, for messages
    int colour = 0;          // index in the picture's colour list
    uint32_t rgb = 0;
    AlphaMap visible;  // its coverage once the areas above are cut away, cropped tight
    // The number: at the centre of the largest circle inside the area (leaving out the
    // parts under decorations), sized to fit that circle inside the outline.
    tv::Vec2 number;                            // view units
    float inscribedRadius = 0;                  // view units, the whole area
    float numberSize = 0;                       // view units
    int parts = 0;                              // pieces a finger could tell apart (1 when whole)
    tv::Vec2 strayPart;                         // view units: a point in the second largest piece, if any
    std::vector<std::vector<tv::Vec2>> pieces;  // convex collider pieces, view units
    int page = -1;
    PixelRect atlas;  // its image on the page, without the padding
};

struct BuiltPicture {
    PictureSource source;
    SvgDrawing drawing;
    int viewW = 0, viewH = 0;      // view units
    int canvasW = 0, canvasH = 0;  // pixels at the atlas scale
    float scale = 1;
    std::vector<uint32_t> colours;  // index -> 0xRRGGBB
    std::vector<BuiltArea> areas;   // drawing order, bottom first; position = myId
    std::vector<uint8_t> outline;   // outline coverage over the canvas
    RgbaImage decor;                // decorations over the canvas (empty when none)
    bool hasDecor = false;
    std::vector<RgbaImage> pages;       // atlas pages: white, alpha = the area's coverage
    bool ok = false;                    // built far enough to be written
    std::vector<std::string> errors;    // lint errors: the picture must not ship
    std::vector<std::string> warnings;  // advice
};

}  // namespace tvpic
