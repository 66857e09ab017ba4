/*
 * Puts together the names and paths of the built picture files, nearly all from the generated
 * folder and fixed subfolder names. A returned path is no promise that the file exists, so callers
 * must handle a failed read.
 */
#include "colouring/PictureResources.h"

#include "colouring/Colorizer.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/io/TextureArchive.h"

namespace tv {

// Index and name both go into the folder, so renumbering or renaming a picture changes where its
// images are looked for.
std::string PictureResources::ImageFolder(int myIndex, std::string_view name) {
    return "images_colorizer/" + std::to_string(myIndex) + std::string(name) + "/";
}

std::string PictureResources::ImageFolder(const Colorizer& c) {
    return ImageFolder(c.myIndex, c.name);
}

std::string PictureResources::NumberedOutlineName(const Colorizer& c) {
    return c.myOutlinePicName + "_numbered";
}

// "Owl" with the default mark gives "OwlTexAndr.unity3d".
std::string PictureResources::ArchiveFileName(std::string_view pictureName,
                                              std::string_view platformPostfix) {
    return std::string(pictureName) + "Tex" + std::string(platformPostfix) + ".unity3d";
}

std::filesystem::path PictureResources::DefinitionsFolder(const Paths& paths) {
    return paths.GeneratedDir() / "pictures";
}

std::filesystem::path PictureResources::BuiltIn(const Paths& paths, std::string_view relative) {
    // Expects a relative path: joining with / lets an absolute right side replace the left.
    return paths.GeneratedDir() / std::filesystem::path(relative);
}

std::optional<std::filesystem::path> PictureResources::ViewTemplateFile(const Paths& paths,
                                                                        std::string_view name) {
    // Checked before the name becomes part of a path; ".json" is added here, so callers leave it
    // out.
    if (!TextureArchive::IsSafeEntryName(name)) return std::nullopt;
    return paths.GeneratedDir() / "ColPicUI" / (std::string(name) + ".json");
}

std::filesystem::path PictureResources::ServerFolder(const Paths& paths, std::string_view category) {
    return paths.GeneratedDir() / "picture_server" / std::filesystem::path(category);
}

}  // namespace tv
