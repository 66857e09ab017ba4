/*
 * Passes the drawing input between two line drawers and keeps the extra-lines button and its
 * stored switch in step with that. Start reads the switch, and InitializeMultiLines gives the
 * input to the first drawer and to the shape drawers. After each finished line LineDrawn starts
 * SwapAfterLine, which decides who listens next, while ToggleSecondLine can change the turn at
 * once. All of them share extraLinesOn, and the line drawers are switched so that one takes over
 * as the other stops.
 */
#include "drawing/SpriteDrawersManager.h"

#include "drawing/LineSpriteDrawer.h"
#include "drawing/SpriteLineDrawer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/SettingsStore.h"
#include "hud/ExtraLinesButton.h"
#include "hud/PlayerPowerResources.h"
#include "hud/PowerupsManager.h"
#include "session/GlobalData.h"
#include "session/PlaySession.h"

namespace tv {

const std::string SpriteDrawersManager::secondLineOnPPS = "secondLineOn";

namespace {
bool HasExtraLines() {
    PlayerPowerResources* r = PlayerPowerResources::Instance.get();
    return r && r->HasExtraLines();
}
bool InTutorial() {
    PlaySession* ps = PlaySession::Instance.get();
    return ps && ps->gameMode == ModeGame::tutorial;
}
}  // namespace

void SpriteDrawersManager::Start() {
    SettingsStore* s = engine().Get<SettingsStore>();
    // Without a settings store the switch counts as on; with one, only a stored 1 does.
    extraLinesOn = (s ? s->GetInt(secondLineOnPPS, 1) : 1) == 1;
    if (extraLinesOn)
        SetSwitchedOnLook();
    else
        SetSwitchedOffLook();
    // Having no extra lines, or being in the tutorial, overrides the switch for this object only.
    // Nothing is saved here, so the stored choice survives for a later Start.
    if (!HasExtraLines() || InTutorial()) {
        SetSwitchedOffLook();
        SetInteractable(false);
        extraLinesOn = false;
    } else if (extraLinesOn) {
        SetInteractable(true);
    }
}

void SpriteDrawersManager::SetSwitchedOnLook() {
    if (ExtraLinesButton* b = extraLinesButton.get()) b->SetActiveAppearance();
}

void SpriteDrawersManager::SetSwitchedOffLook() {
    if (ExtraLinesButton* b = extraLinesButton.get()) b->SetInactiveAppearance();
}

void SpriteDrawersManager::SetInteractable(bool on) {
    if (ExtraLinesButton* b = extraLinesButton.get()) b->SetInteractable(on);
}

void SpriteDrawersManager::SaveSwitch(int value) {
    if (SettingsStore* s = engine().Get<SettingsStore>()) s->SetInt(secondLineOnPPS, value);
}

void SpriteDrawersManager::InitializeMultiLines() {
    if (LineSpriteDrawer* d1 = drawer1.get()) {
        // The box and bar controls keep the free-line drawer off (the controls setter
        // switched it off when the scene began).
        if (GlobalData::controlType != ControlType::Rect && GlobalData::controlType != ControlType::LineRest)
            d1->gameObject()->SetActive(true);
        d1->SetListenDrawInput(true, false);
    }
    if (LineSpriteDrawer* d2 = drawer2.get()) d2->SetListenDrawInput(false, false);
    ListenShapeDrawers(true);
}

void SpriteDrawersManager::TurnOffTheLines(bool withOldEliminate) {
    if (LineSpriteDrawer* d1 = drawer1.get()) d1->SetListenDrawInput(false, withOldEliminate);
    if (LineSpriteDrawer* d2 = drawer2.get()) d2->SetListenDrawInput(false, withOldEliminate);
    ListenShapeDrawers(false);
    // DestroyBox can ask for a ghost, so drawers whose objects are inactive are passed over.
    if (withOldEliminate)
        for (const Ref<SpriteLineDrawer>& s : shapeDrawers)
            if (SpriteLineDrawer* d = s.get(); d && d->gameObject()->activeInHierarchy()) d->DestroyBox();
}

void SpriteDrawersManager::ListenShapeDrawers(bool on) {
    for (const Ref<SpriteLineDrawer>& s : shapeDrawers)
        if (SpriteLineDrawer* d = s.get()) d->SetListenDrawInput(on);
}

void SpriteDrawersManager::LineDrawn(LineSpriteDrawer* drawer) {
    if (!gameObject()->activeInHierarchy() || InTutorial()) return;
    StartRoutine(SwapAfterLine(drawer));
}

// The drawer travels as a Ref because it may be destroyed during the two waits. For the same
// reason all three pointers are fetched after them.
Routine SpriteDrawersManager::SwapAfterLine(Ref<LineSpriteDrawer> drawer) {
    // Twice: the drawer's own work for this line is over by then.
    co_await EndOfFrame{};
    co_await EndOfFrame{};
    LineSpriteDrawer* d1 = drawer1.get();
    LineSpriteDrawer* d2 = drawer2.get();
    LineSpriteDrawer* d = drawer.get();
    if (!d || !d1 || !d2) co_return;
    if (d == d1) {
        // The first drawer's line costs nothing. If an extra line is available the second drawer
        // takes the input, otherwise the first keeps it and a leftover second line is removed.
        if (HasExtraLines() && extraLinesOn) {
            d1->SetListenDrawInput(false, false);
            d2->SetListenDrawInput(true, false);
        } else if (d2->lineIsDrawn) {
            d2->CleanFromOutside(false);
        }
    } else if (d == d2) {
        Log::Info("swap 2nd to 1st time: " + std::to_string(time().time));
        if (PlayerPowerResources* r = PlayerPowerResources::Instance.get()) r->UseExtraLine();
        if (PowerupsManager* p = powerupsManager.get()) p->UpdateExtraLinesText();
        d2->SetListenDrawInput(false, false);
        d1->SetListenDrawInput(true, false);
        if (!HasExtraLines()) {
            SetSwitchedOffLook();
            SetInteractable(false);
            extraLinesOn = false;
            SaveSwitch(0);
        }
    }
}

void SpriteDrawersManager::ToggleSecondLine() {
    LineSpriteDrawer* d1 = drawer1.get();
    LineSpriteDrawer* d2 = drawer2.get();
    // Switching off returns the input to the first drawer even if the second was waiting for its
    // line.
    if (extraLinesOn) {
        extraLinesOn = false;
        SetSwitchedOffLook();
        if (d2) d2->SetListenDrawInput(false, false);
        if (d1) d1->SetListenDrawInput(true, false);
        SaveSwitch(0);
    } else {
        Log::Info(std::string("is drawn? ") + (d1 && d1->lineIsDrawn ? "True" : "False"));
        extraLinesOn = true;
        SetSwitchedOnLook();
        // The second drawer takes over at once only if the first line already stands. Otherwise
        // the first keeps the input and SwapAfterLine passes the turn after its line.
        if (d1 && d1->lineIsDrawn) {
            d1->SetListenDrawInput(false, false);
            if (d2) d2->SetListenDrawInput(true, false);
        }
        SaveSwitch(1);
    }
}

}  // namespace tv
