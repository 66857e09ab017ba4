#include "scenes/UiSandboxScene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace tv {

namespace {

const Color kBackground = Color::FromBytes(22, 24, 31);
const Color kCard = Color::FromBytes(36, 39, 50);
const Color kEntry = Color::FromBytes(50, 55, 70);
const Color kAccent = Color::FromBytes(64, 140, 255);
const Color kTextMain = Color::FromBytes(235, 238, 245);
const Color kTextDim = Color::FromBytes(150, 158, 175);

/// A white rounded square with soft edges, 9-sliced at its corners.
std::shared_ptr<Sprite> RoundedSprite(int size, float radius) {
    std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4, 255);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distance outside the inner square whose corners are the arc centres.
            float cx = std::clamp(x + 0.5f, radius, size - radius), cy = std::clamp(y + 0.5f, radius, size - radius);
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            float a = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
            px[(static_cast<size_t>(y) * size + x) * 4 + 3] = Color::ToByte(a);
        }
    auto tex = Texture::FromPixels(size, size, px.data(), true);
    float b = std::ceil(radius);
    return Sprite::Create(tex, {}, {0.5f, 0.5f}, 100, SpriteBorder{b, b, b, b});
}

std::shared_ptr<Sprite> CircleSprite(int size) { return RoundedSprite(size, size * 0.5f); }

RectTransform* Element(Scene& scene, Transform* parent, const std::string& name) {
    return RectTransform::Of(scene.CreateGameObject(name, parent));
}

/// Anchored at the parent's top centre, its own top edge `top` units down.
RectTransform* TopElement(Scene& scene, Transform* parent, const std::string& name, Vec2 size, float x, float top) {
    RectTransform* rt = Element(scene, parent, name);
    rt->SetAnchors({0.5f, 1}, {0.5f, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition({x, -top});
    return rt;
}

UIImage* Rounded(RectTransform* rt, const std::shared_ptr<Sprite>& sprite, Color c) {
    auto* img = rt->gameObject()->AddComponent<UIImage>();
    img->SetSprite(sprite);
    img->type = UIImage::Type::Sliced;
    img->SetColor(c);
    return img;
}

Text* Label(Scene& scene, Transform* parent, const std::string& name, const std::string& text, int size,
            TextAnchor align, Color c, FontStyle style = FontStyle::Normal) {
    RectTransform* rt = Element(scene, parent, name);
    rt->Stretch();
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->SetText(text);
    t->fontSize = size;
    t->alignment = align;
    t->fontStyle = style;
    t->SetColor(c);
    t->raycastTarget = false;
    return t;
}

Button* MakeButton(Scene& scene, RectTransform* rt, const std::shared_ptr<Sprite>& sprite, const std::string& text) {
    UIImage* bg = Rounded(rt, sprite, kAccent);
    auto* b = rt->gameObject()->AddComponent<Button>();
    b->targetGraphic = bg;
    b->colors.highlightedColor = {1.1f, 1.1f, 1.1f, 1};
    b->colors.pressedColor = {0.75f, 0.75f, 0.8f, 1};
    Label(scene, rt->transform(), "Label", text, 44, TextAnchor::MiddleCenter, Color::White(), FontStyle::Bold);
    return b;
}

/// Opens and closes its panel through the panel's animation: "ENTRY" waits,
/// "fade1" fades and scales it in, "fade1_backwards" out; "toClose" picks the way.
class SandboxPanel : public Behaviour {
public:
    Ref<Animator> animator;
    void Open() {
        gameObject()->SetActive(true);
        if (Animator* a = animator.get()) a->SetBool("toClose", false);
    }
    void Close() {
        if (Animator* a = animator.get(); a && a->IsInState("fade1")) {
            a->SetBool("toClose", true);
        } else {
            gameObject()->SetActive(false);
        }
    }
    void CloseAnimationFinished() { gameObject()->SetActive(false); }
};

std::shared_ptr<const AnimatorController> PanelController() {
    auto open = std::make_shared<AnimationClip>("fade1");
    open->AddTrack("alpha", {{0, 0}, {0.25f, 1}});
    open->AddTrack("scale", {{0, 0.85f}, {0.25f, 1}});
    open->AddEvent(0.25f, "OpenAnimationFinished");
    auto close = std::make_shared<AnimationClip>("fade1_backwards");
    close->AddTrack("alpha", {{0, 1}, {0.2f, 0}});
    close->AddTrack("scale", {{0, 1}, {0.2f, 0.85f}});
    close->AddEvent(0.2f, "CloseAnimationFinished");
    auto c = std::make_shared<AnimatorController>();
    c->AddState("ENTRY");
    c->AddState("fade1", open);
    c->AddState("fade1_backwards", close);
    c->AddBool("toClose", false);
    c->AddTransition("ENTRY", "fade1").IfNot("toClose");
    c->AddTransition("fade1", "fade1_backwards").If("toClose");
    c->AddTransition("fade1_backwards", "fade1").IfNot("toClose");
    return c;
}

}  // namespace

void BuildUiSandboxScene(Scene& scene) {
    auto rounded = RoundedSprite(64, 22);
    auto smallRound = RoundedSprite(32, 10);
    auto circle = CircleSprite(64);

    GameObject* canvasGo = scene.CreateGameObject("Canvas");
    canvasGo->AddComponent<Canvas>();
    auto* scaler = canvasGo->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0;
    canvasGo->AddComponent<GraphicRaycaster>();
    Transform* root = canvasGo->transform();

    RectTransform* bg = Element(scene, root, "Background");
    bg->Stretch();
    bg->gameObject()->AddComponent<UIImage>()->SetColor(kBackground);

    RectTransform* title = TopElement(scene, root, "Title", {1000, 100}, 0, 60);
    Label(scene, title->transform(), "Text", "Tovanel UI", 72, TextAnchor::MiddleCenter, kTextMain, FontStyle::Bold);
    RectTransform* sub = TopElement(scene, root, "Subtitle", {1000, 50}, 0, 165);
    Label(scene, sub->transform(), "Text", "Every control on one screen", 34, TextAnchor::MiddleCenter, kTextDim);

    // Controls card.
    RectTransform* card = TopElement(scene, root, "Controls", {960, 560}, 0, 260);
    Rounded(card, rounded, kCard);
    Transform* ct = card->transform();

    RectTransform* openRt = TopElement(scene, ct, "OpenButton", {400, 120}, -230, 40);
    Button* openButton = MakeButton(scene, openRt, rounded, "Open panel");

    RectTransform* toggleRt = TopElement(scene, ct, "Toggle", {400, 120}, 230, 40);
    auto* toggleHit = toggleRt->gameObject()->AddComponent<UIImage>();
    toggleHit->SetColor(Color::Clear());
    RectTransform* box = Element(scene, toggleRt->transform(), "Box");
    box->SetAnchors({0, 0.5f}, {0, 0.5f});
    box->SetSizeDelta({84, 84});
    box->SetAnchoredPosition({60, 0});
    UIImage* boxImg = Rounded(box, smallRound, kEntry);
    RectTransform* check = Element(scene, box->transform(), "Checkmark");
    check->SetSizeDelta({50, 50});
    UIImage* checkImg = Rounded(check, smallRound, kAccent);
    RectTransform* toggleLabel = Element(scene, toggleRt->transform(), "LabelArea");
    toggleLabel->Stretch();
    toggleLabel->SetOffsetMin({130, 0});
    Label(scene, toggleLabel->transform(), "Label", "Sound", 42, TextAnchor::MiddleLeft, kTextMain);
    auto* toggle = toggleRt->gameObject()->AddComponent<Toggle>();
    toggle->targetGraphic = boxImg;
    toggle->graphic = checkImg;
    toggle->SetIsOnWithoutNotify(true);

    RectTransform* sliderRt = TopElement(scene, ct, "Slider", {800, 60}, 0, 220);
    auto* sliderHit = sliderRt->gameObject()->AddComponent<UIImage>();
    sliderHit->SetColor(Color::Clear());
    RectTransform* track = Element(scene, sliderRt->transform(), "Track");
    track->SetAnchors({0, 0.5f}, {1, 0.5f});
    track->SetSizeDelta({0, 20});
    Rounded(track, smallRound, kEntry);
    RectTransform* fillArea = Element(scene, track->transform(), "FillArea");
    fillArea->Stretch();
    RectTransform* fill = Element(scene, fillArea->transform(), "Fill");
    fill->Stretch();
    Rounded(fill, smallRound, kAccent);
    RectTransform* handleArea = Element(scene, track->transform(), "HandleArea");
    handleArea->Stretch();
    RectTransform* handle = Element(scene, handleArea->transform(), "Handle");
    handle->SetSizeDelta({56, 56});
    auto* handleImg = handle->gameObject()->AddComponent<UIImage>();
    handleImg->SetSprite(circle);
    handleImg->SetColor(kTextMain);
    auto* slider = sliderRt->gameObject()->AddComponent<Slider>();
    slider->fillRect = fill;
    slider->handleRect = handle;
    slider->targetGraphic = handleImg;
    slider->minValue = 0;
    slider->maxValue = 100;
    slider->wholeNumbers = true;
    slider->SetValueWithoutNotify(50);

    RectTransform* valueRt = TopElement(scene, ct, "SliderValue", {800, 56}, 0, 290);
    Text* valueText = Label(scene, valueRt->transform(), "Text", "Volume 50", 36, TextAnchor::MiddleCenter, kTextDim);
    Ref<Text> valueRef = valueText;
    slider->onValueChanged.AddBinding(valueText, [valueRef](float v) {
        if (valueRef) valueRef->SetText("Volume " + std::to_string(static_cast<int>(v)));
    });

    // Text sizes in a row.
    RectTransform* sizes = TopElement(scene, ct, "TextSizes", {880, 120}, 0, 390);
    auto* row = sizes->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 10;
    row->childAlignment = TextAnchor::MiddleCenter;
    for (int s : {24, 36, 48, 64}) {
        RectTransform* cell = Element(scene, sizes->transform(), "Size" + std::to_string(s));
        auto* t = cell->gameObject()->AddComponent<Text>();
        t->SetText(std::to_string(s) + " px");
        t->fontSize = s;
        t->alignment = TextAnchor::MiddleCenter;
        t->SetColor(kTextMain);
        t->raycastTarget = false;
    }

    // The list fills the rest of the screen, so taller screens show more entries.
    RectTransform* listCard = Element(scene, root, "ListCard");
    listCard->SetAnchors({0, 0}, {1, 1});
    listCard->SetSizeDelta({0, 0});
    listCard->SetAnchoredPosition({0, 0});
    listCard->SetOffsetMin({60, 80});
    listCard->SetOffsetMax({-60, -860});
    Rounded(listCard, rounded, kCard);
    RectTransform* viewport = Element(scene, listCard->transform(), "Viewport");
    viewport->Stretch();
    viewport->SetOffsetMin({20, 20});
    viewport->SetOffsetMax({-20, -20});
    viewport->gameObject()->AddComponent<RectMask2D>();
    RectTransform* content = Element(scene, viewport->transform(), "Content");
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 0});
    content->SetAnchoredPosition({0, 0});
    auto* col = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    col->spacing = 12;
    col->padding = {0, 0, 0, 0};
    col->childForceExpandHeight = false;
    content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 30; ++i) {
        RectTransform* entry = Element(scene, content->transform(), "Entry" + std::to_string(i + 1));
        entry->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 96;
        Rounded(entry, smallRound, kEntry);
        RectTransform* textArea = Element(scene, entry->transform(), "TextArea");
        textArea->Stretch();
        textArea->SetOffsetMin({32, 0});
        textArea->SetOffsetMax({-32, 0});
        Label(scene, textArea->transform(), "Name", "Entry " + std::to_string(i + 1), 40, TextAnchor::MiddleLeft, kTextMain);
        Label(scene, textArea->transform(), "Detail", std::to_string((i * 37) % 100) + " %", 32, TextAnchor::MiddleRight,
              kTextDim);
    }
    auto* scroll = viewport->gameObject()->AddComponent<ScrollRect>();
    viewport->gameObject()->AddComponent<UIImage>()->SetColor(Color::Clear());  // catches drags between entries
    scroll->content = content;
    scroll->horizontal = false;

    // The pop-up panel: a dimming blocker and a card, faded by a canvas group.
    RectTransform* panel = Element(scene, root, "Panel");
    panel->Stretch();
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    group->alpha = 0;
    panel->gameObject()->AddComponent<UIImage>()->SetColor(Color(0, 0, 0, 0.6f));
    RectTransform* pCard = Element(scene, panel->transform(), "Card");
    pCard->SetSizeDelta({840, 620});
    Rounded(pCard, rounded, kCard);
    RectTransform* pTitle = TopElement(scene, pCard->transform(), "Title", {760, 90}, 0, 50);
    Label(scene, pTitle->transform(), "Text", "A panel", 60, TextAnchor::MiddleCenter, kTextMain, FontStyle::Bold);
    RectTransform* pBody = TopElement(scene, pCard->transform(), "Body", {720, 220}, 0, 160);
    Label(scene, pBody->transform(), "Text",
          "It opens and closes with its animation and blocks the controls underneath while it is up.", 36,
          TextAnchor::UpperCenter, kTextDim);
    RectTransform* closeRt = TopElement(scene, pCard->transform(), "CloseButton", {360, 110}, 0, 450);
    Button* closeButton = MakeButton(scene, closeRt, rounded, "Close");

    auto* animator = panel->gameObject()->AddComponent<Animator>();
    animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    animator->SetController(PanelController());
    Ref<CanvasGroup> groupRef = group;
    Ref<Transform> cardT = pCard->transform();
    animator->BindProperty("alpha", [groupRef](float a) {
        if (groupRef) groupRef->alpha = a;
    });
    animator->BindProperty("scale", [cardT](float s) {
        if (cardT) cardT->SetLocalScale({s, s, 1});
    });
    auto* panelCtl = panel->gameObject()->AddComponent<SandboxPanel>();
    panelCtl->animator = animator;
    Ref<SandboxPanel> ctl = panelCtl;
    animator->BindEvent("CloseAnimationFinished", [ctl] {
        if (ctl) ctl->CloseAnimationFinished();
    });
    openButton->onClick.AddBinding(panelCtl, [ctl] {
        if (ctl) ctl->Open();
    });
    closeButton->onClick.AddBinding(panelCtl, [ctl] {
        if (ctl) ctl->Close();
    });
    panel->gameObject()->SetActive(false);
}

}  // namespace tv
