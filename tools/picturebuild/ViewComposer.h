#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "Raster.h"

namespace tvpic {

/// Puts a built picture back together from what the game receives: the view template,
/// the atlas pages (from the picture's resource folder or from its texture archive on the
/// picture server), the outline and the decorations. Every area is cut from its page and
/// tinted with its colour, as the colouring view shows a finished picture.
class ViewComposer {
public:
    /// `out` is the build folder; `definition` the built definition's file name. With
    /// `painted` false the areas stay white (the unpainted view, without numbers).
    static std::optional<RgbaImage> Compose(const std::filesystem::path& out, const std::string& definition,
                                            bool painted, std::string* error);
};

}  // namespace tvpic
