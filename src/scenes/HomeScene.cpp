/*
 * Builds the menu from a layout struct and wires it to one HomeSceneManager, created first so that
 * the buttons can be bound to it as they are made. Clicks run through a Ref to a manager method,
 * and the manager in turn gets pointers to the widgets it works with. The menu sits under the safe
 * area, while the settings, developer and wheel panels go on the canvas after it and so draw above
 * it. Some links are closed late, because the long press, the countdown and Esc all depend on
 * panels built near the end.
 */
#include "scenes/HomeScene.h"

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "rewards/FreeSpinsTimeUI.h"
#include "rewards/WheelOfFortune.h"
#include "scenes/DotGameScene.h"
#include "scenes/SettingsPanels.h"
#include "scenes/WheelParts.h"
#include "scenes/kit/AutoPress.h"
#include "scenes/kit/LongPress.h"
#include "scenes/kit/UiAppear.h"
#include "scenes/kit/UiCounter.h"
#include "scenes/kit/UiKit.h"
#include "scenes/panels/PowerupsPanels.h"
#include "session/SceneNames.h"
#include "shell/DeveloperSettings.h"
#include "shell/EscapeKey.h"
#include "shell/HomeSceneManager.h"
#include "shell/SettingsUIManager.h"

namespace tv {

namespace {

// Defaults for every part of the menu, which home.json may override. Each widget has a fixed place
// of its own, so moving one doesn't push its neighbours.
struct HomeLayout {
    UiRect glow{{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, 600}, {560, 560}};
    Color glowColor{0.3f, 0.8f, 1, 0.5f};
    UiRect ball{{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, 600}, {200, 200}};
    std::string ballSprite = "ball_cyan";
    UiLabelDef title{{{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, 380}, {900, 170}}, {132, true}, "Tovanel"};
    UiLabelDef tagline{{{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, 280}, {900, 64}}, {40}, ""};
    float developerHoldSeconds = 1.2f;
    UiRect bestScoreCard{{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, 70}, {660, 200}};
    UiCardStyle bestScoreCardStyle;
    // The trophy is centred at 110 and 100 wide, so it ends at 160. The caption and the score
    // start at 200 and are 420 wide, ending at 620 in a card of 660.
    UiRect trophy{{0, 0.5f}, {-1, -1}, {0.5f, 0.5f}, {110, 0}, {100, 100}};
    Color trophyColor{1, 0.8f, 0.3f, 1};
    UiLabelDef bestScoreCaption{{{0, 0.5f}, {-1, -1}, {0, 0.5f}, {200, 40}, {420, 56}}, {36}, "Best score"};
    UiLabelDef bestScore{{{0, 0.5f}, {-1, -1}, {0, 0.5f}, {200, -26}, {420, 96}}, {80, true}, "0"};
    UiRect powerupsSlot{{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, -170}, {900, 180}};
    UiButtonDef playButton{
        {{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, -420}, {660, 200}}, "Play", "play", "primary", true};
    // Gallery and tutorial form one row: their centres are 340 apart and each is 320 wide, which
    // leaves a gap of 20 and a total of 660, the width of the play button above.
    UiButtonDef galleryButton{{{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {-170, -650}, {320, 150}},
                               "Gallery",
                               "gallery",
                               "secondary",
                               true};
    UiButtonDef tutorialButton{
        {{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {170, -650}, {320, 150}}, "How to", "tutorial", "secondary", true};
    UiButtonDef settingsButton{
        {{1, 1}, {-1, -1}, {1, 1}, {-44, -44}, {140, 140}}, "", "gear", "round", true};
    UiButtonDef aboutButton{{{0, 1}, {-1, -1}, {0, 1}, {44, -44}, {140, 140}}, "", "info", "round", true};
    // Starts 20 units right of the about button: 44 + 140 + 20 = 204. The timer hangs from this
    // button's middle, 204 + 70 = 274, and 12 units under its lower edge, 44 + 140 + 12 = 196, so
    // the two must be moved together.
    UiButtonDef wheelButton{{{0, 1}, {-1, -1}, {0, 1}, {204, -44}, {140, 140}}, "", "wheel", "round", true};
    /// The countdown to the next free spin, a pill under the wheel's button; the wheel icon
    /// turns while a spin is ready.
    UiRect wheelTimer{{0, 1}, {-1, -1}, {0.5f, 1}, {274, -196}, {176, 56}};
    UiCardStyle wheelTimerStyle{{0.12f, 0.14f, 0.24f, 0.96f}, 28, true, {1, 0.8f, 0.3f, 0.3f}};
    UiTextStyle wheelTimerText{30, true, {0.95f, 0.97f, 1, 1}};
    UiLabelDef wheelReady{
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, {30, true, {1, 0.8f, 0.3f, 1}}, "Free spin!"};
    float wheelIconTurn = 90;  ///< degrees a second while a spin is ready
    // Both leaderboard buttons use this same rectangle, so no more than one should be visible at a
    // time. HomeSceneManager is given both objects.
    UiButtonDef googlePlayButton{
        {{1, 1}, {-1, -1}, {1, 1}, {-204, -44}, {140, 140}}, "", "trophy", "round", false};
    UiButtonDef gameCenterButton{
        {{1, 1}, {-1, -1}, {1, 1}, {-204, -44}, {140, 140}}, "", "trophy", "round", false};
    float appearSeconds = 0.45f;
    float appearStagger = 0.07f;
};
// A new field must be added to this list too; without that it compiles but keeps its default
// whatever the JSON says.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(HomeLayout, glow, glowColor, ball, ballSprite, title, tagline,
                                                developerHoldSeconds, bestScoreCard, bestScoreCardStyle,
                                                trophy, trophyColor, bestScoreCaption, bestScore,
                                                powerupsSlot, playButton, galleryButton, tutorialButton,
                                                settingsButton, aboutButton, wheelButton, wheelTimer,
                                                wheelTimerStyle, wheelTimerText, wheelReady, wheelIconTurn,
                                                googlePlayButton, gameCenterButton, appearSeconds,
                                                appearStagger)

}  // namespace

void BuildHomeScene(Scene& scene) {
    Engine& engine = scene.engine();
    HomeLayout l;
    SceneData::Load(SceneData::UiFile(engine, "home"), l);
    const SettingsLayout settings = SettingsLayout::Load(engine);
    // Shared because the wheel panel's builder takes the pointer itself; the other builders borrow
    // the kit by reference.
    auto kitPtr = std::make_shared<UiKit>(scene, UiTheme::Load(engine));
    UiKit& kit = *kitPtr;
    Transform* canvas = kit.Canvas("Canvas");
    kit.Backdrop(canvas);
    // The menu keeps clear of a phone's notch and home bar; the panels' covers do not.
    Transform* root = kit.SafeArea(canvas)->transform();

    GameObject* go = scene.CreateGameObject("HomeSceneManager");
    auto* home = go->AddComponent<HomeSceneManager>();
    Ref<HomeSceneManager> h(home);
    // Binds a button to a manager method given as a member pointer. The handler tests its Ref, so
    // a click after the manager is gone does nothing. The button is dereferenced at once and must
    // not be null.
    auto bind = [&](Button* b, void (HomeSceneManager::*action)()) {
        b->onClick.AddBinding(home, [h, action] {
            if (h) (h.get()->*action)();
        });
    };
    auto has = [&](std::string_view name) { return engine.scenes().Has(std::string(name)); };
    float delay = 0;
    // Advances the delay and returns it, so each call places a widget one step later: title 0.07,
    // tagline 0.14, score card 0.21, play button 0.28 seconds by default. A call added in between
    // shifts the ones after it.
    auto next = [&] { return delay += l.appearStagger; };

    // The logo; holding the title opens the developer panel.
    RectTransform* logo = kit.Fill(root, "Logo");
    kit.Image(logo->transform(), "Glow", l.glow, kit.art().glow(), l.glowColor);
    kit.Image(logo->transform(), "Ball", l.ball, kit.art().Named(l.ballSprite), Color::White());
    // The animation is on the parent, so the glow and the ball appear as one, at delay 0.
    UiAppear::Add(logo, l.appearSeconds, 0, 0.7f, 0);
    Text* title = kit.Label(root, "Title", l.title);
    // The title must receive the pointer for LongPress to notice a hold. What the hold does is
    // bound further down, once the developer panel exists.
    title->raycastTarget = true;
    auto* hold = title->gameObject()->AddComponent<LongPress>();
    hold->seconds = l.developerHoldSeconds;
    UiAppear::Add(title->rectTransform(), l.appearSeconds, next(), 0.92f, 30);
    Text* tagline = kit.Label(root, "Tagline", l.tagline);
    UiAppear::Add(tagline->rectTransform(), l.appearSeconds, next(), 1, 20);

    // The best score, counted up.
    UiCard card = kit.Card(root, "BestScoreCard", l.bestScoreCard, l.bestScoreCardStyle);
    kit.Icon(card.root->transform(), "Trophy", l.trophy, "trophy", l.trophyColor);
    kit.Label(card.root->transform(), "Caption", l.bestScoreCaption);
    // The counter takes its place and style from the layout but starts from the literal 0; the
    // real score arrives through onBestScore.
    UiCounter* best =
        kit.Counter(card.root->transform(), "BestScore", l.bestScore.rect, l.bestScore.style, 0);
    UiAppear::Add(card.root, l.appearSeconds, next(), 0.9f, 30);
    home->bestScoreTxt = best->text;
    Ref<UiCounter> counter(best);
    // The manager reports the score through this callback and needs to know nothing of UiCounter.
    home->onBestScore = [counter](int value) {
        if (counter) counter->Show(value);
    };

    // The power-ups' menu form: their counts, and three more for a video.
    RectTransform* powerups = kit.Element(root, "PowerupsSlot", l.powerupsSlot);
    // The look and motion of the power-ups come from the level panels' layout; home.json only
    // places their slot.
    const LevelPanelsLayout panelsLayout = LevelPanelsLayout::Load(engine);
    BuildMenuPowerups(kit, powerups->transform(), panelsLayout.powerups, panelsLayout.motion);
    home->powerUpsManager = powerups->gameObject();

    UiButton play = kit.Button(root, "PlayButton", l.playButton);
    bind(play.button, &HomeSceneManager::LoadGameScene);
    UiAppear::Add(play.root, l.appearSeconds, next(), 0.85f, 30);
    // In an unattended run the play button is pressed without a user.
    if (DotGameSceneAutoplay()) go->AddComponent<AutoPress>()->button = play.button;
    if (has(SceneNames::Gallery))
        bind(kit.Button(root, "GalleryButton", l.galleryButton).button, &HomeSceneManager::LoadGalleryScene);
    if (has(SceneNames::Tutorial))
        bind(kit.Button(root, "TutorialButton", l.tutorialButton).button,
             &HomeSceneManager::LoadTutorialScene);
    if (has(SceneNames::About))
        bind(kit.Button(root, "AboutButton", l.aboutButton).button, &HomeSceneManager::LoadAboutScene);
    // Stays default-constructed when the wheel scene is absent. Its icon is still passed to the
    // countdown below, which therefore has to accept a button that was never built.
    UiButton wheelButton;
    if (has(SceneNames::FortuneWheel)) {
        wheelButton = kit.Button(root, "WheelButton", l.wheelButton);
        bind(wheelButton.button, &HomeSceneManager::OpenWheelScene);
    }
    // The countdown beside it spins right here, on the wheel panel.
    const WheelCountdownLook countdownLook{l.wheelTimer, l.wheelTimerStyle, l.wheelTimerText, l.wheelReady,
                                           l.wheelIconTurn};
    // Unlike the wheel button, which opens the wheel's scene, the countdown opens the panel in
    // this scene. That panel isn't built yet, so the callback goes through the manager, which
    // receives it near the end.
    FreeSpinsTimeUI* countdown = BuildWheelCountdown(kit, root, countdownLook, wheelButton.icon, [h] {
        if (h) h->OpenWheelPanel();
    });
    UiButton googlePlay = kit.Button(root, "GooglePlayButton", l.googlePlayButton);
    bind(googlePlay.button, &HomeSceneManager::OpenLeaderboard);
    UiButton gameCenter = kit.Button(root, "GameCenterButton", l.gameCenterButton);
    bind(gameCenter.button, &HomeSceneManager::OpenLeaderboard);
    home->googlePlayButton = googlePlay.root->gameObject();
    home->gameCenterButton = gameCenter.root->gameObject();

    // Settings: the gear opens the sound panel; the developer panel waits for the long press.
    UiButton gear = kit.Button(root, "SettingsButton", l.settingsButton);
    // Parented to the canvas and not to `root`, as the other panels are, and created after it, so
    // it covers the menu.
    SettingsPanelParts panel = BuildSettingsPanel(kit, canvas, settings.panel);
    SettingsUIManager* menu = WireSettingsPanel(panel, *go);
    Ref<SettingsUIManager> m(menu);
    gear.button->onClick.AddBinding(menu, [m] {
        if (m) m->ToggleSettingsPanel();
    });
    DeveloperSettings* dev = BuildDeveloperPanel(kit, canvas, settings.developer);
    Ref<DeveloperSettings> d(dev);
    // Completes the long press set up on the title. The binding goes through a Ref, so a hold does
    // nothing once the developer panel is gone.
    hold->onLongPress.AddBinding(dev, [d] {
        if (d) d->Open();
    });

    // The wheel panel over everything else of the menu.
    const WheelParts wheel = BuildWheelPanel(kitPtr, canvas);
    // The countdown was built with the menu and the wheel with the panels, so they can only be
    // joined here.
    wheel.wheel->freeSpinTimeUI = countdown;
    home->wheelPanelScr = wheel.wheel;

    // Esc closes what is open; on the bare menu it does nothing (the menu is the way out).
    go->AddComponent<EscapeKey>()->onEscape = [d, m, wheelEscape = wheel.escape] {
        // One press closes at most one thing. The wheel panel is on top and is asked first; true
        // means it has used the press. Next comes an open developer panel, and the settings panel
        // only if neither took it. The settings call is a toggle, so the opened check keeps Esc
        // from opening the panel.
        if (wheelEscape()) return;
        if (d && d->gameObject()->activeSelf())
            d->Close();
        else if (m && m->settingsPanelOpened)
            m->ToggleSettingsPanel();
    };
}

}  // namespace tv
