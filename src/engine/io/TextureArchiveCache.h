#pragma once
#include <cstddef>
#include <filesystem>
#include <list>
#include <memory>
#include <string>

#include "engine/io/TextureArchive.h"

namespace tv {

/// Keeps the most recently used parsed archives so reopening a picture does not reread
/// and reparse its file. Keyed by path and a version number: a caller that replaces the
/// file (a new download) bumps the version and gets a fresh parse; older versions of that
/// path are dropped. Failed reads are not kept, so a repaired file is read again.
class TextureArchiveCache {
public:
    explicit TextureArchiveCache(std::size_t capacity = 8, TextureArchive::Limits limits = {});

    /// The parsed archive, or nullptr with error() set when the file is refused.
    std::shared_ptr<const TextureArchive> Get(const std::filesystem::path& path, int version = 0);

    void Remove(const std::filesystem::path& path);
    void Clear();
    std::size_t size() const { return entries_.size(); }
    std::size_t capacity() const { return capacity_; }
    const std::string& error() const { return error_; }

private:
    struct Item {
        std::string path;
        int version;
        std::shared_ptr<const TextureArchive> archive;
    };
    std::size_t capacity_;
    TextureArchive::Limits limits_;
    std::list<Item> entries_;  // most recently used first
    std::string error_;
};

}  // namespace tv
