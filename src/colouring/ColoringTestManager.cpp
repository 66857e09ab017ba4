/*
 * Tunes how painting runs and resets the test pictures. The times, the method and the sensitivity
 * are statics, so they outlive the object and are shared by all its instances. Start seeds the
 * settings store on the first launch and then loads from it; the slider handlers change the
 * statics at once, and the store follows in SaveSettings and OnDestroy. A missing store or widget
 * is tolerated throughout.
 */
#include "colouring/ColoringTestManager.h"

#include <charconv>
#include <cmath>

#include "colouring/ColorAreaFiles.h"
#include "colouring/Colorizer.h"
#include "colouring/PictureViewTemplate.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/Paths.h"
#include "engine/io/SettingsStore.h"
#include "engine/io/StateFile.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace tv {

namespace {
// The values the game plays with when nobody tuned anything.
constexpr float kTotalSlowColorTime = 3.2f;
constexpr float kMaxSlowColPause = 0.2f;
constexpr float kSlowColOnePieceTime = 0.5f;
constexpr float kColorManualTime = 0.5f;
constexpr int kColorizingMethod = 3;
constexpr int kSensitivity = 50;

void Show(const Ref<Text>& t, const std::string& s) {
    if (Text* text = t.get()) text->SetText(s);
}
// Set without notification, so that loading a value does not run the slider's change handler.
void Put(const Ref<Slider>& s, float v) {
    if (Slider* slider = s.get()) slider->SetValueWithoutNotify(v);
}
// Without a slider the caller gets its fallback back, which keeps the current value.
float Read(const Ref<Slider>& s, float fallback) {
    Slider* slider = s.get();
    return slider ? slider->value() : fallback;
}
}  // namespace

float ColoringTestManager::totalSlowColorTime = kTotalSlowColorTime;
float ColoringTestManager::maxSlowColPause = kMaxSlowColPause;
float ColoringTestManager::slowColOnePieceTime = kSlowColOnePieceTime;
float ColoringTestManager::colorManualTime = kColorManualTime;
int ColoringTestManager::colorizingMethod = kColorizingMethod;
int ColoringTestManager::sensitivity = kSensitivity;

const std::string ColoringTestManager::totalSlowColorTimePPS = "SlowColT";
const std::string ColoringTestManager::maxPauseSlowColorPPS = "maxPSlowCol";
const std::string ColoringTestManager::slowCol1PiecePPS = "SlowCol1Piece";
const std::string ColoringTestManager::colorManualTimePPS = "ColorManualTime";
const std::string ColoringTestManager::lastSensSliderPPS = "lastSliderSensit";
const std::string ColoringTestManager::lastToggleMPPS = "lastTM";
const std::string ColoringTestManager::firstLaunchWasPPS = "firstLaunchColTest";

// Resets only the values in memory; the store, the sliders and the texts are not updated.
void ColoringTestManager::ResetTuning() {
    totalSlowColorTime = kTotalSlowColorTime;
    maxSlowColPause = kMaxSlowColPause;
    slowColOnePieceTime = kSlowColOnePieceTime;
    colorManualTime = kColorManualTime;
    colorizingMethod = kColorizingMethod;
    sensitivity = kSensitivity;
}

// to_chars ignores the locale and writes the shortest text that reads back as the same float, so
// 3.2f becomes "3.2" and ParseFloat restores it exactly.
std::string ColoringTestManager::FloatText(float v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

bool ColoringTestManager::ParseFloat(const std::string& text, float& out) {
    float v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be one finite number: "", "0.5s", "0,5" and "inf" are all refused, and
    // out is then left unchanged.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

SettingsStore* ColoringTestManager::Store() const {
    return engine().Get<SettingsStore>();
}

void ColoringTestManager::Start() {
    SettingsStore* s = Store();
    // FirstLaunch must come before Init, which reads the slider and toggle values it stores.
    // Without a store it is skipped.
    if (s && s->GetInt(firstLaunchWasPPS) != 1) FirstLaunch();
    Init();
    Init2();
}

// Loads the four times. A stored number replaces the static, an unreadable text keeps it with a
// warning, and a missing key is created from the current value.
void ColoringTestManager::Init2() {
    SettingsStore* s = Store();
    const struct {
        const std::string* key;
        float* value;
    } times[] = {{&totalSlowColorTimePPS, &totalSlowColorTime},
                 {&maxPauseSlowColorPPS, &maxSlowColPause},
                 {&slowCol1PiecePPS, &slowColOnePieceTime},
                 {&colorManualTimePPS, &colorManualTime}};
    for (const auto& t : times) {
        if (!s) break;
        if (s->HasKey(*t.key)) {
            float v = 0;
            if (ParseFloat(s->GetString(*t.key), v))
                *t.value = v;
            else
                Log::Warning("colouring tuning: " + *t.key + " is not a number; kept " + FloatText(*t.value));
        } else {
            s->SetString(*t.key, FloatText(*t.value));
        }
    }
    // The total has two sliders, so it is split into parts: 3.2 becomes 3 and about 0.2. The
    // slider handlers add the parts up again.
    totalSlowColorTimeWhole = std::floor(totalSlowColorTime);
    totalSlowColorTimeDec = totalSlowColorTime - totalSlowColorTimeWhole;
    Put(slowTotalWholeSlider, totalSlowColorTimeWhole);
    Put(slowTotalDecSlider, totalSlowColorTimeDec);
    Put(maxPauseSlider, maxSlowColPause);
    Put(onePieceSlider, slowColOnePieceTime);
    Put(manualTimeSlider, colorManualTime);
    ShowTimes();
}

void ColoringTestManager::Init() {
    colorMethodToggles = {toggleM1, toggleM2, toggleM3};
    SettingsStore* s = Store();
    const int stored = s ? s->GetInt(lastToggleMPPS) : 0;
    // 0 counts as method 1, which is also the result without a store.
    colorizingMethod = stored == 0 ? 1 : stored;
    // All toggles go off before one goes on, silently, so exactly the chosen one ends up lit.
    for (auto& t : colorMethodToggles)
        if (Toggle* toggle = t.get()) toggle->SetIsOnWithoutNotify(false);
    // Any number other than 1 or 2 lights the third toggle, while colorizingMethod keeps the
    // number as stored.
    const Ref<Toggle>& on = colorizingMethod == 1 ? toggleM1 : colorizingMethod == 2 ? toggleM2 : toggleM3;
    if (Toggle* toggle = on.get()) toggle->SetIsOnWithoutNotify(true);
    if (s) Put(sensitivitySlider, static_cast<float>(s->GetInt(lastSensSliderPPS)));
    // Read back from the slider and rounded to the nearest whole number; without a slider the
    // current sensitivity stays.
    sensitivity = static_cast<int>(std::lround(Read(sensitivitySlider, static_cast<float>(sensitivity))));
    Show(sensitivityText, std::to_string(sensitivity));
}

void ColoringTestManager::ShowTimes() {
    Show(slowTotalText, FloatText(totalSlowColorTime) + " s");
    Show(maxPauseText, FloatText(maxSlowColPause) + " s");
    Show(onePieceText, FloatText(slowColOnePieceTime) + " s");
    Show(manualTimeText, FloatText(colorManualTime) + " s");
}

void ColoringTestManager::SliderValueChanged() {
    sensitivity = static_cast<int>(std::lround(Read(sensitivitySlider, static_cast<float>(sensitivity))));
    Show(sensitivityText, std::to_string(sensitivity));
}

// Replaces the whole seconds and keeps the fraction: moving from 3 to 5 turns 3.2 into 5.2.
void ColoringTestManager::SlowTotalWholeSldChanged() {
    totalSlowColorTimeWhole = Read(slowTotalWholeSlider, totalSlowColorTimeWhole);
    totalSlowColorTime = totalSlowColorTimeWhole + totalSlowColorTimeDec;
    ShowTimes();
}

void ColoringTestManager::SlowTotalDecSldChanged() {
    totalSlowColorTimeDec = Read(slowTotalDecSlider, totalSlowColorTimeDec);
    totalSlowColorTime = totalSlowColorTimeWhole + totalSlowColorTimeDec;
    ShowTimes();
}

// This and the next two handlers change the static at once; nothing is stored until SaveSettings.
void ColoringTestManager::SlowColorMaxPauseSldChanged() {
    maxSlowColPause = Read(maxPauseSlider, maxSlowColPause);
    ShowTimes();
}

void ColoringTestManager::SlowColor1PiecSldChanged() {
    slowColOnePieceTime = Read(onePieceSlider, slowColOnePieceTime);
    ShowTimes();
}

void ColoringTestManager::ColorManualTimeSldChanged() {
    colorManualTime = Read(manualTimeSlider, colorManualTime);
    ShowTimes();
}

// Stores only the four times; OnDestroy stores the sensitivity and the method.
void ColoringTestManager::SaveSettings() {
    SettingsStore* s = Store();
    if (!s) return;
    s->SetString(totalSlowColorTimePPS, FloatText(totalSlowColorTime));
    s->SetString(maxPauseSlowColorPPS, FloatText(maxSlowColPause));
    s->SetString(slowCol1PiecePPS, FloatText(slowColOnePieceTime));
    s->SetString(colorManualTimePPS, FloatText(colorManualTime));
}

// Only collected colours can be painted, so this opens the test pictures for painting without
// playing their levels.
void ColoringTestManager::MakeAllColorsCollected() {
    for (auto& c : testColorizers) {
        if (!c) continue;
        c->MakeCIListDone();
        c->SaveStateToXml();
    }
}

// Works in two passes: first the area and order files of each view, then the colour state of each
// picture. The block panel is up for the whole of it.
void ColoringTestManager::ResetColoringProgress() {
    TurnOnBlcokPanel();
    const std::filesystem::path& folder = Colorizer::StateFolder();
    const Paths* paths = engine().Get<Paths>();
    for (const std::string& name : testColPicUIs) {
        std::optional<PictureViewTemplate> view =
            paths ? PictureViewTemplate::Load(*paths, name) : std::nullopt;
        // A view that does not load, or a missing state folder, skips only the files; the pictures
        // below are still reset.
        if (!view || folder.empty()) continue;
        // Every area unpainted, the painting order emptied.
        std::vector<ColorAreaFiles::Area> areas;
        // The view's order must be kept, because the file identifies an area by its position.
        for (const auto& a : view->colorAreas) areas.push_back({a.colorInd, false});
        StateFile::Save(ColorAreaFiles::AreaFile(folder, view->name), ColorAreaFiles::AreaXml(areas));
        StateFile::Save(ColorAreaFiles::OrderFile(folder, view->name), ColorAreaFiles::OrderXml({}));
    }
    for (auto& c : testColorizers) {
        if (!c) continue;
        // The old state is undone first and the colours are then marked collected, so the state
        // saved is one ready for painting.
        c->UndoCIList();
        c->MakeCIListDone();
        c->SaveStateToXml();
    }
    TurnOffBlockPanel();
}

void ColoringTestManager::FirstLaunch() {
    // The test pictures start from a clean slate; the player's progress is left alone.
    if (SettingsStore* s = Store()) {
        // Only these two need seeding; Init2 creates the missing time keys itself.
        s->SetInt(lastSensSliderPPS, kSensitivity);
        s->SetInt(lastToggleMPPS, kColorizingMethod);
    }
    MakeAllColorsCollected();
    // Written last, so a first launch cut short before this point runs again next time.
    if (SettingsStore* s = Store()) s->SetInt(firstLaunchWasPPS, 1);
}

void ColoringTestManager::TurnOnBlcokPanel() {
    if (GameObject* b = blockPanel.get()) b->SetActive(true);
}

void ColoringTestManager::TurnOffBlockPanel() {
    if (GameObject* b = blockPanel.get()) b->SetActive(false);
}

void ColoringTestManager::OnDestroy() {
    if (SettingsStore* s = Store()) {
        // If the slider is already gone at this point, Read falls back to the static sensitivity.
        s->SetInt(lastSensSliderPPS,
                  static_cast<int>(std::lround(Read(sensitivitySlider, static_cast<float>(sensitivity)))));
        s->SetInt(lastToggleMPPS, colorizingMethod);
    }
    SaveSettings();
}

}  // namespace tv
