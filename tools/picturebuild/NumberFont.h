#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Raster.h"

namespace tvpic {

/// The font of the area numbers (the game's own bold UI font), read from its file so
/// every machine draws the same pixels. One instance per thread.
class NumberFont {
public:
    static std::unique_ptr<NumberFont> Open(const std::string& ttfPath, std::string* error);
    ~NumberFont();
    NumberFont(const NumberFont&) = delete;
    NumberFont& operator=(const NumberFont&) = delete;

    /// Size of the text's ink box at font size 1.
    void InkSize(const std::string& text, double& w, double& h) const;

    struct Label {
        std::string text;
        double cx = 0, cy = 0;  // centre of the ink box, pixels
        double size = 0;        // font size, pixels
    };
    /// Draws the labels in colour `rgb` (0xRRGGBB) over the image.
    void Draw(RgbaImage& img, const std::vector<Label>& labels, uint32_t rgb) const;

private:
    NumberFont() = default;
    struct Face;
    Face* face_ = nullptr;
};

}  // namespace tvpic
