#include "gallery/DownloadPictButtonTemplate.h"

#include <fstream>
#include <nlohmann/json.hpp>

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

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(DownloadPictButtonLook, size, discSize, shadowOffset,
                                                iconSize, ringMiddle, ringWidth, disc, discPressed, shadow,
                                                ring, progress, icon, textSize, textBold, text, textGap,
                                                textHeight, discSprite, shadowSprite, ringSprite,
                                                downloadIconSprite, stopIconSprite, dotSprite)

namespace {

Color ToColor(const std::array<float, 4>& c) {
    return {c[0], c[1], c[2], c[3]};
}

RectTransform* Centred(Scene& scene, Transform* parent, const std::string& name, float size,
                       Vec2 offset = {}) {
    RectTransform* rt = RectTransform::Of(scene.CreateGameObject(name, parent));
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({size, size});
    rt->SetAnchoredPosition(offset);
    return rt;
}

UIImage* Picture(RectTransform* rt, Resources* res, const std::string& sprite,
                 const std::array<float, 4>& colour, bool catchesClicks = false) {
    auto* image = rt->gameObject()->AddComponent<UIImage>();
    if (res) image->SetSprite(res->LoadSprite(sprite));
    image->SetColor(ToColor(colour));
    image->raycastTarget = catchesClicks;
    return image;
}

}  // namespace

DownloadPictButtonLook DownloadPictButtonLook::Load(const std::filesystem::path& file, bool* ok) {
    DownloadPictButtonLook defaults;
    if (ok) *ok = false;
    std::ifstream in(file);
    if (!in) {
        Log::Warning("download button look not found, using defaults: " + file.string());
        return defaults;
    }
    try {
        nlohmann::json merged = defaults;
        merged.merge_patch(nlohmann::json::parse(in));
        DownloadPictButtonLook look = merged.get<DownloadPictButtonLook>();
        if (ok) *ok = true;
        return look;
    } catch (const std::exception& e) {
        Log::Warning("download button look " + file.string() + " unusable, using defaults: " + e.what());
        return defaults;
    }
}

Template DownloadPictButtonTemplate::BundleDownloader(const PictureServerLimits& limits) {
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

Template DownloadPictButtonTemplate::Make(Engine& engine) {
    const Paths* paths = engine.Get<Paths>();
    const std::filesystem::path assets = paths ? paths->AssetDir() : std::filesystem::path();
    return Make(DownloadPictButtonLook::Load(DownloadPictButtonLook::DefaultFile(assets)),
                PictureServerTuning::Load(PictureServerTuning::DefaultFile(assets)));
}

Template DownloadPictButtonTemplate::Make(const DownloadPictButtonLook& look,
                                          const PictureServerTuning& tuning) {
    return [look, tuning](Scene& scene, Transform* parent) {
        Resources* res = scene.engine().Get<Resources>();
        RectTransform* root = Centred(scene, parent, "DownloadPictButton", look.size);
        GameObject* go = root->gameObject();
        // The whole square catches clicks, the ring's gap included: a thumb is not precise.
        auto* hit = go->AddComponent<UIImage>();
        hit->SetColor(Color::Clear());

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
        fill->fillAmount = 0;
        // The arc's two round ends, moved with the fill by the control.
        const float cap = look.size * look.ringWidth;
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
        label->SetAnchors({0.5f, 0}, {0.5f, 0});
        label->SetPivot({0.5f, 1});
        label->SetSizeDelta({look.size * 1.5f, look.textHeight});
        label->SetAnchoredPosition({0, -look.textGap});
        auto* text = label->gameObject()->AddComponent<Text>();
        text->fontSize = look.textSize;
        text->fontStyle = look.textBold ? FontStyle::Bold : FontStyle::Normal;
        text->alignment = TextAnchor::MiddleCenter;
        text->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
        text->SetColor(ToColor(look.text));
        text->raycastTarget = false;

        auto* button = go->AddComponent<Button>();
        button->targetGraphic = disc;
        button->colors.pressedColor = ToColor(look.discPressed);

        auto* control = go->AddComponent<DownloadPictButton>();
        control->progression = fill;
        control->iconDownload = down;
        control->iconStop = stop;
        control->mainRing = ring;
        control->progressionCapStart = capStart;
        control->progressionCapEnd = capEnd;
        control->progressionCapRadius = look.size * look.ringMiddle;
        control->progressionTxt = text;
        control->texts = tuning.texts;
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
