/*
 * Assembles the level in one pass: it loads tuning and art, creates game objects with their
 * components, and connects them through plain member pointers. Objects are made before whatever
 * needs their address, so the order runs from camera and ball through managers, field, drawers and
 * HUD to the panels, and the driver gets its links close to the end. The play session decides
 * which picture and stage are built, and picture 0 adds a hand-placed field and, at stage 0,
 * possibly a guide. Two file-level autoplay values, set before the build, decide whether a bot
 * joins the scene. Callbacks that outlive the build hold checked references or shared data instead
 * of locals.
 */
#include "scenes/DotGameScene.h"

#include <memory>
#include <optional>
#include <string>

#include "colouring/ColorInGameManager.h"
#include "colouring/Colorizer.h"
#include "colouring/ColorizersProgression.h"
#include "colouring/PictureDefinitions.h"
#include "drawing/ColliderMaker.h"
#include "drawing/InGameControlsSetter.h"
#include "drawing/LineSpriteDrawer.h"
#include "drawing/LineSpriteDrawerCollider.h"
#include "drawing/ProtectionManager.h"
#include "drawing/SpriteDrawersManager.h"
#include "drawing/SpriteLineDrawer.h"
#include "drawing/SquareGhostManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/io/Paths.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"
#include "engine/runtime/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "hud/ExtraLinesButton.h"
#include "hud/GameColorIndics.h"
#include "hud/HudText.h"
#include "hud/PlayerPowerResources.h"
#include "hud/PowerupsManager.h"
#include "hud/ScoreManager.h"
#include "hud/SlowdonwPowerUpIndic.h"
#include "hud/UIManager.h"
#include "hud/UIStageIndic.h"
#include "playfield/CameraMover.h"
#include "playfield/ObstacleGenerator.h"
#include "playfield/catalogue/Levels.h"
#include "playfield/catalogue/ObstacleCatalogue.h"
#include "playfield/catalogue/ObstacleSet.h"
#include "playfield/catalogue/ObstacleSetsLists.h"
#include "scenes/BoxDrawerBuilder.h"
#include "scenes/GameSceneHud.h"
#include "scenes/HudArea.h"
#include "scenes/LevelParts.h"
#include "scenes/LevelSoundsSetup.h"
#include "scenes/TutorialGuideBuilder.h"
#include "scenes/TutorialHighlightBuilder.h"
#include "scenes/kit/UiKit.h"
#include "scenes/panels/LevelPanels.h"
#include "scenes/panels/PowerupsPanels.h"
#include "services/Videos.h"
#include "session/AutoplayBot.h"
#include "session/Dot.h"
#include "session/GameSceneManager.h"
#include "session/GameSceneTuning.h"
#include "session/PauseAndTimeManager.h"
#include "session/PlaySession.h"
#include "session/SettingsOptimizer.h"
#include "session/SpeedAmplifier.h"
#include "session/TimeCounter.h"
#include "shell/EscapeKey.h"
#include "shell/NotificationsPanel.h"
#include "shell/SaveProblemNotice.h"
#include "tutorial/NTutorial.h"
#include "tutorial/TutorialField.h"
#include "tutorial/TutorialMessage.h"
#include "tutorial/TutorialUIHighlight.h"

namespace tv {

namespace {

// Read while the scene is being built, so a change affects the next build and leaves a running
// level as it is.
bool gAutoplay = false;
std::string gAutoplayUntil;

constexpr float kZoneAbove = 24;  // room above the view where sets wait

using Art = LevelArt;

// Makes one strip of a drawn line as an inactive child, so nothing shows until the strip is
// switched on. A null sprite is accepted: the strip then gets a size of 1 by 0.4 instead of the
// sprite's own.
SpriteRenderer* AddLineSprite(Scene& scene, Transform* parent, const char* name, const std::shared_ptr<Sprite>& s,
                              Color c, int order) {
    GameObject* go = scene.CreateGameObject(name, parent);
    auto* sr = go->AddComponent<SpriteRenderer>(s);
    sr->SetDrawMode(SpriteDrawMode::Sliced);
    sr->SetSize(s ? s->size() : Vec2{1, 0.4f});
    sr->SetColor(c);
    sr->SetSortingOrder(order);
    go->SetActive(false);
    return sr;
}

// Builds a complete line drawer: eight strips, two corners, a collider object and a trigger area,
// followed by the values copied from tuning. The two main drawers come from here, and so do the
// guided tutorial's, which keeps their parts and settings the same. A new part that the drawer
// needs has to be created and assigned here.
LineSpriteDrawer* BuildDrawer(Scene& scene, const char* name, const GameSceneTuning& t, const Art& art,
                              const std::filesystem::path& dashMetrics) {
    GameObject* go = scene.CreateGameObject(name);
    auto* d = go->AddComponent<LineSpriteDrawer>();
    Transform* tr = go->transform();
    const Color c = t.drawer.baseColor;
    d->shortLine1 = AddLineSprite(scene, tr, "shortLine1", art.dashLeft, c, 20);
    d->shortLine2 = AddLineSprite(scene, tr, "shortLine2", art.dashLeft, c, 20);
    d->longLine1 = AddLineSprite(scene, tr, "longLine1", art.dashLeft, c, 20);
    d->longLine2 = AddLineSprite(scene, tr, "longLine2", art.dashLeft, c, 20);
    d->shortCont1 = AddLineSprite(scene, tr, "shortCont1", art.dashLeft, c, 20);
    d->shortCont2 = AddLineSprite(scene, tr, "shortCont2", art.dashLeft, c, 20);
    d->longCont1 = AddLineSprite(scene, tr, "longCont1", art.dashLeft, c, 20);
    d->longCont2 = AddLineSprite(scene, tr, "longCont2", art.dashLeft, c, 20);
    // The name chooses the slot: "cornerFarLow" fills that member and any other name fills
    // cornerFarHigh, so a third name in this list would overwrite the second. Corners sort at 21,
    // just above the strips at 20, and cover the joints.
    for (const char* corner : {"cornerFarLow", "cornerFarHigh"}) {
        GameObject* cg = scene.CreateGameObject(corner, tr);
        auto* sr = cg->AddComponent<SpriteRenderer>(art.corner);
        sr->SetColor(c);
        sr->SetSortingOrder(21);
        cg->SetActive(false);
        (std::string(corner) == "cornerFarLow" ? d->cornerFarLow : d->cornerFarHigh) = sr;
    }
    GameObject* colGo = scene.CreateGameObject("commonCollideOffset", tr);
    auto* box = colGo->AddComponent<BoxCollider2D>();
    // Zero friction and a bounciness of 1 take no speed out of a rebound. While the box is a
    // trigger it reports overlaps without pushing anything back, so these two values matter only
    // once it is made solid.
    box->SetFriction(0);
    box->SetBounciness(1);
    box->SetIsTrigger(true);
    colGo->SetActive(false);
    d->commonCollideOffset = colGo;
    d->commonCollider = box;
    GameObject* trigGo = scene.CreateGameObject("triggerArea", tr);
    // The trigger area never turns the ball.
    if (SettingsOptimizer::layerNotReflect >= 0) trigGo->SetLayer(SettingsOptimizer::layerNotReflect);
    auto* trig = trigGo->AddComponent<BoxCollider2D>();
    trig->SetIsTrigger(true);
    trig->SetSize({0.01f, 0.01f});
    d->myTriggerScript = trigGo->AddComponent<LineSpriteDrawerCollider>();
    d->dashWhiteInfo.LoadMetrics(dashMetrics);
    d->dashWhiteInfo.mySprite = art.dashLeft;
    d->lineDrawMode = t.drawer.oneOne ? LineDrawMode::OneOne : LineDrawMode::Square;
    d->baseColor = t.drawer.baseColor;
    d->tooSmallColor = t.drawer.tooSmallColor;
    d->baseScale = t.drawer.baseScale;
    d->lineThickness = t.drawer.lineThickness;
    d->minAllowedLineLength = t.drawer.minAllowedLineLength;
    d->triggerMargin = t.drawer.triggerMargin;
    d->restrictAngle = t.drawer.restrictAngle;
    d->autoCreateClone = t.drawer.autoCreateClone;
    // The callback outlives this function, so it captures the engine pointer by value and looks
    // the event system up on each call. With no event system it answers false, meaning that no UI
    // element is selected.
    Engine* engine = &scene.engine();
    d->uiElementSelected = [engine] {
        EventSystem* es = engine->Get<EventSystem>();
        return es && es->currentSelectedGameObject() != nullptr;
    };
    return d;
}

}  // namespace

// Switching autoplay off also empties the stop stage, so a value from an earlier run can't reach a
// later bot.
void SetDotGameSceneAutoplay(bool on, std::string until) {
    gAutoplay = on;
    gAutoplayUntil = on ? std::move(until) : std::string();
}
bool DotGameSceneAutoplay() { return gAutoplay; }

void BuildDotGameScene(Scene& scene) {
    Engine& engine = scene.engine();
    Paths* paths = engine.Get<Paths>();
    // Without a Paths service the files are looked for in "assets" under the working directory;
    // the same fallback is used for the catalogue and the levels further down.
    const GameSceneTuning t =
        GameSceneTuning::Load(GameSceneTuning::DefaultFile(paths ? paths->AssetDir() : std::filesystem::path("assets")));
    const Art art = LoadLevelArt(engine, t);
    const std::filesystem::path dashMetrics =
        (paths ? paths->GeneratedDir() : std::filesystem::path()) / "sprites" / "dash.json";

    // With no gravity, bodies keep their velocity until a collision or a script changes it.
    if (PhysicsWorld* w = engine.Get<PhysicsWorld>()) w->SetGravity({0, 0});

    // The play session, the progression and the power resources were made at the start.
    // Opened without a level chosen (a direct start): play the progression's current
    // picture; the bot plays the first ordinary level.
    PlaySession* session = PlaySession::Instance.get();
    // A session that already has a picture is left alone. For example, with three pictures and
    // lastActiveColIndex 2, a normal start takes picture 2 at its saved stage, while the bot takes
    // picture 1 at stage 0. If the last active picture is 1 as well, the bot also resumes the
    // saved stage. An index outside the list leaves the session without a picture, which is why
    // later code tests currentColorizer again.
    if (session && !session->currentColorizer) {
        if (ColorizersProgression* p = ColorizersProgression::Instance.get()) {
            const int want = gAutoplay && p->colorizers.size() > 1 ? 1 : p->lastActiveColIndex;
            if (want >= 0 && want < static_cast<int>(p->colorizers.size())) {
                session->currentColorizer = p->colorizers[static_cast<size_t>(want)];
                session->currentColorizerStage = want == p->lastActiveColIndex ? p->lastActiveCStage : 0;
            }
        }
    }

    // Camera rig: the mover carries the main camera (its first child).
    GameObject* rig = scene.CreateGameObject("CameraRig");
    auto* mover = rig->AddComponent<CameraMover>();
    mover->dotCamStandardYDelta = t.camera.dotCamStandardYDelta;
    GameObject* camGo = scene.CreateGameObject("Main Camera", rig->transform());
    camGo->SetTag("MainCamera");
    auto* cam = camGo->AddComponent<Camera>();
    cam->SetOrthographicSize(t.camera.orthographicSize);
    cam->SetBackgroundColor(t.camera.background);
    if (art.background) {
        // Being a child of the camera, the background follows the view without any code of its
        // own. The order of -100 keeps it behind the strips, corners and protection lines.
        GameObject* bg = scene.CreateGameObject("Background", camGo->transform());
        bg->transform()->SetLocalPosition({0, 0, 10});
        auto* sr = bg->AddComponent<SpriteRenderer>(art.background);
        sr->SetSortingOrder(-100);
        // The orthographic size is half the view's height. With a size of 10, h is 20 and the
        // picture is made 26 units tall, so a sprite 13 units tall gets k = 2. The same factor on
        // both axes keeps its proportions, and a sprite without height falls back to 1 to avoid
        // dividing by zero.
        const float h = t.camera.orthographicSize * 2;
        const Vec2 s = art.background->size();
        const float k = s.y > 0 ? h * 1.3f / s.y : 1;  // a little taller than any fitted view
        bg->transform()->SetLocalScale({k, k, 1});
    }

    {
        // Sets destroy themselves when they leave this zone: the view (of any screen
        // shape) and the room above it where new sets wait. Made after the camera,
        // which must stay the rig's first child.
        GameObject* zone = scene.CreateGameObject("VisibilityZone", rig->transform());
        zone->SetTag("visibilityZone");
        // Its layer does not touch the point groups' triggers: a group waits for the ball.
        if (PhysicsWorld* w = engine.Get<PhysicsWorld>())
            if (const int layer = w->NameToLayer("VisibilityZone"); layer >= 0) zone->SetLayer(layer);
        // Raising the centre by half of kZoneAbove while adding the whole of it to the height puts
        // all the extra room on top. With an orthographic size of 10 the box is 26 + 4 + 24 = 54
        // tall and centred at 12, so it runs from -15 to 39 around the rig. Changing one of the
        // two lines without the other would move the lower edge, where sets leave.
        zone->transform()->SetLocalPosition({0, kZoneAbove * 0.5f, 0});
        // A kinematic body is moved by its transform and not by forces or impacts, so the zone can
        // travel with the rig and nothing can knock it out of place.
        zone->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
        auto* zc = zone->AddComponent<BoxCollider2D>();
        zc->SetSize({12, t.camera.orthographicSize * 2.6f + 4 + kZoneAbove});
        zc->SetIsTrigger(true);
    }

    // The ball.
    Dot* dot = BuildBall(scene, t, art);
    dot->camMover = mover;
    scene.CreateGameObject("DotInfo")->AddComponent<DotInfo>()->dot = dot;
    Dot::Instance = dot;  // drawers and managers subscribe to it when they wake

    // Managers.
    auto* ptm = scene.CreateGameObject("PauseAndTimeManager")->AddComponent<PauseAndTimeManager>();
    // The cast assigns just the TimeValues base of the component, so the tuning is copied in one
    // step and the manager's other members stay untouched. SpeedAmplifierValues, ProtectionValues
    // and AutoplayValues are filled in the same way below; a value added to one of those bases is
    // carried over without a change here.
    static_cast<TimeValues&>(*ptm) = t.time;
    ptm->slowdownPowerUpIndic = scene.CreateGameObject("SlowdownIndicator")->AddComponent<SlowdonwPowerUpIndic>();
    auto* driver = scene.CreateGameObject("GameSceneManager")->AddComponent<GameSceneManager>();
    auto* ui = scene.CreateGameObject("UIManager")->AddComponent<UIManager>();
    auto* score = scene.CreateGameObject("ScoreManager")->AddComponent<ScoreManager>();
    score->camMover = mover;
    score->mainCamera = camGo->transform();
    score->uiManager = ui;
    score->pauseAndTimeManager = ptm;
    score->gameSceneManager = driver;
    dot->scoreManager = score;
    auto* timeCounter = scene.CreateGameObject("TimeCounter")->AddComponent<TimeCounter>();
    timeCounter->gameSceneManager = driver;
    auto* amplifier = scene.CreateGameObject("SpeedAmplifier")->AddComponent<SpeedAmplifier>();
    amplifier->camMover = mover;
    amplifier->scoreManager = score;
    static_cast<SpeedAmplifierValues&>(*amplifier) = t.speed;
    const std::filesystem::path assetDir = paths ? paths->AssetDir() : std::filesystem::path("assets");
    auto* setLists = scene.CreateGameObject("ObstacleSetsLists")->AddComponent<ObstacleSetsLists>();
    ObstacleCatalogue::LoadInto(*setLists, ObstacleCatalogue::DefaultFolder(assetDir));
    auto* levels = scene.CreateGameObject("Levels")->AddComponent<Levels>();
    // A file that could not be loaded and a file without any levels are treated alike. After this
    // check `loaded` holds a value, so reading it below needs no further test.
    std::optional<LevelsContainer> loaded = Levels::LoadFromFile(Levels::DefaultFile(assetDir));
    if (!loaded || loaded->difficultyLevels.empty()) {
        Log::Error("no difficulty levels: the obstacle generator plays one level of easy sets");
        loaded = Levels::Fallback();
    }
    levels->difficultyLevels = loaded->difficultyLevels;
    auto* obstacles = scene.CreateGameObject("ObstacleGenerator")->AddComponent<ObstacleGenerator>();
    obstacles->camMover = mover;
    obstacles->timeCounter = timeCounter;
    obstacles->obSetLists = setLists;
    obstacles->levelsLists = levels;
    // One pickup definition serves two users: the generator keeps the whole set reference, while
    // the colour manager gets its build member, so both produce the same pickups.
    const ObstacleSetRef pickupSet = ObstacleCatalogue::ColorPickupSet(t.colorNumbers);
    obstacles->colorCollectablePref = pickupSet;
    auto* colors = scene.CreateGameObject("ColorInGameManager")->AddComponent<ColorInGameManager>();
    obstacles->colorManager = colors;
    colors->gameSceneManager = driver;
    colors->pauseAndTimeManager = ptm;
    colors->camMover = mover;
    colors->scoreManager = score;
    colors->timeCounter = timeCounter;
    // The colour manager and the pause manager point at each other, so this half of the link has
    // to wait until both exist.
    ptm->colorInGameManager = colors;
    auto* powerups = scene.CreateGameObject("PowerupsManager")->AddComponent<PowerupsManager>();
    auto* tutorial = scene.CreateGameObject("NTutorial")->AddComponent<NTutorial>();
    tutorial->gameSceneManager = driver;
    // The tutorial picture's field, by stage: pickups and stars placed by hand along the
    // first climb. The generator stacks its sets above it once it runs.
    colors->colorCollectablePref = pickupSet->build;
    // Shared ownership keeps the field's data alive for the pickup callback below, which runs
    // after this function has returned and its locals are gone.
    auto field = std::make_shared<const TutorialField>(TutorialField::Load(TutorialField::DefaultFile(assetDir)));
    // The guided first stage's pickups are the tutorial's own; the other stages' the field's.
    if (!field->stages.empty())
        for (Vec2 p : field->stages.front().pickups) tutorial->CCListGenPlaces0_0.push_back(Vec3(p, 0));
    Ref<NTutorial> tutorialRef(tutorial);
    // The tutorial is asked first, and the places it returns win. If it has none for this picture
    // and stage, or no longer exists, the field answers instead. The Ref makes that second case
    // detectable, where a raw pointer would dangle.
    colors->tutorialPickupPositions = [field, tutorialRef](int picture, int stage) {
        if (NTutorial* n = tutorialRef.get())
            if (auto places = n->GetListOfCCPlace(picture, stage)) return places;
        return field->PickupPlaces(picture, stage);
    };
    // The guide needs a chosen picture with index 0, its stage 0, and guide data in the field
    // file. Stage 1 of the same picture still gets the hand-placed field below, but no guide.
    const bool guided = session && session->currentColorizer && session->currentColorizer->myIndex == 0 &&
                        session->currentColorizerStage == 0 && field->guide.present();
    // The object is created for every picture, so the driver always receives a valid one; for
    // pictures other than 0 it simply stays empty. Its content is built from the bottom edge of
    // the starting view, at minus the orthographic size. The set returned by Build becomes the
    // generator's last set, the one it continues from.
    GameObject* tutorialField = scene.CreateGameObject("TutorialGameField");
    if (session && session->currentColorizer && session->currentColorizer->myIndex == 0)
        if (ObstacleSet* set = field->Build(scene, tutorialField->transform(), session->currentColorizerStage,
                                            -t.camera.orthographicSize))
            obstacles->lastObstacleSet = set;
    // Switched off only after Build has filled it, and handed to the driver in that state.
    tutorialField->SetActive(false);
    mover->uiManager = ui;
    mover->gameSceneManager = driver;

    // Ghosts, drawers and protection lines.
    SquareGhostManager* ghosts = BuildGhosts(scene, t, art);
    LineSpriteDrawer* drawer1 = BuildDrawer(scene, "LineSpriteDrawer", t, art, dashMetrics);
    LineSpriteDrawer* drawer2 = BuildDrawer(scene, "LineSpriteDrawer2", t, art, dashMetrics);
    auto* drawers = scene.CreateGameObject("SpriteDrawersManager")->AddComponent<SpriteDrawersManager>();
    // Drawers and manager refer to each other: the manager reaches both drawers, and each drawer
    // finds its way back through myManager. A further drawer would need both directions set.
    drawers->drawer1 = drawer1;
    drawers->drawer2 = drawer2;
    drawers->powerupsManager = powerups;
    drawer1->myManager = drawers;
    drawer2->myManager = drawers;
    // The box and bar controls: the control type decides which drawer is on.
    const BoxDrawerTuning boxTuning = BoxDrawerTuning::Load(assetDir);
    const BoxDrawerArt boxArt{art.dashLeft, art.dashCenter, art.corner, dashMetrics};
    SpriteLineDrawer* boxDrawer = BuildBoxDrawer(scene, "BoxDrawer", boxTuning, boxArt, false);
    SpriteLineDrawer* barDrawer = BuildBoxDrawer(scene, "BarDrawer", boxTuning, boxArt, true);
    // The ball is given to the shape drawer and also to its collider maker, since each keeps its
    // own pointer.
    for (SpriteLineDrawer* d : {boxDrawer, barDrawer}) {
        d->dot = dot;
        d->myColliderMaker->dot = dot;
        drawers->shapeDrawers.emplace_back(d);
    }
    auto* controls = scene.CreateGameObject("InGameControlsSetter")->AddComponent<InGameControlsSetter>();
    controls->lineSpriteDrawer = drawer1;
    controls->extraLineSpriteDrawer = drawer2;
    controls->boxDrawer = boxDrawer;
    controls->barDrawer = barDrawer;

    GameObject* protGo = scene.CreateGameObject("ProtectionManager");
    auto* prot = protGo->AddComponent<ProtectionManager>();
    static_cast<ProtectionValues&>(*prot) = t.protection;
    prot->squareGhostManager = ghosts;
    // Fills the two references passed in with the new line's renderer and collider, so a call
    // names the line and the members that receive it. The colliders are not triggers, so an active
    // line is solid, and the friction of 0 and bounciness of 1 let the ball rebound without losing
    // speed. Lines start inactive. It captures locals by reference and must not be kept beyond
    // this function.
    auto protLine = [&](const char* name, float rotation, Ref<SpriteRenderer>& line, Ref<BoxCollider2D>& col) {
        GameObject* g = scene.CreateGameObject(name, protGo->transform());
        g->transform()->SetLocalRotation(rotation);
        auto* sr = g->AddComponent<SpriteRenderer>(art.white);
        sr->SetDrawMode(SpriteDrawMode::Sliced);
        sr->SetColor(t.protection.color);
        sr->SetSortingOrder(15);
        auto* box = g->AddComponent<BoxCollider2D>();
        box->SetFriction(0);
        box->SetBounciness(1);
        line = sr;
        col = box;
        g->SetActive(false);
    };
    protLine("lineVLeft", 0, prot->lineVLeft, prot->lineVLeftCol);
    protLine("lineVRight", 0, prot->lineVRight, prot->lineVRightCol);
    // The horizontal lines are the same upright shape turned by 90 degrees, so art and collider
    // need no second variant.
    protLine("lineHTop", 90, prot->lineHTop, prot->lineHTopCol);
    protLine("lineHBot", 90, prot->lineHBot, prot->lineHBotCol);

    // HUD and panels: the UI kit in the values of assets/ui/game_scene.json.
    auto kit = std::make_shared<UiKit>(scene, UiTheme::Load(engine));
    Transform* root = kit->Canvas("Canvas");
    Transform* hudArea = BuildHudArea(*kit, root)->transform();
    // Needs the finished colour manager as an argument, so it can't move above the managers. The
    // texts and buttons it returns are then handed to the components that update them.
    const GameHud hud = BuildGameHud(kit, hudArea, GameHudLayout::Load(engine), t.colorNumbers, *colors);
    ui->distanceTxt = hud.distance;
    ui->scoreInGame = hud.score;
    ui->starCountTxt = hud.stars;
    score->scoreTargetTxt = hud.scoreTarget;
    colors->gameColorIndics = hud.colorRow;
    colors->pnlColorIndics = hud.colorRow->gameObject();
    timeCounter->timeTxt = hud.time;
    ptm->pauseButton = hud.pauseButton->gameObject();
    hud.pauseButton->gameObject()->SetTag("pauseButton");  // a press there draws no box
    tutorial->pauseAndTimeManager = ptm;
    tutorial->powerupsManager = powerups;
    if (guided) {
        // The guided first level: its lines, zones and messages, and the highlight that its
        // invitation to play alone uses. The level's panels have a canvas of their own above
        // this one, so the pause panel covers the messages.
        TutorialGuideParts parts;
        parts.dashLeft = art.dashLeft;
        // This callback refers to the scene, tuning, art and metrics path by reference, and some
        // of those are locals here. It may be called only while BuildDotGameScene is running, so
        // the guide has to create its drawers during the build.
        parts.makeDrawer = [&](const std::string& name) { return BuildDrawer(scene, name.c_str(), t, art, dashMetrics); };
        BuildTutorialGuide(*kit, root, tutorialField->transform(), field->guide, TutorialGuideLook::Load(*kit), parts,
                           *tutorial);
        tutorial->highlightUIPanel = BuildTutorialHighlight(*kit, root, TutorialHighlightLook::Load(*kit));
    }
    // The pause button and the escape key capture this checked reference, so a press that arrives
    // after the manager is destroyed does nothing. The button toggles the pause, whereas the key
    // goes through BackPressed and can be handled differently.
    Ref<PauseAndTimeManager> ptmRef(ptm);
    hud.pauseButton->onClick.AddBinding(ptm, [ptmRef] {
        if (ptmRef) ptmRef->TogglePause();
    });
    scene.CreateGameObject("EscapeKey")->AddComponent<EscapeKey>()->onEscape = [ptmRef] {
        if (ptmRef) ptmRef->BackPressed();
    };

    // The level's panels and power-ups (assets/ui/level_panels.json).
    const LevelPanelsLayout panelsLayout = LevelPanelsLayout::Load(engine);
    BuildGamePowerups(*kit, root, panelsLayout.powerups, panelsLayout.motion, *powerups, *ptm, drawers);
    // The targets are filled by position, so their order must match the members of
    // LevelPanelsTargets. The managers listed here must already exist, which places this call
    // after their creation.
    const LevelPanelsBuilt panels = BuildLevelPanels(
        kit, panelsLayout, LevelPanelsTargets{driver, colors, ui, ptm, score, powerups, t.colorNumbers});
    panels.notices->gameObject()->AddComponent<SaveProblemNotice>()->panel = panels.notices;
    ui->colorIndicsPanel = hud.colorRow->gameObject();
    Videos* videos = Videos::Instance.get();  // the app's, made at start
    ui->videos = videos;
    powerups->videos = videos;

    // The driver is wired this late because it needs objects from nearly every earlier step,
    // including the notices panel and the tutorial field.
    driver->scoreManager = score;
    driver->dot = dot;
    driver->speedAmplifier = amplifier;
    driver->camerMover = mover;
    driver->obstacleGenerator = obstacles;
    driver->pauseTimeManager = ptm;
    driver->lineSpriteDrawersManager = drawers;
    driver->lineSpriteDrawer = drawer1;
    driver->uiManager = ui;
    driver->colorInGameManager = colors;
    driver->timeCounter = timeCounter;
    driver->protectionManager = prot;
    driver->powerupsManager = powerups;
    driver->nTutorial = tutorial;
    driver->videos = videos;
    driver->notificationPanel = panels.notices;
    driver->tutorialGameField = tutorialField;

    // The bot comes after the panels because it presses their buttons. Its two drawers are the
    // same ones the player would use.
    if (gAutoplay) {
        auto* bot = scene.CreateGameObject("AutoplayBot")->AddComponent<AutoplayBot>();
        bot->drawer1 = drawer1;
        bot->drawer2 = drawer2;
        bot->replayButton = panels.replayButton;
        for (Button* b : panels.replayButtons) bot->replayButtons.emplace_back(b);
        bot->levelPathButton = panels.levelPathButton;
        for (Button* b : panels.colourButtons) bot->colourButtons.emplace_back(b);
        for (Button* b : panels.continueButtons) bot->continueButtons.emplace_back(b);
        for (Button* b : panels.onwardButtons) bot->onwardButtons.emplace_back(b);
        bot->bonusButton = panels.bonusButton;
        for (Button* b : panels.goOnButtons) bot->pressWhenShown.emplace_back(b);
        bot->driver = driver;
        static_cast<AutoplayValues&>(*bot) = t.autoplay;
        bot->stopAfter = gAutoplayUntil;
        // Read from the session after the default picture was chosen above, so a direct start
        // gives the bot the level really being played. Without a picture both replay values keep
        // their defaults.
        if (session && session->currentColorizer) {
            bot->replayPicture = session->currentColorizer->myIndex;
            bot->replayStage = session->currentColorizerStage;
        }
    }
    // Gets nothing but the scene, so it stays last, when the objects built above are there to be
    // found.
    AssignLevelSounds(scene);
}

}  // namespace tv
