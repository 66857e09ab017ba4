#pragma once
#include <filesystem>
#include <string>

namespace tvpic {

/// One PNG with every built picture side by side: finished (put back together from the
/// built view, as the game will show it) and as the numbered outline.
class ContactSheet {
public:
    static bool Write(const std::filesystem::path& out, const std::filesystem::path& sheet, int cellWidth,
                      std::string* error);
};

}  // namespace tvpic
