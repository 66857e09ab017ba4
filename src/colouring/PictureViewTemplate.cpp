/*
 * Reads a picture's view template from JSON, checking values before they are stored. Load turns a
 * view name into a path, LoadFile reads the text and Parse does the work; the first broken rule
 * ends it with no template and a reason in the caller's error text, so a half-filled template is
 * not handed out. The order in Parse matters: the size is settled before ToLocal converts points,
 * and colours and pages come before the areas that refer to them by index. UvRect later turns an
 * area's page pixels into texture coordinates.
 */
#include "colouring/PictureViewTemplate.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "colouring/HtmlColor.h"
#include "colouring/PictureResources.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"

namespace tv {

namespace {

using nlohmann::json;

// Numbers in a view are view units or pixels. No drawing is a million units across, and
// keeping to that keeps every position the view works out from them finite.
constexpr double kMaxCoordinate = 1e6;

// Tested as a double, before anything narrows the number to float: 1e300 is finite here but falls
// to the limit.
bool Finite(const json& v) {
    return v.is_number() && std::isfinite(v.get<double>()) && std::fabs(v.get<double>()) <= kMaxCoordinate;
}

// A whole number in [lo, hi]. Non-negative numbers arrive unsigned and may not fit an int.
bool WholeIn(const json& v, long long lo, long long hi) {
    // Compared as unsigned, so a value near 2^64 cannot turn negative in a cast and slip under hi.
    // A negative hi, which the last index of an empty list gives, refuses every unsigned number.
    if (v.is_number_unsigned()) {
        const std::uint64_t u = v.get<std::uint64_t>();
        return hi >= 0 && u <= static_cast<std::uint64_t>(hi) &&
               (lo <= 0 || u >= static_cast<std::uint64_t>(lo));
    }
    return v.is_number_integer() && v.get<long long>() >= lo && v.get<long long>() <= hi;
}

bool Numbers(const json& v, size_t count) {
    if (!v.is_array() || v.size() != count) return false;
    for (const json& n : v)
        if (!Finite(n)) return false;
    return true;
}

// The member, or null when there is none: a const json's operator[] must never be asked for
// a key it does not hold.
const json& At(const json& obj, const char* key) {
    // Static, so the returned reference stays valid after the call. Null fails the text, list and
    // number tests, so callers treat a missing member like one of the wrong type.
    static const json kNone;
    if (!obj.is_object()) return kNone;
    const auto it = obj.find(key);
    return it == obj.end() ? kNone : *it;
}

// A text member that may be left out (then `fallback`); nothing when it is there but not a text.
std::optional<std::string> OptionalText(const json& obj, const char* key, const std::string& fallback = {}) {
    const json& v = At(obj, key);
    // A null written in the file also counts as left out.
    if (v.is_null()) return fallback;
    if (!v.is_string()) return std::nullopt;
    return v.get<std::string>();
}

// The index is not checked here: call it after Numbers has confirmed the length and the items.
float F(const json& v, size_t i) {
    return v[i].get<float>();
}

}  // namespace

std::optional<PictureViewTemplate> PictureViewTemplate::Parse(std::string_view text, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<PictureViewTemplate> {
        if (error) *error = why;
        return std::nullopt;
    };
    // With exceptions switched off, a syntax error comes back as a discarded value, which the next
    // line turns into a normal failure.
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
    PictureViewTemplate t;
    if (!At(j, "name").is_string() || !Finite(At(j, "width")) || !Finite(At(j, "height")))
        return fail("no name or size");
    t.name = At(j, "name").get<std::string>();
    const std::optional<std::string> picture = OptionalText(j, "picture");
    if (!picture) return fail("picture is not a text");
    t.picture = *picture;
    t.width = At(j, "width").get<float>();
    t.height = At(j, "height").get<float>();
    // Checked again after narrowing: a width of 1e-60 is above zero as a double but becomes 0 as a
    // float.
    if (!(t.width > 0) || !(t.height > 0)) return fail("the view has no size");
    if (j.contains("maxScale")) {
        if (!Numbers(At(j, "maxScale"), 3)) return fail("maxScale is not three numbers");
        // Only x and y fall back below; z stays as read. [2, 0, 1] keeps 2 and 1 and gets the
        // default for y.
        t.maxScale = {F(At(j, "maxScale"), 0), F(At(j, "maxScale"), 1), F(At(j, "maxScale"), 2)};
        // A zoom limit that is not positive means the usual one.
        if (!(t.maxScale.x > 0)) t.maxScale.x = kDefaultMaxScale;
        if (!(t.maxScale.y > 0)) t.maxScale.y = kDefaultMaxScale;
    }
    // Unlike a bad outlineColor, an unusable width is passed over and the template keeps its
    // initial one.
    if (j.contains("outlineWidth") && Finite(At(j, "outlineWidth")))
        t.outlineWidth = At(j, "outlineWidth").get<float>();
    if (j.contains("outlineColor")) {
        std::optional<Color> c = At(j, "outlineColor").is_string()
                                     ? HtmlColor::Parse(At(j, "outlineColor").get<std::string>())
                                     : std::nullopt;
        if (!c) return fail("outlineColor is not a colour");
        t.outlineColor = *c;
    }
    if (!At(j, "colors").is_array()) return fail("no colours");
    for (const json& c : At(j, "colors")) {
        std::optional<Color> col = c.is_string() ? HtmlColor::Parse(c.get<std::string>()) : std::nullopt;
        if (!col) return fail("bad colour " + c.dump());
        t.colors.push_back(*col);
    }
    if (!At(j, "atlasPages").is_array()) return fail("no atlas pages");
    // Sizes run from 1 to 65536, so UvRect can divide by them without meeting zero.
    for (const json& p : At(j, "atlasPages")) {
        if (!At(p, "fileName").is_string() || !WholeIn(At(p, "width"), 1, 1 << 16) ||
            !WholeIn(At(p, "height"), 1, 1 << 16))
            return fail("bad atlas page " + p.dump());
        t.atlasPages.push_back(
            {At(p, "fileName").get<std::string>(), At(p, "width").get<int>(), At(p, "height").get<int>()});
    }
    if (!At(j, "colorAreas").is_array()) return fail("no areas");
    for (const json& a : At(j, "colorAreas")) {
        // The label for error messages, worked out before the area itself is checked. At copes
        // with a non-object, so a missing or unusable name shows as "?".
        const std::string what = OptionalText(a, "name", "?").value_or("?");
        if (!a.is_object() || !At(a, "mySpriteName").is_string() || !At(a, "colorInd").is_number_integer() ||
            !Numbers(At(a, "rect"), 4) || !Numbers(At(a, "numberPosition"), 2) ||
            !Finite(At(a, "numberSize")) || !At(a, "page").is_number_integer() ||
            !Numbers(At(a, "atlasRect"), 4) || !At(a, "collider").is_array())
            return fail("area " + what + " is incomplete");
        Area area;
        if (!OptionalText(a, "name")) return fail("an area's name is not a text");
        area.name = *OptionalText(a, "name");
        area.mySpriteName = At(a, "mySpriteName").get<std::string>();
        // The test above only made sure of a whole number; the range is checked before get<int>,
        // which would not report a value too large for int. With 5 colours, 0 to 4 pass; with
        // none, nothing does.
        if (!WholeIn(At(a, "colorInd"), 0, static_cast<long long>(t.colors.size()) - 1))
            return fail("area " + what + " has no colour of the list");
        area.colorInd = At(a, "colorInd").get<int>();
        // -1 is allowed and stands for no page, which UvRect handles. With 2 pages, -1, 0 and 1
        // pass.
        if (!WholeIn(At(a, "page"), -1, static_cast<long long>(t.atlasPages.size()) - 1))
            return fail("area " + what + " names a missing page");
        area.page = At(a, "page").get<int>();
        const json& r = At(a, "rect");
        const Vec2 topLeft = t.ToLocal({F(r, 0), F(r, 1)});
        // The file gives the top-left corner, while the rectangle starts at its lowest y once y
        // points up, so the height is taken off: a top at 40 with height 30 starts at 10.
        area.rect = Rect(topLeft.x, topLeft.y - F(r, 3), F(r, 2), F(r, 3));
        const json& ar = At(a, "atlasRect");
        // Stays in page pixels with y down; UvRect does the flip.
        area.atlasRect = Rect(F(ar, 0), F(ar, 1), F(ar, 2), F(ar, 3));
        area.numberPosition = t.ToLocal({F(At(a, "numberPosition"), 0), F(At(a, "numberPosition"), 1)});
        area.numberSize = At(a, "numberSize").get<float>();
        for (const json& piece : At(a, "collider")) {
            // A piece is a flat list of x, y pairs, so 3 to 8 points are 6 to 16 numbers; an odd
            // count would leave an x without its y.
            if (!piece.is_array() || piece.size() < 6 || piece.size() > 16 || piece.size() % 2)
                return fail("area " + what + " has a collider piece that is not 3 to 8 points");
            std::vector<Vec2> pts;
            for (size_t k = 0; k < piece.size(); k += 2) {
                if (!Finite(piece[k]) || !Finite(piece[k + 1]))
                    return fail("area " + what + ": bad collider point");
                pts.push_back(t.ToLocal({piece[k].get<float>(), piece[k + 1].get<float>()}));
            }
            // The flip to y up turns the pieces' winding; keep them counter-clockwise.
            std::reverse(pts.begin(), pts.end());
            area.collider.push_back(std::move(pts));
        }
        t.colorAreas.push_back(std::move(area));
    }
    // The list may be absent, but once present a single bad entry refuses the whole template.
    if (j.contains("simpleAreas")) {
        if (!At(j, "simpleAreas").is_array()) return fail("simpleAreas is not a list");
        for (const json& p : At(j, "simpleAreas")) {
            if (!p.is_object() || !At(p, "fileName").is_string() || !Numbers(At(p, "rect"), 4))
                return fail("bad plain image " + p.dump());
            const json& r = At(p, "rect");
            // Same conversion from top-left to lowest corner as for an area's rect.
            const Vec2 topLeft = t.ToLocal({F(r, 0), F(r, 1)});
            t.simpleAreas.push_back({At(p, "fileName").get<std::string>(),
                                     Rect(topLeft.x, topLeft.y - F(r, 3), F(r, 2), F(r, 3))});
        }
    }
    const std::optional<std::string> outline = OptionalText(j, "myOutlineTag");
    if (!outline) return fail("myOutlineTag is not a text");
    t.myOutlineTag = *outline;
    return t;
}

std::optional<PictureViewTemplate> PictureViewTemplate::LoadFile(const std::filesystem::path& file,
                                                                 std::string* error) {
    std::optional<std::string> text = Files::ReadText(file);
    if (!text) {
        if (error) *error = "cannot read " + file.string();
        return std::nullopt;
    }
    // Parse writes into a local text so that the file name can be put in front. On success the
    // caller's error text is left untouched.
    std::string why;
    std::optional<PictureViewTemplate> t = Parse(*text, &why);
    if (!t && error) *error = file.filename().string() + ": " + why;
    return t;
}

std::optional<PictureViewTemplate> PictureViewTemplate::Load(const Paths& paths, std::string_view name,
                                                             std::string* error) {
    std::optional<std::filesystem::path> file = PictureResources::ViewTemplateFile(paths, name);
    if (!file) {
        if (error) *error = "not a view name: " + std::string(name);
        return std::nullopt;
    }
    return LoadFile(*file, error);
}

Rect PictureViewTemplate::UvRect(const Area& area) const {
    // An area without a page, or with an index outside the list, gets the full 0 to 1 range.
    if (area.page < 0 || area.page >= static_cast<int>(atlasPages.size())) return Rect(0, 0, 1, 1);
    const AtlasPage& p = atlasPages[static_cast<size_t>(area.page)];
    const float w = static_cast<float>(p.width), h = static_cast<float>(p.height);
    // Texture v counts from the bottom, so the rectangle's lower edge gives its start. On a page
    // 1000 high, y = 100 and height 200 end at 300, so v starts at 1 - 0.3 = 0.7 and spans 0.2, up
    // to 0.9.
    return Rect(area.atlasRect.x / w, 1.0f - (area.atlasRect.y + area.atlasRect.height) / h,
                area.atlasRect.width / w, area.atlasRect.height / h);
}

}  // namespace tv
