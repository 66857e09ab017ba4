/*
 * Builds one canvas that shows the kit's controls side by side: a card of controls, a row of text
 * sizes, a long clipped list and a pop-up panel. Places, colours and counts are read from a JSON
 * layout. The panel is the part with a life cycle: SandboxPanel flips a bool on the Animator, the
 * Animator writes alpha and scale through bound setters, and an event at the end of the closing
 * clip switches the panel off.
 */
#include "scenes/UiSandboxScene.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "scenes/kit/UiKit.h"

namespace tv {

namespace {

// Where everything sits and how it looks (assets/ui/ui_sandbox.json).
struct SandboxLayout {
    Color background{0.086f, 0.094f, 0.122f, 1};
    UiLabelDef title, subtitle;
    UiRect controls;
    UiCardStyle controlsStyle;
    UiButtonDef openButton;
    UiRect toggle;
    UiLabelDef toggleLabel;
    UiRect slider;
    UiLabelDef sliderValue;
    UiRect textSizes;
    // One label is made per number, and a list in the JSON replaces this one as a whole.
    std::vector<int> sizes{24, 36, 48, 64};
    UiTextStyle sizeText;
    UiRect list;
    UiCardStyle listStyle;
    float listInset = 20;
    // With the defaults the content is 30 * 96 + 29 * 12 = 3228 units high, long enough to need
    // scrolling.
    int entries = 30;
    float entryHeight = 96;
    float entrySpacing = 12;
    UiCardStyle entryStyle;
    UiTextStyle entryName, entryDetail;
    UiRect panelCard;
    UiCardStyle panelStyle;
    Color panelDim{0, 0, 0, 0.6f};
    UiLabelDef panelTitle, panelBody;
    UiButtonDef closeButton;
    float openSeconds = 0.25f;
    float closeSeconds = 0.2f;
    // The card grows from this scale to 1 while opening and shrinks back to it while closing.
    float fromScale = 0.85f;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SandboxLayout, background, title, subtitle, controls,
                                                controlsStyle, openButton, toggle, toggleLabel, slider,
                                                sliderValue, textSizes, sizes, sizeText, list, listStyle,
                                                listInset, entries, entryHeight, entrySpacing, entryStyle,
                                                entryName, entryDetail, panelCard, panelStyle, panelDim,
                                                panelTitle, panelBody, closeButton, openSeconds, closeSeconds,
                                                fromScale)

/// Opens and closes its panel through the panel's animation: "ENTRY" waits,
/// "fade1" fades and scales it in, "fade1_backwards" out; "toClose" picks the way.
class SandboxPanel : public Behaviour {
public:
    Ref<Animator> animator;
    // The object is activated first because the animator sits on it. Clearing the bool leads from
    // "ENTRY" to "fade1", and also back to "fade1" when the panel is reopened while it is still
    // fading out.
    void Open() {
        gameObject()->SetActive(true);
        if (Animator* a = animator.get()) a->SetBool("toClose", false);
    }
    void Close() {
        // The bool leads out of "fade1" alone. In "ENTRY" setting it would block the one way
        // onward, the closing clip would not play and its event would not come, so the panel is
        // switched off directly. A second close during the fade out also ends it at once.
        if (Animator* a = animator.get(); a && a->IsInState("fade1")) {
            a->SetBool("toClose", true);
        } else {
            gameObject()->SetActive(false);
        }
    }
    // Reached through the event on the closing clip, so the panel stays visible until its fade is
    // done.
    void CloseAnimationFinished() { gameObject()->SetActive(false); }
};

// Keys are pairs of time and value. The closing clip begins with the values the opening one ends
// on, alpha 1 and scale 1, so a fully open panel does not jump when it starts to close.
std::shared_ptr<const AnimatorController> PanelController(const SandboxLayout& l) {
    auto open = std::make_shared<AnimationClip>("fade1");
    open->AddTrack("alpha", {{0, 0}, {l.openSeconds, 1}});
    open->AddTrack("scale", {{0, l.fromScale}, {l.openSeconds, 1}});
    open->AddEvent(l.openSeconds, "OpenAnimationFinished");
    auto close = std::make_shared<AnimationClip>("fade1_backwards");
    close->AddTrack("alpha", {{0, 1}, {l.closeSeconds, 0}});
    close->AddTrack("scale", {{0, 1}, {l.closeSeconds, l.fromScale}});
    close->AddEvent(l.closeSeconds, "CloseAnimationFinished");
    auto c = std::make_shared<AnimatorController>();
    c->AddState("ENTRY");
    c->AddState("fade1", open);
    c->AddState("fade1_backwards", close);
    // Starting as false lets "ENTRY" pass on to "fade1" without any further call.
    c->AddBool("toClose", false);
    c->AddTransition("ENTRY", "fade1").IfNot("toClose");
    c->AddTransition("fade1", "fade1_backwards").If("toClose");
    c->AddTransition("fade1_backwards", "fade1").IfNot("toClose");
    return c;
}

}  // namespace

void BuildUiSandboxScene(Scene& scene) {
    SandboxLayout l;
    SceneData::Load(SceneData::UiFile(scene.engine(), "ui_sandbox"), l);
    UiKit kit(scene, UiTheme::Load(scene.engine()));
    Transform* root = kit.Canvas("Canvas");
    kit.Fill(root, "Background")->gameObject()->AddComponent<UIImage>()->SetColor(l.background);
    kit.Label(root, "Title", l.title);
    kit.Label(root, "Subtitle", l.subtitle);

    // Controls card.
    UiCard card = kit.Card(root, "Controls", l.controls, l.controlsStyle);
    Transform* ct = card.root->transform();
    UiButton openButton = kit.Button(ct, "OpenButton", l.openButton);
    kit.Switch(ct, "Toggle", l.toggle, true);
    kit.Label(ct, "ToggleLabel", l.toggleLabel);
    UiSlider slider = kit.Slider(ct, "Slider", l.slider, 0, 100, true, 50);
    Text* valueText = kit.Label(ct, "SliderValue", l.sliderValue);
    const std::string valuePrefix = l.sliderValue.text;
    // Written by hand to match the slider's starting value of 50, since the binding below is added
    // afterwards and reports later changes only.
    valueText->SetText(valuePrefix + " 50");
    Ref<Text> valueRef = valueText;
    // The prefix is captured by value because the layout is a local that ends with this function.
    // The cast drops any fraction, so 49.9 would read 49.
    slider.slider->onValueChanged.AddBinding(valueText, [valueRef, valuePrefix](float v) {
        if (valueRef) valueRef->SetText(valuePrefix + " " + std::to_string(static_cast<int>(v)));
    });

    // Text sizes in a row.
    RectTransform* sizes = kit.Element(ct, "TextSizes", l.textSizes);
    auto* row = sizes->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 10;
    row->childAlignment = TextAnchor::MiddleCenter;
    // The labels get an empty rectangle, as the layout group on the row places them.
    for (int size : l.sizes) {
        UiTextStyle style = l.sizeText;
        style.size = size;
        kit.Label(sizes->transform(), "Size" + std::to_string(size), UiRect{}, std::to_string(size) + " px",
                  style);
    }

    // The list fills the rest of the screen, so taller screens show more entries.
    UiCard listCard = kit.Card(root, "ListCard", l.list, l.listStyle);
    RectTransform* viewport = kit.Fill(listCard.root->transform(), "Viewport");
    // Pulls each edge inwards, so an inset of 20 makes the viewport 40 narrower and 40 lower than
    // the card.
    viewport->SetOffsetMin({l.listInset, l.listInset});
    viewport->SetOffsetMax({-l.listInset, -l.listInset});
    viewport->gameObject()->AddComponent<RectMask2D>();
    // Stretched across the top with its pivot on the upper edge, so the height that the fitter
    // adds grows downwards and the first entry stays at the top.
    RectTransform* content =
        kit.Element(viewport->transform(), "Content", UiRect{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
    auto* col = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    col->spacing = l.entrySpacing;
    // Entries keep the preferred height from their LayoutElement instead of being stretched to
    // share spare room.
    col->childForceExpandHeight = false;
    content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < l.entries; ++i) {
        RectTransform* entry =
            RectTransform::Of(scene.CreateGameObject("Entry" + std::to_string(i + 1), content->transform()));
        entry->gameObject()->AddComponent<LayoutElement>()->preferredHeight = l.entryHeight;
        kit.Rounded(entry, l.entryStyle.fill, l.entryStyle.radius);
        RectTransform* textArea = kit.Fill(entry->transform(), "TextArea");
        textArea->SetOffsetMin({32, 0});
        textArea->SetOffsetMax({-32, 0});
        // Name and detail both fill the same area, so only the alignment in their two styles keeps
        // them apart.
        const UiRect whole{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
        kit.Label(textArea->transform(), "Name", whole, "Entry " + std::to_string(i + 1), l.entryName);
        // Gives varied numbers that are the same on every run, which screenshots rely on: the
        // first four entries show 0, 37, 74 and 11.
        kit.Label(textArea->transform(), "Detail", whole, std::to_string((i * 37) % 100) + " %",
                  l.entryDetail);
    }
    auto* scroll = viewport->gameObject()->AddComponent<ScrollRect>();
    viewport->gameObject()->AddComponent<UIImage>()->SetColor(Color::Clear());  // catches drags between entries
    scroll->content = content;
    scroll->horizontal = false;

    // The pop-up panel: a dimming blocker and a card, faded by a canvas group.
    RectTransform* panel = kit.Fill(root, "Panel");
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    // Matches the first key of "fade1", so the panel does not flash up at full strength before the
    // animation has written a value.
    group->alpha = 0;
    panel->gameObject()->AddComponent<UIImage>()->SetColor(l.panelDim);
    UiCard pCard = kit.Card(panel->transform(), "Card", l.panelCard, l.panelStyle);
    kit.Label(pCard.root->transform(), "Title", l.panelTitle);
    kit.Label(pCard.root->transform(), "Body", l.panelBody);
    UiButton closeButton = kit.Button(pCard.root->transform(), "CloseButton", l.closeButton);

    auto* animator = panel->gameObject()->AddComponent<Animator>();
    // Unscaled time keeps the panel moving even when the game's time scale is zero.
    animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    animator->SetController(PanelController(l));
    Ref<CanvasGroup> groupRef = group;
    Ref<Transform> cardT = pCard.root->transform();
    animator->BindProperty("alpha", [groupRef](float a) {
        if (groupRef) groupRef->alpha = a;
    });
    // Scales the card alone; the dimming image on the panel keeps covering the whole canvas.
    animator->BindProperty("scale", [cardT](float s) {
        if (cardT) cardT->SetLocalScale({s, s, 1});
    });
    auto* panelCtl = panel->gameObject()->AddComponent<SandboxPanel>();
    panelCtl->animator = animator;
    Ref<SandboxPanel> ctl = panelCtl;
    animator->BindEvent("CloseAnimationFinished", [ctl] {
        if (ctl) ctl->CloseAnimationFinished();
    });
    openButton.button->onClick.AddBinding(panelCtl, [ctl] {
        if (ctl) ctl->Open();
    });
    closeButton.button->onClick.AddBinding(panelCtl, [ctl] {
        if (ctl) ctl->Close();
    });
    // Comes last, when everything is wired; Open switches the panel on.
    panel->gameObject()->SetActive(false);
}

}  // namespace tv
