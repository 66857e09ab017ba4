// Writes the fuzzer's seed archives: each file is one mode byte and a tar made by our writer.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/io/TextureArchive.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    using Entry = tv::TextureArchive::Entry;
    const std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                           0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    struct Seed {
        std::string name;
        std::uint8_t mode;
        std::vector<Entry> entries;
    };
    const std::vector<Seed> seeds = {
        {"empty", 1, {}},
        {"one", 1, {{"Area1.png", png}}},
        {"two", 0, {{"Area1.png", png}, {"Area2.png", std::vector<std::uint8_t>(600, 0x55)}}},
        {"small_limits", 3, {{"a.png", std::vector<std::uint8_t>(700, 1)}, {"b.png", {}}}},
    };
    for (const Seed& s : seeds) {
        std::vector<std::uint8_t> bytes = {s.mode};
        const std::vector<std::uint8_t> tar = tv::TextureArchive::WriteTar(s.entries);
        bytes.insert(bytes.end(), tar.begin(), tar.end());
        std::ofstream(dir / s.name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    return 0;
}
