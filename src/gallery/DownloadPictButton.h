#pragma once
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "gallery/PictureDownloadFailure.h"
#include "gallery/PictureServerTuning.h"

namespace tv {

class BundleDownloaderExp;
class Button;
class PictureDownloader;
class PictureNotices;
class Text;
class UIImage;

/// The download control of a picture: a round button with a download icon that turns
/// into a stop icon with a filling ring and a percentage while the picture downloads.
///
/// `Simple` → (click) `InDownload` → (click) `Simple` again after stopping, or (done)
/// the control's object is destroyed. A download that fails or times out brings the
/// control back to `Simple` with a notice, so the player can try again; it never spins
/// on. The downloaders live as children of the control and die with it.
class DownloadPictButton : public Behaviour {
public:
    enum class Status { Simple = 0, InDownload = 1 };

    Ref<UIImage> progression;  ///< the progress ring (a filled image)
    /// Optional round ends of the progress arc, children of the ring, placed on a circle of
    /// this radius around its centre.
    Ref<UIImage> progressionCapStart;
    Ref<UIImage> progressionCapEnd;
    float progressionCapRadius = 0;
    Ref<UIImage> iconDownload;
    Ref<UIImage> iconStop;
    Ref<UIImage> mainRing;
    Ref<Text> progressionTxt;
    int myColorizerIndex = 0;
    Template pictureDownloaderPref;
    Template bundleDownloaderPref;
    Ref<PictureDownloader> myPictureDownloader;
    Ref<BundleDownloaderExp> myBundleDownloader;
    int progressionSteps = 1;
    std::function<void(bool)> downloadFinishedCallback;
    std::function<void()> downloadStoppedCallback;
    /// The clickable part; may sit on another object than the control.
    Ref<Button> meAsButton;
    /// Where failures are told; without one they are only logged.
    Ref<PictureNotices> notices;
    PictureDownloadTexts texts;

    /// Prepares the control for picture `colorizerIndex` of the progression's list.
    void Init(int colorizerIndex, std::function<void(bool)> finishedCallback,
              std::function<void()> stoppedCallback);

    void DownloadPressedAB();
    void DownloadPressed();
    void StopPressed();

    void TellProgress(float percentage);
    void TellProgressDivided(float percentage, int stage);
    void DivideProgress(int stages);
    void DownloadProcessFinished(bool success);

    /// Both make the control's object active; neither hides it.
    void Activate();
    void Deactivate();

    Status status() const { return status_; }

private:
    void ShowStatus(Status status);
    void SetRingFill(float fill);
    Button* ClickTarget() const;
    /// The picture's name, or empty when the progression does not know the index.
    std::string PictureName() const;
    PictureDownloadFailure CurrentFailure() const;
    void DiscardDownloaders();
    void TellFailure(PictureDownloadFailure why);

    Status status_ = Status::Simple;
};

}  // namespace tv
