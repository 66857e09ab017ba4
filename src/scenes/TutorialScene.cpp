/*
 * Puts together the scene for the scripted box lesson. It loads the layout, the tuning and the
 * level art, creates the objects on the field, then the canvas with its plates and buttons, and at
 * the end copies the references and numbers into one Tutorial component that runs the show. The
 * builder keeps nothing after it returns: the button and Esc handlers reach the component through
 * Ref handles, which they test before use.
 */
#include "scenes/TutorialScene.h"

#include <string>
#include <vector>

#include "drawing/ColliderMaker.h"
#include "drawing/SpriteLineDrawer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/Paths.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "scenes/BoxDrawerBuilder.h"
#include "scenes/LevelParts.h"
#include "scenes/kit/UiKit.h"
#include "session/Dot.h"
#include "session/GameSceneTuning.h"
#include "shell/EscapeKey.h"
#include "tutorial/Tutorial.h"

namespace tv {

namespace {

// These defaults hold wherever the JSON has no such key. The box list and the three ball boxes
// have no places here, so they have to come from the JSON.
struct TutorialSceneLayout {
    // The script's places, in world units (the view is 9 x 16 around the start).
    std::vector<BoxInfo> boxes;
    BoxInfo boxForDot, boxForDot2, boxForDot3;
    Vec2 placeForDot1{2.2f, -5.5f};
    // The view reaches 8 units up and down from its centre, so 30 below the start is far outside
    // it.
    Vec2 dotHidePlace{0, -30};
    float camSpeed = 1;
    int totalStepsNumber = 7;
    float drawSeconds = 1.3f;
    float dotSpeed = 2;
    float handHeight = 1.4f;
    // Used as the pivot of the hand's sprite: at a height of 1.4 the tip lies 0.917 * 1.4, about
    // 1.28 units, above the picture's lower edge.
    Vec2 handTip{0.4375f, 0.917f};
    int handOrder = 60;

    // The UI.
    UiRect header{{0.5f, 1}, {-1, -1}, {0.5f, 1}, {0, -40}, {1000, 150}};
    UiCardStyle headerStyle;
    UiLabelDef headerTitle{{{0, 0.5f}, {-1, -1}, {0, 0.5f}, {50, 0}, {600, 100}}, {56, true}, "Boxes"};
    UiLabelDef counter{{{1, 0.5f}, {-1, -1}, {1, 0.5f}, {-50, 0}, {300, 100}}, {48, true}, ""};
    // Starts 40 below the header: that one begins 40 under the top edge and is 150 high, so it
    // ends at 190, and the plate begins at 230. Moving or resizing the header means moving this
    // too.
    UiRect message{{0.5f, 1}, {-1, -1}, {0.5f, 1}, {0, -230}, {960, 190}};
    UiCardStyle messageStyle{{0.98f, 0.97f, 0.93f, 0.97f}, 46, true, {1, 1, 1, 0}};
    UiTextStyle messageText{54, true, {0.08f, 0.1f, 0.2f, 1}, TextAnchor::MiddleCenter};
    float messagePadding = 36;
    std::string okBox = "Drag from corner to corner: that's a box!";
    std::string tooThin = "Too thin! A box needs room for the ball";
    std::string catchDot = "Draw a box around the ball to catch it";
    std::string dontLoseDot = "The screen climbs: keep the ball in view!";
    std::string readyToPlay = "Ready? Let's play!";
    UiRect introCard{{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, 120}, {940, 520}};
    UiCardStyle introStyle;
    UiLabelDef introTitle{{{0.5f, 1}, {-1, -1}, {0.5f, 1}, {0, -60}, {860, 130}}, {84, true}, "Boxes"};
    UiLabelDef introText{{{0.5f, 0}, {-1, -1}, {0.5f, 0}, {0, 70}, {860, 240}}, {50}, ""};
    Color darkener{0.01f, 0.02f, 0.06f, 0.3f};
    UiButtonDef next{
        {{0.5f, 0}, {-1, -1}, {0.5f, 0}, {0, 140}, {600, 180}}, "Next", "play", "primary", true};
    UiButtonDef cancel{{{0, 0}, {-1, -1}, {0, 0}, {40, 40}, {150, 150}}, "", "close", "round", true};
};
// The names double as the JSON keys, so renaming a field also renames its key in the layout file.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(TutorialSceneLayout, boxes, boxForDot, boxForDot2, boxForDot3,
                                                placeForDot1, dotHidePlace, camSpeed, totalStepsNumber,
                                                drawSeconds, dotSpeed, handHeight, handTip, handOrder, header,
                                                headerStyle, headerTitle, counter, message, messageStyle,
                                                messageText, messagePadding, okBox, tooThin, catchDot,
                                                dontLoseDot, readyToPlay, introCard, introStyle, introTitle,
                                                introText, darkener, next, cancel)

GameObject* Message(UiKit& kit, Transform* root, const std::string& name, const std::string& text,
                    const TutorialSceneLayout& l) {
    // Every message uses the same rectangle and style, so two of them active at once would lie on
    // top of each other. The plate and its text ignore presses, which go through to what lies
    // beneath.
    UiCard card = kit.Card(root, name, l.message, l.messageStyle);
    card.body->raycastTarget = false;
    UiRect inner;
    inner.anchor = {0, 0};
    inner.anchorMax = {1, 1};
    inner.size = {-2 * l.messagePadding, -l.messagePadding};
    kit.Label(card.root->transform(), "Text", inner, text, l.messageText)->raycastTarget = false;
    card.root->gameObject()->SetActive(false);
    return card.root->gameObject();
}

}  // namespace

void BuildTutorialScene(Scene& scene) {
    Engine& engine = scene.engine();
    Paths* paths = engine.Get<Paths>();
    // Without a Paths service the assets are looked for relative to the working directory.
    const std::filesystem::path assetDir = paths ? paths->AssetDir() : std::filesystem::path("assets");
    const GameSceneTuning t = GameSceneTuning::Load(GameSceneTuning::DefaultFile(assetDir));
    TutorialSceneLayout l;
    SceneData::Load(SceneData::UiFile(engine, "tutorial_scene"), l);
    const LevelArt art = LoadLevelArt(engine, t);
    // With no gravity the physics world does not pull the ball down, so its course comes from the
    // velocity it is given.
    if (PhysicsWorld* w = engine.Get<PhysicsWorld>()) w->SetGravity({0, 0});

    // The field: the camera over the backdrop, the ball (parked out of sight), the ghosts,
    // the box drawer the script drives and the hand that draws with it.
    GameObject* camGo = scene.CreateGameObject("Main Camera");
    camGo->SetTag("MainCamera");
    auto* cam = camGo->AddComponent<Camera>();
    cam->SetOrthographicSize(t.camera.orthographicSize);
    cam->SetBackgroundColor(t.camera.background);
    if (art.background) {
        // As a child of the camera the backdrop travels along when the camera climbs; the order of
        // -100 keeps it behind the rest of the field, such as the hand at 60.
        GameObject* bg = scene.CreateGameObject("Background", camGo->transform());
        bg->transform()->SetLocalPosition({0, 0, 10});
        bg->AddComponent<SpriteRenderer>(art.background)->SetSortingOrder(-100);
    }
    Dot* dot = BuildBall(scene, t, art);
    // The ball is parked, stopped and made invisible, but stays an active object, so the drawer
    // and the script can hold on to it from the start.
    dot->transform()->SetPosition({l.dotHidePlace.x, l.dotHidePlace.y, 0});
    dot->RotateGloableAngle(120);
    dot->velocity = 0;
    dot->DisableRenderers();
    // Replaces whatever ball the static handle held before.
    Dot::Instance = dot;
    BuildGhosts(scene, t, art);
    const BoxDrawerArt boxArt{
        art.dashLeft, art.dashCenter, art.corner,
        (paths ? paths->GeneratedDir() : std::filesystem::path()) / "sprites" / "dash.json"};
    SpriteLineDrawer* drawer =
        BuildBoxDrawer(scene, "BoxDrawer", BoxDrawerTuning::Load(assetDir), boxArt, false);
    // The drawer and its collider maker each keep their own reference to the ball, and Tutorial
    // gets a third below; exchanging the ball means updating all of them.
    drawer->dot = dot;
    drawer->myColliderMaker->dot = dot;
    drawer->controlledFromOutside = true;
    GameObject* hand = scene.CreateGameObject("Finger");
    if (Resources* res = engine.Get<Resources>()) {
        // The second argument is pixels per unit: 192 / 1.4 is about 137, which makes 192 pixels
        // come out 1.4 units tall. The floor of 0.1 keeps a zero height in the JSON from dividing
        // by zero.
        auto* sr = hand->AddComponent<SpriteRenderer>(
            res->LoadSprite("tutorial/hand", 192.0f / std::max(0.1f, l.handHeight), l.handTip));
        sr->SetSortingOrder(l.handOrder);
    }
    hand->SetActive(false);

    // The UI.
    UiKit kit(scene, UiTheme::Load(engine));
    Transform* root = kit.Canvas("Canvas");
    auto* tutorial = scene.CreateGameObject("Tutorial")->AddComponent<Tutorial>();
    // Created before the header, the plates and the buttons, so it lies under them; put after the
    // buttons, it would take their presses.
    RectTransform* darkener = kit.Fill(root, "Darkener");
    auto* dim = darkener->gameObject()->AddComponent<UIImage>();
    dim->SetColor(l.darkener);
    dim->raycastTarget = true;  // while the script waits, only the buttons take presses
    darkener->gameObject()->SetActive(false);

    UiCard header = kit.Card(root, "Header", l.header, l.headerStyle);
    kit.Label(header.root->transform(), "Title", l.headerTitle);
    Text* counter = kit.Label(header.root->transform(), "Counter", l.counter);

    UiCard intro = kit.Card(root, "TutorialInText", l.introCard, l.introStyle);
    kit.Label(intro.root->transform(), "Title", l.introTitle);
    kit.Label(intro.root->transform(), "Text", l.introText);
    intro.root->gameObject()->SetActive(false);

    tutorial->okBoxPnl = Message(kit, root, "OkBoxPnl", l.okBox, l);
    tutorial->tooThinBoxPnl = Message(kit, root, "TooThinBoxPnl", l.tooThin, l);
    tutorial->catchDotPnl = Message(kit, root, "CatchDotPnl", l.catchDot, l);
    tutorial->dontLoseDotPnl = Message(kit, root, "DontLoseDotPnl", l.dontLoseDot, l);
    tutorial->readyToPlayPnl = Message(kit, root, "ReadyToPlayPnl", l.readyToPlay, l);

    UiButton next = kit.Button(root, "NextButton", l.next);
    UiButton cancel = kit.Button(root, "CancelButton", l.cancel);
    // The handlers live in the buttons, so they hold a Ref and do nothing once the component is
    // gone.
    Ref<Tutorial> ref(tutorial);
    next.button->onClick.AddBinding(tutorial, [ref] {
        if (ref) ref->NextButtonClicked(0);
    });
    cancel.button->onClick.AddBinding(tutorial, [ref] {
        if (ref) ref->CancelTutorial();
    });
    // Both buttons start hidden; Tutorial gets hold of them below and decides when each is
    // offered.
    next.root->gameObject()->SetActive(false);
    cancel.root->gameObject()->SetActive(false);

    // These fields are filled after AddComponent has returned, so code in Tutorial that runs while
    // it is being added cannot count on them.
    tutorial->boxDrawer = drawer;
    tutorial->dot = dot;
    tutorial->finger = hand;
    tutorial->fingersPosForBox = hand;  // the hand's pivot is its fingertip
    tutorial->tutorialBoxInfos = l.boxes;
    tutorial->boxInfoForDot = l.boxForDot;
    tutorial->boxInfoForDot2 = l.boxForDot2;
    tutorial->boxInfoForDot3 = l.boxForDot3;
    tutorial->placeForDot1 = l.placeForDot1;
    tutorial->dotHidePlace = l.dotHidePlace;
    tutorial->nextBtn = next.button;
    tutorial->darkenerPnl = darkener->gameObject();
    tutorial->tutorialInTextGO = intro.root->gameObject();
    tutorial->headerGO = header.root->gameObject();
    tutorial->tutorialCancelButtonGO = cancel.root->gameObject();
    tutorial->stepDisplayerTxt = counter;
    tutorial->totalStepsNumber = l.totalStepsNumber;
    tutorial->camSpeed = l.camSpeed;
    tutorial->drawSeconds = l.drawSeconds;
    tutorial->dotSpeed = l.dotSpeed;

    // Esc leaves the way the cancel button does, and only when it is offered.
    Ref<GameObject> cancelGo(cancel.root->gameObject());
    scene.CreateGameObject("Keys")->AddComponent<EscapeKey>()->onEscape = [ref, cancelGo] {
        if (ref && cancelGo && cancelGo->activeInHierarchy()) ref->CancelTutorial();
    };
}

}  // namespace tv
