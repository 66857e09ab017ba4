#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

/// A texture archive: a ustar tar whose entries are PNG files named after their textures
/// ("Area3.png"). Archives come from the picture server, so the reader trusts nothing:
/// only flat, plain names and regular files pass, every size is bounded, and an archive
/// with any bad entry is refused whole (error() says why, names() is empty).
class TextureArchive {
public:
    struct Limits {
        std::size_t maxEntries = 4096;
        std::size_t maxEntryBytes = 16u * 1024u * 1024u;
        std::size_t maxTotalBytes = 256u * 1024u * 1024u;  // sum of entry sizes
    };

    struct Entry {
        std::string name;
        std::vector<std::uint8_t> bytes;
    };

    TextureArchive() = default;
    explicit TextureArchive(Limits limits) : limits_(limits) {}

    /// Reads an archive held in memory (copied). Replaces any earlier content.
    bool Parse(std::span<const std::uint8_t> data);
    bool Parse(std::vector<std::uint8_t>&& data);
    /// Reads an archive file; a file too large for the limits is refused unread.
    bool Open(const std::filesystem::path& file);

    const std::string& error() const { return error_; }
    /// Entry names in archive order.
    const std::vector<std::string>& names() const { return names_; }
    std::size_t size() const { return names_.size(); }
    /// The bytes of the named entry; they live as long as this archive.
    std::optional<std::span<const std::uint8_t>> Find(std::string_view name) const;

    /// A name the reader accepts: non-empty, no path separators, no "..", no ':',
    /// no control bytes. Also the rule for any downloaded file name used as a path.
    static bool IsSafeEntryName(std::string_view name);

    /// Writes a ustar archive of these entries. Names are written as given (tests build
    /// hostile archives with it); returns empty when a name exceeds 100 bytes.
    static std::vector<std::uint8_t> WriteTar(const std::vector<Entry>& entries);

private:
    struct Slot {
        std::size_t offset;
        std::size_t size;
    };
    bool Refuse(std::string why);

    Limits limits_;
    std::vector<std::uint8_t> data_;
    std::vector<std::string> names_;
    std::vector<Slot> slots_;          // parallel to names_
    std::vector<std::size_t> byName_;  // indices sorted by name
    std::string error_;
};

}  // namespace tv
