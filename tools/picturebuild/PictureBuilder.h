#pragma once
#include "BuildSettings.h"
#include "BuiltPicture.h"
#include "NumberFont.h"

namespace tvpic {

/// From a picture's definition and drawing to its areas, numbers, colliders, outline
/// and atlas pages, all in memory. Problems that stop the build land in `errors`.
class PictureBuilder {
public:
    static bool Build(const PictureSource& source, const BuildSettings& settings, const NumberFont& font,
                      BuiltPicture& out);

    /// Colour indexes: a data-colour pins its fill to that index; the other fills take the
    /// free indexes in the order they first appear in the drawing.
    static void AssignColours(BuiltPicture& pic);
};

}  // namespace tvpic
