/*
 * Rebuilds one picture from the build folder by following its JSON files: the picture list gives
 * its index, the definition its name and view, and the view the sizes, areas and image names.
 * Tinted areas are blended onto a white canvas first, then the full-size plain images on top.
 * Images are read on demand and kept for the length of one call. A missing piece ends the work
 * with an error that names the definition.
 */
#include "ViewComposer.h"

#include <map>
#include <nlohmann/json.hpp>

#include "PictureSource.h"
#include "PngFile.h"
#include "engine/io/Files.h"
#include "engine/io/TextureArchive.h"

namespace tvpic {

namespace fs = std::filesystem;

std::optional<RgbaImage> ViewComposer::Compose(const fs::path& out, const std::string& definition,
                                               bool painted, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<RgbaImage> {
        if (error) *error = definition + ": " + why;
        return std::nullopt;
    };
    // A missing file gives a null value and malformed text a discarded one, without an exception.
    // Neither is an object, so the is_object checks below catch both.
    auto readJson = [&](const fs::path& p) {
        std::optional<std::string> t = tv::Files::ReadText(p);
        return t ? nlohmann::json::parse(*t, nullptr, false) : nlohmann::json();
    };
    // The position in this list matters beyond membership: it forms the resource folder's name and
    // decides where pages are read from.
    const nlohmann::json list = readJson(out / "pictures" / "pictures.json");
    int index = -1;
    if (list.contains("pictures"))
        for (size_t i = 0; i < list["pictures"].size(); ++i)
            if (list["pictures"][i] == definition) index = static_cast<int>(i);
    const nlohmann::json def = readJson(out / "pictures" / definition);
    if (index < 0 || !def.is_object()) return fail("not among the built pictures");
    const std::string name = def.value("name", "");
    const nlohmann::json view = readJson(out / "ColPicUI" / (def.value("uiMyPicPrefName", "") + ".json"));
    if (!view.is_object()) return fail("no view template");
    // Index and name are joined without a separator: index 3 and name "cat" give "3cat".
    const fs::path res = out / "images_colorizer" / (std::to_string(index) + name);

    // Pages and decorations: beside the other images for picture 0, else in the archive.
    std::map<std::string, RgbaImage> textures;
    // Makes sure `textures` holds the image, reading it at most once if that succeeds. Callers
    // must see true before they look the name up, because operator[] would otherwise add an empty
    // entry.
    auto load = [&](const std::string& file) -> bool {
        if (textures.count(file)) return true;
        std::optional<RgbaImage> img;
        if (index == 0) {
            img = PngFile::Read(res / (file + ".png"));
        } else {
            tv::TextureArchive ar;
            const fs::path bundle = out / "picture_server" / ("tovanel_wabA_" + name);
            std::optional<std::vector<std::string>> files = tv::Files::List(bundle);
            // Stops at the first .unity3d file that opens; the image is looked up in that archive
            // alone.
            for (const std::string& f : files ? *files : std::vector<std::string>{})
                if (f.size() > 8 && f.substr(f.size() - 8) == ".unity3d" && ar.Open(bundle / f)) break;
            if (auto bytes = ar.Find(file + ".png"))
                img = PngFile::Decode(std::vector<uint8_t>(bytes->begin(), bytes->end()));
        }
        if (!img) return false;
        textures.emplace(file, std::move(*img));
        return true;
    };
    const int W = view.value("width", 0), H = view.value("height", 0);
    if (W <= 0 || H <= 0) return fail("the view has no size");
    RgbaImage img(W, H, 0xFFFFFFFFu);
    const nlohmann::json& pages = view["atlasPages"];
    for (const nlohmann::json& a : view["colorAreas"]) {
        const int page = a.value("page", -1);
        // An area whose page number is outside the list is left out, whereas a listed page that
        // cannot be loaded fails the whole picture.
        if (page < 0 || page >= static_cast<int>(pages.size())) continue;
        const std::string pageName = pages[static_cast<size_t>(page)].value("fileName", "");
        if (!load(pageName)) return fail("atlas page " + pageName + " is missing");
        const RgbaImage& tex = textures[pageName];
        const auto& ar = a["atlasRect"];
        const auto& r = a["rect"];
        // White stays in place for the unpainted view and for a colour index outside the view's
        // list.
        uint32_t rgb = 0xFFFFFF;
        const int ci = a.value("colorInd", 0);
        if (painted && ci >= 0 && ci < static_cast<int>(view["colors"].size()))
            ParseRgb(view["colors"][static_cast<size_t>(ci)].get<std::string>(), rgb);
        const int ax = ar[0], ay = ar[1], aw = ar[2], ah = ar[3];
        const float rx = r[0], ry = r[1], rw = r[2], rh = r[3];
        // One atlas pixel per view unit is how the builder writes them; a scaled atlas is
        // sampled at the nearest pixel.
        for (int y = 0; y < static_cast<int>(rh); ++y)
            for (int x = 0; x < static_cast<int>(rw); ++x) {
                // With 50 atlas pixels for 100 view units, x = 99 gives 49.5 and so pixel 49. The
                // cap at aw - 1 keeps float rounding from stepping into the neighbouring area of
                // the atlas.
                const int sx = ax + std::min(aw - 1, static_cast<int>(x * aw / rw));
                const int sy = ay + std::min(ah - 1, static_cast<int>(y * ah / rh));
                const int dx = static_cast<int>(rx) + x, dy = static_cast<int>(ry) + y;
                // Areas may reach past the canvas; the part outside is dropped pixel by pixel.
                if (dx < 0 || dy < 0 || dx >= W || dy >= H) continue;
                // Only the atlas pixel's alpha is used, as coverage; the colour comes from the
                // view's list.
                BlendOver(img.At(dx, dy), rgb, tex.At(sx, sy)[3]);
            }
    }
    // These come after all the areas and in list order, so each one covers what was drawn before
    // it.
    for (const nlohmann::json& p : view["simpleAreas"]) {
        const std::string file = p.value("fileName", "");
        std::optional<RgbaImage> plain;
        if (file == view.value("myOutlineTag", "")) {
            plain = PngFile::Read(res / (file + ".png"));  // the outline always ships with the game
        } else if (load(file)) {
            plain = textures[file];
        }
        // Plain images are laid on pixel for pixel without scaling, so one of another size is
        // refused just like an absent one.
        if (!plain || plain->w != W || plain->h != H) return fail("plain image " + file + " is missing");
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const uint8_t* s = plain->At(x, y);
                // Packs the bytes into the 0xRRGGBB form that BlendOver also gets for areas; the
                // image's own alpha is the coverage.
                BlendOver(img.At(x, y), (uint32_t{s[0]} << 16) | (uint32_t{s[1]} << 8) | s[2], s[3]);
            }
    }
    return img;
}

}  // namespace tvpic
