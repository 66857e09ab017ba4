// Writes the fuzzers' seed corpora: what our own writers produce (texture archives, picture
// state files, the games service file), the replies our servers send, and copies of the
// authored and built data files. Run by `tools/fuzz/build.sh --seeds`.
//   fuzz_make_seeds CORPUS_DIR ASSET_DIR GENERATED_DIR
// Seeds that start with a mode byte (see each target) get it in front of the file.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "colouring/Colorizer.h"
#include "engine/io/TextureArchive.h"
#include "engine/platform/GamesServiceState.h"
#if __has_include("colouring/ColorAreaFiles.h")
#include "colouring/ColorAreaFiles.h"
// Set only when the header is found; without it AreaFiles has an empty body and writes no seeds.
#define TOVANEL_HAS_AREA_FILES 1
#endif

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Root folder of the corpora. main sets it before the first Write, which builds its paths from it.
fs::path corpus;
int written = 0;

// Puts one seed at <corpus>/<target>/<name>. The folder is made on demand, and a seed of the same
// name is overwritten, so a second run replaces its files; seeds under other names stay where they
// are.
void Write(const std::string& target, const std::string& name, const std::string& bytes) {
    const fs::path dir = corpus / target;
    fs::create_directories(dir);
    std::ofstream(dir / name, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ++written;
}

std::string Mode(std::uint8_t mode, const std::string& rest) {
    return std::string(1, static_cast<char>(mode)) + rest;
}

// The fuzzers take inputs of up to 8 KB (see build.sh); a larger JSON object keeps its first
// members, written compactly, so the seed is still whole.
constexpr size_t kMaxSeed = 8000;

std::string Fit(const std::string& text) {
    if (text.size() <= kMaxSeed) return text;
    // With exceptions turned off, text that doesn't parse gives a discarded value, which is not an
    // object and so takes the plain cut below.
    json j = json::parse(text, nullptr, false);
    // Arrays and non-JSON text such as XML are cut at the byte limit, so these seeds may end in
    // the middle of a token.
    if (!j.is_object()) return text.substr(0, kMaxSeed);
    while (j.size() > 1 && j.dump().size() > kMaxSeed) j.erase(std::prev(j.end()).key());
    // Members were dropped from the end of the key order, which for this json type is sorted by
    // name, not the order in the file. The last member is kept even if it alone is over the limit.
    return j.dump();
}

// A data file as it is, or nothing (said) when this build has not made it.
bool Copy(const std::string& target, const std::string& name, const fs::path& file, int mode = -1) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::cerr << "seed " << target << "/" << name << " left out: no " << file << "\n";
        return false;
    }
    std::ostringstream read;
    read << in.rdbuf();
    // View templates skip Fit and are copied at full length, whatever their size.
    const std::string text = target == "view_template" ? read.str() : Fit(read.str());
    // The mode byte goes on after fitting, so it can't upset the JSON parse. Mode 0 is a real
    // mode, which is why "no mode byte" is a negative number.
    Write(target, name, mode < 0 ? text : Mode(static_cast<std::uint8_t>(mode), text));
    return true;
}

void TextureArchives() {
    using Entry = tv::TextureArchive::Entry;
    // Sixteen bytes that stop right after the IHDR name: the entry starts like a PNG but holds no
    // picture.
    const std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                           0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    struct Seed {
        const char* name;
        std::uint8_t mode;  // bit 0: repair checksums, bit 1: tiny limits
        std::vector<Entry> entries;
    };
    // The entries of 600 and 700 bytes are longer than one 512-byte tar block, so their data runs
    // into a second, padded one, while b.png has no data at all. Mode 3 sets both bits, and mode 0
    // sets neither.
    const std::vector<Seed> seeds = {
        {"empty", 1, {}},
        {"one", 1, {{"Area1.png", png}}},
        {"two", 0, {{"Area1.png", png}, {"Area2.png", std::vector<std::uint8_t>(600, 0x55)}}},
        {"small_limits", 3, {{"a.png", std::vector<std::uint8_t>(700, 1)}, {"b.png", {}}}},
    };
    for (const Seed& s : seeds) {
        const std::vector<std::uint8_t> tar = tv::TextureArchive::WriteTar(s.entries);
        Write("texture_archive", s.name, Mode(s.mode, std::string(tar.begin(), tar.end())));
    }
}

// Takes one picture through its life and saves it at three points. The steps build on each other,
// so moving a Write changes what its seed holds.
void PictureStates() {
    tv::Colorizer c;
    c.name = "Sunrise";
    for (int i = 0; i < 6; ++i)
        c.colorInds.emplace_back(i, tv::Color{1, 0.2f * static_cast<float>(i), 0, 1}, false, false);
    for (int s = 0; s < 3; ++s) {
        tv::ColorizerStage stage;
        // Stage s takes colours 2s and 2s + 1, so the three stages share out the six colours as
        // 0-1, 2-3 and 4-5.
        stage.indexes = {2 * s, 2 * s + 1};
        c.stages.push_back(stage);
    }
    Write("picture_state", "fresh", c.StateXmlText());
    c.stages[0].stagePassed = true;
    c.colorInds[0].done = c.colorInds[1].done = true;
    // The two finished colours get different flags, so this seed has one colour that is fully used
    // and another that is dropped.
    c.colorInds[0].fullyUsed = true;
    c.colorInds[1].dropped = true;
    Write("picture_state", "first_stage", c.StateXmlText());
    c.MakeCIListDone();
    for (auto& s : c.stages) s.stagePassed = true;
    c.SetAllTargetsCompleted(true);
    c.SetTotallyPainted();
    Write("picture_state", "finished", c.StateXmlText());
    // Files from before the stage list was kept.
    std::string old = c.StateXmlText();
    const size_t from = old.find("  <StagesList>"), to = old.find("</StagesList>");
    // 14 is the 13 characters of the closing tag plus the one after it, so the line break goes
    // too. If either tag is not found, the text is written uncut.
    if (from != std::string::npos && to != std::string::npos) old.erase(from, to + 14 - from);
    Write("picture_state", "no_stage_list", old);
}

void AreaFiles() {
#ifdef TOVANEL_HAS_AREA_FILES
    // The same shape as the view in AreaFileFuzz.cpp, 40 areas with colours cycling through six.
    // The colours have to agree, because an area is marked painted only with its own colour.
    std::vector<tv::ColorAreaFiles::Area> areas(40);
    for (size_t i = 0; i < areas.size(); ++i) {
        areas[i].colorInd = static_cast<int>(i % 6);
        // Every third area is painted, 14 of the 40, and these fall on colours 0 and 3 alone.
        areas[i].manuallyColored = i % 3 == 0;
    }
    Write("area_file", "painted", tv::ColorAreaFiles::AreaXml(areas));
    Write("area_file", "none", tv::ColorAreaFiles::AreaXml({}));
    // The indexes are out of order on purpose, and 39 is the last one in a view of 40 areas.
    Write("order_file", "order", tv::ColorAreaFiles::OrderXml({7, 2, 39, 0, 12, 5}));
    Write("order_file", "none", tv::ColorAreaFiles::OrderXml({}));
#endif
}

// Saves a default state first, then the same object after a sign-in, two scores and two
// achievements, so the fuzzer starts from both a bare and a filled file.
void GamesServiceStates() {
    tv::GamesServiceState s;
    Write("games_service_state", "fresh", s.ToJson());
    s.signedIn = true;
    s.Report("best", 120);
    s.Report("colours", 7);
    s.achievements = {"achFly50", "achFirstPicture"};
    Write("games_service_state", "played", s.ToJson());
}

void BuildSettings() {
    // Well-formed settings that cover both comment signs, a quoted value, a dotted name, secrets,
    // and an address with a user and password in it.
    Write("build_settings", "local",
          "# local servers\n"
          "picture_server = http://127.0.0.1:8765\n"
          "picture_server_username = tovanel\n"
          "picture_server_email = \"dev@example.com\"\n"
          "picture_server_password = s3cret-pass\n"
          "; the promotion server\n"
          "promo_server = https://user:pw@promo.example.com/base\n"
          "promo_app_id = tovanel\n"
          "promo_secret = 0123456789abcdef\n"
          "share.link = https://example.com/tovanel\n"
          "rewarded_video = none\n");
    // Edge cases of the line format: outer spaces, a CRLF ending, a line without "=", a missing
    // name, empty and quoted-empty values, and an "=" inside quotes.
    Write("build_settings", "odd",
          "  name=value  \r\nnovalue\n= nothing\nempty =\nquoted = \"\"\nkey = \"a=b\"\n");
}

void PictureServerReplies() {
    // Mode: bit 0 listing, bits 1-2 status (200, 201, 401, 500), bit 3 skip "_colored" names.
    Write("picture_server_reply", "token", Mode(0, json{{"token", "3f2a9c0d1e"}}.dump()));
    // Mode 4 has bit 0 clear and the value 2 in bits 1-2, which picks the third status, 401.
    Write("picture_server_reply", "refused", Mode(4, json{{"detail", "Invalid token."}}.dump()));
    json files = json::array();
    for (const char* name : {"Fox_berry_1.png", "Fox_berry_2.png", "fox_colored.png", "FoxTexAndr.unity3d"})
        files.push_back({{"id", std::string("tovanel_wt_Fox/") + name}, {"name", name}});
    Write("picture_server_reply", "listing", Mode(1, json{{"result", files}}.dump()));
    // Mode 9 is 1 + 8: the same listing with the skip turned on, so fox_colored.png is the name
    // that sets it apart from the seed above.
    Write("picture_server_reply", "listing_skip", Mode(9, json{{"result", files}}.dump()));
    Write(
        "picture_server_reply", "listing_ids",
        Mode(1,
             json{{"result", {{{"id", 17}, {"name", "a.png"}}, {{"id", "18"}, {"name", "b.png"}}}}}.dump()));
    // Mode 7 is a listing (1) with status index 3 (6), so the error body arrives with status 500.
    Write("picture_server_reply", "listing_error", Mode(7, json{{"detail", "Server error"}}.dump()));
}

void PromoReplies(const fs::path& assets) {
    std::ifstream in(assets / "promo" / "apps.json");
    // A missing or broken apps.json gives a discarded value instead of an exception. The list then
    // stays empty, and the "apps" seed holds the same reply as "empty".
    const json apps = json::parse(in, nullptr, false);
    json about = json::array();
    if (apps.is_object() && apps.contains("apps"))
        for (const json& e : apps["apps"])
            about.push_back(
                {{"url", e.value("store", "")},
                 {"name", e.value("name", "")},
                 {"files",
                  json::array(
                      {{{"type", "icon"}, {"url", "http://127.0.0.1:8766/files/" + e.value("icon", "")}},
                       {{"type", "vertical"},
                        {"url", "http://127.0.0.1:8766/files/" + e.value("banner", "")}}})}});
    Write("promo_reply", "apps", json{{"about", about}}.dump());
    Write("promo_reply", "empty", json{{"about", json::array()}}.dump());
}

// Copies files from the source assets and from the build output. The results of Copy are ignored,
// so a file that has not been built is reported and the rest still go in.
void DataFiles(const fs::path& assets, const fs::path& generated) {
    Copy("view_template", "Pic0Tutorial", generated / "ColPicUI" / "Pic0Tutorial.json");
    // Written out here, so this target has a seed even before the pictures are built. Area "a"
    // lies on page 0, its atlas rectangle ending at 42 by 24 inside the 64 by 32 page; area "b"
    // has page -1, an empty atlas rectangle and no collider.
    Write("view_template", "small", R"({
  "name": "PicT", "picture": "T", "width": 200, "height": 100, "maxScale": [4, 4, 1], "outlineWidth": 2,
  "outlineColor": "#102030FF", "colors": ["#FF0000FF", "#00FF00FF"],
  "atlasPages": [{"fileName": "PicT_page0", "width": 64, "height": 32}],
  "colorAreas": [{"name": "a", "mySpriteName": "T_a", "colorInd": 1, "rect": [10, 30, 40, 20], "page": 0,
                  "atlasRect": [2, 4, 40, 20], "numberPosition": [30, 40], "numberSize": 12.5,
                  "collider": [[10, 30, 50, 30, 50, 50, 10, 50]]},
                 {"name": "b", "mySpriteName": "T_b", "colorInd": 0, "rect": [0, 0, 5, 5], "page": -1,
                  "atlasRect": [0, 0, 0, 0], "numberPosition": [2, 2], "numberSize": 3, "collider": []}],
  "simpleAreas": [{"fileName": "t_outline", "rect": [0, 0, 200, 100]}],
  "myOutlineTag": "t_outline"
})");
    Copy("picture_definition", "0_Tutorial", generated / "pictures" / "0_Tutorial.json");
    Copy("picture_definition", "1_Sunrise", generated / "pictures" / "1_Sunrise.json");
    Copy("levels", "levels", assets / "levels" / "levels.json");
    // Checked first so that a missing gift file is passed over without the message Copy would
    // print.
    if (fs::exists(assets / "gifts.xml")) Copy("gift_file", "gifts", assets / "gifts.xml");
    // Obstacles: mode 0 a set file, 2 a set file built into a scene, 1 the catalogue index.
    Copy("obstacle_catalogue", "catalogue", assets / "obstacles" / "catalogue.json", 1);
    for (const char* set : {"collect_stars", "constellations", "dif1", "dif2", "dif3", "dif4"})
        Copy("obstacle_catalogue", set, assets / "obstacles" / (std::string(set) + ".json"), 0);
    // The same file as the "dif1" seed with another mode byte, so the two differ in their first
    // byte alone.
    Copy("obstacle_catalogue", "dif1_built", assets / "obstacles" / "dif1.json", 2);
    // Tuning: the first byte picks the reader (see TuningFuzz.cpp).
    const std::pair<const char*, fs::path> tuning[] = {
        {"game_scene", assets / "tuning" / "game_scene.json"},
        {"picture_server", assets / "tuning" / "picture_server.json"},
        {"download_button", assets / "ui" / "download_button.json"},
        {"wheel", assets / "tuning" / "wheel.json"},
        {"promo", assets / "tuning" / "about.json"},
        {"about_layout", assets / "ui" / "about.json"},
        {"fortune_wheel_layout", assets / "ui" / "fortune_wheel.json"},
        {"sound", assets / "tuning" / "sound.json"},
        {"dash", generated / "sprites" / "dash.json"},
        {"tutorial_field", assets / "tutorial" / "field.json"},
    };
    // The position in the table is the mode byte, so "wheel" gets 3. The order has to match the
    // reader numbers in TuningFuzz.cpp: an entry put in the middle would send the later files to
    // the wrong readers.
    for (int i = 0; i < static_cast<int>(std::size(tuning)); ++i)
        Copy("tuning", tuning[i].first, tuning[i].second, i);
    // Scene layouts: the first byte picks the struct (see SceneLayoutFuzz.cpp).
    const char* layouts[] = {"game_scene", "theme",          "level_panels",
                             "app_panels", "result_buttons", "settings"};
    // The position counts here as well: "settings" is last and gets mode 5.
    for (int i = 0; i < static_cast<int>(std::size(layouts)); ++i)
        Copy("scene_layout", layouts[i], assets / "ui" / (std::string(layouts[i]) + ".json"), i);
}

}  // namespace

// Returns 2 on a wrong argument count and 0 after the seeds are made. The seed functions don't
// depend on each other, but each needs the corpus path set first.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: fuzz_make_seeds CORPUS_DIR ASSET_DIR GENERATED_DIR\n";
        return 2;
    }
    corpus = argv[1];
    TextureArchives();
    PictureStates();
    AreaFiles();
    GamesServiceStates();
    BuildSettings();
    PictureServerReplies();
    PromoReplies(argv[2]);
    DataFiles(argv[2], argv[3]);
    std::cout << "wrote " << written << " seeds into " << corpus.string() << "\n";
    return 0;
}
