#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

class Colorizer;
class Paths;

/// Reads the pictures as the picture builder writes them into the build folder: the
/// authored definitions of assets/pictures with the colours of their drawings added.
/// "pictures.json" lists the definition files in play order (a file's position is the
/// picture's myIndex); each definition names the picture, its images and view template,
/// its colours ("#RRGGBBAA", in index order) and its stages, each with a target and a
/// count of colours. Stages take the colours in order, so stage 0 asks for the first
/// ones, stage 1 for the next, and so on.
class PictureDefinitions {
public:
    /// The ordered picture templates. A picture's index is its place in the list, saved
    /// progress refers to it, so a definition that cannot be read keeps its place: it is
    /// logged and a stand-in (StandIn) takes it.
    static std::vector<std::shared_ptr<Colorizer>> LoadAll(const std::filesystem::path& picturesFolder);
    /// One definition, or null (logged) when it cannot be read or breaks a rule: a name,
    /// 1 to 64 colours, 1 to 20 stages, each with a known target, a positive value in range
    /// and at least one colour, all of them together no more than there are colours.
    static std::shared_ptr<Colorizer> LoadOne(const std::filesystem::path& file, int myIndex);
    /// The same from a definition's text; `fileName` names it in the log.
    static std::shared_ptr<Colorizer> ParseOne(std::string_view text, int myIndex,
                                               const std::string& fileName);
    /// What stands in for a picture whose definition is broken: one grey colour and one
    /// short distance stage, under a name of its own so no other picture's state is touched.
    static std::shared_ptr<Colorizer> StandIn(int myIndex);
    /// The built definitions of this build.
    static std::filesystem::path DefaultFolder(const Paths& paths);
};

}  // namespace tv
