#pragma once
#include <memory>
#include <string>

#include "engine/ui/FontLibrary.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace tv {

class Texture;

/// A text label (UTF-8). It is rendered once into a texture at the canvas's
/// pixel scale and drawn tinted with its colour; it is rendered again only when
/// the text, font, size, wrapping width or alignment change, never for a colour
/// or position change.
class Text : public Graphic {
public:
    enum class HorizontalWrapMode { Wrap, Overflow };
    enum class VerticalWrapMode { Truncate, Overflow };

    const std::string& text() const { return text_; }
    void SetText(std::string t) { text_ = std::move(t); }
    int fontSize = 40;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1;
    /// Shrinks (or grows) the size within the bounds until the text fits.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    float preferredWidth() const override;
    float preferredHeight() const override;
    /// The size used at the last draw (differs from fontSize with best fit).
    int lastFontSize() const { return cache_.size; }
    /// The texture of the last draw (null before it, or for empty text).
    const Texture* renderedTexture() const { return cache_.texture.get(); }

    void Populate(UiDraw& draw, const Canvas::Entry& entry) override;
    uint64_t LookHash() const override;

private:
    struct Cache {
        std::string text;
        FontStyle style = FontStyle::Normal;
        int px = 0;
        int wrapPx = -2;
        int maxLines = -1;
        float hAlign = 0, spacing = 1;
        int size = 0;
        float scale = 1;
        std::shared_ptr<Texture> texture;
    };
    FontLibrary* Fonts() const;
    /// Layout asks for preferred sizes many times a pass; they are measured once per change.
    struct Measure {
        std::string text;
        int size = -1;
        FontStyle style = FontStyle::Normal;
        float spacing = 1;
        int wrap = -2;
        float value = 0;
    };
    bool Fresh(const Measure& m, int wrap) const {
        return m.text == text_ && m.size == fontSize && m.style == fontStyle && m.spacing == lineSpacing && m.wrap == wrap;
    }
    void Stamp(Measure& m, int wrap, float value) const {
        m = {text_, fontSize, fontStyle, lineSpacing, wrap, value};
    }
    mutable Measure prefW_, prefH_;
    int FitSize(FontLibrary& f, float scale, const Rect& rect);

    std::string text_;
    Cache cache_;
    // Best fit is redone only when its inputs change.
    std::string fitText_;
    float fitW_ = -1, fitH_ = -1, fitScale_ = 0;
    int fitSize_ = 0;
};

}  // namespace tv
