/*
 * Makes input folders for tests of the picture builder and runs the builder on them. The
 * constructor writes a drawing and a definition for each picture, then the picture list and the
 * build settings; Lint runs the builder over that folder and returns its report. The free
 * functions search the report's messages and join them for printing.
 */
#pragma once
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BuildRun.h"
#include "platform/TempDir.h"

namespace tvpic::test {

/// A picture folder in a temporary place: one picture (index 1 unless asked otherwise)
/// from an SVG body, with stages taking `colours` colours, and build settings on top of
/// the defaults.
class PictureFolder {
public:
    // The SVG body and the settings are written as given, neither escaped nor checked. With index
    // 2 the folder gets 0_Pad0, 1_Pad1 and 2_Test, listed in that order.
    PictureFolder(const std::string& svgBody, int colours, const std::string& settings = "{}", int index = 1,
                  int width = 1080, int height = 1350) {
        std::vector<std::string> files;
        for (int i = 0; i < index; ++i) {
            // Pictures before it keep its index; a one-area picture each.
            const std::string n = "Pad" + std::to_string(i);
            Write(std::to_string(i) + "_" + n, n,
                  "<rect id=\"all\" x=\"0\" y=\"0\" width=\"1080\" height=\"1350\" fill=\"#88AACC\"/>", 1,
                  1080, 1350);
            files.push_back("\"" + std::to_string(i) + "_" + n + ".json\"");
        }
        Write(std::to_string(index) + "_Test", "Test", svgBody, colours, width, height);
        files.push_back("\"" + std::to_string(index) + "_Test.json\"");
        std::string list;
        // The comma goes before each entry but the first, as JSON allows none at the end.
        for (const auto& f : files) list += (list.empty() ? "" : ",") + f;
        tv::test::WriteText(dir / "pictures.json", "{\"pictures\":[" + list + "]}");
        tv::test::WriteText(dir / "build.json", settings);
    }

    // Sets no output folder and leaves the other options at their defaults. The report comes back
    // whether or not the run passed; ok is optional and receives the result.
    BuildRun::Report Lint(bool* ok = nullptr) const {
        BuildRun::Options o;
        o.pictures = dir.path();
        BuildRun::Report r;
        const bool passed = BuildRun::Run(o, r);
        if (ok) *ok = passed;
        return r;
    }

    // Public, so a test can add or replace files between construction and Lint.
    tv::test::TempDir dir;

private:
    // The stem names the files, while the name goes into the definition: Test gives ViewTest,
    // Test_outline and Test_colored. A single stage takes all the colours.
    void Write(const std::string& stem, const std::string& name, const std::string& body, int colours, int w,
               int h) {
        tv::test::WriteText(dir / (stem + ".svg"),
                            "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + std::to_string(w) +
                                " " + std::to_string(h) + "\">" + body + "</svg>");
        tv::test::WriteText(dir / (stem + ".json"),
                            "{\"name\":\"" + name + "\",\"uiMyPicPrefName\":\"View" + name +
                                "\",\"myOutlinePicName\":\"" + name + "_outline\",\"myColoredPicName\":\"" +
                                name +
                                "_colored\",\"stages\":[{\"target\":\"Score\",\"value\":10,\"colors\":" +
                                std::to_string(colours) + "}]}");
    }
};

/// True when one message holds every one of the pieces.
inline bool AnySays(const std::vector<std::string>& messages, const std::vector<std::string>& pieces) {
    for (const std::string& m : messages) {
        // Starts true, so an empty list of pieces matches any message; with no messages the answer
        // is false.
        bool all = true;
        for (const std::string& p : pieces) all = all && m.find(p) != std::string::npos;
        if (all) return true;
    }
    return false;
}

inline std::string Joined(const std::vector<std::string>& messages) {
    std::string s;
    for (const auto& m : messages) s += "  " + m + "\n";
    return s;
}

}  // namespace tvpic::test
