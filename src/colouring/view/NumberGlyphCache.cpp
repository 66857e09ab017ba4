/*
 * Serves rendered numbers from a list ordered by last use, with a map from text and size to list
 * positions; both must change together.
 */
#include "colouring/view/NumberGlyphCache.h"

#include "engine/render/Texture.h"
#include "engine/ui/FontLibrary.h"

namespace tv {

std::shared_ptr<Texture> NumberGlyphCache::Get(FontLibrary& fonts, const std::string& text, int px) {
    if (text.empty() || px <= 0) return nullptr;
    const Key key{text, px};
    if (auto it = index_.find(key); it != index_.end()) {
        // Splicing moves the node without invalidating the iterator held in the map.
        entries_.splice(entries_.begin(), entries_, it->second);
        return it->second->texture;
    }
    std::shared_ptr<Texture> t = fonts.Render(FontStyle::Bold, px, {text}, 0.5f, 1.0f);
    ++renders_;
    entries_.push_front({key, t});
    index_[key] = entries_.begin();
    while (entries_.size() > capacity_) {
        // The map entry goes first, because its key is read from the list node.
        index_.erase(entries_.back().key);
        entries_.pop_back();
    }
    return t;
}

void NumberGlyphCache::Clear() {
    entries_.clear();
    index_.clear();
}

}  // namespace tv
