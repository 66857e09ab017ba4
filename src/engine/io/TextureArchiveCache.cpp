/*
 * Finds parsed archives in a short list ordered by use, and opens the file only when path and
 * version do not both match. A hit moves its item to the front, which leaves the least recently
 * used one at the back for eviction.
 */
#include "engine/io/TextureArchiveCache.h"

#include <algorithm>

namespace tv {

TextureArchiveCache::TextureArchiveCache(std::size_t capacity, TextureArchive::Limits limits)
    : capacity_(std::max<std::size_t>(1, capacity)), limits_(limits) {}

std::shared_ptr<const TextureArchive> TextureArchiveCache::Get(const std::filesystem::path& path,
                                                               int version) {
    // Purely textual, without touching the disk: "a/./b.tar" and "a/b.tar" share one key.
    const std::string key = path.lexically_normal().string();
    error_.clear();
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->path != key) continue;
        if (it->version == version) {
            entries_.splice(entries_.begin(), entries_, it);
            return entries_.front().archive;
        }
        entries_.erase(it);  // an older (or newer) file under this path is gone
        break;
    }

    auto archive = std::make_shared<TextureArchive>(limits_);
    if (!archive->Open(path)) {
        error_ = archive->error();
        return nullptr;
    }
    entries_.push_front({key, version, archive});
    // Drops only the cache's reference; a caller still holding the pointer keeps that archive
    // alive.
    if (entries_.size() > capacity_) entries_.pop_back();
    return archive;
}

void TextureArchiveCache::Remove(const std::filesystem::path& path) {
    const std::string key = path.lexically_normal().string();
    entries_.remove_if([&](const Item& i) { return i.path == key; });
}

void TextureArchiveCache::Clear() {
    entries_.clear();
}

}  // namespace tv
