#pragma once
#include <memory>
#include <string>
#include <vector>

#include "colouring/view/NumberGlyphCache.h"
#include "engine/core/Ref.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/Graphic.h"

namespace tv {

class FontLibrary;
class Texture;
class UIPictureColorizer;

/// Draws a colouring view within a phone's budget. Two pictures are kept ready:
///
///  - the painted picture at its own resolution (one view unit, one pixel): the areas in
///    their current colours from the atlas pages, then the decorations and the outline.
///    Only areas whose colour changed since are drawn again, each within its own
///    rectangle, so an animating area costs its own size, not the picture's;
///  - the part of it that is on screen at the current zoom, with the numbers rasterised
///    at that zoom (sharp at every scale, from a glyph cache), in the output's format.
///    It is made again when the view moves or zooms; between moves only the rectangles of
///    changed areas and numbers are copied across.
///
/// A frame in which nothing changed is one copy of that second picture. Areas and numbers
/// off screen are skipped; an area that changed off screen is drawn when it comes into view.
/// Taps are not its business: it is the picture's backing, which the collider mapper sits on.
class PictureComposite : public Graphic {
public:
    Ref<UIPictureColorizer> view;
    /// Behind the picture, inside its visible rectangle (the scene's ground).
    Color backdrop{0.95f, 0.95f, 0.97f, 1};
    /// The picture's paper, under its areas.
    Color paper = Color::White();
    /// A soft shadow drawn around the picture, nine-sliced: `shadowBorder` pixels of the
    /// texture at each side stand for `shadowMargin` view units around the picture.
    std::shared_ptr<Texture> shadow;
    float shadowBorder = 0;
    float shadowMargin = 0;
    Color shadowColor{0, 0, 0, 0.25f};
    /// The smallest number drawn, in pixels (smaller ones cannot be read).
    int minNumberPx = 5;

    struct Stats {
        int fullPictures = 0;     // painted picture drawn whole
        int areaRedraws = 0;      // areas drawn again within their rectangles
        int screenRefreshes = 0;  // on-screen picture made whole
        int screenPatches = 0;    // rectangles copied across
        int numbersDrawn = 0;
        int numbersSkipped = 0;  // off screen, or too small
        int areasOffScreen = 0;  // changed but not in view: left for later
    };
    /// What the last frame did.
    const Stats& lastStats() const { return stats_; }
    const NumberGlyphCache& glyphs() const { return glyphs_; }
    /// The pixel size area k's number was last drawn at (0: not drawn).
    int numberPx(size_t k) const { return k < numbers_.size() && numbers_[k].shown ? numbers_[k].px : 0; }
    /// The next frame draws both pictures afresh.
    void Invalidate();
    /// Textures are in place and the painted picture has been drawn at least once.
    bool ready() const { return baseValid_; }

    void Populate(UiDraw& draw, const Canvas::Entry& entry) override;

private:
    struct Drawn {
        Color color = Color::Clear();
        const Texture* texture = nullptr;
        bool valid = false;
    };
    struct DrawnNumber {
        bool shown = false;
        Color color = Color::Clear();
        std::string text;
        ScreenRect rect;  // where it was drawn, in the screen picture's pixels
        int px = 0;       // the size it was rasterised at
    };
    struct Mapping {
        float sx = 1, sy = 1;     // screen pixels per view unit
        float left = 0, top = 0;  // where the view's top-left corner lands (y down)
        bool operator==(const Mapping&) const = default;
    };

    bool EnsureTargets(RenderDevice& device, int viewW, int viewH, int cacheW, int cacheH, bool& baseLost,
                       bool& cacheLost);
    void DrawBaseRegion(RenderDevice& device, const ScreenRect* region);
    void RefreshScreen(RenderDevice& device, const ScreenRect* region);
    void DrawNumbers(RenderDevice& device, FontLibrary& fonts, const ScreenRect* region);
    void DrawShadow(RenderDevice& device);
    ScreenRect AreaBaseRect(size_t k) const;
    ScreenRect ToCache(const ScreenRect& baseRect) const;
    bool NumberOf(size_t k, FontLibrary& fonts, std::shared_ptr<Texture>& tex, ScreenRect& rect, Color& color,
                  std::string& text, int& px);

    std::shared_ptr<Texture> base_;
    std::shared_ptr<Texture> cache_;
    bool baseValid_ = false;
    bool cacheValid_ = false;
    std::vector<Drawn> areas_;
    std::vector<Drawn> plains_;
    std::vector<DrawnNumber> numbers_;
    Mapping mapping_;
    ScreenRect cacheOnScreen_;  // where the screen picture sits (whole pixels)
    NumberGlyphCache glyphs_;
    FontLibrary* font_ = nullptr;  // the frame's fonts, taken anew at every draw
    Stats stats_;
};

}  // namespace tv
