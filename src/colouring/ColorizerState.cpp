// The per-picture state file: which stages were passed, which colours collected,
// painted and shown, and three completion flags.
#include <charconv>
#include <pugixml.hpp>
#include <sstream>

#include "colouring/Colorizer.h"
#include "colouring/HtmlColor.h"
#include "engine/core/Log.h"
#include "engine/io/StateFile.h"

namespace tv {

namespace {

// A function-local static is built on first use, so it is ready even when called during static
// initialisation. All pictures share this one folder.
std::filesystem::path& Folder() {
    static std::filesystem::path folder;
    return folder;
}

const char* Flag(bool b) {
    return b ? "1" : "0";
}
// A missing attribute reads as false, and so does any text other than exactly "1", such as "true".
bool IsOne(const pugi::xml_attribute& a) {
    return a && std::string_view(a.value()) == "1";
}

// Counts from zero and returns an empty attribute when the node has too few, which tests as false.
pugi::xml_attribute NthAttribute(const pugi::xml_node& n, int k) {
    pugi::xml_attribute a = n.first_attribute();
    for (int i = 0; a && i < k; ++i) a = a.next_attribute();
    return a;
}

// The whole text must be a number: "12" passes, while "12a" and an empty string fail. A failed
// call may still have changed out, as "12a" leaves 12 in it.
bool ParseInt(std::string_view s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && !s.empty();
}

/// Everything the loader reads by position or by name must be there before any of it is
/// applied, so a damaged file never leaves a half-loaded picture.
std::string FindDefect(const pugi::xml_node& root) {
    if (!root || std::string_view(root.name()) != "Colorizer") return "no Colorizer root";
    if (!NthAttribute(root, 3)) return "Colorizer has fewer than four attributes";
    // A missing StagesList is not a defect, unlike a missing CIList; the loader accepts the
    // document and asks for a rewrite.
    if (pugi::xml_node list = root.child("StagesList"))
        for (pugi::xml_node s : list.children())
            if (!s.first_attribute()) return "a Stage without its flag";
    pugi::xml_node cis = root.child("CIList");
    if (!cis) return "no CIList";
    for (pugi::xml_node ci : cis.children()) {
        int index = 0;
        if (!ci.first_attribute() || !ParseInt(ci.first_attribute().value(), index))
            return "a ci without a numeric index";
        if (!ci.attribute("done") || !ci.attribute("fullUse")) return "a ci without done or fullUse";
    }
    return {};
}

}  // namespace

void Colorizer::SetStateFolder(const std::filesystem::path& folder) {
    Folder() = folder;
}
const std::filesystem::path& Colorizer::StateFolder() {
    return Folder();
}
void Colorizer::ClearSavedStates() {
    Folder().clear();
}

std::filesystem::path Colorizer::StateFilePath() const {
    // An empty path is the signal for "no folder", which both saving and loading test before they
    // touch the disk.
    if (Folder().empty()) return {};
    return Folder().string() + "/Colorizer_" + name + ".xml";
}

std::string Colorizer::StateXmlText() {
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    pugi::xml_node root = doc.append_child("Colorizer");
    // The order of these four attributes is part of the format: the loader takes the flags from
    // positions 1, 2 and 3, whatever their names.
    root.append_attribute("name") = name.c_str();
    root.append_attribute("allTargets") = Flag(allTargetsCompleted);
    // The call can set allColorsCompleted, which is why building the text is not const.
    root.append_attribute("allColors") = Flag(AreAllColorsPassed());
    root.append_attribute("totallyPainted") = Flag(totallyPainted);
    pugi::xml_node list = root.append_child("StagesList");
    // A stage being replayed has its earlier pass in passKeptForSession, so either flag writes it
    // as reached.
    for (const ColorizerStage& s : stages)
        list.append_child("Stage").append_attribute("targetReached") = Flag(s.stagePassed || s.passKeptForSession);
    pugi::xml_node cis = root.append_child("CIList");
    for (const ColorIndex& c : colorInds) {
        pugi::xml_node n = cis.append_child("ci");
        // Must stay the first attribute, since the loader reads the index by position and the rest
        // by name.
        n.append_attribute("index") = std::to_string(c.index).c_str();
        n.append_attribute("done") = Flag(c.done);
        n.append_attribute("fullUse") = Flag(c.fullyUsed);
        n.append_attribute("dropped") = Flag(c.dropped);
        n.append_attribute("hexCol") = HtmlColor::ToHexRGBA(c.color).c_str();
    }
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

void Colorizer::SaveStateToXml() {
    const std::filesystem::path path = StateFilePath();
    if (path.empty()) {
        Log::Warning("picture " + name + " not saved: no state folder");
        return;
    }
    if (stateUnreadable_) {
        StateFile::Refuse(path);
        return;
    }
    StateFile::Save(path, StateXmlText());
}

void Colorizer::LoadStateFromXml() {
    const std::filesystem::path path = StateFilePath();
    if (path.empty()) return;
    StateFile::Loaded loaded = StateFile::Load(path);
    // Set anew by each load, so a later load that does not end as Unreadable lets this copy save
    // again.
    stateUnreadable_ = loaded.status == StateFile::Status::Unreadable;
    if (loaded.status != StateFile::Status::Read) return;
    bool rewrite = false;
    // A defect is reported before anything was applied, so the authored state is intact when the
    // file is set aside.
    if (std::string defect = ApplyStateXml(loaded.text, &rewrite); !defect.empty()) {
        StateFile::SetAsideMalformed(path, defect);
        return;
    }
    if (rewrite) SaveStateToXml();
}

std::string Colorizer::ApplyStateXml(std::string_view text, bool* rewrite) {
    if (rewrite) *rewrite = false;
    pugi::xml_document doc;
    // load_buffer parses its own copy, so the caller's text is not modified and needs no
    // terminating zero.
    const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) return parsed.description();
    pugi::xml_node root = doc.document_element();
    // All checks come before the first assignment below; a check added later among the assignments
    // could leave the picture half loaded.
    if (std::string defect = FindDefect(root); !defect.empty()) return defect;

    // The root's flags are read by position; the first one (the name) is not read.
    allTargetsCompleted = IsOne(NthAttribute(root, 1));
    allColorsCompleted = IsOne(NthAttribute(root, 2));
    totallyPainted = IsOne(NthAttribute(root, 3));

    size_t i = 0;
    for (pugi::xml_node s : root.child("StagesList").children()) {
        // Stages are matched by position. With 5 in the file and 3 in the picture the last two are
        // ignored; with fewer in the file, the remaining stages keep their flags.
        if (i >= stages.size()) break;
        stages[i++].stagePassed = IsOne(s.first_attribute());
    }

    size_t k = 0;
    for (pugi::xml_node ci : root.child("CIList").children()) {
        // Counted before any skip, so one rejected entry does not shift those after it.
        const size_t at = k++;
        int index = 0;
        ParseInt(ci.first_attribute().value(), index);
        // Position and index must both agree. If the third ci carries index 5 while
        // colorInds[2].index is 2, it is skipped and that colour keeps its current state.
        if (at >= colorInds.size() || colorInds[at].index != index) continue;
        ColorIndex& entry = colorInds[at];
        // A colour text that does not parse leaves the entry's present colour in place.
        const Color color = HtmlColor::Parse(ci.attribute("hexCol").value()).value_or(entry.color);
        entry = ColorIndex(index, color, IsOne(ci.attribute("done")), IsOne(ci.attribute("dropped")));
        // Set separately because the constructor's two flags are done and dropped; building the
        // entry anew would otherwise lose fullUse.
        entry.fullyUsed = IsOne(ci.attribute("fullUse"));
    }

    if (rewrite) *rewrite = !root.child("StagesList");
    return {};
}

}  // namespace tv
