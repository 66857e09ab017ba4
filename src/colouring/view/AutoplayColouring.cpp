#include "colouring/view/AutoplayColouring.h"

#include <algorithm>

#include "colouring/ColorArea.h"
#include "colouring/PictureViewTemplate.h"
#include "colouring/view/ColorPalette.h"
#include "colouring/view/ColorizerSceneManager.h"
#include "colouring/view/PaletteColor.h"
#include "colouring/view/UIPictureColorizer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "gallery/DownloadPictButton.h"

namespace tv {

void AutoplayColouring::Start() {
    // The panels' answers are found by name once the scene is built.
    for (const auto& go : gameObject()->scene()->objects()) {
        if (!go) continue;
        Button* b = go->GetComponent<Button>();
        if (!b) continue;
        if (go->name() == backButton) back_ = b;
        if (std::find(answerButtons.begin(), answerButtons.end(), go->name()) != answerButtons.end())
            answers_.emplace_back(b);
    }
}

bool AutoplayColouring::Shown(const Button* b) const {
    return b && b->gameObject()->activeInHierarchy() && b->interactable();
}

void AutoplayColouring::TapAt(Vec2 screen) {
    Input* in = engine().Get<Input>();
    if (!in) return;
    in->InjectPointerDown(screen);
    upPending_ = true;
    upAt_ = screen;
    sinceTap_ = 0;
    ++taps;
}

void AutoplayColouring::TapButton(Button* b) {
    Input* in = engine().Get<Input>();
    if (!b || !in) return;
    Vec2 c[4];
    RectTransform::Of(b->gameObject())->GetWorldCorners(c);
    TapAt({(c[0].x + c[2].x) * 0.5f, in->screenSize().y - (c[0].y + c[2].y) * 0.5f});
}

void AutoplayColouring::Leave() {
    if (left_) return;
    left_ = true;
    if (!announced_)
        Log::Info("autoplay: leaving the colouring scene after " + std::to_string(paints) + " paints");
    announced_ = true;
    if (Shown(back_.get()))
        TapButton(back_.get());
    else if (ColorizerSceneManager* m = manager.get())
        m->Return();
}

bool AutoplayColouring::PaintStep(UIPictureColorizer& view) {
    Input* in = engine().Get<Input>();
    ColorPalette* palette = view.colorPalette.get();
    if (!in || !palette || !view.viewTemplate) return false;
    auto skipped = [this](int k) { return std::find(skipped_.begin(), skipped_.end(), k) != skipped_.end(); };

    // An area of the chosen colour left to paint: tap where its number is.
    const int chosen = view.currentFPCIndex >= 0 ? view.currentCIIndex : -1;
    const size_t n = std::min(view.colorAreas.size(), view.viewTemplate->colorAreas.size());
    for (size_t k = 0; k < n && chosen >= 0; ++k) {
        const ColorArea* a = view.colorAreas[k].get();
        if (!a || a->colorInd != chosen || a->manuallyColored || skipped(static_cast<int>(k))) continue;
        if (lastArea_ == static_cast<int>(k)) {
            if (++lastAreaTaps_ > missesPerArea) {
                Log::Info("autoplay: area " + std::to_string(k) + " did not take a paint; passed over");
                skipped_.push_back(static_cast<int>(k));
                continue;
            }
        } else {
            lastArea_ = static_cast<int>(k);
            lastAreaTaps_ = 1;
        }
        const Vec2 up =
            view.transform()->localToWorld().Apply(view.viewTemplate->colorAreas[k].numberPosition);
        TapAt({up.x, in->screenSize().y - up.y});
        return true;
    }

    // Else the next collected colour with areas left: bring its swatch into view and tap it.
    for (size_t i = 0; i < view.forPaletteColors.size(); ++i) {
        const int ci = view.forPaletteColors[i].myCI.index;
        if (ci == chosen) continue;
        PaletteColor* pc = palette->GetPaletteColor(static_cast<int>(i));
        if (!pc || pc->hidden() || !pc->IsInteractable()) continue;
        bool left = false;
        for (size_t k = 0; k < n && !left; ++k) {
            const ColorArea* a = view.colorAreas[k].get();
            left = a && a->colorInd == ci && !a->manuallyColored && !skipped(static_cast<int>(k));
        }
        if (!left) continue;
        palette->ScrollTo(static_cast<int>(i));
        // The strip moves at once; its swatch is where it shows from the next layout on.
        const Vec2 up = pc->transform()->localToWorld().Apply({0, 0});
        TapAt({up.x, in->screenSize().y - up.y});
        return true;
    }
    return false;
}

void AutoplayColouring::Update() {
    Input* in = engine().Get<Input>();
    if (!in) return;
    if (upPending_) {
        in->InjectPointerUp(upAt_);
        upPending_ = false;
        return;
    }
    const float dt = time().unscaledDeltaTime;
    // Left, yet still here a while later (a panel came up over the way back): try again.
    if (left_) {
        leftFor_ += dt;
        if (leftFor_ < 3 * std::max(leaveDelay, 0.5f)) return;
        left_ = false;
        leftFor_ = 0;
        idleFor_ = leaveDelay;
    }
    age_ += dt;
    sinceTap_ += dt;
    ColorizerSceneManager* m = manager.get();
    if (!m || age_ > giveUpSeconds) {
        Leave();
        return;
    }
    UIPictureColorizer* view = m->currentUIPicColorizer.get();
    if (view && view->caManuallyColoredCount != lastPaintedCount_) {
        if (lastPaintedCount_ >= 0 && view->caManuallyColoredCount > lastPaintedCount_)
            paints += view->caManuallyColoredCount - lastPaintedCount_;
        lastPaintedCount_ = view->caManuallyColoredCount;
    }

    // A panel that asks something is answered after a moment; the one made last lies on top.
    for (auto it = answers_.rbegin(); it != answers_.rend(); ++it)
        if (Button* b = it->get(); Shown(b)) {
            panelFor_ += dt;
            if (panelFor_ >= panelDelay) {
                panelFor_ = 0;
                TapButton(b);
            }
            return;
        }
    panelFor_ = 0;
    if (sinceTap_ < tapSeconds) return;

    // A picture not downloaded yet: download it (twice at most), then paint or leave.
    if (m->downloadImgPnl && m->downloadImgPnl->activeInHierarchy()) {
        DownloadPictButton* d = m->downloadPictButton.get();
        if (!d || d->status() == DownloadPictButton::Status::InDownload) return;
        Button* b = d->meAsButton ? d->meAsButton.get() : d->gameObject()->GetComponent<Button>();
        if (downloads_ >= 2 || !Shown(b)) {
            Leave();
            return;
        }
        ++downloads_;
        TapButton(b);
        return;
    }
    if (!view || !view->slowColoringAllowed || view->slowColoringRunning) return;
    if (PaintStep(*view)) {
        idleFor_ = 0;
        return;
    }
    // Nothing left to paint: a moment to look at it, then back.
    idleFor_ += sinceTap_;
    sinceTap_ = 0;
    if (idleFor_ >= leaveDelay) Leave();
}

}  // namespace tv
