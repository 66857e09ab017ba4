#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "gallery/PictureDownloadFailure.h"
#include "gallery/PictureServerProtocol.h"
#include "gallery/PictureServerTuning.h"

namespace tv {

class WebRequest;

/// What both picture downloaders do alike: one download of one picture, run as a routine
/// that signs in when there is no token yet, asks for the listing of the downloader's
/// category, then fetches the listed files one after another and finally sets the flag
/// picture name + "_pic". The downloaders say which category, which token, what to do
/// with the listing and how each file is fetched and stored.
///
/// The outcome always arrives on a later frame than the start, through downloadCallback.
/// One object serves one picture download: nothing is reset for a second one.
class PictureServerDownload : public Behaviour {
public:
    std::string pictureDirectory;
    std::function<void(bool)> downloadCallback;
    PictureServerLimits limits;

    /// Ends the download now: the request in flight is dropped, no callback follows, the
    /// files already stored stay and the flag stays unset.
    void Stop();

    PictureDownloadFailure failure() const { return failure_; }
    bool running() const { return running_; }

protected:
    void OnDestroy() override { Stop(); }

    /// Remembers the picture and the callback and starts the download routine.
    void Begin(const std::string& picture, std::function<void(bool)> callback);

    /// The token this downloader signs in for and sends.
    virtual std::string& Token() = 0;
    /// The server refused the token (or the account); the downloader may forget it.
    virtual void TokenRefused() {}
    virtual std::string Category() const = 0;
    /// Listed names containing this (as JSON text) are left out; empty keeps every file.
    virtual std::string SkippedNamePart() const { return {}; }
    /// The files to fetch, in the server's order, and how many listed ones were left out.
    virtual void Listed(std::vector<PictureServerProtocol::Entry>& entries, int skipped) = 0;
    /// After the listing and after each stored file: the index of the file to fetch next,
    /// or -1 once there is nothing more to do (the picture completed, or failed).
    virtual int NextFile() = 0;
    /// Fetches and stores file `index`; a failure is left in failure_.
    virtual Routine FileRoutine(int index) = 0;

    /// The picture is complete: sets the flag, then reports success (or, when the flag
    /// cannot be written, a storage failure).
    void CompletePicture(int fileCount);
    void Finish(PictureDownloadFailure failure);

    std::optional<PictureServerProtocol::Account> account_;
    std::shared_ptr<WebRequest> inFlight_;
    PictureDownloadFailure failure_ = PictureDownloadFailure::None;
    bool running_ = false;

private:
    Routine DownloadRoutine();
};

}  // namespace tv
