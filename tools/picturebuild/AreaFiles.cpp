/*
 * Turns the JSON views in the output's ColPicUI folder into XML area files that mark each area as
 * not coloured. The XML is built in memory, saved to a string and written under the name held
 * inside the view, not the name of the view's file. A missing folder or a failed write ends the
 * run with an error.
 */
#include "AreaFiles.h"

#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <sstream>

#include "engine/io/Files.h"

namespace tvpic {

bool AreaFiles::WriteUnpainted(const std::filesystem::path& out, const std::filesystem::path& dataDir,
                               std::string* error, int* written) {
    std::optional<std::vector<std::string>> views = tv::Files::List(out / "ColPicUI");
    if (!views) {
        if (error) *error = "no views in " + (out / "ColPicUI").string();
        return false;
    }
    int count = 0;
    for (const std::string& file : *views) {
        if (file.size() < 6 || file.substr(file.size() - 5) != ".json") continue;
        std::optional<std::string> text = tv::Files::ReadText(out / "ColPicUI" / file);
        // With exceptions off, bad text parses to a discarded value; like the null used for an
        // unreadable file it is not an object, so both are skipped without being counted.
        const nlohmann::json view = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
        if (!view.is_object() || !view["name"].is_string()) continue;
        pugi::xml_document doc;
        pugi::xml_node decl = doc.append_child(pugi::node_declaration);
        decl.append_attribute("version") = "1.0";
        decl.append_attribute("encoding") = "UTF-8";
        pugi::xml_node list = doc.append_child("ColorAreas").append_child("CAList");
        int index = 0;
        for (const nlohmann::json& a : view["colorAreas"]) {
            pugi::xml_node n = list.append_child("ColorArea");
            n.append_attribute("index") = index++;
            n.append_attribute("colorIndex") = a.value("colorInd", 0);
            n.append_attribute("manColored") = "0";
        }
        std::ostringstream xml;
        doc.save(xml, "  ", pugi::format_default, pugi::encoding_utf8);
        const std::filesystem::path target = dataDir / ("CA_" + view["name"].get<std::string>() + ".xml");
        // Files written before a failure stay in place, and the caller's count is then left
        // untouched.
        if (!tv::Files::WriteAtomic(target, xml.str())) {
            if (error) *error = "cannot write " + target.string();
            return false;
        }
        ++count;
    }
    if (written) *written = count;
    return true;
}

}  // namespace tvpic
