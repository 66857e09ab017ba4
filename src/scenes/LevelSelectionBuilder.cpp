/*
 * Builds the level selection screen: first the fixed parts, then the path itself as a row of
 * queued build steps. The LevelSelectionScene component is the hub. It is given the layout's
 * numbers, the templates and the parts to drive, and the buttons call back into it through a Ref
 * that is tested before use. Its fields must be set before the build steps run, since those steps
 * generate the path from them. The order in which parts are created matters as well, because later
 * siblings are drawn over earlier ones.
 */
#include "scenes/LevelSelectionBuilder.h"

#include <memory>
#include <string>

#include "colouring/ColorizersProgression.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "gallery/GiftPrizePanel.h"
#include "gallery/PictureGifter.h"
#include "levels/AutoplayPath.h"
#include "levels/LevelSelectionScene.h"
#include "rewards/FreeSpinsTimeUI.h"
#include "rewards/WheelOfFortune.h"
#include "scenes/DotGameScene.h"
#include "scenes/GiftParts.h"
#include "scenes/LevelPathLayout.h"
#include "scenes/LevelPathTemplates.h"
#include "scenes/TutorialHighlightBuilder.h"
#include "scenes/WheelParts.h"
#include "scenes/kit/UiKit.h"
#include "session/SceneNames.h"
#include "shell/EscapeKey.h"
#include "tutorial/FirstWinHint.h"
#include "tutorial/TutorialUIHighlight.h"

namespace tv {

namespace {

// A menu button that leads to a scene: made only when this build has that scene.
UiButton SceneButton(UiKit& kit, Transform* parent, const std::string& name, const UiButtonDef& def,
                     std::string_view scene, LevelSelectionScene* driver,
                     void (LevelSelectionScene::*action)()) {
    // Without the scene the caller gets an empty UiButton and nothing is added to the parent.
    if (!kit.scene().engine().scenes().Has(std::string(scene))) return {};
    UiButton b = kit.Button(parent, name, def);
    Ref<LevelSelectionScene> d(driver);
    // The action is a pointer to a member, so one helper serves buttons that call different
    // methods; applying it takes the raw pointer behind the Ref.
    b.button->onClick.AddBinding(driver, [d, action] {
        if (d) (d.get()->*action)();
    });
    return b;
}

}  // namespace

void BuildLevelSelectionScene(Scene& scene) {
    const LevelPathLayout l = LevelPathLayout::Load(scene.engine());
    auto kit = std::make_shared<UiKit>(scene, UiTheme::Load(scene.engine()));
    Transform* canvas = kit->Canvas("Canvas");
    kit->Backdrop(canvas);
    // The path and its buttons keep clear of a phone's notch and home bar.
    Transform* root = kit->SafeArea(canvas)->transform();

    // The scroll view and its content, whose bottom edge is the path's start.
    RectTransform* view = kit->Element(root, "ScrollView", l.scrollView);
    // Clips the path to the view, as the content is taller than the screen part it shows in.
    view->gameObject()->AddComponent<RectMask2D>();
    view->gameObject()->AddComponent<UIImage>()->SetColor(Color::Clear());  // catches drags between buttons
    // Anchored and pivoted at the bottom and stretched to the view's width, so any change of the
    // 2000 it starts with moves the top edge and leaves the path's start in place.
    RectTransform* content =
        kit->Element(view->transform(), "Content", UiRect{{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 2000}});
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->viewport = view;
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Elastic;

    // Its x is counted from the content's middle, so the default -170 puts the tube left of centre
    // and leaves room for pictures on the right.
    RectTransform* tube =
        kit->Element(content->transform(), "MainLevelTube",
                     UiRect{{0.5f, 0}, {-1, -1}, {0.5f, 0}, {l.tubeX, 0}, {l.tubeWidth, 100}});
    kit->Rounded(tube, l.lockedColor, l.tubeWidth * 0.5f);
    // Starts with no height at the tube's bottom and grows upwards as its height is set.
    RectTransform* unlocked = kit->Element(tube->transform(), "UnlockedPart",
                                           UiRect{{0.5f, 0}, {-1, -1}, {0.5f, 0}, {0, 0}, {l.tubeWidth, 0}});
    kit->Rounded(unlocked, l.unlockedColor, l.tubeWidth * 0.5f);
    // A child of the unlocked part, anchored to its top: when the unlocked part grows, this one
    // moves up with it and needs no position of its own.
    RectTransform* locked = kit->Element(unlocked->transform(), "LockedPart",
                                         UiRect{{0.5f, 1}, {-1, -1}, {0.5f, 0}, {0, 0}, {l.tubeWidth, 0}});
    kit->Rounded(locked, l.lockedColor, l.tubeWidth * 0.5f);
    // Chained in the same way to the top of the locked part, so it stays at the path's upper end.
    UIImage* top = kit->Image(locked->transform(), "TopContinuation",
                              UiRect{{0.5f, 1}, {-1, -1}, {0.5f, 0}, {0, 0}, {l.tubeWidth, l.fadeHeight}},
                              kit->art().fade(), l.unlockedColor);
    // Three layers of the content's full size, made after the tube and so drawn over it; whatever
    // goes into a later layer covers the earlier ones.
    RectTransform* layer1 = kit->Fill(content->transform(), "Layer1");
    RectTransform* layer2 = kit->Fill(content->transform(), "Layer2");
    RectTransform* layer3 = kit->Fill(content->transform(), "Layer3");
    Text* hint = kit->Label(layer3->transform(), "TutorialLabel", l.tutorialLabel);
    // A longer text shrinks to fit, at most to half the style's size.
    hint->resizeTextForBestFit = true;
    hint->resizeTextMaxSize = l.tutorialLabel.style.size;
    hint->resizeTextMinSize = l.tutorialLabel.style.size / 2;

    // The header: home, the title and how far the player got.
    UiCard header = kit->Card(root, "Header", l.header, l.headerCard);
    UiButton home = kit->Button(header.root->transform(), "HomeButton", l.homeButton);
    kit->Label(header.root->transform(), "Title", l.title);
    Text* progress = kit->Label(header.root->transform(), "Progress", l.progress);
    // The platform's games buttons (shown on phones only) keep the screen's corner.
    UiButton googlePlay = kit->Button(root, "GooglePlayButton", l.googlePlayButton);
    // By default both buttons have the same corner and size, so they would cover each other if
    // shown together.
    UiButton gameCenter = kit->Button(root, "GameCenterButton", l.gameCenterButton);

    GameObject* go = scene.CreateGameObject("LevelSelectionScene");
    auto* driver = go->AddComponent<LevelSelectionScene>();
    const GiftsLayout giftLook = GiftsLayout::Load(scene.engine());
    // Must exist before the templates are made, because the gift button's template is given this
    // box.
    MessageBox* lockedGift = BuildGiftMessage(*kit, root, giftLook);
    const LevelPathTemplates t =
        LevelPathTemplates::Make(kit, l, GiftButtonTemplate(kit, giftLook, lockedGift));
    driver->layer1 = layer1;
    driver->layer2 = layer2;
    driver->layer3 = layer3;
    driver->vertDistBetweenLevels = l.vertDistBetweenLevels;
    driver->paddingBottom = l.paddingBottom;
    driver->mainLevelTube = tube;
    driver->mainLevelTubeUnlockedPart = unlocked;
    driver->mainLevelTubeLockedPart = locked;
    driver->topFakeTubeContinuation = top;
    driver->levelButtonPref = t.levelButton;
    driver->galleryPicPref = t.galleryPicture;
    driver->straightStickPref = t.straightStick;
    driver->bendedStickPref = t.bendedStick;
    driver->posForGalPicture = l.posForGalPicture;
    driver->posForStraightStick = l.posForStraightStick;
    driver->posForBendedStick = l.posForBendedStick;
    driver->unlockedColor = l.unlockedColor;
    driver->lockedColor = l.lockedColor;
    driver->googlePlayButton = googlePlay.root->gameObject();
    driver->gameCenterButton = gameCenter.root->gameObject();
    driver->scrollViewRT = view;
    driver->contentRT = content;
    driver->percForCurButtonHeight = l.percForCurButtonHeight;
    // The driver gets the label's rect, not its text, so it can place the hint.
    driver->tutorialLbl = RectTransform::Get(hint->gameObject());
    driver->contentTopPadding = l.contentTopPadding;
    driver->progressText = progress;
    // The raw pattern with {0} and {1} is passed on too, as the label's own text is lost once
    // numbers are written into it.
    driver->progressFormat = l.progress.text;

    Ref<LevelSelectionScene> d(driver);
    home.button->onClick.AddBinding(driver, [d] {
        if (d) d->BackButton();
    });
    SceneButton(*kit, root, "GalleryButton", l.galleryButton, SceneNames::Gallery, driver,
                &LevelSelectionScene::GalleryButton);
    // Kept because the countdown below takes this button's icon; if the scene is missing, that is
    // the icon of an empty UiButton.
    const UiButton wheelButton =
        SceneButton(*kit, root, "WheelButton", l.wheelButton, SceneNames::FortuneWheel, driver,
                    &LevelSelectionScene::FortuneWheelButton);
    // The countdown under it spins right here, on the wheel panel.
    FreeSpinsTimeUI* countdown = BuildWheelCountdown(*kit, root, l.wheelCountdown, wheelButton.icon, [d] {
        if (d) d->OpenWheelOfFortune();
    });
    SceneButton(*kit, root, "AboutButton", l.aboutButton, SceneNames::About, driver,
                &LevelSelectionScene::AboutButton);
    // The wheel panel over everything, gifts too; Esc closes it before it leaves the path.
    const WheelParts wheel = BuildWheelPanel(kit, canvas);
    // Joins the two halves: the panel's wheel learns of the countdown that was built earlier,
    // outside the panel. The panel hangs on the canvas and not on the safe area, so it also covers
    // things added to the safe area later.
    wheel.wheel->freeSpinTimeUI = countdown;
    driver->wheelOfFortune = wheel.wheel;
    // The wheel's escape is asked first and returns true when it has used the key; only on false
    // does the key act as the back button.
    go->AddComponent<EscapeKey>()->onEscape = [d, wheelEscape = wheel.escape] {
        if (wheelEscape()) return;
        if (d) d->BackButton();
    };
    if (DotGameSceneAutoplay()) go->AddComponent<AutoplayPath>()->path = driver;

    // After the first win, a one-time hint lifts the first picture under the highlight.
    const TutorialHighlightLook look = TutorialHighlightLook::Load(*kit);
    auto* firstWin = go->AddComponent<FirstWinHint>();
    firstWin->path = driver;
    firstWin->highlight = BuildTutorialHighlight(*kit, root, look);
    firstWin->text = look.firstWinText;
    Engine* engine = &scene.engine();
    // Asks for the scene each time it is called, while the picture displays look it up once when
    // they are made.
    firstWin->canOpenPicture = [engine] {
        return engine->scenes().Has(std::string(SceneNames::ColorizerScene));
    };

    // Gifts last: the prize panel and its sparks over everything.
    const GiftParts gifts = BuildGiftParts(*kit, root, giftLook);
    driver->pictureGifter = gifts.gifter;
    driver->giftPrizePanel = gifts.prizePanel;

    // The path itself: one build step per picture.
    scene.AddBuildStep([d](Scene&) {
        if (d) d->BeginGeneration();
    });
    // With no progression instance the count is 0, and only the opening and closing steps are
    // queued.
    const int pictures =
        ColorizersProgression::Instance ? ColorizersProgression::Instance->ColorizerCount() : 0;
    // Each step keeps its own copy of i. Three pictures make five steps: begin, pictures 0, 1 and
    // 2, finish.
    for (int i = 0; i < pictures; ++i)
        scene.AddBuildStep([d, i](Scene&) {
            if (d) d->GeneratePicture(i);
        });
    // Queued after all the pictures, so the closing work finds the whole path generated.
    scene.AddBuildStep([d](Scene&) {
        if (d) d->FinishGeneration();
    });
}

}  // namespace tv
