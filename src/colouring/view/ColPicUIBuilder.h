#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Scene.h"

namespace tv {

class Paths;
struct PictureViewTemplate;

/// Colouring views made from the picture builder's view templates ("ColPicUI/<name>"):
/// the view object (its own rectangle, the picture's backing that draws everything,
/// the collider mapper, the view's behaviour), one object per area (image, pixel hit
/// test, number) and per plain image, and the picture's collider field beside it.
class ColPicUIBuilder {
public:
    /// A template that builds the view of `view`.
    static Template Make(std::shared_ptr<const PictureViewTemplate> view);
    /// The built-in template named `name`; an empty template (and `error`) when it cannot be read.
    static Template Load(const Paths& paths, std::string_view name, std::string* error = nullptr);
};

}  // namespace tv
