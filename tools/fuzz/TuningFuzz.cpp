// The tuning files under assets/, the about page's and the wheel's layouts, the tutorial field
// and the sprite generator's dash metrics: read through the data loader into plain structs. The first byte
// picks the file (its place in kReaders); the rest is its text. What a reader returns keeps its own ranges
// (checking it again finds nothing) and, where the struct can be written, reads back from what it writes.
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "drawing/DashWhiteInfo.h"
#include "gallery/DownloadPictButtonTemplate.h"
#include "gallery/PictureServerTuning.h"
#include "playfield/catalogue/SetItemBuilder.h"
#include "rewards/WheelTuning.h"
#include "scenes/AboutLayout.h"
#include "scenes/FortuneWheelLayout.h"
#include "scenes/kit/SceneData.h"
#include "services/PromoTuning.h"
#include "session/GameSceneTuning.h"
#include "shell/SoundTuning.h"
#include "tutorial/TutorialField.h"

namespace {

using namespace tv;
using Reader = void (*)(std::string_view);

// Parse, then: checking the result again reports nothing.
template <class T>
T Checked(std::string_view text) {
    DataLoader::Report report("fuzz");
    T t = T::Parse(text, report);
    DataLoader::Report again("fuzz again");
    t.Validate(again);
    FUZZ_CHECK(again.clean());
    return t;
}

// ...and what it writes reads back to the same.
template <class T>
void RoundTrip(std::string_view text) {
    const T t = Checked<T>(text);
    const nlohmann::json written = t;
    DataLoader::Report report("fuzz round trip");
    const T back = T::Parse(written.dump(), report);
    FUZZ_CHECK(report.clean());
    FUZZ_CHECK(nlohmann::json(back) == written);
}

// A scene's layout, read by SceneData over the struct's defaults: what it writes reads back
// to the same, every value taken.
template <class T>
void LayoutRoundTrip(std::string_view text) {
    T t;
    SceneData::Parse(text, t);
    const nlohmann::json written = t;
    T back;
    FUZZ_CHECK(SceneData::Parse(written.dump(), back));
    FUZZ_CHECK(nlohmann::json(back) == written);
}

const Reader kReaders[] = {
    [](std::string_view t) { RoundTrip<GameSceneTuning>(t); },         // tuning/game_scene.json
    [](std::string_view t) { RoundTrip<PictureServerTuning>(t); },     // tuning/picture_server.json
    [](std::string_view t) { RoundTrip<DownloadPictButtonLook>(t); },  // ui/download_button.json
    [](std::string_view t) {                                           // tuning/wheel.json
        const WheelTuning w = Checked<WheelTuning>(t);
        FUZZ_CHECK(w.Prizes().size() == w.sectors.size() && w.Weights().size() == w.sectors.size());
    },
    [](std::string_view t) { (void)Checked<PromoTuning>(t); },           // tuning/about.json
    [](std::string_view t) { LayoutRoundTrip<AboutLayout>(t); },         // ui/about.json
    [](std::string_view t) { LayoutRoundTrip<FortuneWheelLayout>(t); },  // ui/fortune_wheel.json
    [](std::string_view t) { (void)SoundTuning::Parse(t, "fuzz"); },     // tuning/sound.json
    [](std::string_view t) {                                             // sprites/dash.json (built)
        DashWhiteInfo dash;
        if (dash.ParseMetrics(t)) (void)dash.CountVisibleDashSize({1, 1});
    },
    [](std::string_view t) {  // tutorial/field.json
        const TutorialField field = TutorialField::Parse(t);
        for (const TutorialField::Stage& s : field.stages)
            for (const nlohmann::json& item : s.items) FUZZ_CHECK(SetItemBuilder::Validate(item).empty());
    },
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    fuzz::QuietLog();
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    kReaders[data[0] % std::size(kReaders)](text);
    return 0;
}
