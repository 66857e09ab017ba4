#include "hud/BestScorePanel.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/BuildConfig.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Window.h"
#include "engine/ui/Text.h"
#include "session/ISoundPlayer.h"
#include "session/PauseAndTimeManager.h"

namespace tv {

void BestScorePanel::Awake() {
    Bind();
}

void BestScorePanel::Bind() {
    Animator* a = myAnimator.get();
    if (bound_ || !a) return;
    bound_ = true;
    Ref<BestScorePanel> self(this);
    a->BindEvent("OpenAnimFinished", [self] {
        if (self) self->OpenAnimFinished();
    });
    a->BindEvent("ClosePanel", [self] {
        if (self) self->ClosePanel();
    });
}

void BestScorePanel::Activate(int best, int oldBest) {
    Bind();
    if (Text* t = bestScoreTxt.get()) t->SetText(std::to_string(best));
    if (countUp) countUp(best, oldBest);
    if (Animator* a = myAnimator.get()) {
        a->SetEnabled(true);
        a->SetBool("close", false);
    }
    if (platformButtons) platformButtons(googlePlayButton.get(), gameCenterButton.get());
    gameObject()->SetActive(true);
}

void BestScorePanel::OpenAnimFinished() {
    if (PauseAndTimeManager* p = pauseAndTimeManager.get()) p->FreezeGame(false);
}

void BestScorePanel::ClosePanelButton() {
    Animator* a = myAnimator.get();
    if (a && a->enabled() && gameObject()->activeInHierarchy())
        a->SetBool("close", true);
    else
        ClosePanel();  // nothing animates it away
    ISoundPlayer::Click(engine());
}

void BestScorePanel::ClosePanel() {
    gameObject()->SetActive(false);
    if (PauseAndTimeManager* p = pauseAndTimeManager.get()) p->UnfreezeGame();
}

std::string BestScorePanel::ShareText() const {
    std::string text = kShareText;
    const BuildConfig* config = engine().Get<BuildConfig>();
    if (auto link = config ? config->Get(kShareLinkSetting) : std::nullopt; link && !link->empty())
        text += "\n" + *link;
    return text;
}

void BestScorePanel::Share() {
    ISoundPlayer::Click(engine());
    StartRoutine(ShareAtEndOfFrame());
}

Routine BestScorePanel::ShareAtEndOfFrame() {
    co_await EndOfFrame{};
    Window* window = engine().Get<Window>();
    const Paths* paths = engine().Get<Paths>();
    PlatformServices* ps = engine().Get<PlatformServices>();
    if (!window || !paths || !ps || !ps->share) {
        Log::Warning("share: no screen or no share service");
        co_return;
    }
    const Image shot = window->ReadPixels();
    if (shot.width <= 0 || shot.height <= 0) co_return;
    // The screen as an opaque RGB picture: a shared image has no use for see-through pixels.
    Image rgb = shot;
    for (size_t i = 3; i < rgb.rgba.size(); i += 4) rgb.rgba[i] = 255;
    const std::vector<uint8_t> png = ImageCodec::EncodePng(rgb);
    const std::filesystem::path file = paths->CacheDir() / kShareFile;
    if (png.empty() || !Files::WriteAtomic(file, std::span<const uint8_t>(png))) {
        Log::Warning("share: could not write " + file.string());
        co_return;
    }
    shareDone_ = ps->share->Share(file.string(), kShareTitle, ShareText());
}

}  // namespace tv
