// The obstacle catalogue: "catalogue.json" names the set files and the lists the sets go
// into; each set file holds sets of items (stars, walls, spikes...). The first byte picks
// what the rest is:
//   bit 0  0: a set file, 1: a catalogue index (read beside the authored set files)
//   bit 1  a set file's sets are also built into a scene and played for a few frames
// A set the reader accepts builds without harm, its items pass the item check as they are,
// and the lists a catalogue fills hold only loaded sets, the small lists only matching ones.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/runtime/Runtime.h"
#include "playfield/catalogue/ObstacleCatalogue.h"
#include "playfield/catalogue/ObstacleSetsLists.h"
#include "playfield/catalogue/SetItemBuilder.h"
#include "scenes/Boot.h"

namespace {

using namespace tv;
using json = nlohmann::json;

// The whole runtime, headless and without a window, as the game starts it; made once.
struct Field {
    Runtime runtime;

    Field() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        RuntimeOptions ro;
        ro.headless = true;
        ro.window = false;
        ro.audio = false;
        ro.fakePlatform = true;
        ro.seed = 1;
        ro.dataDir = (fuzz::ScratchFolder() / "data").string();
        std::string error;
        if (!runtime.Start(ro, &error)) {
            std::fprintf(stderr, "runtime did not start: %s\n", error.c_str());
            std::abort();
        }
        BootGame(runtime.engine(), {});
        runtime.engine().scenes().LoadScene("Empty");
        runtime.Frame(1.0 / 60.0);
    }
    Scene& scene() { return *runtime.engine().scenes().activeScene(); }
};

Field& TheField() {
    static Field* field = new Field();  // lives to the end; the runtime is never torn down mid-run
    return *field;
}

// The authored set files, copied once into a folder where the fuzzed index sits beside them.
const std::filesystem::path& CatalogueFolder() {
    static const std::filesystem::path folder = [] {
        const std::filesystem::path f = fuzz::ScratchFolder() / "obstacles";
        std::filesystem::create_directories(f);
        for (const auto& e : std::filesystem::directory_iterator(TOVANEL_FUZZ_ASSET_DIR "/obstacles"))
            if (e.path().filename() != "catalogue.json")
                std::filesystem::copy_file(e.path(), f / e.path().filename(),
                                           std::filesystem::copy_options::overwrite_existing);
        return f;
    }();
    return folder;
}

void CheckLists(const ObstacleSetsLists& lists, const ObstacleCatalogue::Result& result) {
    for (const auto* list :
         {&lists.allGoodThings, &lists.allBadThings, &lists.constellation, &lists.collectStars})
        for (const ObstacleSetRef& s : *list) FUZZ_CHECK(s && result.sets.count(s->name) == 1);
    FUZZ_CHECK(lists.SmallListsValid());
}

void SetFile(const json& file, bool build) {
    if (!file.is_object() || !file.contains("sets") || !file["sets"].is_array()) return;
    const json& sets = file["sets"];
    for (size_t k = 0; k < sets.size(); ++k) {
        DataLoader::Report report("fuzz");
        const ObstacleSetRef set =
            ObstacleCatalogue::ParseSet(sets[k], report, "sets[" + std::to_string(k) + "]");
        if (!set) continue;
        FUZZ_CHECK(!set->name.empty() && set->build);
        FUZZ_CHECK(set->prefabDistToLeft > 0 && set->prefabDistToTop > 0);
        // Whatever the check lets through, it lets through again unchanged.
        for (const json& item : sets[k]["items"]) {
            DataLoader::Report again("fuzz");
            if (std::optional<json> checked = SetItemBuilder::Checked(item, again, "item"))
                FUZZ_CHECK(SetItemBuilder::Validate(*checked).empty());
        }
        if (!build) continue;
        Field& field = TheField();
        GameObject* root = field.scene().Instantiate(set->build);
        FUZZ_CHECK(root != nullptr);
        for (int i = 0; i < 3; ++i) field.runtime.Frame(1.0 / 60.0);
        field.runtime.engine().Destroy(root);
        field.runtime.Frame(1.0 / 60.0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    fuzz::QuietLog();
    const std::uint8_t mode = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    if (!(mode & 1)) {
        const json file = json::parse(text, nullptr, false);
        if (!file.is_discarded()) SetFile(file, mode & 2);
        return 0;
    }
    const std::filesystem::path folder = CatalogueFolder();
    std::ofstream(folder / "catalogue.json", std::ios::binary | std::ios::trunc)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
    Field& field = TheField();
    GameObject* go = field.scene().CreateGameObject("lists");
    ObstacleSetsLists& lists = *go->AddComponent<ObstacleSetsLists>();
    const ObstacleCatalogue::Result result = ObstacleCatalogue::LoadInto(lists, folder);
    CheckLists(lists, result);
    field.runtime.engine().Destroy(go);
    field.runtime.Frame(1.0 / 60.0);
    return 0;
}
