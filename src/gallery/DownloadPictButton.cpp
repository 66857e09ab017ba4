/*
 * Turns clicks on one button into starting or stopping a picture download and shows the progress
 * on a ring and a text. ShowStatus is the switch: it sets the visible parts and binds the click to
 * DownloadPressedAB or StopPressed. A press hands a downloader callbacks for the file count, the
 * progress and the outcome; DownloadProcessFinished then destroys the control on success or
 * returns it to Simple on failure. Init has to run first, as it makes the first click binding.
 */
#include "gallery/DownloadPictButton.h"

#include <algorithm>
#include <cmath>

#include "colouring/Colorizer.h"
#include "colouring/ColorizersProgression.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "gallery/BundleDownloaderExp.h"
#include "gallery/PictureDownloader.h"
#include "gallery/PictureNotices.h"
#include "services/GameAnalytics.h"

namespace tv {

namespace {

// An unset or dead reference is passed over, so the control works with any of its images missing.
void SetShown(const Ref<UIImage>& image, bool shown) {
    if (UIImage* i = image.get()) i->gameObject()->SetActive(shown);
}

// Makes the component from the template, or on a bare new object when the template is empty or
// yields no T. The warning is logged only in the second case, so leaving a template unset is a
// normal setup.
template <class T>
T* Spawn(Scene& scene, const Template& pref, Transform* parent, const char* name) {
    GameObject* go = pref ? scene.Instantiate(pref, parent) : nullptr;
    T* d = go ? go->GetComponentInChildren<T>(true) : nullptr;
    if (!d) {
        if (pref) Log::Warning(std::string("download control: its template made no ") + name);
        d = scene.CreateGameObject(name, parent)->AddComponent<T>();
    }
    return d;
}

}  // namespace

// With no outside button given, the control's own one becomes meAsButton. The closing ShowStatus
// needs that choice made, because it binds the click.
void DownloadPictButton::Init(int colorizerIndex, std::function<void(bool)> finishedCallback,
                              std::function<void()> stoppedCallback) {
    myColorizerIndex = colorizerIndex;
    Button* own = gameObject()->GetComponent<Button>();
    if (!meAsButton) {
        meAsButton = own;
    } else if (meAsButton->gameObject() != gameObject()) {
        // Only the outside button reacts; the control's own one neither clicks nor catches.
        if (own) own->SetEnabled(false);
        if (auto* image = gameObject()->GetComponent<UIImage>()) image->raycastTarget = false;
    }
    downloadFinishedCallback = std::move(finishedCallback);
    downloadStoppedCallback = std::move(stoppedCallback);
    ShowStatus(Status::Simple);
}

Button* DownloadPictButton::ClickTarget() const {
    if (Button* b = meAsButton.get()) return b;
    return gameObject()->GetComponent<Button>();
}

void DownloadPictButton::ShowStatus(Status status) {
    status_ = status;
    const bool running = status == Status::InDownload;
    SetShown(progression, running);
    if (running) SetRingFill(0);
    SetShown(iconStop, running);
    SetShown(iconDownload, !running);
    if (Text* t = progressionTxt.get()) {
        t->SetText(running ? "0%" : "");
        t->gameObject()->SetActive(running);
    }
    if (Button* b = ClickTarget()) {
        // Clearing first leaves the click one meaning at a time. It also drops listeners that
        // other code added to this button, so those have to be added again after a status change.
        b->onClick.RemoveAllListeners();
        if (running)
            b->onClick.AddListener(this, [this] { StopPressed(); });
        else
            b->onClick.AddListener(this, [this] { DownloadPressedAB(); });
    }
}

// An empty result stands for no picture: no progression, an index out of range or an empty slot.
// Both press handlers test for it before they change the status.
std::string DownloadPictButton::PictureName() const {
    const ColorizersProgression* p = ColorizersProgression::Instance.get();
    if (!p || myColorizerIndex < 0 || myColorizerIndex >= static_cast<int>(p->colorizers.size())) return {};
    const auto& picture = p->colorizers[static_cast<size_t>(myColorizerIndex)];
    return picture ? picture->name : std::string();
}

void DownloadPictButton::DownloadPressedAB() {
    const std::string name = PictureName();
    if (name.empty()) {
        Log::Warning("download control: no picture " + std::to_string(myColorizerIndex));
        TellFailure(PictureDownloadFailure::NotConfigured);
        return;
    }
    ShowStatus(Status::InDownload);
    // A living downloader is used again; after a stop or a failure DiscardDownloaders has cleared
    // the reference, so a retry gets a new one.
    if (!myBundleDownloader.Alive())
        myBundleDownloader = Spawn<BundleDownloaderExp>(*gameObject()->scene(), bundleDownloaderPref,
                                                        transform(), "BundleDownloader");
    // The callbacks hold a Ref instead of this, so one that arrives after the control is destroyed
    // does nothing.
    Ref<DownloadPictButton> self(this);
    myBundleDownloader->GetDataForPicture(
        name,
        [self](bool ok) {
            if (DownloadPictButton* b = self.get()) b->DownloadProcessFinished(ok);
        },
        [self](int stages) {
            if (DownloadPictButton* b = self.get()) b->DivideProgress(stages);
        });
    myBundleDownloader->SetProgressionCallback2([self](float p, int stage) {
        if (DownloadPictButton* b = self.get()) b->TellProgressDivided(p, stage);
    });
    const std::string event = "pic download started #" + std::to_string(myColorizerIndex);
    GameAnalytics::Attribution(engine(), event, "Colorizer scene");
    GameAnalytics::Design(engine(), event);
}

// Same course as DownloadPressedAB but with the PictureDownloader, which reports one overall share
// and no file count. ShowStatus binds clicks to DownloadPressedAB, so this has to be called
// directly.
void DownloadPictButton::DownloadPressed() {
    const std::string name = PictureName();
    if (name.empty()) {
        Log::Warning("download control: no picture " + std::to_string(myColorizerIndex));
        TellFailure(PictureDownloadFailure::NotConfigured);
        return;
    }
    ShowStatus(Status::InDownload);
    if (!myPictureDownloader.Alive())
        myPictureDownloader = Spawn<PictureDownloader>(*gameObject()->scene(), pictureDownloaderPref,
                                                       transform(), "PictureDownloader");
    Ref<DownloadPictButton> self(this);
    myPictureDownloader->GetDataForPicture(name, [self](bool ok) {
        if (DownloadPictButton* b = self.get()) b->DownloadProcessFinished(ok);
    });
    myPictureDownloader->SetProgressionCallback([self](float p) {
        if (DownloadPictButton* b = self.get()) b->TellProgress(p);
    });
    GameAnalytics::Attribution(engine(), "pic download started", "Colorizer scene");
    GameAnalytics::Design(engine(), "pic download started");
}

void DownloadPictButton::StopPressed() {
    // Runs while the status is still InDownload and the downloaders still exist.
    if (downloadStoppedCallback) downloadStoppedCallback();
    DiscardDownloaders();
    ShowStatus(Status::Simple);
    const std::string index = std::to_string(myColorizerIndex);
    GameAnalytics::Attribution(engine(), "pic download cancelled  #" + index, "Colorizer scene");
    GameAnalytics::Design(engine(), "pic download cancelled #" + index);
}

// Arrives before the first file starts, so TellProgressDivided has the right divisor from its
// first call.
void DownloadPictButton::DivideProgress(int stages) {
    progressionSteps = stages;
}

void DownloadPictButton::TellProgressDivided(float percentage, int stage) {
    // At least 1, so a count of zero cannot divide by zero.
    const double steps = std::max(1, progressionSteps);
    // Each file gets an equal share whatever its size. With 4 steps, stage 3 at 0.5 gives 0.125 +
    // 0.25 * 2 = 0.625, shown as 62%.
    const double total = percentage / steps + (1.0 / steps) * (stage - 1);
    SetRingFill(static_cast<float>(total));
    // The small allowance keeps a share that is exactly a whole percent from reading one less.
    const int shown = std::clamp(static_cast<int>(std::floor(total * 100.0 + 1e-6)), 0, 100);
    if (Text* t = progressionTxt.get()) t->SetText(std::to_string(shown) + "%");
}

void DownloadPictButton::TellProgress(float percentage) {
    SetRingFill(percentage);
}

void DownloadPictButton::SetRingFill(float fill) {
    if (UIImage* ring = progression.get()) ring->fillAmount = fill;
    // Round ends from 12 o'clock, clockwise, hidden until there is an arc to round off.
    const bool arc = fill > 0;
    SetShown(progressionCapStart, arc);
    SetShown(progressionCapEnd, arc);
    if (!arc) return;
    constexpr float kTau = 6.28318530718f;
    // Angles run counterclockwise from 3 o'clock while the fill runs clockwise from the top, hence
    // a quarter turn minus the fill. A fill of 0.25 gives angle 0, the point (radius, 0) at the
    // right; 0.5 gives minus a quarter turn, the bottom. The clamp holds the end cap at the top
    // for fills above 1.
    const float angle = kTau / 4 - std::clamp(fill, 0.0f, 1.0f) * kTau;
    if (UIImage* start = progressionCapStart.get())
        start->rectTransform()->SetAnchoredPosition({0, progressionCapRadius});
    if (UIImage* end = progressionCapEnd.get())
        end->rectTransform()->SetAnchoredPosition(
            {progressionCapRadius * std::cos(angle), progressionCapRadius * std::sin(angle)});
}

void DownloadPictButton::DownloadProcessFinished(bool success) {
    // Told first for both outcomes, while the control and its downloaders are still in place.
    if (downloadFinishedCallback) downloadFinishedCallback(success);
    if (success) {
        const std::string event = "pic downloaded #" + std::to_string(myColorizerIndex);
        GameAnalytics::Attribution(engine(), event, "Colorizer");
        GameAnalytics::Design(engine(), event);
        // The downloaders are children of this object, so they need no separate clean-up here.
        Destroy(gameObject());
        return;
    }
    // Read before DiscardDownloaders, which clears the references; afterwards the answer would be
    // Network for every failure.
    const PictureDownloadFailure why = CurrentFailure();
    DiscardDownloaders();
    ShowStatus(Status::Simple);
    TellFailure(why);
}

// The first downloader with a recorded reason decides, the bundle one being asked first. Network
// is the answer when neither has one.
PictureDownloadFailure DownloadPictButton::CurrentFailure() const {
    if (const BundleDownloaderExp* d = myBundleDownloader.get();
        d && d->failure() != PictureDownloadFailure::None)
        return d->failure();
    if (const PictureDownloader* d = myPictureDownloader.get();
        d && d->failure() != PictureDownloadFailure::None)
        return d->failure();
    return PictureDownloadFailure::Network;
}

void DownloadPictButton::DiscardDownloaders() {
    // Stopped at once: a reply landing later this frame must not store or flag anything.
    if (BundleDownloaderExp* d = myBundleDownloader.get()) {
        d->Stop();
        Destroy(d->gameObject());
    }
    if (PictureDownloader* d = myPictureDownloader.get()) {
        d->Stop();
        Destroy(d->gameObject());
    }
    // Cleared so that Alive() is false at the next press and a new downloader is spawned.
    myBundleDownloader.Reset();
    myPictureDownloader.Reset();
}

void DownloadPictButton::TellFailure(PictureDownloadFailure why) {
    // Every reason other than a timeout or a missing setup shares the general failure text.
    const std::string& text = why == PictureDownloadFailure::TimedOut        ? texts.timedOut
                              : why == PictureDownloadFailure::NotConfigured ? texts.unavailable
                                                                             : texts.failed;
    Log::Info("download control: picture " + std::to_string(myColorizerIndex) + ": " + text);
    if (PictureNotices* n = notices.get()) n->ShowNotice(text);
}

void DownloadPictButton::Activate() {
    gameObject()->SetActive(true);
}

void DownloadPictButton::Deactivate() {
    gameObject()->SetActive(true);
}

}  // namespace tv
