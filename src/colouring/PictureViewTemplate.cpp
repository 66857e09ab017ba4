#include "colouring/PictureViewTemplate.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "colouring/HtmlColor.h"
#include "colouring/PictureResources.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"

namespace tv {

namespace {

using nlohmann::json;

bool Finite(const json& v) {
    return v.is_number() && std::isfinite(v.get<double>());
}

bool Numbers(const json& v, size_t count) {
    if (!v.is_array() || v.size() != count) return false;
    for (const json& n : v)
        if (!Finite(n)) return false;
    return true;
}

float F(const json& v, size_t i) {
    return v[i].get<float>();
}

}  // namespace

std::optional<PictureViewTemplate> PictureViewTemplate::Parse(std::string_view text, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<PictureViewTemplate> {
        if (error) *error = why;
        return std::nullopt;
    };
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
    PictureViewTemplate t;
    if (!j["name"].is_string() || !Finite(j["width"]) || !Finite(j["height"])) return fail("no name or size");
    t.name = j["name"].get<std::string>();
    t.picture = j.value("picture", "");
    t.width = j["width"].get<float>();
    t.height = j["height"].get<float>();
    if (!(t.width > 0) || !(t.height > 0)) return fail("the view has no size");
    if (j.contains("maxScale")) {
        if (!Numbers(j["maxScale"], 3)) return fail("maxScale is not three numbers");
        t.maxScale = {F(j["maxScale"], 0), F(j["maxScale"], 1), F(j["maxScale"], 2)};
        // A zoom limit that is not positive means the usual one.
        if (!(t.maxScale.x > 0)) t.maxScale.x = kDefaultMaxScale;
        if (!(t.maxScale.y > 0)) t.maxScale.y = kDefaultMaxScale;
    }
    if (j.contains("outlineWidth") && Finite(j["outlineWidth"]))
        t.outlineWidth = j["outlineWidth"].get<float>();
    if (j.contains("outlineColor")) {
        std::optional<Color> c = j["outlineColor"].is_string()
                                     ? HtmlColor::Parse(j["outlineColor"].get<std::string>())
                                     : std::nullopt;
        if (!c) return fail("outlineColor is not a colour");
        t.outlineColor = *c;
    }
    if (!j["colors"].is_array()) return fail("no colours");
    for (const json& c : j["colors"]) {
        std::optional<Color> col = c.is_string() ? HtmlColor::Parse(c.get<std::string>()) : std::nullopt;
        if (!col) return fail("bad colour " + c.dump());
        t.colors.push_back(*col);
    }
    if (!j["atlasPages"].is_array()) return fail("no atlas pages");
    for (const json& p : j["atlasPages"]) {
        if (!p.is_object() || !p["fileName"].is_string() || !p["width"].is_number_integer() ||
            !p["height"].is_number_integer() || p["width"].get<int>() <= 0 || p["height"].get<int>() <= 0)
            return fail("bad atlas page " + p.dump());
        t.atlasPages.push_back(
            {p["fileName"].get<std::string>(), p["width"].get<int>(), p["height"].get<int>()});
    }
    if (!j["colorAreas"].is_array()) return fail("no areas");
    for (const json& a : j["colorAreas"]) {
        const std::string what = a.is_object() ? a.value("name", "?") : std::string("?");
        if (!a.is_object() || !a["mySpriteName"].is_string() || !a["colorInd"].is_number_integer() ||
            !Numbers(a["rect"], 4) || !Numbers(a["numberPosition"], 2) || !Finite(a["numberSize"]) ||
            !a["page"].is_number_integer() || !Numbers(a["atlasRect"], 4) || !a["collider"].is_array())
            return fail("area " + what + " is incomplete");
        Area area;
        area.name = a.value("name", "");
        area.mySpriteName = a["mySpriteName"].get<std::string>();
        area.colorInd = a["colorInd"].get<int>();
        if (area.colorInd < 0 || area.colorInd >= static_cast<int>(t.colors.size()))
            return fail("area " + what + " has no colour of the list");
        area.page = a["page"].get<int>();
        if (area.page >= static_cast<int>(t.atlasPages.size()))
            return fail("area " + what + " names a missing page");
        const json& r = a["rect"];
        const Vec2 topLeft = t.ToLocal({F(r, 0), F(r, 1)});
        area.rect = Rect(topLeft.x, topLeft.y - F(r, 3), F(r, 2), F(r, 3));
        const json& ar = a["atlasRect"];
        area.atlasRect = Rect(F(ar, 0), F(ar, 1), F(ar, 2), F(ar, 3));
        area.numberPosition = t.ToLocal({F(a["numberPosition"], 0), F(a["numberPosition"], 1)});
        area.numberSize = a["numberSize"].get<float>();
        for (const json& piece : a["collider"]) {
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
    if (j.contains("simpleAreas")) {
        if (!j["simpleAreas"].is_array()) return fail("simpleAreas is not a list");
        for (const json& p : j["simpleAreas"]) {
            if (!p.is_object() || !p["fileName"].is_string() || !Numbers(p["rect"], 4))
                return fail("bad plain image " + p.dump());
            const json& r = p["rect"];
            const Vec2 topLeft = t.ToLocal({F(r, 0), F(r, 1)});
            t.simpleAreas.push_back(
                {p["fileName"].get<std::string>(), Rect(topLeft.x, topLeft.y - F(r, 3), F(r, 2), F(r, 3))});
        }
    }
    t.myOutlineTag = j.value("myOutlineTag", "");
    return t;
}

std::optional<PictureViewTemplate> PictureViewTemplate::LoadFile(const std::filesystem::path& file,
                                                                 std::string* error) {
    std::optional<std::string> text = Files::ReadText(file);
    if (!text) {
        if (error) *error = "cannot read " + file.string();
        return std::nullopt;
    }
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
    if (area.page < 0 || area.page >= static_cast<int>(atlasPages.size())) return Rect(0, 0, 1, 1);
    const AtlasPage& p = atlasPages[static_cast<size_t>(area.page)];
    const float w = static_cast<float>(p.width), h = static_cast<float>(p.height);
    return Rect(area.atlasRect.x / w, 1.0f - (area.atlasRect.y + area.atlasRect.height) / h,
                area.atlasRect.width / w, area.atlasRect.height / h);
}

}  // namespace tv
