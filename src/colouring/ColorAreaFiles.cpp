/*
 * Turns painted areas and an ordered list of ids into XML text and back. The two XML builders only
 * return text; the Load methods read a file through StateFile, hand its text to the matching Apply
 * method and keep the result only if that succeeds. Broken records are skipped one by one, while
 * text that is not XML or has the wrong root fails as a whole, and the file is then set aside.
 */
#include "colouring/ColorAreaFiles.h"

#include <charconv>
#include <pugixml.hpp>
#include <sstream>

#include "engine/io/StateFile.h"

namespace tv {

namespace {

// Accepts blanks around the number but nothing else: " 12 " gives 12, "12x" fails. `out` may be
// written even on failure (12 in that case), so use it only when the result is true.
bool ParseInt(std::string_view s, int& out) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\n' || s.front() == '\t' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\n' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

pugi::xml_document NewDocument() {
    pugi::xml_document doc;
    // The declaration is added first, since XML allows it only at the very start.
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    return doc;
}

std::string Text(const pugi::xml_document& doc) {
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

template <class Apply>
ColorAreaFiles::Read LoadWith(const std::filesystem::path& file, Apply apply) {
    StateFile::Loaded loaded = StateFile::Load(file);
    switch (loaded.status) {
        case StateFile::Status::Missing:
        // A file that StateFile has set aside is reported the same as one that is not there.
        case StateFile::Status::SetAside:
            return ColorAreaFiles::Read::Missing;
        case StateFile::Status::Unreadable:
            return ColorAreaFiles::Read::Unreadable;
        case StateFile::Status::Read:
            break;
    }
    // `apply` must leave the caller's data alone when it returns false; both callers do this by
    // working on a copy.
    if (!apply(loaded.text)) {
        StateFile::SetAsideMalformed(file, "not the expected XML");
        return ColorAreaFiles::Read::Malformed;
    }
    return ColorAreaFiles::Read::Read;
}

}  // namespace

std::filesystem::path ColorAreaFiles::AreaFile(const std::filesystem::path& folder, std::string_view view) {
    return folder.string() + "/CA_" + std::string(view) + ".xml";
}

std::filesystem::path ColorAreaFiles::OrderFile(const std::filesystem::path& folder, std::string_view view) {
    return folder.string() + "/ColorizeOrder_" + std::string(view) + ".xml";
}

std::string ColorAreaFiles::AreaXml(const std::vector<Area>& areas) {
    pugi::xml_document doc = NewDocument();
    pugi::xml_node list = doc.append_child("ColorAreas").append_child("CAList");
    for (size_t i = 0; i < areas.size(); ++i) {
        pugi::xml_node n = list.append_child("ColorArea");
        // The index is the position in the list, so saving and loading need the areas in the same
        // order.
        n.append_attribute("index") = std::to_string(i).c_str();
        n.append_attribute("colorIndex") = std::to_string(areas[i].colorInd).c_str();
        n.append_attribute("manColored") = areas[i].manuallyColored ? "1" : "0";
    }
    return Text(doc);
}

std::string ColorAreaFiles::OrderXml(const std::vector<int>& ids) {
    pugi::xml_document doc = NewDocument();
    pugi::xml_node root = doc.append_child("IDsOrder");
    for (int id : ids) root.append_child("id").text() = std::to_string(id).c_str();
    return Text(doc);
}

bool ColorAreaFiles::ApplyAreaXml(std::string_view text, std::vector<Area>& areas) {
    pugi::xml_document doc;
    if (!doc.load_buffer(text.data(), text.size())) return false;
    pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "ColorAreas") return false;
    for (pugi::xml_node n : root.child("CAList").children()) {
        // Attributes are taken by position, not by name: index, colour, flag. A missing one gives
        // an empty handle, which pugixml lets the next call use, and the record is skipped below.
        pugi::xml_attribute a = n.first_attribute();
        pugi::xml_attribute b = a.next_attribute();
        pugi::xml_attribute c = b.next_attribute();
        int index = 0, colour = 0, flag = 0;
        if (!a || !b || !c || !ParseInt(a.value(), index) || !ParseInt(b.value(), colour) ||
            !ParseInt(c.value(), flag))
            continue;
        if (index < 0 || index >= static_cast<int>(areas.size()) || flag != 1) continue;
        Area& area = areas[static_cast<size_t>(index)];
        // The colour must still match: index 3 with colour 5 paints areas[3] only if its colorInd
        // is 5. The mark is only set here, never cleared.
        if (area.colorInd == colour) area.manuallyColored = true;
    }
    return true;
}

bool ColorAreaFiles::ApplyOrderXml(std::string_view text, std::vector<int>& ids) {
    pugi::xml_document doc;
    if (!doc.load_buffer(text.data(), text.size())) return false;
    pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "IDsOrder") return false;
    for (pugi::xml_node n : root.children("id")) {
        int id = 0;
        // Ids are added after those already in the list, duplicates included: {4} with 7 and 4 in
        // the file becomes {4, 7, 4}.
        if (ParseInt(n.text().get(), id)) ids.push_back(id);
    }
    return true;
}

ColorAreaFiles::Read ColorAreaFiles::LoadAreaFile(const std::filesystem::path& file,
                                                  std::vector<Area>& areas) {
    return LoadWith(file, [&](const std::string& text) {
        // Parsed into a copy first: a file that is not XML changes nothing.
        std::vector<Area> copy = areas;
        if (!ApplyAreaXml(text, copy)) return false;
        areas = std::move(copy);
        return true;
    });
}

ColorAreaFiles::Read ColorAreaFiles::LoadOrderFile(const std::filesystem::path& file, std::vector<int>& ids) {
    return LoadWith(file, [&](const std::string& text) {
        std::vector<int> copy = ids;
        if (!ApplyOrderXml(text, copy)) return false;
        ids = std::move(copy);
        return true;
    });
}

}  // namespace tv
