#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "BuiltPicture.h"
#include "NumberFont.h"

namespace tvpic {

/// Writes a built picture where the game and the picture server read it, under `out`:
///  images_colorizer/<index><name>/  outline, finished image, numbered outline, share image
///                                   (picture 0 also its atlas pages and decorations)
///  ColPicUI/<view>.json             the view template
///  pictures/                        the definitions with the drawing's colours
///  shareData/                       picture 0's share image
///  picture_server/tovanel_wabA_<name>/  texture archive and share image   (pictures 1 and up)
///  picture_server/tovanel_wt_<name>/    one image file per area, and the plain images
class PictureWriter {
public:
    static bool Write(const BuiltPicture& pic, const BuildSettings& settings, const NumberFont& font,
                      const std::filesystem::path& out, std::vector<std::string>& errors);
    /// pictures/pictures.json, listing the definitions in order.
    static bool WriteList(const std::vector<std::string>& definitionFiles, const std::filesystem::path& out);

    // File names, shared with the contact sheet.
    static std::string ResourceFolder(const BuiltPicture& pic);  // "images_colorizer/3Owl"
    static std::string PageName(const BuiltPicture& pic, size_t page);
    static std::string DecorName(const BuiltPicture& pic);
    static std::string NumberedName(const BuiltPicture& pic);
    static std::string ArchiveName(const BuiltPicture& pic, const BuildSettings& settings);

    static RgbaImage Finished(const BuiltPicture& pic);
    static RgbaImage Numbered(const BuiltPicture& pic, const BuildSettings& settings, const NumberFont& font);
    static RgbaImage OutlineImage(const BuiltPicture& pic);
    static RgbaImage ShareImage(const BuiltPicture& pic, const RgbaImage& finished,
                                const BuildSettings& settings);
};

}  // namespace tvpic
