/*
 * Builds a small screen for trying the picture download control on its own, outside the gallery.
 * It reads a layout file over built-in defaults, makes sure a picture progression exists, and
 * picks one picture whose name drives the labels, the stored check and the file count. The control
 * is then created from its template and given two callbacks that rewrite the status text, while
 * short-lived notices go through a separate line. The progression has to be ready before the
 * picture is chosen, and the texts before the control is initialised.
 */
#include "scenes/DownloadSandboxScene.h"

#include <string>

#include "colouring/Colorizer.h"
#include "colouring/ColorizersProgression.h"
#include "colouring/PictureDefinitions.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/io/DataLoader.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/io/SettingsStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "gallery/BundleDownloaderExp.h"
#include "gallery/DownloadPictButton.h"
#include "gallery/DownloadPictButtonTemplate.h"
#include "gallery/PictureDownloader.h"
#include "gallery/PictureNotices.h"

namespace tv {

namespace {

/// The sandbox's layout, from assets/ui/download_sandbox.json.
struct DownloadSandboxLayout {
    Color background{0.09f, 0.10f, 0.16f, 1};
    Color title{0.93f, 0.95f, 1, 1};
    Color dim{0.60f, 0.64f, 0.76f, 1};
    Color notice{1, 0.78f, 0.45f, 1};
    int titleSize = 72;
    int textSize = 40;
    // Title and subtitle are measured down from the top of a 1920-unit canvas, while the other
    // positions count from its middle.
    float titleTop = 300;
    float subtitleTop = 400;
    float controlY = 80;      ///< the control's centre, up from the screen's middle
    float statusBelow = 420;  ///< status text, down from the screen's middle
    float noticeBelow = 520;
    float noticeSeconds = 4;
    // The macro generates the JSON conversion for the fields it lists; a key absent from the JSON
    // takes the default given above. A new field must be added here too, or the file can't set it.
    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(DownloadSandboxLayout, background, title, dim, notice,
                                                titleSize, textSize, titleTop, subtitleTop, controlY,
                                                statusBelow, noticeBelow, noticeSeconds)
};
// If the file can't be read, the layout is returned with its defaults, so the screen still
// appears.
DownloadSandboxLayout LoadLayout(const std::filesystem::path& file) {
    DownloadSandboxLayout layout;
    DataLoader::Report report("download sandbox layout " + file.filename().string());
    if (std::optional<nlohmann::json> j = DataLoader::ReadJson(file, report))
        DataLoader::Overlay(*j, layout, report);
    return layout;
}

// Places centred text at y units above the middle of its parent; negative values go below. The box
// is 2.6 times the font size tall, so size 40 gives 104 units. Its width of 1000 leaves 40 units
// on each side of the 1080-wide canvas.
Text* Label(Scene& scene, Transform* parent, const std::string& name, float y, int size, Color c, bool bold) {
    RectTransform* rt = RectTransform::Of(scene.CreateGameObject(name, parent));
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetSizeDelta({1000, static_cast<float>(size) * 2.6f});
    rt->SetAnchoredPosition({0, y});
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->fontSize = size;
    t->fontStyle = bold ? FontStyle::Bold : FontStyle::Normal;
    t->alignment = TextAnchor::MiddleCenter;
    t->SetColor(c);
    // Labels let presses through, so one that overlaps the control can't block it.
    t->raycastTarget = false;
    return t;
}

/// A line of text for the control's notices, gone after a few seconds.
class NoticeLine : public PictureNotices {
public:
    Ref<Text> text;
    float seconds = 4;
    void ShowNotice(const std::string& message) override {
        if (Text* t = text.get()) t->SetText(message);
        // Drops the clearing still pending from an earlier notice. With 4 seconds per notice,
        // messages at 0 and 3 seconds leave the second one up until 7; without this it would
        // vanish at 4.
        CancelInvoke("clear");
        Invoke("clear", seconds, [this] {
            if (Text* t = text.get()) t->SetText("");
        });
    }
};

}  // namespace

void BuildDownloadSandboxScene(Scene& scene) {
    Engine& engine = scene.engine();
    const Paths* paths = engine.Get<Paths>();
    const std::filesystem::path assets = paths ? paths->AssetDir() : std::filesystem::path("assets");
    const DownloadSandboxLayout layout = LoadLayout(assets / "ui" / "download_sandbox.json");

    // A progression that is already alive is reused with its pictures. A new one is published
    // through Instance, and without a Paths service its list stays empty.
    if (!ColorizersProgression::Instance.Alive()) {
        auto* p = scene.CreateGameObject("ColorizersProgression")->AddComponent<ColorizersProgression>();
        if (paths) p->colorizers = PictureDefinitions::LoadAll(PictureDefinitions::DefaultFolder(*paths));
        ColorizersProgression::Instance = p;
    }
    const ColorizersProgression* progression = ColorizersProgression::Instance.get();
    // Takes the second picture when there are at least two, otherwise the first. With an empty
    // list the index is 0 and the name becomes "?", so the lookup below is never made out of
    // range.
    const int index = progression && progression->colorizers.size() > 1 ? 1 : 0;
    const std::string name = progression && !progression->colorizers.empty()
                                 ? progression->colorizers[static_cast<size_t>(index)]->name
                                 : std::string("?");

    GameObject* canvasGo = scene.CreateGameObject("Canvas");
    canvasGo->AddComponent<Canvas>();
    // This height fixes the 960 used below: it is half of 1920, so a titleTop of 300 puts the
    // title 960 - 300 = 660 above the middle. Changing the resolution means changing those offsets
    // too.
    canvasGo->AddComponent<CanvasScaler>()->referenceResolution = {1080, 1920};
    canvasGo->AddComponent<GraphicRaycaster>();
    Transform* root = canvasGo->transform();
    RectTransform* bg = RectTransform::Of(scene.CreateGameObject("Background", root));
    bg->Stretch();
    bg->gameObject()->AddComponent<UIImage>()->SetColor(layout.background);

    Label(scene, root, "Title", 960 - layout.titleTop, layout.titleSize, layout.title, true)
        ->SetText("Picture download");
    Label(scene, root, "Picture", 960 - layout.subtitleTop, layout.textSize, layout.dim, false)
        ->SetText("Picture " + std::to_string(index) + " \xC2\xB7 " + name);
    Text* status = Label(scene, root, "Status", -layout.statusBelow, layout.textSize, layout.dim, false);
    SettingsStore* store = engine.Get<SettingsStore>();
    // The picture counts as stored only if its saved value is exactly 1; a missing settings store
    // reads as not stored. This affects just the wording, since the control is created either way.
    const bool stored = store && store->GetInt(name + PictureDownloader::imgPPPostfix) == 1;
    status->SetText(stored ? "Already stored. Press to fetch it again." : "Press to download.");
    auto* notices = scene.CreateGameObject("Notices", root)->AddComponent<NoticeLine>();
    notices->text = Label(scene, root, "Notice", -layout.noticeBelow, layout.textSize, layout.notice, true);
    notices->seconds = layout.noticeSeconds;

    GameObject* go = scene.Instantiate(DownloadPictButtonTemplate::Make(engine), root);
    RectTransform::Of(go)->SetAnchoredPosition({0, layout.controlY});
    auto* control = go->GetComponent<DownloadPictButton>();
    // Set before Init, so the control already has its notice line when it starts working.
    control->notices = notices;
    // The callbacks may run after the text is gone, so they hold a checked reference and then do
    // nothing.
    const Ref<Text> statusRef(status);
    // A failed result leaves the status text as it was. On success the picture's folder is listed
    // to count its files, and a folder that can't be listed, or a missing Paths service, shows as
    // 0.
    control->Init(
        index,
        [statusRef, name, paths](bool ok) {
            Text* t = statusRef.get();
            if (!t || !ok) return;
            const auto files =
                paths ? Files::List(BundleDownloaderExp::BundleNResDir(*paths) + "/" + name) : std::nullopt;
            t->SetText("Stored " + std::to_string(files ? files->size() : 0) + " files in BundleNResDir/" +
                       name);
        },
        [statusRef] {
            if (Text* t = statusRef.get()) t->SetText("Stopped. What was stored stays.");
        });
}

}  // namespace tv
