/*
 * Rasterises an SVG drawing on a canvas of atlasScale pixels per view unit and derives the rest
 * from those pixels: one alpha mask per area, number places, collider polygons, the outline mask
 * and the atlas pages. Build drives the work, and its steps read and fill the same BuiltPicture.
 * Colours and the area list come first, because the masks are made by walking that list from top
 * to bottom. Decorations have to be drawn before numbers are placed, since a number must not sit
 * under one. Masks stay in canvas pixels, while numbers and colliders are divided by scale into
 * view units.
 */
#include "PictureBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "AtlasPacker.h"
#include "DistanceField.h"
#include "SvgRenderer.h"
#include "engine/physics/AlphaOutline.h"
#include "engine/physics/PolygonDecomposition.h"

namespace tvpic {

namespace {

// Keeps two decimals: 12.3456 becomes 12.35.
float Round2(float v) {
    return std::round(v * 100.0f) / 100.0f;
}

// Shrinks a mask to the box of its non-zero pixels and moves rect along, so the result stays in
// canvas coordinates. A pixel with alpha 1 counts as much as one with 255.
AlphaMap CropTight(const AlphaMap& m) {
    int x0 = m.rect.w, y0 = m.rect.h, x1 = -1, y1 = -1;
    for (int y = 0; y < m.rect.h; ++y)
        for (int x = 0; x < m.rect.w; ++x)
            if (m.a[static_cast<size_t>(y) * m.rect.w + x]) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    AlphaMap out;
    // x1 is still -1 when no pixel was found. Later steps test for the empty rect before they
    // touch any pixels.
    if (x1 < 0) {
        out.rect = {m.rect.x, m.rect.y, 0, 0};
        return out;
    }
    // Both ends are inclusive, hence the + 1: columns 3 to 7 give a width of 5.
    out.rect = {m.rect.x + x0, m.rect.y + y0, x1 - x0 + 1, y1 - y0 + 1};
    out.a.resize(static_cast<size_t>(out.rect.w) * out.rect.h);
    for (int y = 0; y < out.rect.h; ++y)
        std::copy_n(&m.a[static_cast<size_t>(y + y0) * m.rect.w + x0], out.rect.w,
                    &out.a[static_cast<size_t>(y) * out.rect.w]);
    return out;
}

// The number's place and size, and whether shapes above cut the area into pieces.
void PlaceNumber(BuiltPicture& pic, BuiltArea& area, const BuildSettings& st, const NumberFont& font) {
    // The area becomes a yes/no mask, the mask is split into connected pieces, and the number goes
    // to the deepest point of the deepest piece. Depth is the distance to the nearest pixel
    // outside the mask, so that point is the centre of the largest circle that fits.
    const AlphaMap& v = area.visible;
    const int w = v.rect.w, h = v.rect.h;
    // Fallback for an area with nothing to show: zero parts, which PictureLint reports as hidden,
    // and a number in the middle of the box.
    area.parts = 0;
    area.number = {Round2((static_cast<float>(v.rect.x) + w * 0.5f) / pic.scale),
                   Round2((static_cast<float>(v.rect.y) + h * 0.5f) / pic.scale)};
    if (w == 0 || h == 0) return;
    std::vector<uint8_t> mask(static_cast<size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = static_cast<size_t>(y) * w + x;
            const bool underDecor = pic.hasDecor && pic.decor.At(v.rect.x + x, v.rect.y + y)[3] >= 128;
            // Half covered or more counts as inside. Pixels under a decoration that is at least
            // half opaque are taken out, so a decoration can move the number or split the area.
            mask[i] = v.a[i] >= 128 && !underDecor;
        }
    const std::vector<float> d2 = DistanceField::Squared(w, h, mask);

    // Pieces (4-connected), each with its deepest point.
    struct Piece {
        // Squared depth in pixels; the root is taken only where a real length is needed.
        float depth2 = 0;
        // Mask index of the deepest pixel, -1 until the first member is looked at. Its column is
        // best % w and its row best / w.
        int best = -1;
        double sx = 0, sy = 0;
        long count = 0;
    };
    std::vector<int> label(mask.size(), -1);
    std::vector<Piece> pieces;
    std::vector<int> stack;
    for (size_t start = 0; start < mask.size(); ++start) {
        if (!mask[start] || label[start] >= 0) continue;
        const int id = static_cast<int>(pieces.size());
        pieces.emplace_back();
        // The reference holds because pieces does not grow again until this piece is finished.
        Piece& p = pieces.back();
        stack.assign(1, static_cast<int>(start));
        // Labelled when pushed, not when popped, so a pixel with several neighbours in the piece
        // enters the stack once and is counted once.
        label[start] = id;
        std::vector<int> members;
        while (!stack.empty()) {
            const int i = stack.back();
            stack.pop_back();
            members.push_back(i);
            const int x = i % w, y = i / w;
            p.sx += x;
            p.sy += y;
            ++p.count;
            const int nb[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
            for (auto& n : nb) {
                if (n[0] < 0 || n[1] < 0 || n[0] >= w || n[1] >= h) continue;
                const size_t j = static_cast<size_t>(n[1]) * w + n[0];
                if (mask[j] && label[j] < 0) {
                    label[j] = id;
                    stack.push_back(static_cast<int>(j));
                }
            }
        }
        // Deepest point; among equals the one nearest the piece's centre of mass.
        const double cx = p.sx / p.count, cy = p.sy / p.count;
        double bestDist = 0;
        for (int i : members) {
            const float d = d2[static_cast<size_t>(i)];
            const double dc = (i % w - cx) * (i % w - cx) + (i / w - cy) * (i / w - cy);
            // In a strip of even width many pixels share the greatest depth; the tie rule then
            // puts the number near the middle instead of at the first one reached.
            if (p.best < 0 || d > p.depth2 || (d == p.depth2 && dc < bestDist)) {
                p.depth2 = d;
                p.best = i;
                bestDist = dc;
            }
        }
    }
    if (pieces.empty()) return;
    // Deepest first, then the larger pixel count. The sort is stable, so full ties keep scan
    // order.
    std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) {
        return a.depth2 != b.depth2 ? a.depth2 > b.depth2 : a.count > b.count;
    });
    // A piece counts when something of it shows beside the outline stroke.
    const float visibleDepth = pic.source.outlineWidth * pic.scale * 0.5f + 1.5f;
    // With an outline 4 units wide at scale 2 the limit is 4 * 2 * 0.5 + 1.5 = 5.5 px: a piece 6
    // px deep counts, one 5 px deep does not. The count can therefore stay 0 although pieces
    // exist.
    for (const Piece& p : pieces)
        if (std::sqrt(p.depth2) > visibleDepth) ++area.parts;
    if (area.parts > 1) {
        // The pieces are sorted by depth, so when two or more count, pieces[1] is one of them.
        const Piece& s = pieces[1];
        // The + 0.5 aims at the pixel's centre: rect.x 10 and column 4 at scale 2 give 14.5 / 2 =
        // 7.25.
        area.strayPart = {Round2((v.rect.x + s.best % w + 0.5f) / pic.scale),
                          Round2((v.rect.y + s.best / w + 0.5f) / pic.scale)};
    }
    const Piece& main = pieces.front();
    area.number = {Round2((v.rect.x + main.best % w + 0.5f) / pic.scale),
                   Round2((v.rect.y + main.best / w + 0.5f) / pic.scale)};
    // A squared depth of 100 at scale 2 gives (10 - 0.5) / 2 = 4.75 view units.
    area.inscribedRadius = Round2(std::max(0.0f, std::sqrt(main.depth2) - 0.5f) / pic.scale);
    // The outline is taken as centred on the area's edge, so half its width lies over the area and
    // is lost to the number.
    const float room = area.inscribedRadius - pic.source.outlineWidth * 0.5f;
    double tw = 0, th = 0;
    font.InkSize(std::to_string(area.colour + 1), tw, th);
    // The ink box has to fit in a circle, so its diagonal is set against the diameter 2 * room.
    // The formula takes tw and th as measured at size 1: room 10, numberFill 0.8 and a box of 0.6
    // by 0.8 give 20 * 0.8 / 1 = 16. Without room the size is 0.
    const double fit = room > 0 ? 2.0 * room * st.numberFill / std::hypot(tw, th) : 0.0;
    // Capped first, then rounded down to a half step so that it still fits: 13.7 becomes 13.5.
    area.numberSize = static_cast<float>(std::floor(std::min<double>(fit, st.maxNumberSize) * 2.0) / 2.0);
}

void TraceColliders(const BuiltPicture& pic, BuiltArea& area, const BuildSettings& st) {
    const AlphaMap& v = area.visible;
    if (v.rect.Empty()) return;
    // Same threshold of 128 as the number mask, but decorations are not taken out here, so the
    // polygons also cover what lies under them.
    const auto loops = tv::AlphaOutline::Trace(v.rect.w, v.rect.h, v.a.data(), 128, st.colliderTolerance);
    // Pieces come out counter-clockwise with y up from the image's bottom; they are kept
    // in view units with y down like every other value of the view.
    for (const auto& piece : tv::PolygonDecomposition::ConvexPieces(loops, 8)) {
        std::vector<tv::Vec2> out;
        // Flips y within the box before adding its origin: rect.y 10, height 20 and p.y 5 give 10
        // + 20 - 5 = 25 px, or 12.5 at scale 2. The order of the points is kept.
        for (tv::Vec2 p : piece)
            out.push_back(
                {Round2((v.rect.x + p.x) / pic.scale), Round2((v.rect.y + v.rect.h - p.y) / pic.scale)});
        area.pieces.push_back(std::move(out));
    }
}

}  // namespace

void PictureBuilder::AssignColours(BuiltPicture& pic) {
    const std::string fn = pic.source.drawingFile.filename().string();
    std::vector<uint32_t> fills;     // first appearance order
    std::map<uint32_t, int> pinned;  // fill -> index
    std::map<uint32_t, std::string> pinnedBy;
    for (const auto& s : pic.drawing.shapes()) {
        if (s.kind != SvgDrawing::Kind::Area) continue;
        if (std::find(fills.begin(), fills.end(), s.fill) == fills.end()) fills.push_back(s.fill);
        if (s.pinnedColour < 0) continue;
        auto it = pinned.find(s.fill);
        // Several areas may pin the same fill as long as they agree; on a conflict the first pin
        // stands.
        if (it != pinned.end() && it->second != s.pinnedColour) {
            pic.errors.push_back(fn + ": area \"" + s.id + "\" pins " + RgbHex(s.fill).substr(0, 7) +
                                 " to colour " + std::to_string(s.pinnedColour) + " but \"" +
                                 pinnedBy[s.fill] + "\" pins it to " + std::to_string(it->second));
            continue;
        }
        pinned[s.fill] = s.pinnedColour;
        pinnedBy[s.fill] = s.id;
    }
    // A high pin stretches the table: three fills with one of them pinned to 5 need six slots, and
    // the three left over are reported below.
    int slots = static_cast<int>(fills.size());
    for (auto& [fill, k] : pinned) slots = std::max(slots, k + 1);
    // For each slot the position in fills of the colour that holds it, -1 while it is free.
    std::vector<int> owner(static_cast<size_t>(slots), -1);
    pic.colours.assign(static_cast<size_t>(slots), 0);
    for (size_t f = 0; f < fills.size(); ++f) {
        auto it = pinned.find(fills[f]);
        if (it == pinned.end()) continue;
        const size_t k = static_cast<size_t>(it->second);
        // The fill that appears first keeps the slot. The other one still gets the same index
        // further down, so its areas have a number within the table.
        if (owner[k] >= 0) {
            pic.errors.push_back(
                fn + ": colours " + RgbHex(fills[static_cast<size_t>(owner[k])]).substr(0, 7) + " and " +
                RgbHex(fills[f]).substr(0, 7) + " are both pinned to colour " + std::to_string(k));
            continue;
        }
        owner[k] = static_cast<int>(f);
        pic.colours[k] = fills[f];
    }
    size_t next = 0;
    std::map<uint32_t, int> index;
    for (size_t f = 0; f < fills.size(); ++f) {
        if (auto it = pinned.find(fills[f]); it != pinned.end()) {
            index[fills[f]] = it->second;
            continue;
        }
        while (next < owner.size() && owner[next] >= 0) ++next;
        // There are at least as many slots as fills and a pinned fill holds at most one, so a free
        // slot is left for each unpinned fill. The test only guards the access below.
        if (next >= owner.size()) break;
        owner[next] = static_cast<int>(f);
        pic.colours[next] = fills[f];
        index[fills[f]] = static_cast<int>(next);
    }
    for (size_t k = 0; k < owner.size(); ++k)
        if (owner[k] < 0)
            pic.errors.push_back(fn + ": colour " + std::to_string(k) + " (number " + std::to_string(k + 1) +
                                 ") has no area: a data-colour skips it");
    for (const auto& s : pic.drawing.shapes()) {
        if (s.kind != SvgDrawing::Kind::Area) continue;
        BuiltArea a;
        a.id = s.id;
        a.spriteName = pic.source.name + "_" + s.id;
        a.line = s.line;
        a.rgb = s.fill;
        a.colour = index.count(s.fill) ? index[s.fill] : 0;
        pic.areas.push_back(std::move(a));
    }
}

// False means that loading or drawing failed and pic is incomplete. True says only that the steps
// ran: pin conflicts or an area too large for a page are in pic.errors, so a caller has to look
// there too. Pass a fresh pic, because areas and pages are appended to it.
bool PictureBuilder::Build(const PictureSource& source, const BuildSettings& st, const NumberFont& font,
                           BuiltPicture& pic) {
    pic.source = source;
    const std::string fn = source.drawingFile.filename().string();
    if (!pic.drawing.Load(source.drawingFile, pic.errors)) return false;
    pic.viewW = static_cast<int>(pic.drawing.width());
    pic.viewH = static_cast<int>(pic.drawing.height());
    pic.scale = st.atlasScale;
    pic.canvasW = static_cast<int>(std::lround(pic.viewW * pic.scale));
    pic.canvasH = static_cast<int>(std::lround(pic.viewH * pic.scale));
    AssignColours(pic);

    std::string err;
    auto areas = SvgRenderer::FromText(pic.drawing.AreasSvg(), pic.canvasW, pic.canvasH, &err);
    auto strokes =
        SvgRenderer::FromText(pic.drawing.StrokePassSvg(source.outlineWidth), pic.canvasW, pic.canvasH, &err);
    if (!areas || !strokes) {
        pic.errors.push_back(fn + ": librsvg cannot draw it: " + err);
        return false;
    }

    // Top to bottom: each area keeps what the areas above leave of it. `remaining` is the
    // share of every pixel not yet claimed, so antialiased edges split like paint does.
    std::vector<float> remaining(static_cast<size_t>(pic.canvasW) * pic.canvasH, 1.0f);
    // The test comes before the decrement, so the unsigned k runs from the last area, the topmost,
    // down to 0.
    for (size_t k = pic.areas.size(); k-- > 0;) {
        BuiltArea& a = pic.areas[k];
        const PixelRect r = areas->InkRect(a.id);
        AlphaMap cov = areas->RenderElementAlpha(a.id, r);
        for (int y = 0; y < r.h; ++y)
            for (int x = 0; x < r.w; ++x) {
                const size_t ci = static_cast<size_t>(y) * r.w + x;
                if (!cov.a[ci]) continue;
                float& rem = remaining[static_cast<size_t>(y + r.y) * pic.canvasW + (x + r.x)];
                const float c = cov.a[ci] / 255.0f;
                // An edge pixel covered 128 of 255 on top keeps 128 and leaves a share of about
                // 0.498; a full area below it then gets 0.498 * 255 = 127, and the two add up to
                // 255.
                cov.a[ci] = static_cast<uint8_t>(std::lround(c * rem * 255.0f));
                rem *= 1.0f - c;
            }
        // Cropped after the split, so pixels wholly hidden by the areas above no longer widen the
        // box.
        a.visible = CropTight(cov);
    }

    // Green is the outline wherever it stays visible; the areas' red never bleeds into it.
    const SvgRenderer::Premultiplied sp = strokes->RenderDocument();
    pic.outline.resize(sp.px.size());
    // The values are premultiplied, so a pixel half covered by the outline gives about half
    // without a division by alpha.
    for (size_t i = 0; i < sp.px.size(); ++i) pic.outline[i] = static_cast<uint8_t>((sp.px[i] >> 8) & 0xFF);

    pic.hasDecor = pic.drawing.HasKind(SvgDrawing::Kind::Decor);
    if (pic.hasDecor) {
        auto decor = SvgRenderer::FromText(pic.drawing.DecorSvg(), pic.canvasW, pic.canvasH, &err);
        if (!decor) {
            pic.errors.push_back(fn + ": librsvg cannot draw the decorations: " + err);
            return false;
        }
        // Drawn at canvas size because PlaceNumber looks up its alpha at the same pixel as the
        // area's mask.
        pic.decor = SvgRenderer::ToStraight(decor->RenderDocument());
    }

    for (BuiltArea& a : pic.areas) {
        PlaceNumber(pic, a, st, font);
        TraceColliders(pic, a, st);
    }

    // Atlas pages: every area's coverage as the alpha of white, with a clear border so
    // filtering never pulls in a neighbour.
    std::vector<AtlasPacker::Size> sizes;
    const int pad = st.atlasPadding;
    // One entry per area even when it is empty, so that placements[k] below belongs to areas[k].
    for (const BuiltArea& a : pic.areas)
        sizes.push_back(a.visible.rect.Empty()
                            ? AtlasPacker::Size{}
                            : AtlasPacker::Size{a.visible.rect.w + 2 * pad, a.visible.rect.h + 2 * pad});
    const AtlasPacker::Result packed = AtlasPacker::Pack(sizes, st.atlasPageSize);
    // The pages start out transparent and the copy below writes only alpha, so the colour is the
    // same on both sides of an edge and filtering adds no tint.
    for (const AtlasPacker::Size& p : packed.pages) pic.pages.emplace_back(p.w, p.h, 0xFFFFFF00u);
    for (size_t k = 0; k < pic.areas.size(); ++k) {
        BuiltArea& a = pic.areas[k];
        const AtlasPacker::Placement& pl = packed.placements[k];
        if (a.visible.rect.Empty()) continue;
        // Empty areas were skipped above, so a negative page here means that the packer could not
        // place a real one. It keeps its default page and the others go on.
        if (pl.page < 0) {
            pic.errors.push_back(fn + ":" + std::to_string(a.line) + ": area \"" + a.id +
                                 "\" is larger than an atlas page");
            continue;
        }
        a.page = pl.page;
        // The stored rectangle leaves the border out: with a padding of 2, an area 40 px wide
        // takes 44 px and starts 2 px into its slot.
        a.atlas = {pl.x + pad, pl.y + pad, a.visible.rect.w, a.visible.rect.h};
        RgbaImage& page = pic.pages[static_cast<size_t>(pl.page)];
        for (int y = 0; y < a.atlas.h; ++y)
            for (int x = 0; x < a.atlas.w; ++x)
                page.At(a.atlas.x + x, a.atlas.y + y)[3] =
                    a.visible.a[static_cast<size_t>(y) * a.atlas.w + x];
    }
    return true;
}

}  // namespace tvpic
