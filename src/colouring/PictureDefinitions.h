#pragma once
#include <filesystem>
#include <memory>
#include <vector>

namespace tv {

class Colorizer;

/// Reads the authored pictures from assets/pictures: "pictures.json" lists the
/// definition files in play order (a file's position is the picture's myIndex); each
/// definition names the picture, its images and view template, its colours ("#RRGGBBAA")
/// and its stages, each with a target and a count of colours. Stages take the colours
/// in order, so stage 0 asks for the first ones, stage 1 for the next, and so on.
class PictureDefinitions {
public:
    /// The ordered picture templates; a file that cannot be read is logged and left out.
    static std::vector<std::shared_ptr<Colorizer>> LoadAll(const std::filesystem::path& picturesFolder);
    /// One definition, or null when it cannot be read.
    static std::shared_ptr<Colorizer> LoadOne(const std::filesystem::path& file, int myIndex);
    static std::filesystem::path DefaultFolder(const std::filesystem::path& assetDir) {
        return assetDir / "pictures";
    }
};

}  // namespace tv
