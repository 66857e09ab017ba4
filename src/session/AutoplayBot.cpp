#include "session/AutoplayBot.h"

#include <algorithm>
#include <cmath>

#include "colouring/Colorizer.h"
#include "colouring/ColorizersProgression.h"
#include "drawing/LineSpriteDrawer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/io/BuildConfig.h"
#include "engine/io/SettingsStore.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "session/Dot.h"
#include "session/GameSceneManager.h"
#include "session/LevelTutorial.h"
#include "session/PauseAndTimeManager.h"
#include "session/PlaySession.h"

namespace tv {

int AutoplayBot::continueOffers = 0;

bool AutoplayBot::backFromColouring = false;

bool AutoplayBot::LevelOver(const Dot* dot) const {
    if (!dot || dot->dead) return true;
    // A finished picture's level can open on its finishing panel (reloaded for a continue,
    // say), over a live ball with the lines off: nothing moves until a button on it is pressed.
    if (!AnyDrawerListening() && (Shown(colourButtons) || Shown(onwardButtons))) return true;
    // Back from the colouring scene the level shows its result panel again over a hidden
    // ball. Any other time a live ball is played on, whatever panels are built under it.
    if (!backFromColouring) return false;
    const Button* bonus = bonusButton.get();
    return ShownReplay() || Shown(colourButtons) || Shown(onwardButtons) || Shown(continueButtons) ||
           (bonus && bonus->gameObject()->activeInHierarchy());
}

bool AutoplayBot::PictureToPaint() const {
    const std::shared_ptr<Colorizer> pic = driver ? driver->GetColorizer() : nullptr;
    if (!pic) return false;
    const bool toPaint = std::any_of(pic->colorInds.begin(), pic->colorInds.end(),
                                     [](const ColorIndex& c) { return c.done && !c.fullyUsed; });
    if (!toPaint || pic->IsTotallyPainted()) return false;
    if (pic->myIndex == 0) return true;  // its images ship with the game
    const SettingsStore* settings = engine().Get<SettingsStore>();
    const BuildConfig* config = engine().Get<BuildConfig>();
    return (settings && settings->GetInt(pic->name + "_pic") == 1) ||
           (config && config->Get("picture_server"));
}

void AutoplayBot::AfterTheLevel() {
    deadFor_ += time().unscaledDeltaTime;
    // A continue brings the level back on its own once its video is over: nothing else
    // is pressed meanwhile (a replay pressed as the video ends would throw the continue away).
    if (continuedFor_ >= 0) {
        continuedFor_ += time().unscaledDeltaTime;
        if (continuedFor_ < continueWait) return;
        Log::Info("autoplay: the continue did not bring the level back");
        continuedFor_ = -1;
    }
    if (deadFor_ < replayDelay) return;
    const PlaySession* ps = PlaySession::Instance.get();
    const bool reached = driver && driver->GameTargetReached();
    if (reached && !stopAfter.empty() && driver->currentGameMode != ModeGame::bonusLevel &&
        driver->LevelString() == stopAfter) {
        if (!stopped_)
            Log::Info("autoplay: stage " + stopAfter + " passed after " +
                      std::to_string(static_cast<int>(time().unscaledTime)) + " s of play; stopping here");
        stopped_ = true;
        return;
    }
    // Paint first (once: back from the colouring scene the level shows its panel again).
    if (Button* colour = Shown(colourButtons);
        colour && colourAfterPass && reached && ps && !ps->wentAwayFromSimpleLvl && PictureToPaint()) {
        if (!Press(colour)) return;
        deadFor_ = 0;
        ++colourVisits;
        backFromColouring = true;
        return;
    }
    Button* path = levelPathButton.get();
    if (reached && ps && ps->stageChosenFromCompletionList && path &&
        path->gameObject()->activeInHierarchy()) {
        if (!Press(path)) return;
        deadFor_ = 0;
        backFromColouring = false;  // on from the panel the colouring scene came back to
        return;
    }
    if (Button* c = Shown(continueButtons); c && !continueDecided_) {
        // Decided once the panel is up and its buttons take a tap (a continue that never
        // does is let go after a while, and the game over taken as it stands).
        const bool reachable = Reachable(c);
        if (!reachable && deadFor_ < replayDelay + coveredWait) return;
        continueDecided_ = true;
        ++continueOffers;
        if (reachable && continueEvery > 0 && continueOffers % continueEvery == 0 && Press(c)) {
            deadFor_ = 0;
            continuedFor_ = 0;
            ++continues;
            Log::Info("autoplay: continue");
            backFromColouring = false;
            return;
        }
    }
    if (Button* replay = ShownReplay()) {
        if (!Reachable(replay)) return;
        deadFor_ = 0;
        ++replays;
        Log::Info("autoplay: replay");
        ColorizersProgression* p = ColorizersProgression::Instance.get();
        if (p && replayPicture >= 0 && replayPicture < static_cast<int>(p->colorizers.size()) &&
            (p->lastActiveColIndex != replayPicture || p->lastActiveCStage != replayStage))
            p->SetCurrentColorizer(replayPicture, replayStage);
        backFromColouring = false;
        Press(replay);
        return;
    }
    // Every stage passed and colours missing: the bonus level collects them.
    if (Button* bonus = bonusButton.get();
        bonus && bonus->gameObject()->activeInHierarchy() && bonus->interactable()) {
        if (!Press(bonus)) return;
        deadFor_ = 0;
        Log::Info("autoplay: bonus level");
        backFromColouring = false;
        return;
    }
    // A panel with neither replay nor the path (a picture's last stage): on to what it offers.
    if (Button* on = Shown(onwardButtons); on && deadFor_ >= 2 * replayDelay && Press(on)) {
        deadFor_ = 0;
        backFromColouring = false;
    }
}

bool AutoplayBot::AnyDrawerListening() const {
    return (drawer1 && drawer1->listenDrawInput) || (drawer2 && drawer2->listenDrawInput);
}

void AutoplayBot::BeginDrag(Vec2 fromWorld, Vec2 toWorld) {
    from_ = fromWorld;
    to_ = toWorld;
    frame_ = 0;
}

Button* AutoplayBot::Shown(const std::vector<Ref<Button>>& buttons) {
    for (const Ref<Button>& b : buttons)
        if (Button* x = b.get(); x && x->gameObject()->activeInHierarchy()) return x;
    return nullptr;
}

Button* AutoplayBot::ShownReplay() const {
    if (Button* b = replayButton.get(); b && b->gameObject()->activeInHierarchy()) return b;
    return Shown(replayButtons);
}

bool AutoplayBot::Reachable(const Button* button) const {
    const EventSystem* events = engine().Get<EventSystem>();
    return button && events && button->interactable() && events->TapWouldReach(*button->gameObject());
}

bool AutoplayBot::Press(Button* button) {
    Input* in = engine().Get<Input>();
    if (!in || !button || !Reachable(button)) return false;
    // Down and up on its centre, the way a finger presses it.
    Vec2 c[4];
    RectTransform::Of(button->gameObject())->GetWorldCorners(c);
    const Vec2 centre{(c[0].x + c[2].x) * 0.5f, in->screenSize().y - (c[0].y + c[2].y) * 0.5f};
    in->InjectPointerDown(centre);
    in->InjectPointerUp(centre);
    return true;
}

void AutoplayBot::Update() {
    Input* in = engine().Get<Input>();
    Camera* cam = Camera::main(engine());
    if (!in || !cam) return;

    // A drag in progress: press, move in steps, release; one event per frame.
    if (frame_ >= 0) {
        const Vec2 a = cam->WorldToScreenPoint(from_);
        const Vec2 b = cam->WorldToScreenPoint(to_);
        if (frame_ == 0) {
            in->InjectPointerDown(a);
        } else if (frame_ <= dragFrames) {
            in->InjectPointerMove(
                Vec2::Lerp(a, b, static_cast<float>(frame_) / static_cast<float>(dragFrames)));
        } else {
            in->InjectPointerUp(b);
            frame_ = -1;
            ++linesDrawn;
            return;
        }
        ++frame_;
        return;
    }

    if (stopped_) return;
    if (Button* panel = Shown(pressWhenShown)) {
        panelShownFor_ += time().unscaledDeltaTime;
        if (panelShownFor_ >= panelDelay && Press(panel)) panelShownFor_ = 0;
        return;
    }
    panelShownFor_ = 0;

    Dot* dot = Dot::Instance.get();
    if (LevelOver(dot)) {
        AfterTheLevel();
        return;
    }
    deadFor_ = 0;
    continueDecided_ = false;
    continuedFor_ = -1;
    if (PauseAndTimeManager::paused) return;
    // The guided first level: do as the hand shows, and press what the tutorial asks for.
    if (LevelTutorial* tutorial = driver ? driver->nTutorial.get() : nullptr) {
        const TutorialPrompt prompt = tutorial->CurrentPrompt();
        if (prompt.kind == TutorialPrompt::Kind::TraceLine) {
            BeginDrag(prompt.from, prompt.to + (prompt.to - prompt.from).Normalized() * 0.3f);
            return;
        }
        if (prompt.kind == TutorialPrompt::Kind::PressButton) {
            GameObject* go = prompt.button.get();
            Button* b = go ? go->GetComponent<Button>() : nullptr;
            if (b && b->interactable()) {
                Vec2 c[4];
                RectTransform::Of(go)->GetWorldCorners(c);
                const Vec2 centre{(c[0].x + c[2].x) * 0.5f, in->screenSize().y - (c[0].y + c[2].y) * 0.5f};
                in->InjectPointerDown(centre);
                in->InjectPointerUp(centre);
            }
            return;
        }
    }
    if (!AnyDrawerListening()) return;

    const Rect view = cam->viewRect();
    const Vec2 p = dot->transform()->position().xy();
    const Vec2 dir = dot->Facing();
    // One line per approach and axis: wait until the ball has turned on that axis.
    // A line that did not turn the ball in time (refused, or missed) is tried again.
    const double now = time().time;
    if (signX_ != 0 && (dir.x * signX_ <= 0 || now - lineTimeX_ > retryAfter)) signX_ = 0;
    if (signY_ != 0 && (dir.y * signY_ <= 0 || now - lineTimeY_ > retryAfter)) signY_ = 0;
    const float margin = view.height * dropFraction;
    const float ahead = lineBelow;
    if (signY_ == 0 && dir.y < 0 && p.y < view.y + margin) {
        const float y = p.y - lineBelow, x = p.x + dir.x * ahead;
        BeginDrag({x - lineHalfLength, y}, {x + lineHalfLength, y});
        signY_ = -1;
        lineTimeY_ = now;
    } else if (signY_ == 0 && dir.y > 0 && p.y > view.yMax() - margin * 0.5f) {
        const float y = p.y + lineBelow, x = p.x + dir.x * ahead;
        BeginDrag({x - lineHalfLength, y}, {x + lineHalfLength, y});
        signY_ = 1;
        lineTimeY_ = now;
    } else if (signX_ == 0 && std::fabs(dir.x) > 0.2f &&
               (dir.x < 0 ? p.x < view.x + 1.5f * lineBelow : p.x > view.xMax() - 1.5f * lineBelow)) {
        // Near a side (the side lines are gone once the target is reached).
        const float sign = dir.x < 0 ? -1.0f : 1.0f;
        const float x = std::clamp(p.x + sign * lineBelow * 0.6f, view.x + 0.2f, view.xMax() - 0.2f);
        const float y = p.y + dir.y * ahead * 0.6f;
        BeginDrag({x, y - lineHalfLength}, {x, y + lineHalfLength});
        signX_ = sign;
        lineTimeX_ = now;
    }
}

}  // namespace tv
