/*
 * Builds a scene that shows one picture at a time from its view template and lets taps and two
 * buttons paint it. The build function creates the camera, canvas, title and buttons and fills in
 * a PictureSandboxView, whose Start shows the first picture. Show removes the previous picture,
 * then rebuilds the images, the numbers, the collider field and the links between them. A tap runs
 * from OnPointerClick through the mapper to the field, while the painting itself is done by the
 * OnTapped listener Show puts on each area. Entry k of the template's areas, the field's dummies
 * and areas_ is the same area.
 */
#include "scenes/PictureSandboxScene.h"

#include <cmath>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "colouring/ColliderAreaMapper.h"
#include "colouring/ColliderFieldCol.h"
#include "colouring/ColorArea.h"
#include "colouring/Colorizer.h"
#include "colouring/DummyCACollider.h"
#include "colouring/PictureDefinitions.h"
#include "colouring/PictureResources.h"
#include "colouring/PictureViewTemplate.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/io/TextureArchive.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace tv {

/// The sandbox's layout and colours, from assets/tuning/picture_sandbox.json.
struct PictureSandboxTuning {
    std::vector<float> background{0.09f, 0.1f, 0.13f, 1};
    // Width and height in canvas units; Show scales a picture so that its longer side matches the
    // box's side in that direction.
    std::vector<float> pictureBox{1040, 1300};
    float pictureCentreY = 40;
    std::vector<float> numberColor{0.44f, 0.42f, 0.46f, 1};
    std::vector<float> titleColor{0.92f, 0.93f, 0.96f, 1};
    int titleSize = 46;
    // Distance from the top of the canvas down to the title box, applied as a negative y.
    float titleTop = 70;
    std::vector<float> buttonColor{0.25f, 0.55f, 1, 1};
    std::vector<float> buttonSize{360, 110};
    float buttonBottom = 70;
    float buttonGap = 40;
    int buttonTextSize = 40;
    float tapShare = 0.001f;
};
// The JSON keys are the member names, so renaming a member also renames its key in the file. A key
// the file lacks keeps the default above, and a new field has to be listed here before the file
// can set it.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(PictureSandboxTuning, background, pictureBox, pictureCentreY,
                                                numberColor, titleColor, titleSize, titleTop, buttonColor,
                                                buttonSize, buttonBottom, buttonGap, buttonTextSize, tapShare)

namespace {

// Three numbers give an opaque colour, a fourth sets alpha, and a list shorter than three falls
// back to white: {1, 0, 0} becomes opaque red, {1, 0} becomes white.
Color C(const std::vector<float>& v) {
    return v.size() >= 3 ? Color(v[0], v[1], v[2], v.size() > 3 ? v[3] : 1.0f) : Color::White();
}
Vec2 V(const std::vector<float>& v) {
    return v.size() >= 2 ? Vec2(v[0], v[1]) : Vec2();
}

// Falls back to the built-in defaults whenever the file can't be used: no Paths service, no file,
// or text that isn't a JSON object.
PictureSandboxTuning LoadTuning(const Paths* paths) {
    PictureSandboxTuning t;
    if (!paths) return t;
    std::optional<std::string> text = Files::ReadText(paths->AssetDir() / "tuning" / "picture_sandbox.json");
    if (!text) return t;
    // With exceptions switched off, malformed text yields a discarded value, which the is_object
    // test below turns away.
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object()) return t;
    try {
        // A value of the wrong type throws before the assignment happens, so t keeps all its
        // defaults instead of a half-read mixture.
        t = j.get<PictureSandboxTuning>();
    } catch (const nlohmann::json::exception& e) {
        Log::Error(std::string("picture_sandbox.json: ") + e.what());
    }
    return t;
}

// Turns a rectangle given by corner and size into a size and a centre position: Rect(-400, -600,
// 800, 1200) becomes 800 x 1200 at (0, 0).
RectTransform* Element(Scene& scene, Transform* parent, const std::string& name, const Rect& local) {
    RectTransform* rt = RectTransform::Of(scene.CreateGameObject(name, parent));
    rt->SetSizeDelta({local.width, local.height});
    rt->SetAnchoredPosition(local.center());
    return rt;
}

}  // namespace

/// Shows one picture at a time and paints the areas a tap picks through the field.
class PictureSandboxView : public Behaviour, public IPointerClickHandler {
public:
    PictureSandboxTuning tuning;
    std::vector<std::shared_ptr<Colorizer>> pictures;
    Ref<Transform> box;  // the picture's box: the view is built inside it
    Ref<Text> title;
    // Index into pictures, or -1 until Show has picked one.
    int current = -1;
    // What the last FillAll did, not whether every area is painted; single taps leave it alone.
    bool filled = false;

    // Accepts any index next to the valid range and wraps it. If the template can't be loaded, the
    // old picture is already gone and the title names the new one, but areas_ stays empty, so
    // FillAll has nothing to paint.
    void Show(int index) {
        if (pictures.empty()) return;
        // Adding the size before the second modulo keeps negative indices in range: with 5
        // pictures, 5 gives 0, and -1 gives -1, then 4, then 4.
        current = (index % static_cast<int>(pictures.size()) + static_cast<int>(pictures.size())) %
                  static_cast<int>(pictures.size());
        if (GameObject* v = view_.get()) Destroy(v);
        // The field is created from the scene without being given the picture's root, so it is
        // destroyed separately from the view.
        if (ColliderFieldCol* f = field_.get()) Destroy(f->gameObject());
        areas_.clear();
        filled = false;
        const Colorizer& pic = *pictures[static_cast<size_t>(current)];
        const Paths* paths = engine().Get<Paths>();
        std::string err;
        std::optional<PictureViewTemplate> view =
            paths ? PictureViewTemplate::Load(*paths, pic.uiMyPicPrefName, &err) : std::nullopt;
        if (Text* t = title.get()) t->SetText(std::to_string(pic.myIndex) + "  " + pic.name);
        if (!view) {
            Log::Error("picture sandbox: " + err);
            return;
        }
        colours_ = view->colors;
        Scene& scene = *gameObject()->scene();
        const Vec2 size{view->width, view->height};
        RectTransform* root = Element(scene, box.get(), "ColPicUI_" + view->name,
                                      Rect(-size.x / 2, -size.y / 2, size.x, size.y));
        const Vec2 fitBox = V(tuning.pictureBox);
        // A tall picture is fitted by height, a wide or square one by width. With the default box,
        // 800 x 1200 scales by 1300 / 1200 = 1.083 and 1000 x 900 by 1040 / 1000 = 1.04. Children
        // use template units and inherit this scale.
        const float fit = view->height > view->width ? fitBox.y / view->height : fitBox.x / view->width;
        root->transform()->SetLocalScale({fit, fit, 1});
        view_ = root->gameObject();
        // The mapper sits behind the areas and takes the taps; nothing drawn over it does.
        auto* white = root->gameObject()->AddComponent<RawImage>();
        white->SetColor(Color::White());
        mapper_ = root->gameObject()->AddComponent<ColliderAreaMapper>();
        root->gameObject()->SetTag(ColliderAreaMapper::kTag);

        std::map<std::string, std::shared_ptr<Texture>> textures = Textures(*paths, pic, *view);
        // Has to exist before the loop, which links each of its dummies to the area with the same
        // index.
        field_ = ColliderFieldCol::Create(scene, *view);
        for (size_t k = 0; k < view->colorAreas.size(); ++k) {
            const PictureViewTemplate::Area& a = view->colorAreas[k];
            RectTransform* rt = Element(scene, root->transform(), a.mySpriteName, a.rect);
            auto* img = rt->gameObject()->AddComponent<RawImage>();
            // A negative page means the area has no atlas page, so its image is left without a
            // texture. Textures makes an entry for every page name, though the entry is null when
            // the image could not be loaded.
            if (a.page >= 0)
                img->SetTexture(textures[view->atlasPages[static_cast<size_t>(a.page)].fileName]);
            img->uvRect = view->UvRect(a);
            img->raycastTarget = false;
            // A 130 x 120 box centred on the number's position: for (100, 50) its corner is (35,
            // -10).
            RectTransform* nrt = Element(scene, root->transform(), "myNumber",
                                         Rect(a.numberPosition.x - 65, a.numberPosition.y - 60, 130, 120));
            auto* num = nrt->gameObject()->AddComponent<Text>();
            // Colour indices count from zero, the printed numbers from one.
            num->SetText(std::to_string(a.colorInd + 1));
            num->fontSize = std::max(1, static_cast<int>(std::lround(a.numberSize)));
            num->fontStyle = FontStyle::Bold;
            num->alignment = TextAnchor::MiddleCenter;
            num->SetColor(C(tuning.numberColor));
            num->raycastTarget = false;
            auto* area = rt->gameObject()->AddComponent<ColorArea>();
            area->myId = static_cast<int>(k);
            area->colorInd = a.colorInd;
            area->colorRelates = ColorArea::ColorFrom::RawImage;
            area->myRawImage = img;
            area->myText = num;
            area->mySpriteName = a.mySpriteName;
            // Each tap flips the area: an unpainted one is painted, a painted one is cleared and
            // shows its number again.
            area->OnTapped.Listen(this,
                                  [this](ColorArea& tapped) { Paint(tapped, !tapped.manuallyColored); });
            // Ties the collider the field can pick to the area on screen; without it a picked
            // collider would have no area to refer to.
            field_->dummies[k]->colorArea = area;
            areas_.push_back(area);
        }
        // Created after the areas and numbers, so these images follow them in the root's child
        // order.
        for (const PictureViewTemplate::PlainImage& p : view->simpleAreas) {
            RectTransform* rt = Element(scene, root->transform(), p.fileName, p.rect);
            auto* img = rt->gameObject()->AddComponent<RawImage>();
            img->SetTexture(textures[p.fileName]);
            img->raycastTarget = false;
        }
    }

    void Next() { Show(current + 1); }

    // Sets every area to the same state, whatever was tapped before. With three of ten areas
    // painted by hand, the first call paints all ten and the second clears all ten.
    void FillAll() {
        filled = !filled;
        for (auto& r : areas_)
            if (ColorArea* a = r.get()) Paint(*a, filled);
    }

    /// The field query for a pointer at `screen` (pixels, y up): what a tap there picks.
    DummyCACollider* Tap(Vec2 screen) {
        ColliderAreaMapper* m = mapper_.get();
        ColliderFieldCol* f = field_.get();
        // The mapper converts the screen point into its own local space before the field is asked.
        // The result is null when no picture is up.
        return m && f ? f->ClickOnField(m->CursorLocalPosition(screen), tuning.tapShare) : nullptr;
    }

    // The returned collider isn't needed here, because painting comes through the area's OnTapped
    // listener.
    void OnPointerClick(PointerEventData& e) override { Tap(e.position); }

    const std::vector<Ref<ColorArea>>& areas() const { return areas_; }

protected:
    void Start() override {
        // Leaves a picture chosen by an earlier Show in place.
        if (current < 0) Show(0);
    }

private:
    // Common end of taps and FillAll: keeps the flag, the image colour and the number's visibility
    // in step. A colour index past the end of the palette paints white, for example index 12 with
    // 10 colours.
    void Paint(ColorArea& a, bool on) {
        a.manuallyColored = on;
        a.colorMain = a.colorInd < static_cast<int>(colours_.size())
                          ? colours_[static_cast<size_t>(a.colorInd)]
                          : Color::White();
        if (RawImage* img = a.myRawImage.get()) img->SetColor(on ? a.colorMain : Color::White());
        if (Text* t = a.myText.get()) t->gameObject()->SetActive(!on);
    }

    // Atlas pages and plain images: beside the other images for picture 0, from the
    // texture archive the picture server hands out for the others.
    std::map<std::string, std::shared_ptr<Texture>> Textures(const Paths& paths, const Colorizer& pic,
                                                             const PictureViewTemplate& view) {
        std::map<std::string, std::shared_ptr<Texture>> out;
        TextureArchive archive;
        // Picture 0 reads all its images from the built-in folder, so its archive is never opened.
        if (pic.myIndex != 0)
            archive.Open(PictureResources::ServerFolder(paths, "tovanel_wabA_" + pic.name) /
                         PictureResources::ArchiveFileName(pic.name));
        std::vector<std::string> names;
        for (const auto& p : view.atlasPages) names.push_back(p.fileName);
        for (const auto& p : view.simpleAreas) names.push_back(p.fileName);
        for (const std::string& n : names) {
            // The outline image is built in for every picture, even when the other images come
            // from the archive.
            const bool builtIn = pic.myIndex == 0 || n == view.myOutlineTag;
            std::shared_ptr<Texture> tex;
            if (builtIn) {
                tex = Texture::Load(
                    PictureResources::BuiltIn(paths, PictureResources::ImageFolder(pic) + n + ".png")
                        .string());
            } else if (auto bytes = archive.Find(n + ".png")) {
                tex = Texture::FromEncoded(std::vector<uint8_t>(bytes->begin(), bytes->end()));
            }
            if (!tex) Log::Warning("picture sandbox: no image " + n);
            // A missing image is stored as null too, so Show finds an entry for each name and
            // carries on with the rest of the picture.
            out[n] = tex;
        }
        return out;
    }

    Ref<GameObject> view_;
    Ref<ColliderFieldCol> field_;
    Ref<ColliderAreaMapper> mapper_;
    // In template order; refilled by each Show.
    std::vector<Ref<ColorArea>> areas_;
    // The current template's palette, indexed by an area's colorInd.
    std::vector<Color> colours_;
};

void BuildPictureSandboxScene(Scene& scene) {
    Engine& engine = scene.engine();
    const Paths* paths = engine.Get<Paths>();
    const PictureSandboxTuning t = LoadTuning(paths);

    GameObject* camGo = scene.CreateGameObject("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->AddComponent<Camera>()->SetBackgroundColor(C(t.background));

    GameObject* canvasGo = scene.CreateGameObject("Canvas");
    canvasGo->AddComponent<Canvas>();
    auto* scaler = canvasGo->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0;
    canvasGo->AddComponent<GraphicRaycaster>();

    // The rectangle has no size, so its centre is the point itself: the picture, centred on this
    // element, sits pictureCentreY units above the middle of the canvas.
    RectTransform* box =
        Element(scene, canvasGo->transform(), "picturePanel", Rect(0, t.pictureCentreY, 0, 0));
    auto* view = canvasGo->AddComponent<PictureSandboxView>();
    // Start works from these fields, so pictures, box and title are all set during the build.
    view->tuning = t;
    view->box = box->transform();
    if (paths) view->pictures = PictureDefinitions::LoadAll(PictureDefinitions::DefaultFolder(*paths));

    RectTransform* titleRt = RectTransform::Of(scene.CreateGameObject("Title", canvasGo->transform()));
    // Anchored along the whole top edge, so a width delta of 0 means the canvas's full width.
    titleRt->SetAnchors({0, 1}, {1, 1});
    titleRt->SetPivot({0.5f, 1});
    titleRt->SetSizeDelta({0, static_cast<float>(t.titleSize) * 2});
    titleRt->SetAnchoredPosition({0, -t.titleTop});
    auto* title = titleRt->gameObject()->AddComponent<Text>();
    title->fontSize = t.titleSize;
    title->fontStyle = FontStyle::Bold;
    title->alignment = TextAnchor::MiddleCenter;
    title->SetColor(C(t.titleColor));
    title->raycastTarget = false;
    view->title = title;

    const Vec2 bs = V(t.buttonSize);
    const struct {
        const char* name;
        const char* text;
        float x;
        // The offset is half a button plus half the gap: (360 + 40) / 2 = 200, so the buttons span
        // 20 to 380 and -380 to -20, leaving 40 units between them.
        void (PictureSandboxView::*action)();
    } buttons[] = {{"NextButton", "Next", (bs.x + t.buttonGap) / 2, &PictureSandboxView::Next},
                   {"FillButton", "Fill", -(bs.x + t.buttonGap) / 2, &PictureSandboxView::FillAll}};
    for (const auto& b : buttons) {
        RectTransform* rt = RectTransform::Of(scene.CreateGameObject(b.name, canvasGo->transform()));
        rt->SetAnchors({0.5f, 0}, {0.5f, 0});
        rt->SetPivot({0.5f, 0});
        rt->SetSizeDelta(bs);
        rt->SetAnchoredPosition({b.x, t.buttonBottom});
        auto* img = rt->gameObject()->AddComponent<RawImage>();
        img->SetColor(C(t.buttonColor));
        auto* button = rt->gameObject()->AddComponent<Button>();
        button->targetGraphic = img;
        Ref<PictureSandboxView> target = view;
        const auto action = b.action;
        // The binding outlives this loop, so it holds its own copies of the action and a Ref, and
        // a click does nothing once the view is gone.
        button->onClick.AddBinding([target, action] {
            if (PictureSandboxView* v = target.get()) (v->*action)();
        });
        RectTransform* lrt = RectTransform::Of(scene.CreateGameObject("Label", rt->transform()));
        lrt->Stretch();
        auto* label = lrt->gameObject()->AddComponent<Text>();
        label->SetText(b.text);
        label->fontSize = t.buttonTextSize;
        label->fontStyle = FontStyle::Bold;
        label->alignment = TextAnchor::MiddleCenter;
        label->SetColor(Color::White());
        label->raycastTarget = false;
    }
}

}  // namespace tv
