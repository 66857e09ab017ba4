#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tv {

class Colorizer;
class Paths;

/// Where the built pictures lie. The picture builder writes them into the build folder
/// (the generated assets): the definitions under "pictures/", every picture's images
/// under "images_colorizer/<index><name>/", the view templates under "ColPicUI/", and the
/// files the picture server hands out under "picture_server/".
class PictureResources {
public:
    /// "images_colorizer/" + myIndex + name + "/", e.g. "images_colorizer/3Owl/".
    static std::string ImageFolder(const Colorizer& c);
    static std::string ImageFolder(int myIndex, std::string_view name);
    /// The outline with every area's number, shown for a picture not yet painted (the
    /// outline itself is a transparent line layer for the colouring view).
    static std::string NumberedOutlineName(const Colorizer& c);
    /// The texture archive of a downloadable picture: name + "Tex" + platform mark + ".unity3d".
    static std::string ArchiveFileName(std::string_view pictureName,
                                       std::string_view platformPostfix = "Andr");

    /// The built definitions ("pictures.json" and one file per picture).
    static std::filesystem::path DefinitionsFolder(const Paths& paths);
    /// A built-in resource by its relative path ("images_colorizer/3Owl/owl_outline.png").
    static std::filesystem::path BuiltIn(const Paths& paths, std::string_view relative);
    /// "ColPicUI/<name>.json"; nothing when the name is not a plain file name.
    static std::optional<std::filesystem::path> ViewTemplateFile(const Paths& paths, std::string_view name);
    /// The picture server's files of one picture: "tovanel_wabA_<name>" (texture archive
    /// and share image) or "tovanel_wt_<name>" (one image file per area).
    static std::filesystem::path ServerFolder(const Paths& paths, std::string_view category);
};

}  // namespace tv
