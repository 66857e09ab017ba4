#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "gallery/DataInfoSrv.h"
#include "gallery/PictureDownloadFailure.h"
#include "gallery/PictureServerProtocol.h"
#include "gallery/PictureServerTuning.h"

namespace tv {

class Paths;
class WebRequest;

/// Fetches the files of one picture's texture-archive category (the packed area images,
/// the finished image for sharing) into BundleNResDir + "/" + picture name, one after
/// another, skipping listed files meant for the other platform. Sets the flag picture
/// name + "_pic" once every kept file is stored whole. This is what the download control
/// uses.
///
/// Each downloader object signs in once; one object serves one picture download.
class BundleDownloaderExp : public Behaviour {
public:
    std::string token;
    /// Listed files whose name contains this are skipped.
    std::string filePlatformPostfixRestr = "IOS";
    /// This platform's mark (the archive is picture name + "Tex" + mark + ...); the
    /// download itself does not use it.
    std::string platformPostfix = "A";
    std::vector<DataInfoSrv> dataInfoSrvList;
    std::string pictureDirectory;
    int downloadedFileCount = 0;
    std::function<void(bool)> downloadCallback;
    /// Progress of the file in flight (0..1) and its number, counted from 1.
    std::function<void(float, int)> progressionCallback2;
    /// The number of files to fetch, told before the first one starts.
    std::function<void(int)> preDownloadCallback;
    /// Kept for callers of the picture-file downloader's shape; never called.
    std::function<void(float)> progressionCallback;
    PictureServerLimits limits;

    /// Remembers the callbacks and starts the download. The outcome always arrives on a
    /// later frame; a callback left unset is simply not called.
    void GetDataForPicture(const std::string& pictureDirectory, std::function<void(bool)> downloadCallback,
                           std::function<void(int)> predownloadCallback);
    void SetProgressionCallback2(std::function<void(float, int)> callback) {
        progressionCallback2 = std::move(callback);
    }

    /// Ends the download now: the request in flight is dropped, no callback follows, the
    /// files already stored stay and the flag stays unset.
    void Stop();

    /// Data folder + "/BundleNResDir".
    static std::string BundleNResDir(const Paths& paths);
    PictureDownloadFailure failure() const { return failure_; }
    bool running() const { return running_; }

protected:
    void OnDestroy() override { Stop(); }

private:
    Routine DownloadRoutine();
    Routine FileRoutine(int index);
    /// After the listing (fileDone false) and after each stored file (true): start the
    /// next file (true) or finish the picture (false).
    bool GetDataCallback(bool fileDone);
    void Finish(PictureDownloadFailure failure);

    std::optional<PictureServerProtocol::Account> account_;
    std::shared_ptr<WebRequest> inFlight_;
    PictureDownloadFailure failure_ = PictureDownloadFailure::None;
    bool running_ = false;
};

}  // namespace tv
