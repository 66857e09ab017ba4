/*
 * Lays out the waiting screen from a settings struct that JSON can override, then puts two
 * components on one object: a script that is given the minimum time, and a view that is given the
 * script and the widgets to animate. The widgets are built first because the view takes pointers
 * to the fill, the ball and the label. The builder starts no loading itself.
 */
#include "scenes/LoadingScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "scenes/kit/UiKit.h"
#include "shell/LoadingScript.h"
#include "shell/LoadingView.h"

namespace tv {

namespace {
struct LoadingLayout {
    UiRect ball{{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, 90}, {120, 120}};
    std::string ballSprite = "ball_cyan";
    float bounceHeight = 150;
    float bounceSeconds = 0.62f;
    UiRect line{{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, 18}, {240, 26}};
    Color lineColor{0.55f, 0.95f, 1, 1};
    UiRect bar{{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, -120}, {620, 28}};
    Color barTrack{0.19f, 0.22f, 0.35f, 1};
    Color barFill{0.27f, 0.64f, 1, 1};
    UiLabelDef label{{{0.5f, 0.5f}, {-1, -1}, {0, 0.5f}, {-110, -200}, {400, 70}}, {44, true}, "Loading"};
    float fillRate = 9;
    float dotSeconds = 0.3f;
    float minimumSeconds = 0.3f;
};
// A key missing from the JSON keeps the struct's default, so the file may hold just the values it
// changes. A new field must be added to this list as well, or the JSON cannot set it.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(LoadingLayout, ball, ballSprite, bounceHeight, bounceSeconds,
                                                line, lineColor, bar, barTrack, barFill, label, fillRate,
                                                dotSeconds, minimumSeconds)
}  // namespace

void BuildLoadingScene(Scene& scene) {
    LoadingLayout l;
    SceneData::Load(SceneData::UiFile(scene.engine(), "loading"), l);
    UiKit kit(scene, UiTheme::Load(scene.engine()));
    Transform* canvas = kit.Canvas("Canvas");
    kit.Backdrop(canvas);
    // Centred in the part of the screen clear of a phone's notch and home bar.
    Transform* root = kit.SafeArea(canvas)->transform();
    RectTransform* line = kit.Element(root, "Line", l.line);
    // A radius of half the height turns the ends into half circles: 13 for the default line, 26
    // high.
    kit.Rounded(line, l.lineColor, l.line.size.y * 0.5f);
    UIImage* ball = kit.Image(root, "Ball", l.ball, kit.art().Named(l.ballSprite), Color::White());
    RectTransform* bar = kit.Element(root, "Bar", l.bar);
    kit.Rounded(bar, l.barTrack, l.bar.size.y * 0.5f);
    // A child of the bar, so its extent is measured against the track.
    RectTransform* fill = kit.Fill(bar->transform(), "Fill");
    kit.Rounded(fill, l.barFill, l.bar.size.y * 0.5f);
    Text* label = kit.Label(root, "Label", l.label);

    GameObject* go = scene.CreateGameObject("LoadingScript");
    auto* script = go->AddComponent<LoadingScript>();
    script->minimumSeconds = l.minimumSeconds;
    auto* view = go->AddComponent<LoadingView>();
    view->script = script;
    view->barFill = fill;
    view->ball = RectTransform::Get(ball->gameObject());
    view->label = label;
    view->text = l.label.text;
    view->fillRate = l.fillRate;
    view->bounceHeight = l.bounceHeight;
    view->bounceSeconds = l.bounceSeconds;
    view->dotSeconds = l.dotSeconds;
}

}  // namespace tv
