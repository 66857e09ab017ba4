// The view template ("ColPicUI/<name>.json"): written by the picture builder, and for a
// downloaded picture it arrives with the picture's files. Whatever the reader accepts must
// keep the rules the colouring view relies on without checking again.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "colouring/PictureViewTemplate.h"

namespace {

bool Finite(tv::Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
bool Finite(const tv::Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tv;
    fuzz::QuietLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<PictureViewTemplate> t = PictureViewTemplate::Parse(text, &error);
    if (!t) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    FUZZ_CHECK(t->width > 0 && t->height > 0 && std::isfinite(t->width) && std::isfinite(t->height));
    FUZZ_CHECK(t->maxScale.x > 0 && t->maxScale.y > 0);
    for (const PictureViewTemplate::AtlasPage& p : t->atlasPages) FUZZ_CHECK(p.width > 0 && p.height > 0);
    for (const PictureViewTemplate::Area& a : t->colorAreas) {
        FUZZ_CHECK(a.colorInd >= 0 && a.colorInd < static_cast<int>(t->colors.size()));
        FUZZ_CHECK(a.page < static_cast<int>(t->atlasPages.size()));
        FUZZ_CHECK(Finite(a.rect) && Finite(a.atlasRect) && Finite(a.numberPosition) &&
                   std::isfinite(a.numberSize));
        for (const std::vector<Vec2>& piece : a.collider) {
            FUZZ_CHECK(piece.size() >= 3 && piece.size() <= 8);
            for (Vec2 p : piece) FUZZ_CHECK(Finite(p));
        }
        (void)t->UvRect(a);
    }
    return 0;
}
