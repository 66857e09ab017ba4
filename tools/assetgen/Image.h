#pragma once
#include <string>
#include <vector>

namespace tvgen {

/// Linear RGBA colour with straight (not premultiplied) alpha, components 0..1.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

Rgba Mix(const Rgba& a, const Rgba& b, float t);
/// Porter-Duff "over" for straight-alpha colours.
Rgba Over(const Rgba& top, const Rgba& bottom);

/// A float RGBA picture. Painters write straight alpha with the full colour kept in the
/// soft edge, so a tinted sprite never shows a dark fringe on a dark background.
class Image {
public:
    Image() = default;
    Image(int width, int height, Rgba fill = {});

    int Width() const { return width_; }
    int Height() const { return height_; }
    Rgba& At(int x, int y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    const Rgba& At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

    /// Draws `src` with its top-left corner at (x, y), scaled by an integer step down
    /// (box filter) when `shrink` > 1, multiplied by `tint`.
    void Blit(const Image& src, int x, int y, int shrink = 1, Rgba tint = {1, 1, 1, 1});

    bool SavePng(const std::string& path) const;
    static bool LoadPng(const std::string& path, Image& out);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Rgba> pixels_;
};

float Clamp01(float v);
float SmoothStep(float e0, float e1, float x);

}  // namespace tvgen
