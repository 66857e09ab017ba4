/*
 * Reads the picture list and each picture's JSON definition into PictureSource values, checking
 * fields as it goes. LoadList walks pictures.json and calls Load for each entry, and Load takes
 * what the definition leaves out from BuildSettings. Problems are appended to one shared error
 * list instead of being thrown at the first, and a loader reports success only if that list did
 * not grow during its call. The colour helpers ParseRgb and RgbHex turn text into 0xRRGGBB values
 * and back.
 */
#include "PictureSource.h"

#include <fstream>
#include <set>
#include <sstream>

#include "engine/io/Files.h"
#include "engine/io/TextureArchive.h"

namespace tvpic {

namespace {

// Returns nothing exactly when it has added an error, so callers need not report again.
std::optional<nlohmann::json> ReadJson(const std::filesystem::path& file, std::vector<std::string>& errors) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        errors.push_back(file.filename().string() + ": cannot be read");
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The last argument turns exceptions off: broken text comes back as a discarded value, which
    // the next line tests.
    nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        errors.push_back(file.filename().string() + ": not a JSON object");
        return std::nullopt;
    }
    return j;
}

// Accepts 1 to 60 characters. Dots, slashes and spaces are refused, so a name can be part of a
// file or sprite name. The cast is needed because isalnum is undefined for negative char values.
bool SafeName(const std::string& s) {
    if (s.empty() || s.size() > 60) return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

}  // namespace

// Takes #RGB, #RRGGBB, or #RRGGBB followed by FF or ff; another alpha is refused. On failure out
// keeps its old value.
bool ParseRgb(const std::string& text, uint32_t& out) {
    std::string t = text;
    if (t.size() == 9 && (t.substr(7) == "FF" || t.substr(7) == "ff")) t = t.substr(0, 7);
    if ((t.size() != 7 && t.size() != 4) || t[0] != '#') return false;
    uint32_t v = 0;
    for (size_t i = 1; i < t.size(); ++i) {
        // The bit 0x20 makes a letter lower case: 'B' becomes 'b', and 'b' - 'a' + 10 = 11.
        const int d =
            std::isxdigit(static_cast<unsigned char>(t[i]))
                ? (std::isdigit(static_cast<unsigned char>(t[i])) ? t[i] - '0' : (t[i] | 0x20) - 'a' + 10)
                : -1;
        if (d < 0) return false;
        v = v * 16 + static_cast<uint32_t>(d);
        // The short form doubles each digit: #F80 becomes 0xFF8800.
        if (t.size() == 4) v = v * 16 + static_cast<uint32_t>(d);
    }
    out = v;
    return true;
}

// The alpha is fixed at FF: 0xFF8800 gives #FF8800FF. Messages cut it to seven characters to show
// only the colour.
std::string RgbHex(uint32_t rgb) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%06XFF", rgb & 0xFFFFFFu);
    return buf;
}

// If the file cannot be read or is not an object, out is left as it was. With later errors it is
// filled as far as possible, so check the result before using it.
bool PictureSource::Load(const std::filesystem::path& file, int index, const BuildSettings& settings,
                         PictureSource& out, std::vector<std::string>& errors) {
    const size_t before = errors.size();
    const std::string fn = file.filename().string();
    std::optional<nlohmann::json> j = ReadJson(file, errors);
    if (!j) return false;
    out = PictureSource{};
    out.index = index;
    out.definitionFile = file;
    // Copied before the lookups below, because operator[] on a json that is not const adds a null
    // for a missing key. The copy stays as the file has it.
    out.definition = *j;
    auto str = [&](const char* key) {
        // A missing key comes back as null here, fails the string test and gets the same message
        // as a bad name.
        const nlohmann::json& v = (*j)[key];
        if (!v.is_string() || !SafeName(v.get<std::string>())) {
            errors.push_back(fn + ": \"" + key + "\" must be a name of letters, digits, '_' or '-'");
            return std::string();
        }
        return v.get<std::string>();
    };
    out.name = str("name");
    out.uiMyPicPrefName = str("uiMyPicPrefName");
    out.myOutlinePicName = str("myOutlinePicName");
    out.myColoredPicName = str("myColoredPicName");
    if (j->contains("colors"))
        errors.push_back(fn + ": \"colors\" does not belong here: the colours come from the drawing's fills");
    // Without a "drawing" entry, cat.json uses cat.svg. A wrong type is reported and the default
    // name is kept, so the remaining checks still run.
    std::string drawing = file.stem().string() + ".svg";
    if (j->contains("drawing")) {
        if ((*j)["drawing"].is_string())
            drawing = (*j)["drawing"].get<std::string>();
        else
            errors.push_back(fn + ": \"drawing\" must be a file name");
    }
    std::optional<std::filesystem::path> dp = tv::Files::SafeJoin(file.parent_path(), drawing);
    if (!dp)
        errors.push_back(fn + ": drawing \"" + drawing + "\" is not a file beside the definition");
    else
        out.drawingFile = *dp;
    const nlohmann::json& stages = (*j)["stages"];
    if (!stages.is_array() || stages.empty()) {
        errors.push_back(fn + ": needs \"stages\"");
    } else {
        static const std::set<std::string> kTargets = {"Distance", "Score", "Time"};
        for (const nlohmann::json& st : stages) {
            const bool ok = st.is_object() && st["target"].is_string() &&
                            kTargets.count(st["target"].get<std::string>()) && st["value"].is_number() &&
                            st["value"].get<double>() > 0 && st["colors"].is_number_integer() &&
                            st["colors"].get<int>() > 0;
            if (!ok) {
                errors.push_back(fn + ": stage " + st.dump() +
                                 " needs a \"target\" (Distance, Score or Time), a positive \"value\" and "
                                 "a count of \"colors\"");
                continue;
            }
            // PictureLint compares this sum with the drawing's colours: stages of 3, 4 and 5 need
            // a drawing with 12.
            out.stageColourCount += st["colors"].get<int>();
        }
    }
    out.outlineWidth = j->value("outlineWidth", settings.outlineWidth);
    // Written as a negation so that NaN fails as well; 20 itself is allowed.
    if (!(out.outlineWidth > 0) || out.outlineWidth > 20)
        errors.push_back(fn + ": \"outlineWidth\" is out of range");
    if (!ParseRgb(j->value("outlineColor", settings.outlineColor), out.outlineColor))
        errors.push_back(fn + ": \"outlineColor\" is not a #RRGGBB colour");
    out.maxScale = j->value("maxScale", settings.maxScale);
    if (!(out.maxScale >= 1)) errors.push_back(fn + ": \"maxScale\" must be 1 or more");
    return errors.size() == before;
}

bool PictureSource::LoadList(const std::filesystem::path& folder, const BuildSettings& settings,
                             std::vector<PictureSource>& out, std::vector<std::string>& errors) {
    const size_t before = errors.size();
    std::optional<nlohmann::json> list = ReadJson(folder / "pictures.json", errors);
    if (!list) return false;
    const nlohmann::json& files = (*list)["pictures"];
    if (!files.is_array() || files.empty()) {
        errors.push_back("pictures.json: needs a \"pictures\" list of definition files");
        return false;
    }
    std::set<std::string> names, views;
    for (const nlohmann::json& f : files) {
        // Taken from the length of out, so pass an empty vector if the first picture is to get
        // index 0, which PictureLint treats as the tutorial.
        const int index = static_cast<int>(out.size());
        std::optional<std::filesystem::path> path =
            f.is_string() ? tv::Files::SafeJoin(folder, f.get<std::string>()) : std::nullopt;
        if (!path) {
            errors.push_back("pictures.json: entry " + f.dump() + " is not a file in the folder");
            continue;
        }
        PictureSource s;
        // Load can return before it has set anything in s, so the index and the path are set here
        // again.
        if (!Load(*path, index, settings, s, errors)) {
            // Keep the place so the pictures after it keep their index.
            s.index = index;
            s.definitionFile = *path;
        }
        // insert reports false in second when the name is already there. Empty names are passed
        // over: Load has reported them, and two of them would also count as duplicates.
        if (!s.name.empty() && !names.insert(s.name).second)
            errors.push_back(path->filename().string() + ": another picture is also named \"" + s.name +
                             "\"");
        if (!s.uiMyPicPrefName.empty() && !views.insert(s.uiMyPicPrefName).second)
            errors.push_back(path->filename().string() + ": another picture also uses the view \"" +
                             s.uiMyPicPrefName + "\"");
        out.push_back(std::move(s));
    }
    return errors.size() == before;
}

}  // namespace tvpic
