/*
 * Turns one built picture into image files, a JSON view template and a trimmed game definition,
 * spread over the output folders. Write drives it: it renders the outline, finished, numbered and
 * share images, encodes them to PNG and passes the bytes to Save. Problems collect in the caller's
 * errors list, and a failed save does not stop the ones after it. Picture 0 gets its atlas pages
 * as loose files, while other pictures get an archive and separate area images. Three coordinate
 * spaces meet here: canvas pixels, view units (canvas divided by scale) and atlas pixels.
 */
#include "PictureWriter.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "PngFile.h"
#include "engine/io/Files.h"
#include "engine/io/TextureArchive.h"

namespace tvpic {

namespace {

namespace fs = std::filesystem;

// Rounds to two decimals in double, so the JSON shows 0.1 where a widened float would print as
// 0.10000000149011612.
double J(float v) {
    return std::round(static_cast<double>(v) * 100.0) / 100.0;
}

// Empty bytes count as a failure because PngFile::Encode returns an empty vector when it fails, so
// a bad encode is reported instead of leaving an empty file. Write ignores the result and looks at
// the errors list.
bool Save(const fs::path& file, const std::vector<uint8_t>& bytes, std::vector<std::string>& errors) {
    if (bytes.empty() || !tv::Files::Write(file, std::span<const uint8_t>(bytes))) {
        errors.push_back("cannot write " + file.string());
        return false;
    }
    return true;
}

bool SaveText(const fs::path& file, const std::string& text, std::vector<std::string>& errors) {
    if (!tv::Files::Write(file, text)) {
        errors.push_back("cannot write " + file.string());
        return false;
    }
    return true;
}

// An area's own image: its coverage as the alpha of white.
RgbaImage AreaImage(const BuiltArea& a) {
    // The fill is 0xRRGGBBAA, so pixels start as white with alpha 0 and the loop only sets the
    // alpha byte. visible.a must not hold more than w * h entries.
    RgbaImage img(a.visible.rect.w, a.visible.rect.h, 0xFFFFFF00u);
    for (size_t i = 0; i < a.visible.a.size(); ++i) img.px[i * 4 + 3] = a.visible.a[i];
    return img;
}

nlohmann::json Rect4(float x, float y, float w, float h) {
    return nlohmann::json::array({J(x), J(y), J(w), J(h)});
}

// Positions and sizes of areas are given in view units, their atlas rectangles in atlas pixels.
// File names go in without an extension; Write adds ".png" when it saves the images.
nlohmann::json ViewTemplate(const BuiltPicture& pic, const BuildSettings& st) {
    using nlohmann::json;
    json t;
    t["name"] = pic.source.uiMyPicPrefName;
    t["picture"] = pic.source.name;
    t["width"] = pic.viewW;
    t["height"] = pic.viewH;
    t["maxScale"] = json::array({J(pic.source.maxScale), J(pic.source.maxScale), 1});
    t["outlineWidth"] = J(pic.source.outlineWidth);
    t["outlineColor"] = RgbHex(pic.source.outlineColor);
    json colours = json::array();
    for (uint32_t c : pic.colours) colours.push_back(RgbHex(c));
    t["colors"] = colours;
    json pages = json::array();
    for (size_t p = 0; p < pic.pages.size(); ++p)
        pages.push_back({{"fileName", PictureWriter::PageName(pic, p)},
                         {"width", pic.pages[p].w},
                         {"height", pic.pages[p].h}});
    t["atlasPages"] = pages;
    json areas = json::array();
    const float s = pic.scale;
    for (const BuiltArea& a : pic.areas) {
        json area;
        area["name"] = a.id;
        area["mySpriteName"] = a.spriteName;
        area["colorInd"] = a.colour;
        // The coverage rectangle is in canvas pixels, so it is divided by scale: at scale 2, x =
        // 301 becomes 150.5.
        area["rect"] =
            Rect4(a.visible.rect.x / s, a.visible.rect.y / s, a.visible.rect.w / s, a.visible.rect.h / s);
        area["page"] = a.page;
        area["atlasRect"] = json::array({a.atlas.x, a.atlas.y, a.atlas.w, a.atlas.h});
        // The number's position and size are already in view units; Numbered multiplies the same
        // values by scale to draw them on the canvas.
        area["numberPosition"] = json::array({J(a.number.x), J(a.number.y)});
        area["numberSize"] = J(a.numberSize);
        json pieces = json::array();
        for (const auto& piece : a.pieces) {
            json pts = json::array();
            for (tv::Vec2 p : piece) {
                pts.push_back(J(p.x));
                pts.push_back(J(p.y));
            }
            pieces.push_back(pts);
        }
        area["collider"] = pieces;
        areas.push_back(area);
    }
    t["colorAreas"] = areas;
    json plain = json::array();
    plain.push_back({{"fileName", pic.source.myOutlinePicName},
                     {"rect", Rect4(0, 0, static_cast<float>(pic.viewW), static_cast<float>(pic.viewH))}});
    if (pic.hasDecor)
        plain.push_back(
            {{"fileName", PictureWriter::DecorName(pic)},
             {"rect", Rect4(0, 0, static_cast<float>(pic.viewW), static_cast<float>(pic.viewH))}});
    t["simpleAreas"] = plain;
    t["myOutlineTag"] = pic.source.myOutlinePicName;
    (void)st;
    return t;
}

}  // namespace

std::string PictureWriter::ResourceFolder(const BuiltPicture& pic) {
    return "images_colorizer/" + std::to_string(pic.source.index) + pic.source.name;
}
std::string PictureWriter::PageName(const BuiltPicture& pic, size_t page) {
    return pic.source.uiMyPicPrefName + "_page" + std::to_string(page);
}
std::string PictureWriter::DecorName(const BuiltPicture& pic) {
    return pic.source.name + "_decor";
}
std::string PictureWriter::NumberedName(const BuiltPicture& pic) {
    return pic.source.myOutlinePicName + "_numbered";
}
// Write fills the file of this name through TextureArchive::WriteTar, so its content is a tar
// whatever the extension suggests.
std::string PictureWriter::ArchiveName(const BuiltPicture& pic, const BuildSettings& st) {
    return pic.source.name + "Tex" + st.platformPostfix + ".unity3d";
}

RgbaImage PictureWriter::OutlineImage(const BuiltPicture& pic) {
    RgbaImage img(pic.canvasW, pic.canvasH, (pic.source.outlineColor << 8) & 0xFFFFFF00u);
    for (size_t i = 0; i < pic.outline.size(); ++i) img.px[i * 4 + 3] = pic.outline[i];
    return img;
}

// Adds up the areas' colours weighted by coverage, then lets white fill what is left. Where a red
// area covers 128/255 of a pixel and a blue one 127/255, the weights reach 1 and the pixel becomes
// (128, 0, 127); blending one after the other over white would let some white through along the
// shared edge.
RgbaImage PictureWriter::Finished(const BuiltPicture& pic) {
    const int W = pic.canvasW, H = pic.canvasH;
    std::vector<float> acc(static_cast<size_t>(W) * H * 4, 0.0f);  // r, g, b, weight
    for (const BuiltArea& a : pic.areas) {
        const float c[3] = {static_cast<float>((a.rgb >> 16) & 0xFF), static_cast<float>((a.rgb >> 8) & 0xFF),
                            static_cast<float>(a.rgb & 0xFF)};
        for (int y = 0; y < a.visible.rect.h; ++y)
            for (int x = 0; x < a.visible.rect.w; ++x) {
                const float v = a.visible.a[static_cast<size_t>(y) * a.visible.rect.w + x] / 255.0f;
                if (v == 0) continue;
                // The rectangle's corner shifts area coordinates onto the canvas without a bounds
                // check, so visible.rect must lie inside the canvas.
                float* p = &acc[(static_cast<size_t>(y + a.visible.rect.y) * W + (x + a.visible.rect.x)) * 4];
                p[0] += c[0] * v;
                p[1] += c[1] * v;
                p[2] += c[2] * v;
                p[3] += v;
            }
    }
    RgbaImage img(W, H, 0xFFFFFFFFu);
    for (size_t i = 0; i < static_cast<size_t>(W) * H; ++i) {
        const float* p = &acc[i * 4];
        const float rest = std::max(0.0f, 1.0f - p[3]);
        for (int c = 0; c < 3; ++c)
            img.px[i * 4 + static_cast<size_t>(c)] =
                static_cast<uint8_t>(std::lround(std::min(255.0f, p[c] + 255.0f * rest)));
    }
    // Lines go over the colours, and decorations over the lines. The image starts at alpha 255 and
    // BlendOver keeps an opaque pixel opaque, which the RGB encoding in Write depends on.
    for (size_t i = 0; i < pic.outline.size(); ++i)
        BlendOver(&img.px[i * 4], pic.source.outlineColor, pic.outline[i]);
    if (pic.hasDecor)
        for (size_t i = 0; i < static_cast<size_t>(W) * H; ++i) {
            // The pixel is repacked as 0xRRGGBB with its own alpha as coverage; decor must have
            // the same size as the canvas.
            const uint8_t* d = &pic.decor.px[i * 4];
            BlendOver(&img.px[i * 4], (uint32_t{d[0]} << 16) | (uint32_t{d[1]} << 8) | d[2], d[3]);
        }
    return img;
}

RgbaImage PictureWriter::Numbered(const BuiltPicture& pic, const BuildSettings& st, const NumberFont& font) {
    RgbaImage img(pic.canvasW, pic.canvasH, 0xFFFFFFFFu);
    for (size_t i = 0; i < pic.outline.size(); ++i)
        BlendOver(&img.px[i * 4], pic.source.outlineColor, pic.outline[i]);
    if (pic.hasDecor)
        for (size_t i = 0; i < pic.outline.size(); ++i) {
            const uint8_t* d = &pic.decor.px[i * 4];
            BlendOver(&img.px[i * 4], (uint32_t{d[0]} << 16) | (uint32_t{d[1]} << 8) | d[2], d[3]);
        }
    std::vector<NumberFont::Label> labels;
    // Areas with numberSize 0 get no label. Colours count from 0 but are shown from 1, so colour 0
    // is drawn as "1".
    for (const BuiltArea& a : pic.areas)
        if (a.numberSize > 0)
            labels.push_back({std::to_string(a.colour + 1), a.number.x * pic.scale, a.number.y * pic.scale,
                              a.numberSize * pic.scale});
    uint32_t colour = 0;
    ParseRgb(st.numberColor, colour);
    font.Draw(img, labels, colour);
    return img;
}

RgbaImage PictureWriter::ShareImage(const BuiltPicture& pic, const RgbaImage& finished,
                                    const BuildSettings& st) {
    uint32_t bg = 0;
    ParseRgb(st.shareBackground, bg);
    const int m = st.shareMargin;
    // The shadow loop below runs to 16 rows under the picture without a bounds check, so
    // shareMargin has to be at least 16.
    RgbaImage img(finished.w + 2 * m, finished.h + 2 * m, (bg << 8) | 0xFFu);
    // A soft shadow under the picture lifts it off the card: the picture's rectangle,
    // moved down a little, fading out over `blur` pixels.
    const int blur = 10, ox = m + 2, oy = m + 6;
    for (int y = oy - blur; y < oy + finished.h + blur; ++y)
        for (int x = ox - blur; x < ox + finished.w + blur; ++x) {
            const int dx = std::max({0, ox - x, x - (ox + finished.w - 1)});
            const int dy = std::max({0, oy - y, y - (oy + finished.h - 1)});
            // Full strength is 46 of 255. Five pixels out, fall is 0.5 and alpha is 0.25 * 46 =
            // 11.5, cut to 11; from 10 pixels on it is 0.
            const double fall = std::max(0.0, 1.0 - std::hypot(dx, dy) / blur);
            BlendOver(img.At(x, y), 0x2A2530u, static_cast<unsigned>(fall * fall * 46));
        }
    // The copy comes after the shadow and replaces all four bytes, so the shadow remains only
    // outside the picture.
    for (int y = 0; y < finished.h; ++y)
        for (int x = 0; x < finished.w; ++x) std::copy_n(finished.At(x, y), 4, img.At(m + x, m + y));
    (void)pic;
    return img;
}

bool PictureWriter::Write(const BuiltPicture& pic, const BuildSettings& st, const NumberFont& font,
                          const fs::path& out, std::vector<std::string>& errors) {
    // Success means that this call added no errors; entries already in the list from earlier work
    // do not count against it.
    const size_t before = errors.size();
    const fs::path res = out / ResourceFolder(pic);
    tv::Files::CreateFolder(res);
    tv::Files::CreateFolder(out / "ColPicUI");
    tv::Files::CreateFolder(out / "pictures");

    const RgbaImage outline = OutlineImage(pic);
    const RgbaImage finished = Finished(pic);
    const RgbaImage share = ShareImage(pic, finished, st);
    const std::vector<uint8_t> outlinePng = PngFile::Encode(outline);
    const std::vector<uint8_t> sharePng = PngFile::Encode(share, true);
    Save(res / (pic.source.myOutlinePicName + ".png"), outlinePng, errors);
    Save(res / (pic.source.myColoredPicName + ".png"), PngFile::Encode(finished, true), errors);
    Save(res / (NumberedName(pic) + ".png"), PngFile::Encode(Numbered(pic, st, font), true), errors);
    Save(res / (pic.source.myColoredPicName + "_toShare.png"), sharePng, errors);

    std::vector<tv::TextureArchive::Entry> archive;
    for (size_t p = 0; p < pic.pages.size(); ++p)
        archive.push_back({PageName(pic, p) + ".png", PngFile::Encode(pic.pages[p])});
    std::vector<uint8_t> decorPng;
    if (pic.hasDecor) {
        decorPng = PngFile::Encode(pic.decor);
        archive.push_back({DecorName(pic) + ".png", decorPng});
    }

    if (pic.source.index == 0) {
        // The tutorial picture ships whole: its area images lie beside its other images.
        for (const auto& e : archive) Save(res / e.name, e.bytes, errors);
        tv::Files::CreateFolder(out / "shareData");
        Save(out / "shareData" / (pic.source.myColoredPicName + "_toShare.png"), sharePng, errors);
    } else {
        // The picture server's two categories of files for this picture.
        const fs::path bundle = out / "picture_server" / ("tovanel_wabA_" + pic.source.name);
        const fs::path single = out / "picture_server" / ("tovanel_wt_" + pic.source.name);
        tv::Files::CreateFolder(bundle);
        tv::Files::CreateFolder(single);
        Save(bundle / ArchiveName(pic, st), tv::TextureArchive::WriteTar(archive), errors);
        // In this folder the myColoredPicName file holds the share image, unlike the file of the
        // same name in the resource folder, which holds the bare finished picture.
        Save(bundle / (pic.source.myColoredPicName + ".png"), sharePng, errors);
        // An area with an empty rectangle has no pixels, and libpng refuses an image of zero width
        // or height, so saving it would be reported as an error.
        for (const BuiltArea& a : pic.areas)
            if (!a.visible.rect.Empty())
                Save(single / (a.spriteName + ".png"), PngFile::Encode(AreaImage(a)), errors);
        Save(single / (pic.source.myOutlinePicName + ".png"), outlinePng, errors);
        if (pic.hasDecor) Save(single / (DecorName(pic) + ".png"), decorPng, errors);
    }

    SaveText(out / "ColPicUI" / (pic.source.uiMyPicPrefName + ".json"), ViewTemplate(pic, st).dump(1) + "\n",
             errors);

    // The game's definition: what it reads, with the drawing's colours; the builder's own
    // settings (outline, zoom, drawing file) stay behind.
    nlohmann::json def = pic.source.definition;
    // def is a copy, so pic.source stays as loaded. Erasing a key that is absent does nothing, but
    // def must be a JSON object, as erasing by key throws on other types.
    for (const char* key : {"outlineWidth", "outlineColor", "maxScale", "drawing"}) def.erase(key);
    nlohmann::json colours = nlohmann::json::array();
    for (uint32_t c : pic.colours) colours.push_back(RgbHex(c));
    def["colors"] = colours;
    SaveText(out / "pictures" / pic.source.definitionFile.filename(), def.dump(2) + "\n", errors);
    return errors.size() == before;
}

// Unlike Write, this creates no folder itself and has no errors list, so the caller has to act on
// the result.
bool PictureWriter::WriteList(const std::vector<std::string>& definitionFiles, const fs::path& out) {
    nlohmann::json list;
    list["pictures"] = definitionFiles;
    return tv::Files::Write(out / "pictures" / "pictures.json", list.dump(2) + "\n");
}

}  // namespace tvpic
