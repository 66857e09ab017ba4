#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace tvpic {

/// Builds (or only lints) every picture of a folder, several at a time.
class BuildRun {
public:
    struct Options {
        std::filesystem::path pictures;  // the folder with pictures.json
        std::filesystem::path out;       // where to write; empty: lint only
        int jobs = 0;                    // 0: one per processor this process may use
        bool keepGoing = false;          // write even when the lint fails (to look at a picture being fixed)
    };
    struct Report {
        std::vector<std::string> errors;
        std::vector<std::string> warnings;
        int pictures = 0;
        int areas = 0;
    };
    static bool Run(const Options& options, Report& report);
    static int AvailableProcessors();
};

}  // namespace tvpic
