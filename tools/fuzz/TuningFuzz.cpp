// The tuning and layout files under assets/ (and the sprite generator's dash metrics): read
// through the data loader into plain structs. The first byte picks the file; the rest is its
// text. What a reader returns keeps its own ranges (checking it again finds nothing) and,
// where the struct can be written, reads back from what it writes.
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    fuzz::QuietLog();
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 10) {
        case 0:
            RoundTrip<GameSceneTuning>(text);
            break;
        case 1:
            RoundTrip<PictureServerTuning>(text);
            break;
        case 2:
            RoundTrip<DownloadPictButtonLook>(text);
            break;
        case 3: {
            const WheelTuning t = Checked<WheelTuning>(text);
            FUZZ_CHECK(t.Prizes().size() == t.sectors.size() && t.Weights().size() == t.sectors.size());
            break;
        }
        case 4:
            (void)Checked<PromoTuning>(text);
            break;
        case 5:
            LayoutRoundTrip<AboutLayout>(text);
            break;
        case 6:
            LayoutRoundTrip<FortuneWheelLayout>(text);
            break;
        case 7:
            (void)SoundTuning::Parse(text, "fuzz");
            break;
        case 8: {
            DashWhiteInfo dash;
            if (dash.ParseMetrics(text)) (void)dash.CountVisibleDashSize({1, 1});
            break;
        }
        case 9: {
            const TutorialField field = TutorialField::Parse(text);
            for (const TutorialField::Stage& s : field.stages)
                for (const nlohmann::json& item : s.items) FUZZ_CHECK(SetItemBuilder::Validate(item).empty());
            break;
        }
    }
    return 0;
}
