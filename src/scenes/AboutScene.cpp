#include "scenes/AboutScene.h"

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/Paths.h"
#include "engine/runtime/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "scenes/AboutLayout.h"
#include "scenes/PlainUi.h"
#include "services/Aboutnew.h"

namespace tv {
namespace {

using namespace plain_ui;

// One carousel element: a raw image the size of the row's place, centred on its slot.
Template Element(std::array<float, 2> size, const char* name) {
    return [size, name](Scene& scene, Transform* parent) {
        RectTransform* rt = plain_ui::Element(scene, parent, name, {{0.5f, 0.5f}, {0, 0}, size});
        rt->gameObject()->AddComponent<RawImage>()->raycastTarget = false;
        return rt->gameObject();
    };
}

}  // namespace

void BuildAboutScene(Scene& scene) {
    Engine& engine = scene.engine();
    const Paths* paths = engine.Get<Paths>();
    const AboutLayout l = AboutLayout::Load(
        AboutLayout::DefaultFile(paths ? paths->AssetDir() : std::filesystem::path("assets")));

    Transform* root = MakeCanvas(scene, l.referenceResolution, l.match)->transform();
    Stretched(scene, root, "Background")->gameObject()->AddComponent<UIImage>()->SetColor(Hex(l.background));
    RectTransform* pageRt = Stretched(scene, root, "AboutPage");
    Transform* page = pageRt->transform();
    auto* about = pageRt->gameObject()->AddComponent<Aboutnew>();

    RectTransform* backdrop = plain_ui::Element(scene, page, "BlackPanel", l.backdropPlace);
    Rounded(engine, backdrop, l.backdrop, l.backdropRadius)->raycastTarget = false;
    backdrop->gameObject()->SetActive(false);
    about->blackPanel = backdrop->gameObject();
    Label(scene, plain_ui::Element(scene, page, "Title", l.title)->transform(), "Text", l.titleText,
          l.titleSize, "#FFFFFF", TextAnchor::MiddleCenter, true);
    Label(scene, plain_ui::Element(scene, page, "Subtitle", l.subtitle)->transform(), "Text", l.subtitleText,
          l.subtitleSize, "#FFFFFFAA");

    // The rows start with the front slot at their place; each swipe moves them a step.
    UiPlace bannerRow = l.bannerRow;
    bannerRow.size = {0, 0};
    RectTransform* banners = plain_ui::Element(scene, page, "Panelbaner", bannerRow);
    UiPlace iconRow = l.iconRow;
    iconRow.size = {0, 0};
    RectTransform* icons = plain_ui::Element(scene, page, "Panelicon", iconRow);
    about->panel = about->Panelbaner = banners->gameObject();
    about->panelicon = about->Panelicon = icons->gameObject();
    about->element = Element(l.bannerRow.size, "Banner");
    about->elementicon = Element(l.iconRow.size, "Icon");
    about->bannerStep = l.bannerStep;
    about->iconStep = l.iconStep;
    about->frontIconScale = l.frontIconScale;
    about->followRate = l.followRate;
    about->finishpos = {0, 0};
    about->finishpos1 = {0, 0};
    about->loadingText = l.loadingText;
    about->emptyText = l.emptyText;
    if (Resources* res = engine.Get<Resources>()) about->scroll = res->LoadClip(l.scrollSound);
    about->statusText = Label(scene, plain_ui::Element(scene, page, "Status", l.status)->transform(), "Text",
                              l.loadingText, l.statusSize, l.statusColor);

    Button* download = TextButton(scene, page, "DownloadButton", l.downloadButton, l.downloadColor,
                                  l.downloadButton.size[1] * 0.5f, l.downloadText, l.downloadSize);
    Button* back = TextButton(scene, page, "BackButton", l.backButton, l.roundButtonColor,
                              l.backButton.size[1] * 0.5f, l.backText, l.roundButtonFontSize);
    about->downloadButton = download->gameObject();
    download->gameObject()->SetActive(false);
    Ref<Aboutnew> ref(about);
    download->onClick.AddBinding(about, [ref] {
        if (ref) ref->PressDownload();
    });
    back->onClick.AddBinding(about, [ref] {
        if (ref) ref->PressBack();
    });
}

}  // namespace tv
