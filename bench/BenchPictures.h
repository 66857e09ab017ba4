#pragma once
// A picture set built for a benchmark: the tutorial picture and one drawing of the
// benchmark's own as picture 1, built with the picture builder into root/generated, and
// everything else the game reads linked in from the build.
#include <cctype>
#include <filesystem>
#include <string>

#include "BuildRun.h"
#include "engine/io/Files.h"

namespace tv::bench {

inline std::filesystem::path BuildPictureSet(const std::filesystem::path& root, const std::string& name,
                                             const std::string& svg, int colours) {
    namespace fs = std::filesystem;
    const fs::path pictures = root / "pictures";
    fs::create_directories(pictures);
    const fs::path assets = fs::path(TOVANEL_ASSET_DIR) / "pictures";
    for (const char* f : {"0_Tutorial.svg", "0_Tutorial.json", "build.json"}) fs::copy_file(assets / f, pictures / f);
    std::string lower = name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    tv::Files::Write(pictures / ("1_" + name + ".svg"), svg);
    tv::Files::Write(pictures / ("1_" + name + ".json"),
                     "{\"name\": \"" + name + "\", \"uiMyPicPrefName\": \"Pic1" + name + "\", \"myOutlinePicName\": \"" +
                         lower + "_outline\", \"myColoredPicName\": \"" + lower +
                         "_colored\", \"stages\": [{\"target\": \"Distance\", \"value\": 50, \"colors\": " +
                         std::to_string(colours) + "}]}");
    tv::Files::Write(pictures / "pictures.json",
                     "{\"pictures\": [\"0_Tutorial.json\", \"1_" + name + ".json\"]}");
    const fs::path generated = root / "generated";
    tvpic::BuildRun::Options o;
    o.pictures = pictures;
    o.out = generated;
    o.keepGoing = true;  // a benchmark drawing, not one to ship
    tvpic::BuildRun::Report report;
    tvpic::BuildRun::Run(o, report);
    for (const auto& e : fs::directory_iterator(TOVANEL_GENERATED_DIR))
        if (!fs::exists(generated / e.path().filename()))
            fs::create_directory_symlink(e.path(), generated / e.path().filename());
    return generated;
}

}  // namespace tv::bench
