/*
 * Builds the download control in code, from a look and a server tuning that can be read from data
 * files. Load and Parse lay the data over the default look and pass it through Validate. Make
 * returns a template that holds copies of both settings; each time it runs it creates the shadow,
 * ring, progress arc, disc, icons and label under one root and wires them into a
 * DownloadPictButton. The control also receives templates for its two downloaders, which it runs
 * when a download is started.
 */
#include "gallery/DownloadPictButtonTemplate.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/Paths.h"
#include "engine/runtime/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "gallery/BundleDownloaderExp.h"
#include "gallery/DownloadPictButton.h"
#include "gallery/PictureDownloader.h"

namespace tv {

namespace {

// One bad channel replaces the whole colour, so a red of 1.5 discards green, blue and alpha as
// well. The negated test also catches NaN, which fails every comparison.
void Unit(DataLoader::Report& r, const std::string& where, Color& c, Color fallback) {
    for (float v : {c.r, c.g, c.b, c.a})
        if (!(v >= 0 && v <= 1)) {
            r.Skip(where, "colour channels are 0..1");
            c = fallback;
            return;
        }
}

// Anchors and pivot sit in the middle, so offset is the distance from the parent's centre and the
// child stays centred if the parent changes size.
RectTransform* Centred(Scene& scene, Transform* parent, const std::string& name, float size,
                       Vec2 offset = {}) {
    RectTransform* rt = RectTransform::Of(scene.CreateGameObject(name, parent));
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({size, size});
    rt->SetAnchoredPosition(offset);
    return rt;
}

// Without Resources the image has no sprite but keeps its colour. Clicks pass through by default,
// so decorations do not take them from the root's hit area.
UIImage* Picture(RectTransform* rt, Resources* res, const std::string& sprite, Color colour,
                 bool catchesClicks = false) {
    auto* image = rt->gameObject()->AddComponent<UIImage>();
    if (res) image->SetSprite(res->LoadSprite(sprite));
    image->SetColor(colour);
    image->raycastTarget = catchesClicks;
    return image;
}

}  // namespace

void DownloadPictButtonLook::Validate(DataLoader::Report& r) {
    using R = DataLoader;
    // An untouched look that supplies the fallback values.
    const DownloadPictButtonLook d;
    // Has to be checked first, since the repaired size is the upper limit for the disc and the
    // icon. Its minimum of 40 lies above their minimums of 20 and 8, so their ranges are never
    // empty.
    R::Range(r, "size", size, 40.0f, 1080.0f, d.size);
    // The fallback is capped too: with a size of 60 and a larger default disc, 60 is used, which
    // is still in range.
    R::Range(r, "discSize", discSize, 20.0f, size, std::min(d.discSize, size));
    R::Range(r, "shadowOffset", shadowOffset, -100.0f, 100.0f, d.shadowOffset);
    R::Range(r, "iconSize", iconSize, 8.0f, size, std::min(d.iconSize, size));
    R::Range(r, "ringMiddle", ringMiddle, 0.05f, 0.5f, d.ringMiddle);
    R::Range(r, "ringWidth", ringWidth, 0.0f, 0.5f, d.ringWidth);
    R::Range(r, "textSize", textSize, 8, 200, d.textSize);
    R::Range(r, "textGap", textGap, -500.0f, 500.0f, d.textGap);
    R::Range(r, "textHeight", textHeight, 8.0f, 600.0f, d.textHeight);
    Unit(r, "disc", disc, d.disc);
    Unit(r, "discPressed", discPressed, d.discPressed);
    Unit(r, "shadow", shadow, d.shadow);
    Unit(r, "ring", ring, d.ring);
    Unit(r, "progress", progress, d.progress);
    Unit(r, "icon", icon, d.icon);
    Unit(r, "text", text, d.text);
}

// A file that cannot be read gives the default look. ok reports only whether JSON was read; values
// that Validate rejects still leave it true.
DownloadPictButtonLook DownloadPictButtonLook::Load(const std::filesystem::path& file, bool* ok) {
    DataLoader::Report report("download button look " + file.filename().string());
    std::optional<nlohmann::json> j = DataLoader::ReadJson(file, report);
    DownloadPictButtonLook look;
    if (j) DataLoader::Overlay(*j, look, report);
    look.Validate(report);
    if (ok) *ok = j.has_value();
    return look;
}

DownloadPictButtonLook DownloadPictButtonLook::Parse(std::string_view text, DataLoader::Report& report) {
    DownloadPictButtonLook look;
    if (std::optional<nlohmann::json> j = DataLoader::ParseJson(text, report))
        DataLoader::Overlay(*j, look, report);
    look.Validate(report);
    return look;
}

Template DownloadPictButtonTemplate::BundleDownloader(const PictureServerLimits& limits) {
    // The limits are captured by value, so the template may outlive the caller's object. They are
    // set as the component is created, before the control starts a download on it.
    return [limits](Scene& scene, Transform* parent) {
        GameObject* go = scene.CreateGameObject("BundleDownloader", parent);
        go->AddComponent<BundleDownloaderExp>()->limits = limits;
        return go;
    };
}

Template DownloadPictButtonTemplate::PictureFileDownloader(const PictureServerLimits& limits) {
    return [limits](Scene& scene, Transform* parent) {
        GameObject* go = scene.CreateGameObject("PictureDownloader", parent);
        go->AddComponent<PictureDownloader>()->limits = limits;
        return go;
    };
}

// Both files are read once, here; controls made from the returned template share those values, and
// later edits to the files do not reach them. Without Paths the asset folder is an empty path.
Template DownloadPictButtonTemplate::Make(Engine& engine) {
    const Paths* paths = engine.Get<Paths>();
    const std::filesystem::path assets = paths ? paths->AssetDir() : std::filesystem::path();
    return Make(DownloadPictButtonLook::Load(DownloadPictButtonLook::DefaultFile(assets)),
                PictureServerTuning::Load(PictureServerTuning::DefaultFile(assets)));
}

Template DownloadPictButtonTemplate::Make(const DownloadPictButtonLook& look,
                                          const PictureServerTuning& tuning) {
    return [look, tuning](Scene& scene, Transform* parent) {
        // Looked up on each run of the template, so Resources may be registered after Make was
        // called.
        Resources* res = scene.engine().Get<Resources>();
        RectTransform* root = Centred(scene, parent, "DownloadPictButton", look.size);
        GameObject* go = root->gameObject();
        // The whole square catches clicks, the ring's gap included: a thumb is not precise.
        auto* hit = go->AddComponent<UIImage>();
        // Fully transparent: this image is there for its click area and not to be seen.
        hit->SetColor(Color::Clear());

        // The negative offset moves the shadow down, as y grows upwards.
        Picture(Centred(scene, root->transform(), "Shadow", look.discSize, {0, -look.shadowOffset}), res,
                look.shadowSprite, look.shadow);
        UIImage* ring =
            Picture(Centred(scene, root->transform(), "Ring", look.size), res, look.ringSprite, look.ring);
        UIImage* fill = Picture(Centred(scene, root->transform(), "Progress", look.size), res,
                                look.ringSprite, look.progress);
        fill->type = UIImage::Type::Filled;
        fill->fillMethod = UIImage::FillMethod::Radial360;
        fill->fillOrigin = 2;  // from the top, clockwise
        fill->fillClockwise = true;
        // Starts empty; SetRingFill raises it from 0 to 1 during a download.
        fill->fillAmount = 0;
        // The arc's two round ends, moved with the fill by the control.
        const float cap = look.size * look.ringWidth;
        // The cap is as wide as the ring is thick: a size of 200 and a ringWidth of 0.05 give 10.
        // Both caps are children of the arc, so they vanish with it.
        UIImage* capStart =
            Picture(Centred(scene, fill->transform(), "CapStart", cap), res, look.dotSprite, look.progress);
        UIImage* capEnd =
            Picture(Centred(scene, fill->transform(), "CapEnd", cap), res, look.dotSprite, look.progress);
        UIImage* disc = Picture(Centred(scene, root->transform(), "Disc", look.discSize), res,
                                look.discSprite, look.disc);
        UIImage* down = Picture(Centred(scene, root->transform(), "IconDownload", look.iconSize), res,
                                look.downloadIconSprite, look.icon);
        UIImage* stop = Picture(Centred(scene, root->transform(), "IconStop", look.iconSize), res,
                                look.stopIconSprite, look.icon);

        RectTransform* label = RectTransform::Of(scene.CreateGameObject("Percentage", root->transform()));
        // Anchored to the root's bottom edge with the pivot at the label's top, so the text hangs
        // textGap below the square.
        label->SetAnchors({0.5f, 0}, {0.5f, 0});
        label->SetPivot({0.5f, 1});
        label->SetSizeDelta({look.size * 1.5f, look.textHeight});
        label->SetAnchoredPosition({0, -look.textGap});
        auto* text = label->gameObject()->AddComponent<Text>();
        text->fontSize = look.textSize;
        text->fontStyle = look.textBold ? FontStyle::Bold : FontStyle::Normal;
        text->alignment = TextAnchor::MiddleCenter;
        // A text wider than the label runs past its sides instead of wrapping.
        text->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
        text->SetColor(look.text);
        text->raycastTarget = false;

        // Sits on the control's own object, where Init finds it when meAsButton is unset, as it is
        // here.
        auto* button = go->AddComponent<Button>();
        // The pressed colour has to tint the visible disc, because the root's own image is
        // transparent.
        button->targetGraphic = disc;
        button->colors.pressedColor = look.discPressed;

        auto* control = go->AddComponent<DownloadPictButton>();
        control->progression = fill;
        control->iconDownload = down;
        control->iconStop = stop;
        control->mainRing = ring;
        control->progressionCapStart = capStart;
        control->progressionCapEnd = capEnd;
        // The caps travel along the middle of the ring's stroke, given as a share of the size: 200
        // * 0.45 puts them 90 from the centre. The limit of 0.5 is the edge of the square.
        control->progressionCapRadius = look.size * look.ringMiddle;
        control->progressionTxt = text;
        control->texts = tuning.texts;
        // Only the templates are stored; no downloader object exists until a download starts.
        control->bundleDownloaderPref = BundleDownloader(tuning.limits);
        control->pictureDownloaderPref = PictureFileDownloader(tuning.limits);
        // Idle look until the owner calls Init.
        fill->gameObject()->SetActive(false);
        stop->gameObject()->SetActive(false);
        label->gameObject()->SetActive(false);
        return go;
    };
}

}  // namespace tv
