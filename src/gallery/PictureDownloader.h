#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "gallery/ImageDataObject.h"
#include "gallery/PictureDownloadFailure.h"
#include "gallery/PictureServerProtocol.h"
#include "gallery/PictureServerTuning.h"

namespace tv {

class Paths;
class WebRequest;

/// Fetches the single image files of one picture's colour areas from the picture server
/// into ColorizerPicsFolder + picture name, one file after another, and sets the flag
/// picture name + "_pic" once every listed file is stored whole.
///
/// The access token is shared by every picture-file downloader of the process. One
/// downloader object serves one picture download: it never resets its list or count.
class PictureDownloader : public Behaviour {
public:
    /// The access token, kept for the whole process; empty until obtained (and again after
    /// the server turned it down, so the next download signs in anew).
    static std::string token;
    /// Suffix of the per-picture downloaded flag key.
    static const std::string imgPPPostfix;

    std::vector<ImageDataObject> imageObjects;
    int fileCount = 0;  ///< files whose download has been started
    std::string pictureDirectory;
    std::function<void(bool)> downloadCallback;
    std::function<void(float)> progressionCallback;
    PictureServerLimits limits;

    /// Remembers both and starts the download. The outcome always arrives on a later frame.
    void GetDataForPicture(const std::string& pictureDirectory, std::function<void(bool)> downloadCallback);
    void SetProgressionCallback(std::function<void(float)> callback) {
        progressionCallback = std::move(callback);
    }

    /// Ends the download now: the request in flight is dropped, no callback follows, the
    /// files already stored stay and the flag stays unset.
    void Stop();

    /// Data folder + "/ColPictures/".
    static std::string ColorizerPicsFolder(const Paths& paths);
    PictureDownloadFailure failure() const { return failure_; }
    bool running() const { return running_; }

protected:
    void OnDestroy() override { Stop(); }

private:
    Routine DownloadRoutine();
    Routine FileRoutine(int index);
    /// The next step after the listing and after each stored file: progress, then either
    /// the end of the picture (false) or the start of file `fileCount` (true).
    bool GetDataCallback();
    void Finish(PictureDownloadFailure failure);

    std::optional<PictureServerProtocol::Account> account_;
    std::shared_ptr<WebRequest> inFlight_;
    PictureDownloadFailure failure_ = PictureDownloadFailure::None;
    bool running_ = false;
};

}  // namespace tv
