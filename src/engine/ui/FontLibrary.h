#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tv {

class Texture;

enum class FontStyle { Normal, Bold };

/// The UI's fonts (DejaVu Sans regular and bold by default) opened once per
/// pixel size, with measuring, line breaking and rendering of text blocks.
/// Sizes are pixels. Missing font files make every call measure 0 and render
/// nothing, logged once.
class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    void SetFontPath(FontStyle style, std::string path);

    /// Width of one line of text.
    int Measure(FontStyle style, int px, std::string_view text);
    /// Distance between two baselines.
    int LineHeight(FontStyle style, int px);
    /// Lines of `text` broken at spaces to fit `maxWidth` (< 0: only at line feeds).
    std::vector<std::string> Wrap(FontStyle style, int px, std::string_view text, int maxWidth);

    /// White glyphs on transparent pixels (the draw call tints them); lines placed
    /// by `hAlign` (0 left, 0.5 centre, 1 right) inside the widest one.
    std::shared_ptr<Texture> Render(FontStyle style, int px, const std::vector<std::string>& lines, float hAlign,
                                    float lineSpacing);
    /// Texts rendered so far (tests check that unchanged text is not redone).
    int renderCount() const { return renders_; }

private:
    void* Font(FontStyle style, int px);

    std::string paths_[2];
    std::map<std::pair<int, int>, void*> fonts_;
    bool ttfReady_ = false;
    bool warned_ = false;
    int renders_ = 0;
};

}  // namespace tv
