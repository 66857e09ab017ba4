// The scenes' layout files under assets/ui, read by SceneData into plain structs: laid over
// the struct's defaults key by key. The first byte picks the file (its place in kReaders); the
// rest is its text. Whatever the file holds, the struct that comes out writes a file that
// reads back to the same struct, every value taken.
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "scenes/GameSceneHud.h"
#include "scenes/ResultPanelTemplates.h"
#include "scenes/SettingsPanels.h"
#include "scenes/kit/SceneData.h"
#include "scenes/kit/UiTheme.h"
#include "scenes/panels/PanelsLayout.h"

namespace {

using namespace tv;
using Reader = void (*)(std::string_view);

template <class T>
void Layout(std::string_view text) {
    T t;
    SceneData::Parse(text, t);
    const nlohmann::json written = t;
    T back;
    FUZZ_CHECK(SceneData::Parse(written.dump(), back));
    FUZZ_CHECK(nlohmann::json(back) == written);
}

const Reader kReaders[] = {
    Layout<GameHudLayout>,        // ui/game_scene.json
    Layout<UiTheme>,              // ui/theme.json
    Layout<LevelPanelsLayout>,    // ui/level_panels.json
    Layout<AppPanelsLayout>,      // ui/app_panels.json
    Layout<ResultButtonsLayout>,  // ui/result_buttons.json
    Layout<SettingsLayout>,       // ui/settings.json
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    fuzz::QuietLog();
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    kReaders[data[0] % std::size(kReaders)](text);
    return 0;
}
