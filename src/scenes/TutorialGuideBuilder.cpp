/*
 * Builds the objects of the guided tutorial and hands them to an NTutorial, which runs them. For
 * each line of the guide it makes a strip to trace, a solid collider, a dash, a faint guide and,
 * if a factory is given, two line drawers; then come the trigger zones, the messages and the play
 * button. World objects go under `field`, interface ones under `canvas`. Strips, messages, hand
 * and button are left inactive.
 */
#include "scenes/TutorialGuideBuilder.h"

#include <cmath>

#include "drawing/LineClone.h"
#include "drawing/LineColliderInformer.h"
#include "drawing/LineSpriteDrawer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "scenes/kit/UiKit.h"
#include "session/SettingsOptimizer.h"
#include "tutorial/LineSpaceCollider.h"
#include "tutorial/NTutorial.h"
#include "tutorial/TutorialGuide.h"
#include "tutorial/TutorialMessage.h"
#include "tutorial/TutorialTriggerZone.h"

namespace tv {

// Keys match member names, and a key absent from the JSON takes the default. A new member has no
// effect from the file until it is listed here.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(TutorialGuideLook, handHeight, handTip, handOrder, guideColor,
                                                guideOrder, messageRect, messagePlate, messageText,
                                                messagePadding, messagePopSeconds, goodJobSeconds, playButton,
                                                playButtonStyle)

TutorialGuideLook TutorialGuideLook::Load(const UiKit& kit) {
    TutorialGuideLook l;
    SceneData::Load(SceneData::UiFile(kit.scene().engine(), "tutorial_guide"), l);
    return l;
}

namespace {

// The comparison is exact, so a misspelt name such as "goodjob" gives None and the line simply has
// no message.
LineSpaceCollider::Message MessageNamed(const std::string& name) {
    if (name == "drawLine") return LineSpaceCollider::Message::DrawLine;
    if (name == "goodJob") return LineSpaceCollider::Message::GoodJob;
    if (name == "obstacle") return LineSpaceCollider::Message::Obstacle;
    return LineSpaceCollider::Message::None;
}

// Makes a box the ball passes through. The zone gets the tutorial's address, so it can report
// there by itself.
TutorialTriggerZone* Zone(Scene& scene, Transform* parent, const char* name, const TutorialGuide::Zone& z,
                          NTutorial& tutorial) {
    GameObject* go = scene.CreateGameObject(name, parent);
    go->transform()->SetPosition({z.pos.x, z.pos.y, 0});
    // A negative index means that there is no such layer, and the object then keeps its default
    // one.
    if (SettingsOptimizer::layerNotReflect >= 0) go->SetLayer(SettingsOptimizer::layerNotReflect);
    auto* box = go->AddComponent<BoxCollider2D>();
    box->SetSize(z.size);
    box->SetIsTrigger(true);
    auto* zone = go->AddComponent<TutorialTriggerZone>();
    zone->nTutorial = &tutorial;
    return zone;
}

// Made inactive and fully transparent. autoHide is goodJobSeconds for the good-job message and 0
// for the other two.
TutorialMessage* Message(UiKit& kit, Transform* canvas, const std::string& name, const std::string& text,
                         const TutorialGuideLook& l, float autoHide) {
    UiCard card = kit.Card(canvas, name, l.messageRect, l.messagePlate);
    card.body->raycastTarget = false;  // a message never takes the finger tracing under it
    UiRect inner;
    // The anchors span the whole card, so the size is a difference from it: a padding of 40 makes
    // the text 80 narrower and 40 shorter than the card.
    inner.anchor = {0, 0};
    inner.anchorMax = {1, 1};
    inner.size = {-2 * l.messagePadding, -l.messagePadding};
    Text* t = kit.Label(card.root->transform(), "Text", inner, text, l.messageText);
    t->raycastTarget = false;
    GameObject* go = card.root->gameObject();
    auto* group = go->AddComponent<CanvasGroup>();
    // Keeps the whole group out of raycasts, to the same end as the two raycastTarget flags above.
    group->blocksRaycasts = false;
    group->alpha = 0;
    auto* m = go->AddComponent<TutorialMessage>();
    m->group = group;
    m->text = t;
    m->popSeconds = l.messagePopSeconds;
    m->autoHideAfter = autoHide;
    go->SetActive(false);
    return m;
}

}  // namespace

// Strips are appended to tutorial.lineDrawSpaces without clearing it, so call this once for each
// NTutorial.
void BuildTutorialGuide(UiKit& kit, Transform* canvas, Transform* field, const TutorialGuide& guide,
                        const TutorialGuideLook& l, const TutorialGuideParts& parts, NTutorial& tutorial) {
    Scene& scene = kit.scene();
    Engine& engine = scene.engine();
    Resources* res = engine.Get<Resources>();
    // One bit for the strips' layer, so layer 8 gives 256. With no such layer the strips keep the
    // default one, and the mask takes in all layers.
    const uint32_t stripLayer =
        SettingsOptimizer::layerNotReflect >= 0 ? 1u << SettingsOptimizer::layerNotReflect : 0xffffffffu;

    // The hand, shared by the strips: its sprite's pivot is the fingertip.
    GameObject* hand = scene.CreateGameObject("TutorialHand", field);
    if (res) {
        // Pixels per unit, chosen so that 192 pixels span handHeight: a height of 2 gives 96. The
        // floor of 0.1 keeps a zero height from dividing by zero.
        const float ppu = 192.0f / std::max(0.1f, l.handHeight);
        auto* sr = hand->AddComponent<SpriteRenderer>(res->LoadSprite("tutorial/hand", ppu, l.handTip));
        sr->SetSortingOrder(l.handOrder);
    }
    // Without Resources the hand has no sprite, but the object still exists for the strips to
    // point at.
    hand->SetActive(false);

    for (size_t i = 0; i < guide.lines.size(); ++i) {
        const TutorialGuide::Line& line = guide.lines[i];
        const Vec2 dir = (line.to - line.from).Normalized();
        const float len = Vec2::Distance(line.from, line.to);
        // In degrees. A line from (0, 0) to (3, 4) has length 5, angle about 53.13 and middle
        // (1.5, 2).
        const float angle = std::atan2(dir.y, dir.x) * kRad2Deg;
        const Vec2 mid = (line.from + line.to) * 0.5f;
        const std::string n = std::to_string(i);

        // The strip: where a finger traces, a little longer than the line so that a finger
        // passing its end still counts.
        GameObject* go = scene.CreateGameObject("LineSpace" + n, field);
        go->transform()->SetPosition({mid.x, mid.y, 0});
        go->transform()->SetRotation(angle);
        if (SettingsOptimizer::layerNotReflect >= 0) go->SetLayer(SettingsOptimizer::layerNotReflect);
        auto* area = go->AddComponent<BoxCollider2D>();
        // Adds half a stripWidth at each end: a line of 5 with a width of 1 gives a box of 6 by 1.
        area->SetSize({len + guide.stripWidth, guide.stripWidth});
        // A trigger, so the ball is not turned back by the strip itself; that is left to the solid
        // box below.
        area->SetIsTrigger(true);
        auto* strip = go->AddComponent<LineSpaceCollider>();
        strip->nTutorial = &tutorial;
        strip->layerMask = stripLayer;
        strip->timeToDraw = guide.timeToDraw;
        strip->instantNextStep = line.instantNextStep;
        strip->goNextStepAfterDemoDraw = line.goNextStepAfterDemoDraw;
        strip->repeatAnim = line.repeatAnim;
        strip->message = MessageNamed(line.message);
        // "goodJob" is turned into a flag and the message is then cleared. The flag must be set
        // first, as it is read from the message.
        strip->specialOnHardAction = strip->message == LineSpaceCollider::Message::GoodJob;
        if (strip->specialOnHardAction) strip->message = LineSpaceCollider::Message::None;
        strip->handPivot = hand;

        // The solid line the ball meets once traced, and its informer.
        GameObject* col = scene.CreateGameObject("ColliderOfLine", go->transform());
        // Needs no angle of its own: as a child of the strip it takes over the strip's middle and
        // rotation.
        col->transform()->SetLocalPosition({0, 0, 0});
        auto* box = col->AddComponent<BoxCollider2D>();
        box->SetSize({len, guide.lineThickness});
        // No friction and full bounce, so the ball loses no speed on the line.
        box->SetFriction(0);
        box->SetBounciness(1);
        col->AddComponent<LineColliderInformer>()->nTutorial = &tutorial;
        col->SetActive(false);
        strip->colliderOfLine = box;

        // The clone marks the line: a dash from `from` along the line, whose ends the strip reads.
        GameObject* cloneGo = scene.CreateGameObject("LineClone", go->transform());
        // Placed at the line's start and not at the strip's middle, since the dash runs from there
        // for the full length.
        cloneGo->transform()->SetPosition({line.from.x, line.from.y, 0});
        cloneGo->transform()->SetRotation(angle);
        auto* cloneSr = cloneGo->AddComponent<SpriteRenderer>(parts.dashLeft);
        // Sliced drawing lets the sprite be set to any length without stretching its end caps. If
        // the sprite is missing, the height falls back to 0.4.
        cloneSr->SetDrawMode(SpriteDrawMode::Sliced);
        cloneSr->SetSize({len, parts.dashLeft ? parts.dashLeft->size().y : 0.4f});
        cloneSr->SetColor(l.guideColor);
        cloneSr->SetSortingOrder(l.guideOrder);
        auto* clone = cloneGo->AddComponent<LineClone>();
        clone->mySr = cloneSr;
        // Comes after the size, position, angle and mySr are set, so that it works from their
        // final values.
        clone->CountProperties();
        strip->lineClone = clone;

        // A faint guide under the whole line while the strip waits for it.
        GameObject* guideGo = scene.CreateGameObject("Guide", go->transform());
        guideGo->transform()->SetPosition({line.from.x, line.from.y, 0});
        guideGo->transform()->SetRotation(angle);
        auto* g = guideGo->AddComponent<SpriteRenderer>(parts.dashLeft);
        g->SetDrawMode(SpriteDrawMode::Sliced);
        g->SetSize({len, parts.dashLeft ? parts.dashLeft->size().y : 0.4f});
        g->SetColor(l.guideColor);
        g->SetSortingOrder(l.guideOrder);
        guideGo->SetActive(false);
        strip->guideSprite = g;

        // The factory is optional; without it the strip's two drawer fields are left as they are.
        // Both drawers start hidden, one for the player's line and one for the demonstration.
        if (parts.makeDrawer) {
            LineSpriteDrawer* traced = parts.makeDrawer("TracedLine" + n);
            LineSpriteDrawer* demo = parts.makeDrawer("DemoLine" + n);
            traced->gameObject()->SetActive(false);
            demo->gameObject()->SetActive(false);
            strip->lineSpriteDrawer = traced;
            strip->lineSpriteDrawerDemo = demo;
        }
        go->SetActive(false);
        // Kept in the order of guide.lines, so reordering the guide reorders the strips.
        tutorial.lineDrawSpaces.emplace_back(strip);
    }

    // The returned pointer is dropped: this zone knows the tutorial, but the tutorial gets no
    // field for it, unlike the three below.
    Zone(scene, field, "TriggerZoneStart", guide.start, tutorial);
    tutorial.triggerZoneX2 = Zone(scene, field, "TriggerZoneX2", guide.x2, tutorial);
    tutorial.triggerZoneX4 = Zone(scene, field, "TriggerZoneX4", guide.x4, tutorial);
    tutorial.triggerZoneX5 = Zone(scene, field, "TriggerZoneX5", guide.x5, tutorial);

    tutorial.drawLineMessage = Message(kit, canvas, "DrawLineMessage", guide.texts.drawLine, l, 0);
    tutorial.goodJobMessage1 =
        Message(kit, canvas, "GoodJobMessage", guide.texts.goodJob, l, l.goodJobSeconds);
    tutorial.obstacleMessage1 = Message(kit, canvas, "ObstacleMessage", guide.texts.obstacle, l, 0);

    // A rectangle over the whole canvas holds the button, so hiding that one object hides both.
    // The click is not bound here; the tutorial receives the button itself.
    RectTransform* play = kit.Fill(canvas, "PlayYourselfMessage");
    UiButton button = kit.Button(play->transform(), "PlayYourselfButton", l.playButton,
                                 kit.theme().Button(l.playButtonStyle), guide.texts.playButton, "play");
    play->gameObject()->SetActive(false);
    tutorial.playYourseflMessage = play->gameObject();
    tutorial.playYourselfButton = button.button;
    // Passed on as plain text; no message object is made for it here.
    tutorial.playYourselfText = guide.texts.playYourself;
}

}  // namespace tv
