/*
 * Builds the splash: a logo of glow and ball, a title and a tagline that come in one after
 * another, then the SplashController that takes over. The look comes from a SplashLayout, whose
 * defaults stand where the JSON has no key.
 */
#include "scenes/SplashScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "scenes/kit/UiAppear.h"
#include "scenes/kit/UiKit.h"
#include "shell/SplashController.h"

namespace tv {

namespace {
struct SplashLayout {
    // Shares its centre with the ball, so 640 against 230 leaves a halo around it.
    UiRect glow{{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, 170}, {640, 640}};
    Color glowColor{0.3f, 0.8f, 1, 0.55f};
    UiRect ball{{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, 170}, {230, 230}};
    std::string ballSprite = "ball_cyan";
    UiLabelDef title{{{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, -90}, {1000, 170}}, {132, true}, "Tovanel"};
    UiLabelDef tagline{{{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, -200}, {1000, 70}}, {40}, ""};
    float appearSeconds = 0.45f;
    // The title waits half of this. By default it starts at 0.075 s and the tagline at 0.15 s,
    // which ends at 0.6 s.
    float taglineDelay = 0.15f;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SplashLayout, glow, glowColor, ball, ballSprite, title,
                                                tagline, appearSeconds, taglineDelay)

}  // namespace

void BuildSplashScene(Scene& scene) {
    SplashLayout l;
    SceneData::Load(SceneData::UiFile(scene.engine(), "splash"), l);
    UiKit kit(scene, UiTheme::Load(scene.engine()));
    Transform* canvas = kit.Canvas("Canvas");
    kit.Backdrop(canvas);
    // Centred in the part of the screen clear of a phone's notch and home bar.
    Transform* root = kit.SafeArea(canvas)->transform();
    // A common parent lets glow and ball come in as one. The glow is added first, so it lies
    // behind the ball.
    RectTransform* logo = kit.Fill(root, "Logo");
    kit.Image(logo->transform(), "Glow", l.glow, kit.art().glow(), l.glowColor);
    kit.Image(logo->transform(), "Ball", l.ball, kit.art().Named(l.ballSprite), Color::White());
    UiAppear::Add(logo, l.appearSeconds, 0, 0.6f, 0);
    Text* title = kit.Label(root, "Title", l.title);
    UiAppear::Add(RectTransform::Get(title->gameObject()), l.appearSeconds, l.taglineDelay * 0.5f, 0.92f, 40);
    Text* tagline = kit.Label(root, "Tagline", l.tagline);
    UiAppear::Add(RectTransform::Get(tagline->gameObject()), l.appearSeconds, l.taglineDelay, 1, 20);
    scene.CreateGameObject("SplashController")->AddComponent<SplashController>();
}

}  // namespace tv
