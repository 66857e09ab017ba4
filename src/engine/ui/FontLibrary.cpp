/*
 * Opens fonts on demand and uses them to measure, break and draw text. Font is the gate for the
 * other methods: it keeps one handle for each style and pixel size, and a null from it makes
 * measurements 0 and Render return null. Wrap gives its lines in the form Render takes, and they
 * fit the width only if both get the same style and size.
 */
#include "engine/ui/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace tv {

FontLibrary::FontLibrary() {
    paths_[0] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    paths_[1] = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    ttfReady_ = TTF_Init() == 0;  // counted: every library instance balances its own
    if (!ttfReady_) Log::Error(std::string("fonts: TTF_Init failed: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
    // Fonts must be closed while SDL_ttf is still initialised, so this comes before TTF_Quit.
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(static_cast<TTF_Font*>(f));
    // TTF_Init counts; this balances our own call.
    if (ttfReady_) TTF_Quit();
}

// Closes the cached sizes of this style, so the next use opens the new file; sizes that failed
// before are tried again too.
void FontLibrary::SetFontPath(FontStyle style, std::string path) {
    paths_[static_cast<int>(style)] = std::move(path);
    for (auto it = fonts_.begin(); it != fonts_.end();) {
        if (it->first.first == static_cast<int>(style)) {
            if (it->second) TTF_CloseFont(static_cast<TTF_Font*>(it->second));
            it = fonts_.erase(it);
        } else {
            ++it;
        }
    }
}

void* FontLibrary::Font(FontStyle style, int px) {
    if (!ttfReady_) return nullptr;
    px = std::clamp(px, 1, 512);
    auto key = std::make_pair(static_cast<int>(style), px);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(paths_[key.first].c_str(), px);
    if (!f && !warned_) {
        warned_ = true;
        Log::Error("fonts: cannot open " + paths_[key.first] + ": " + TTF_GetError());
    }
    if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    // A failed open is stored as null too, so a missing file is not tried again for this style and
    // size until SetFontPath.
    fonts_[key] = f;
    return f;
}

int FontLibrary::Measure(FontStyle style, int px, std::string_view text) {
    auto* f = static_cast<TTF_Font*>(Font(style, px));
    if (!f || text.empty()) return 0;
    // SDL_ttf needs a terminated string, which a string_view does not promise.
    std::string s(text);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

int FontLibrary::LineHeight(FontStyle style, int px) {
    auto* f = static_cast<TTF_Font*>(Font(style, px));
    return f ? TTF_FontLineSkip(f) : 0;
}

std::vector<std::string> FontLibrary::Wrap(FontStyle style, int px, std::string_view text, int maxWidth) {
    std::vector<std::string> lines;
    size_t start = 0;
    // The <= lets an empty text, or one ending in a line feed, yield a last empty line: "a\n"
    // gives "a" and "".
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        std::string_view para = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (maxWidth < 0 || Measure(style, px, para) <= maxWidth) {
            lines.emplace_back(para);
        } else {
            // Greedy by words; a word wider than the box keeps a line of its own.
            std::string line;
            size_t i = 0;
            while (i < para.size()) {
                size_t sp = para.find(' ', i);
                std::string_view word = para.substr(i, sp == std::string_view::npos ? std::string_view::npos : sp - i);
                std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
                // With maxWidth 100, a line of 60 whose candidate measures 130 is pushed as it is,
                // and the word starts the next line.
                if (!line.empty() && Measure(style, px, candidate) > maxWidth) {
                    lines.push_back(line);
                    line = std::string(word);
                } else {
                    line = std::move(candidate);
                }
                if (sp == std::string_view::npos) break;
                i = sp + 1;
            }
            lines.push_back(line);
        }
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

std::shared_ptr<Texture> FontLibrary::Render(FontStyle style, int px, const std::vector<std::string>& lines,
                                             float hAlign, float lineSpacing) {
    auto* f = static_cast<TTF_Font*>(Font(style, px));
    if (!f || lines.empty()) return nullptr;
    ++renders_;
    // Zero or negative spacing stacks the lines on the first one; none may start above it.
    int skip = std::max(0, static_cast<int>(std::lround(TTF_FontLineSkip(f) * lineSpacing)));
    int lineH = TTF_FontHeight(f);
    std::vector<SDL_Surface*> surfaces;
    int width = 1;
    for (const std::string& l : lines) {
        SDL_Surface* s = l.empty() ? nullptr : TTF_RenderUTF8_Blended(f, l.c_str(), SDL_Color{255, 255, 255, 255});
        // On little-endian machines this format lays its bytes out as R, G, B, A, the order the
        // rgba buffer uses.
        SDL_Surface* conv = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
        if (s) SDL_FreeSurface(s);
        // Null is kept for empty or failed lines, so the index still gives the row and a blank
        // line leaves a gap.
        surfaces.push_back(conv);
        if (conv) width = std::max(width, conv->w);
    }
    // Three lines with skip 20 and lineH 24 need 20 * 2 + 24 = 64 rows.
    int height = std::max(1, skip * (static_cast<int>(lines.size()) - 1) + lineH);
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4, 0);
    for (size_t i = 0; i < surfaces.size(); ++i) {
        SDL_Surface* s = surfaces[i];
        if (!s) continue;
        int x0 = static_cast<int>(std::lround((width - s->w) * hAlign));
        int y0 = static_cast<int>(i) * skip;
        for (int y = 0; y < s->h && y0 + y < height; ++y) {
            // Rows are copied one by one because a surface's pitch may exceed its width times
            // four.
            const auto* src = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
            uint8_t* dst = rgba.data() + (static_cast<size_t>(y0 + y) * width + x0) * 4;
            std::memcpy(dst, src, static_cast<size_t>(std::min(s->w, width - x0)) * 4);
        }
        SDL_FreeSurface(s);
    }
    return Texture::FromPixels(width, height, rgba.data());
}

}  // namespace tv
