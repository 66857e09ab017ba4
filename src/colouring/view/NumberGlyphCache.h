#pragma once
#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace tv {

class FontLibrary;
class Texture;

/// The areas' numbers rendered at the size they are drawn at, kept while they are used:
/// a picture at one zoom needs a few dozen (text, pixel size) pairs, and a number drawn
/// from its own size is sharp, where a stretched bitmap would blur. The least recently
/// used entries go when the cache is full.
class NumberGlyphCache {
public:
    explicit NumberGlyphCache(size_t capacity = 384) : capacity_(capacity) {}

    /// White glyphs on clear pixels (tinted when drawn); null for empty text or no font.
    std::shared_ptr<Texture> Get(FontLibrary& fonts, const std::string& text, int px);
    size_t size() const { return entries_.size(); }
    /// Texts rendered so far (a zoom renders the sizes it needs once).
    int renders() const { return renders_; }
    void Clear();

private:
    using Key = std::pair<std::string, int>;
    struct Entry {
        Key key;
        std::shared_ptr<Texture> texture;
    };
    size_t capacity_;
    std::list<Entry> entries_;  // most recently used first
    std::map<Key, std::list<Entry>::iterator> index_;
    int renders_ = 0;
};

}  // namespace tv
