/*
 * Lays out the built pictures in two columns, one row per picture: the composed view on the left,
 * the numbered outline on the right. It first loads and shrinks all rows, because the height of
 * the sheet depends on them, then pastes them from top to bottom and writes the PNG. The first
 * picture that fails to compose or lacks its outline stops the run before the sheet is written.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

#include "PngFile.h"
#include "ViewComposer.h"
#include "engine/io/Files.h"

namespace tvpic {

namespace {

// Area-averaging shrink (the pictures only ever get smaller here).
RgbaImage Shrink(const RgbaImage& src, int w) {
    // Keeps the proportions, with at least one row: 1000 x 1500 at width 400 gives a height of
    // 600.
    const int h = std::max(1, static_cast<int>(static_cast<long>(src.h) * w / src.w));
    RgbaImage out(w, h);
    const double fx = static_cast<double>(src.w) / w, fy = static_cast<double>(src.h) / h;
    for (int y = 0; y < h; ++y) {
        // Source rows for this output row, at least one: with fy = 2.5, row 0 averages rows 0 and
        // 1, and row 1 averages rows 2 to 4.
        const int y0 = static_cast<int>(y * fy), y1 = std::max(y0 + 1, static_cast<int>((y + 1) * fy));
        for (int x = 0; x < w; ++x) {
            const int x0 = static_cast<int>(x * fx), x1 = std::max(x0 + 1, static_cast<int>((x + 1) * fx));
            double acc[4] = {0, 0, 0, 0};
            int n = 0;
            for (int sy = y0; sy < std::min(y1, src.h); ++sy)
                for (int sx = x0; sx < std::min(x1, src.w); ++sx, ++n)
                    for (int c = 0; c < 4; ++c) acc[c] += src.At(sx, sy)[c];
            // Adding 0.5 rounds to the nearest value, as the cast alone would cut off the
            // fraction.
            for (int c = 0; c < 4; ++c) out.At(x, y)[c] = static_cast<uint8_t>(acc[c] / std::max(1, n) + 0.5);
        }
    }
    return out;
}

void Paste(RgbaImage& dst, const RgbaImage& src, int x0, int y0) {
    // Replaces pixels, alpha included, without blending. Only the right and bottom edges are
    // clipped, so x0 and y0 must not be negative.
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x)
            if (x0 + x < dst.w && y0 + y < dst.h) std::copy_n(src.At(x, y), 4, dst.At(x0 + x, y0 + y));
}

}  // namespace

bool ContactSheet::Write(const std::filesystem::path& out, const std::filesystem::path& sheet, int cellWidth,
                         std::string* error) {
    std::optional<std::string> listText = tv::Files::ReadText(out / "pictures" / "pictures.json");
    const nlohmann::json list =
        listText ? nlohmann::json::parse(*listText, nullptr, false) : nlohmann::json();
    // A missing, unparsable or non-object list has no such key either, so all these cases share
    // one error.
    if (!list.contains("pictures")) {
        if (error) *error = "no built pictures in " + out.string();
        return false;
    }
    std::vector<std::pair<RgbaImage, RgbaImage>> rows;
    int index = 0;
    for (const auto& f : list["pictures"]) {
        const std::string file = f.get<std::string>();
        std::optional<RgbaImage> finished = ViewComposer::Compose(out, file, true, error);
        if (!finished) return false;
        std::optional<std::string> defText = tv::Files::ReadText(out / "pictures" / file);
        const nlohmann::json def =
            defText ? nlohmann::json::parse(*defText, nullptr, false) : nlohmann::json();
        // The folder name starts with the picture's position in the list, so the list order must
        // match the one used when the folders were written: position 0 with the name "cat" gives
        // "0cat".
        const std::string res = "images_colorizer/" + std::to_string(index++) + def.value("name", "");
        std::optional<RgbaImage> numbered =
            PngFile::Read(out / res / (def.value("myOutlinePicName", "") + "_numbered.png"));
        if (!numbered) {
            if (error) *error = file + ": no numbered outline";
            return false;
        }
        rows.emplace_back(Shrink(*finished, cellWidth), Shrink(*numbered, cellWidth));
    }
    const int gap = 24;
    int height = gap;
    // A row is as tall as the taller of its two images, and the paste loop below must advance by
    // the same amount.
    for (auto& r : rows) height += std::max(r.first.h, r.second.h) + gap;
    // Two cells and three gaps across: a cell width of 300 gives 672, with columns starting at 24
    // and 348.
    RgbaImage img(gap * 3 + cellWidth * 2, height, 0xD9D5CFFFu);
    int y = gap;
    for (auto& r : rows) {
        Paste(img, r.first, gap, y);
        Paste(img, r.second, gap * 2 + cellWidth, y);
        y += std::max(r.first.h, r.second.h) + gap;
    }
    if (!PngFile::Write(sheet, img, true)) {
        if (error) *error = "cannot write " + sheet.string();
        return false;
    }
    return true;
}

}  // namespace tvpic
