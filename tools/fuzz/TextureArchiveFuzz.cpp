// libFuzzer target for the texture archive reader. Archives arrive from a server, so the
// reader must refuse anything malformed without crashing or reading out of bounds, and
// whatever it accepts must obey its own rules and survive a write/read round trip.
//
// The first input byte picks a mode: bit 0 repairs header checksums (random edits would
// otherwise almost always stop at the checksum), bit 1 uses tiny limits.
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "engine/io/TextureArchive.h"

namespace {

void RepairChecksums(std::vector<std::uint8_t>& data) {
    for (std::size_t off = 0; off + 512 <= data.size(); off += 512) {
        std::uint8_t* h = data.data() + off;
        if (std::memcmp(h + 257, "ustar", 5) != 0) continue;
        std::memset(h + 148, ' ', 8);
        unsigned sum = 0;
        for (std::size_t i = 0; i < 512; ++i) sum += h[i];
        for (int i = 5; i >= 0; --i, sum >>= 3) h[148 + i] = static_cast<std::uint8_t>('0' + (sum & 7));
        h[154] = 0;
    }
}

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t mode = data[0];
    std::vector<std::uint8_t> input(data + 1, data + size);
    if (mode & 1) RepairChecksums(input);

    tv::TextureArchive::Limits limits;
    if (mode & 2) {
        limits.maxEntries = 3;
        limits.maxEntryBytes = 700;
        limits.maxTotalBytes = 1000;
    }
    tv::TextureArchive archive(limits);
    if (!archive.Parse(std::span<const std::uint8_t>(input))) {
        Check(!archive.error().empty());
        Check(archive.names().empty());
        return 0;
    }

    Check(archive.names().size() <= limits.maxEntries);
    std::vector<tv::TextureArchive::Entry> entries;
    std::size_t total = 0;
    for (const std::string& name : archive.names()) {
        Check(tv::TextureArchive::IsSafeEntryName(name));
        auto bytes = archive.Find(name);
        Check(bytes.has_value());
        Check(bytes->size() <= limits.maxEntryBytes);
        total += bytes->size();
        entries.push_back({name, std::vector<std::uint8_t>(bytes->begin(), bytes->end())});
    }
    Check(total <= limits.maxTotalBytes);

    tv::TextureArchive again(limits);
    Check(again.Parse(tv::TextureArchive::WriteTar(entries)));
    Check(again.names() == archive.names());
    for (const auto& e : entries) {
        auto bytes = again.Find(e.name);
        Check(bytes && std::equal(bytes->begin(), bytes->end(), e.bytes.begin(), e.bytes.end()));
    }
    return 0;
}
