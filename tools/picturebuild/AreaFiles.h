#pragma once
#include <filesystem>
#include <string>

namespace tvpic {

/// Writes, for every built view, its area file "CA_<view>.xml" into a data folder with
/// every area unpainted: a clean slate for the colouring of all pictures.
class AreaFiles {
public:
    static bool WriteUnpainted(const std::filesystem::path& out, const std::filesystem::path& dataDir,
                               std::string* error, int* written = nullptr);
};

}  // namespace tvpic
