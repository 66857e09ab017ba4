#pragma once
#include <filesystem>
#include <string>

namespace tvpic {

/// A texture's raw bytes for engines that upload them as they are: the PNG's pixels as
/// RGBA, 8 bits a channel, rows from the top, written to "<folder>/<name>.rgba".
class RawExport {
public:
    /// Returns the written file's size (0 on failure); `format` describes the layout.
    static size_t Export(const std::filesystem::path& png, const std::filesystem::path& folder,
                         std::string* format, std::string* error);
};

}  // namespace tvpic
