/*
 * Reads a restricted SVG drawing, checks it, and makes separate SVG texts from it for areas,
 * strokes and decorations. Load parses the file, walks the tree in drawing order and records the
 * accepted shapes in shapes_, marking each one's node with its position there. AreasSvg,
 * StrokePassSvg and DecorSvg each copy the marked document, use the marks to look up what a node
 * is, rewrite or remove nodes, and serialise the copy. Load therefore has to succeed first, and
 * the document and shapes_ must stay in step.
 */
#include "SvgDrawing.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <pugixml.hpp>
#include <set>
#include <sstream>

namespace tvpic {

namespace {

const std::set<std::string> kShapeTags = {"path", "polygon", "circle", "ellipse", "rect"};
const std::set<std::string> kLineTags = {"path", "polygon", "polyline", "circle", "ellipse", "rect", "line"};
const std::set<std::string> kIgnoredTags = {"title", "desc", "metadata"};
// The XPath queries below spell this name out as a literal, so a change here has to be made there
// too.
constexpr const char* kDrawId = "data-tvpic";  // marks the nodes of a copy with their shape's position

std::string Trim(std::string s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    const auto e = s.find_last_not_of(" \t\r\n");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

/// "a:b; c:d" as ordered pairs.
std::vector<std::pair<std::string, std::string>> ParseStyle(const std::string& style) {
    std::vector<std::pair<std::string, std::string>> out;
    std::stringstream ss(style);
    std::string decl;
    while (std::getline(ss, decl, ';')) {
        // Splitting at the first colon keeps later ones in the value. A piece with no colon, such
        // as the blank after a final ';', is dropped.
        const auto colon = decl.find(':');
        if (colon == std::string::npos) continue;
        out.emplace_back(Trim(decl.substr(0, colon)), Trim(decl.substr(colon + 1)));
    }
    return out;
}

// The style attribute is asked first because in SVG a style declaration beats a presentation
// attribute. With neither present, the result is an empty string.
std::string StyleValue(const pugi::xml_node& n, const char* property) {
    for (auto& [k, v] : ParseStyle(n.attribute("style").as_string()))
        if (k == property) return v;
    return n.attribute(property).as_string();
}

// Compares whole words, so "outline2" does not count as "outline".
bool HasClass(const pugi::xml_node& n, const std::string& cls) {
    std::stringstream ss(n.attribute("class").as_string());
    std::string c;
    while (ss >> c)
        if (c == cls) return true;
    return false;
}

// Leaves `out` unchanged on failure. In the short form each digit is added twice: #1AF gives
// 0x11AAFF.
bool ParseHex(const std::string& text, uint32_t& out) {
    if (text.size() != 4 && text.size() != 7) return false;
    if (text[0] != '#') return false;
    uint32_t v = 0;
    for (size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        int d = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                       : -1;
        if (d < 0) return false;
        v = v * 16 + static_cast<uint32_t>(d);
        if (text.size() == 4) v = v * 16 + static_cast<uint32_t>(d);
    }
    out = v;
    return true;
}

bool SafeId(const std::string& id) {
    if (id.empty() || id.size() > 60) return false;
    for (char c : id)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

float Opacity(const pugi::xml_node& n, const char* property) {
    const std::string v = StyleValue(n, property);
    if (v.empty()) return 1;
    char* end = nullptr;
    const float f = std::strtof(v.c_str(), &end);
    return end == v.c_str() ? 0 : f;  // unreadable counts as see-through: the check then names it
}

// Rebuilds the style without the named properties and removes the attribute when nothing remains.
// The export passes call this before SetAttr because a property left in the style would win over
// the attribute they set.
void RemoveStyleProperties(pugi::xml_node n, const std::set<std::string>& props) {
    pugi::xml_attribute style = n.attribute("style");
    if (!style) return;
    std::string kept;
    for (auto& [k, v] : ParseStyle(style.as_string())) {
        if (props.count(k)) continue;
        kept += k + ":" + v + ";";
    }
    if (kept.empty())
        n.remove_attribute(style);
    else
        style.set_value(kept.c_str());
}

void SetAttr(pugi::xml_node n, const char* name, const char* value) {
    pugi::xml_attribute a = n.attribute(name);
    if (!a) a = n.append_attribute(name);
    a.set_value(value);
}

std::string Serialise(const pugi::xml_document& doc) {
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration);
    return out.str();
}

}  // namespace

SvgDrawing::SvgDrawing() : doc_(std::make_unique<pugi::xml_document>()) {}
SvgDrawing::~SvgDrawing() = default;
// A move leaves doc_ null in the object moved from, so that drawing cannot be loaded or exported
// until another one is assigned to it.
SvgDrawing::SvgDrawing(SvgDrawing&&) noexcept = default;
SvgDrawing& SvgDrawing::operator=(SvgDrawing&&) noexcept = default;

bool SvgDrawing::HasKind(Kind k) const {
    for (const Shape& s : shapes_)
        if (s.kind == k) return true;
    return false;
}

// Stops at once on an unreadable file, bad XML, a wrong root or a bad viewBox; problems with
// single shapes are gathered, so one run lists them together. Call it once per object: the marks
// count from 0, while shapes_ is only appended to.
bool SvgDrawing::Load(const std::filesystem::path& file, std::vector<std::string>& errors) {
    const size_t errorsBefore = errors.size();
    fileName_ = file.filename().string();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        errors.push_back(fileName_ + ": cannot be read");
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    const std::string source = text.str();
    // load_buffer works on its own copy, and naming UTF-8 avoids a conversion, so the parser's
    // offsets count bytes of `source` and lineOf can turn them into line numbers.
    pugi::xml_parse_result r =
        doc_->load_buffer(source.data(), source.size(), pugi::parse_default, pugi::encoding_utf8);
    auto lineOf = [&](ptrdiff_t offset) {
        int line = 1;
        for (ptrdiff_t i = 0; i < offset && i < static_cast<ptrdiff_t>(source.size()); ++i)
            if (source[static_cast<size_t>(i)] == '\n') ++line;
        return line;
    };
    if (!r) {
        errors.push_back(fileName_ + ":" + std::to_string(lineOf(r.offset)) +
                         ": not valid XML: " + r.description());
        return false;
    }
    pugi::xml_node svg = doc_->document_element();
    if (std::string(svg.name()) != "svg") {
        errors.push_back(fileName_ + ": the root element is not <svg>");
        return false;
    }
    {
        std::stringstream vb(svg.attribute("viewBox").as_string());
        float x = 0, y = 0;
        // The numbers must be separated by white space; commas fail. "0 0 640 480" passes, and "0
        // 0 640 480.5" fails the whole-number test.
        if (!(vb >> x >> y >> width_ >> height_) || x != 0 || y != 0 || !(width_ > 0) || !(height_ > 0) ||
            width_ != std::floor(width_) || height_ != std::floor(height_)) {
            errors.push_back(fileName_ + ": needs viewBox=\"0 0 W H\" with whole W and H");
            return false;
        }
    }
    std::set<std::string> ids;
    int serial = 0;
    // Walks the tree in drawing order; `role` is the class inherited from the groups above.
    auto walk = [&](auto&& self, pugi::xml_node parent, Kind role, uint32_t inheritedFill,
                    bool hasFill) -> void {
        for (pugi::xml_node n : parent.children()) {
            if (n.type() != pugi::node_element) continue;
            const std::string tag = n.name();
            const int line = lineOf(n.offset_debug());
            const std::string where = fileName_ + ":" + std::to_string(line) + ": ";
            if (kIgnoredTags.count(tag)) continue;
            // A class on the node replaces the inherited role, and outline wins when both are
            // given. No class leads back to Area, so whatever sits inside a decor or outline group
            // stays out of the paintable areas.
            Kind kind = role;
            if (HasClass(n, "decor")) kind = Kind::Decor;
            if (HasClass(n, "outline")) kind = Kind::Outline;
            // Groups pass through this check as well as shapes, so a see-through group is reported
            // even when the shapes in it are opaque.
            if (kind == Kind::Area) {
                if (Opacity(n, "opacity") < 1 || Opacity(n, "fill-opacity") < 1) {
                    errors.push_back(where + "<" + tag +
                                     "> is see-through; areas and their groups must be opaque");
                }
                if (!StyleValue(n, "filter").empty() || !StyleValue(n, "mask").empty() ||
                    !StyleValue(n, "clip-path").empty()) {
                    errors.push_back(where + "<" + tag +
                                     "> uses a filter, mask or clip path; the builder takes plain shapes");
                }
            }
            uint32_t fill = inheritedFill;
            bool filled = hasFill;
            const std::string fillText = StyleValue(n, "fill");
            if (!fillText.empty()) {
                // "none" cancels an inherited fill without an error here; an area that ends up
                // with no fill is reported further down.
                filled = fillText != "none" && ParseHex(fillText, fill);
                if (kind == Kind::Area && fillText != "none" && !filled)
                    errors.push_back(where + "fill \"" + fillText +
                                     "\" is not a plain #RGB or #RRGGBB colour");
            }
            if (tag == "g") {
                self(self, n, kind, fill, filled);
                continue;
            }
            const bool isShape = kShapeTags.count(tag) > 0;
            if (kind == Kind::Area && !isShape) {
                errors.push_back(where + "<" + tag +
                                 "> is not allowed here: areas are path, polygon, circle, ellipse or rect; "
                                 "lines go into class=\"outline\", details into class=\"decor\"");
                continue;
            }
            if (kind != Kind::Area && !kLineTags.count(tag)) {
                errors.push_back(where + "<" + tag +
                                 "> is not allowed: no text, images, references or definitions");
                continue;
            }
            Shape s;
            s.kind = kind;
            s.tag = tag;
            s.line = line;
            s.id = n.attribute("id").as_string();
            if (kind == Kind::Area) {
                if (!SafeId(s.id)) {
                    errors.push_back(where + "<" + tag +
                                     "> needs an id of letters, digits, '_' or '-' (it names the area)");
                } else if (!ids.insert(s.id).second) {
                    errors.push_back(where + "id \"" + s.id + "\" is used twice");
                }
                if (!filled) errors.push_back(where + "area \"" + s.id + "\" has no fill colour");
                s.fill = fill;
                if (pugi::xml_attribute dc = n.attribute("data-colour")) {
                    const std::string v = dc.as_string();
                    int k = -1;
                    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), k);
                    // The whole text has to be a number from 0 to 255: "12" passes, while "12x",
                    // "-1", "256" and an empty value are reported.
                    if (ec != std::errc() || p != v.data() + v.size() || k < 0 || k > 255)
                        errors.push_back(where + "data-colour \"" + v +
                                         "\" is not a colour index (0 or more)");
                    else
                        s.pinnedColour = k;
                }
            }
            // The mark equals this shape's index in shapes_. Both advance together, and nodes left
            // by a `continue` above get neither a mark nor an entry.
            n.append_attribute(kDrawId).set_value(serial++);
            shapes_.push_back(std::move(s));
        }
    };
    walk(walk, svg, Kind::Area, 0, false);
    bool anyArea = false;
    for (const Shape& s : shapes_) anyArea = anyArea || s.kind == Kind::Area;
    if (!anyArea) errors.push_back(fileName_ + ": has no paintable area");
    return errors.size() == errorsBefore;
}

// Keeps the area shapes, each with the fill Load worked out and no stroke. The fill is written
// onto the shape itself, so a colour inherited from a group becomes explicit. Groups carry no mark
// and stay in place, so their transforms still apply.
std::string SvgDrawing::AreasSvg() const {
    pugi::xml_document copy;
    copy.reset(*doc_);
    std::vector<pugi::xml_node> drop;
    for (pugi::xpath_node xn : copy.select_nodes("//*[@data-tvpic]")) {
        pugi::xml_node n = xn.node();
        const Shape& s = shapes_[static_cast<size_t>(n.attribute(kDrawId).as_int())];
        if (s.kind != Kind::Area) {
            drop.push_back(n);
            continue;
        }
        RemoveStyleProperties(n, {"stroke", "stroke-width", "fill"});
        // '#', six digits and the terminator fill the 8 bytes exactly; ParseHex takes at most six
        // digits, so a fill cannot exceed 0xFFFFFF.
        char hex[8];
        std::snprintf(hex, sizeof hex, "#%06X", s.fill);
        SetAttr(n, "fill", hex);
        SetAttr(n, "stroke", "none");
    }
    for (pugi::xml_node n : drop) n.parent().remove_child(n);
    return Serialise(copy);
}

// Draws areas red with a green edge of strokeWidth and outline shapes as green lines, with
// decorations removed. Drawing order is kept, so the red of a later area covers the green of
// earlier shapes beneath it, and green is left where a line remains visible.
std::string SvgDrawing::StrokePassSvg(float strokeWidth) const {
    pugi::xml_document copy;
    copy.reset(*doc_);
    std::vector<pugi::xml_node> drop;
    char width[32];
    std::snprintf(width, sizeof width, "%g", strokeWidth);
    for (pugi::xpath_node xn : copy.select_nodes("//*[@data-tvpic]")) {
        pugi::xml_node n = xn.node();
        const Shape& s = shapes_[static_cast<size_t>(n.attribute(kDrawId).as_int())];
        if (s.kind == Kind::Decor) {
            drop.push_back(n);
        } else if (s.kind == Kind::Area) {
            RemoveStyleProperties(n, {"stroke", "stroke-width", "fill", "stroke-linejoin", "stroke-linecap",
                                      "stroke-dasharray", "paint-order"});
            SetAttr(n, "fill", "#FF0000");
            SetAttr(n, "stroke", "#00FF00");
            SetAttr(n, "stroke-width", width);
            SetAttr(n, "stroke-linejoin", "round");
            SetAttr(n, "stroke-linecap", "round");
        } else {
            RemoveStyleProperties(n, {"stroke", "fill", "opacity", "stroke-opacity"});
            SetAttr(n, "stroke", "#00FF00");
            SetAttr(n, "fill", "none");
            // An outline shape's own width, given as an attribute or in its style, is kept in
            // place of strokeWidth.
            if (n.attribute("stroke-width").empty() && StyleValue(n, "stroke-width").empty())
                SetAttr(n, "stroke-width", width);
            // A cap or join given in the style still wins over the attribute set here.
            if (n.attribute("stroke-linecap").empty()) SetAttr(n, "stroke-linecap", "round");
            if (n.attribute("stroke-linejoin").empty()) SetAttr(n, "stroke-linejoin", "round");
        }
    }
    for (pugi::xml_node n : drop) n.parent().remove_child(n);
    // Groups may carry fills or strokes for their children; the pass sets them on every shape.
    return Serialise(copy);
}

// Decorations keep their own colours, strokes and opacity, since only shapes of the other kinds
// are touched, and those are removed. A drawing without decorations still gives an SVG document,
// just with no shapes in it.
std::string SvgDrawing::DecorSvg() const {
    pugi::xml_document copy;
    copy.reset(*doc_);
    std::vector<pugi::xml_node> drop;
    for (pugi::xpath_node xn : copy.select_nodes("//*[@data-tvpic]")) {
        pugi::xml_node n = xn.node();
        const Shape& s = shapes_[static_cast<size_t>(n.attribute(kDrawId).as_int())];
        if (s.kind != Kind::Decor) drop.push_back(n);
    }
    for (pugi::xml_node n : drop) n.parent().remove_child(n);
    return Serialise(copy);
}

}  // namespace tvpic
