/*
 * Builds the About scene in code: it loads the layout, creates the page with its glow, labels, two
 * rows and buttons through the UI kit, and wires them all into one Aboutnew component. That
 * component gets templates for the banners and icons instead of finished ones, so the rows are
 * empty when the build ends. The download button, the back button and the Escape key all call back
 * into the same component.
 */
#include "scenes/AboutScene.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/runtime/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "scenes/AboutLayout.h"
#include "scenes/kit/UiKit.h"
#include "services/Aboutnew.h"
#include "shell/EscapeKey.h"

namespace tv {

AboutLayout AboutLayout::Load(const Engine& engine) {
    AboutLayout l;
    SceneData::Load(SceneData::UiFile(engine, "about"), l);
    return l;
}

namespace {

// One carousel element: a card's soft shadow with the picture over it, the size of the
// row's place and centred on its slot.
Template Element(std::shared_ptr<UiKit> kit, Vec2 size, const UiCardStyle& style, const char* name) {
    // The template runs after this function has returned, so it holds the kit by shared pointer
    // and the size and style by value; references to the builder's locals would dangle.
    return [kit, size, style, name](Scene&, Transform* parent) {
        UiCard card = kit->Card(parent, name, UiRect{{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, 0}, size}, style);
        card.body->raycastTarget = false;  // the page takes the swipes
        RectTransform* picture = kit->Fill(card.root->transform(), "Picture");
        picture->gameObject()->AddComponent<RawImage>()->raycastTarget = false;
        return card.root->gameObject();
    };
}

}  // namespace

void BuildAboutScene(Scene& scene) {
    Engine& engine = scene.engine();
    const AboutLayout l = AboutLayout::Load(engine);
    // Shared, because the two element templates keep the kit in use after the build is over.
    auto kit = std::make_shared<UiKit>(scene, UiTheme::Load(engine));

    Transform* root = kit->Canvas("Canvas");
    kit->Backdrop(root);
    RectTransform* pageRt = kit->SafeArea(root);
    pageRt->gameObject()->SetName("AboutPage");
    Transform* page = pageRt->transform();
    auto* about = pageRt->gameObject()->AddComponent<Aboutnew>();

    UIImage* glow = kit->Image(page, "BlackPanel", l.glow, kit->art().glow(), l.glowColor);
    // The glow and the download button start hidden, as there is no application to show yet.
    glow->gameObject()->SetActive(false);
    about->blackPanel = glow->gameObject();
    kit->Label(page, "Title", l.title);
    kit->Label(page, "Subtitle", l.subtitle);

    // The rows start with the front slot at their place; each swipe moves them a step.
    UiRect bannerRow = l.bannerRow;
    // The row itself is only a point at the layout's place. The configured size goes to the
    // elements instead, which centre themselves on their slots.
    bannerRow.size = {0, 0};
    RectTransform* banners = kit->Element(page, "Panelbaner", bannerRow);
    UiRect iconRow = l.iconRow;
    iconRow.size = {0, 0};
    RectTransform* icons = kit->Element(page, "Panelicon", iconRow);
    about->panel = about->Panelbaner = banners->gameObject();
    about->panelicon = about->Panelicon = icons->gameObject();
    about->element = Element(kit, l.bannerRow.size, l.bannerCard, "Banner");
    about->elementicon = Element(kit, l.iconRow.size, l.iconCard, "Icon");
    // The step runs from centre to centre: by default 640 against a banner width of 600 leaves a
    // gap of 40, and 190 against 150 does the same for the icons.
    about->bannerStep = l.bannerStep;
    about->iconStep = l.iconStep;
    about->frontIconScale = l.frontIconScale;
    about->followRate = l.followRate;
    about->finishpos = {0, 0};
    about->finishpos1 = {0, 0};
    // Taken from the status label's own text, so the label already reads as loading when it is
    // created below.
    about->loadingText = l.status.text;
    about->emptyText = l.emptyText;
    if (Resources* res = engine.Get<Resources>()) about->scroll = res->LoadClip(l.scrollSound);
    about->statusText = kit->Label(page, "Status", l.status);

    UiButton download = kit->Button(page, "DownloadButton", l.downloadButton);
    UiButton back = kit->Button(page, "BackButton", l.backButton);
    about->downloadButton = download.root->gameObject();
    download.root->gameObject()->SetActive(false);
    // The callbacks hold a Ref and test it before each call, so a press that comes after the
    // component is gone does nothing.
    Ref<Aboutnew> ref(about);
    download.button->onClick.AddBinding(about, [ref] {
        if (ref) ref->PressDownload();
    });
    back.button->onClick.AddBinding(about, [ref] {
        if (ref) ref->PressBack();
    });
    // Esc (a phone's back) goes where the back button goes.
    scene.CreateGameObject("Escape")->AddComponent<EscapeKey>()->onEscape = [ref] {
        if (ref) ref->PressBack();
    };
}

}  // namespace tv
