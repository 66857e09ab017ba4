#pragma once
#include <functional>
#include <string>

#include "Image.h"
#include "Shapes.h"

namespace tvgen {

/// Small painting helpers for the reward and promotion art: shapes given by signed
/// distance, glows, text and rounded corners.
namespace art {

using Sd = std::function<float(Vec2)>;
using Paint = std::function<Rgba(Vec2)>;

struct Box {
    int x0, y0, x1, y1;  ///< pixel range painted, x1/y1 exclusive
};

/// Composites `paint` over the image where `sd` is inside (anti-aliased edge), within
/// `box` (the whole image when the box is empty).
void Fill(Image& img, const Sd& sd, const Paint& paint, float alpha = 1, Box box = {0, 0, 0, 0});
/// The same with one colour.
void Fill(Image& img, const Sd& sd, Rgba colour, Box box = {0, 0, 0, 0});
/// A soft round light: colour with alpha strength × exp(-(r / radius)²) over the image.
void Glow(Image& img, Vec2 centre, float radius, Rgba colour, float strength);
/// Vertical gradient from `top` to `bottom`, opaque.
void VerticalGradient(Image& img, Rgba top, Rgba bottom);
/// Multiplies alpha by a rounded rectangle covering the image, corner radius r.
void RoundCorners(Image& img, float radius);
/// White text on transparent (straight alpha), DejaVu Sans; empty on failure.
Image Text(const std::string& text, int px, bool bold);
/// Draws `text` centred on (cx, y top) in `colour` with a soft shadow below.
void Label(Image& img, const std::string& text, int px, bool bold, float cx, int top, Rgba colour,
           float shadow = 0.35f);
/// A copy blurred by a box filter of the given radius, three passes (close to gaussian).
Image Blur(const Image& src, int radius);
bool SaveJpg(const Image& img, const std::string& path, int quality);
Box Around(Vec2 c, float r, const Image& img);

}  // namespace art
}  // namespace tvgen
