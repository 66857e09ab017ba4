/*
 * Runs one picture download from sign-in to the final flag, leaving the choice of files and their
 * storage to the derived downloader. Begin starts DownloadRoutine, which waits on one request at a
 * time through inFlight_. An ending goes through Finish, which settles the state and calls back,
 * while Stop ends the download silently.
 */
#include "gallery/PictureServerDownload.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/BuildConfig.h"
#include "engine/io/Paths.h"
#include "engine/io/SettingsStore.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequestQueue.h"
#include "gallery/PictureDownloader.h"

namespace tv {

void PictureServerDownload::Begin(const std::string& picture, std::function<void(bool)> callback) {
    pictureDirectory = picture;
    downloadCallback = std::move(callback);
    running_ = true;
    failure_ = PictureDownloadFailure::None;
    // Started last, since the routine works from the fields set above.
    StartRoutine(DownloadRoutine());
}

void PictureServerDownload::Stop() {
    running_ = false;
    // The routine is stopped before its request is cancelled, so no waiting routine is left to
    // carry on to Finish.
    StopAllRoutines();
    if (inFlight_) inFlight_->Cancel();
    inFlight_.reset();
}

void PictureServerDownload::Finish(PictureDownloadFailure failure) {
    running_ = false;
    inFlight_.reset();
    failure_ = failure;
    if (failure == PictureDownloadFailure::Unauthorized) TokenRefused();
    // Called last, when running() and failure() already show the outcome the callback may ask for.
    if (downloadCallback) downloadCallback(failure == PictureDownloadFailure::None);
}

void PictureServerDownload::CompletePicture(int fileCount) {
    // The flag first: the caller's callback may do anything, including nothing.
    SettingsStore* store = engine().Get<SettingsStore>();
    if (!store || !store->SetInt(pictureDirectory + PictureDownloader::imgPPPostfix, 1)) {
        Finish(PictureDownloadFailure::Storage);
        return;
    }
    Log::Info("picture server: " + pictureDirectory + " stored, " + std::to_string(fileCount) + " files");
    Finish(PictureDownloadFailure::None);
}

Routine PictureServerDownload::DownloadRoutine() {
    // The outcome never arrives inside GetDataForPicture, even when nothing can be sent.
    co_await NextFrame{};
    WebRequestQueue* web = engine().Get<WebRequestQueue>();
    const Paths* paths = engine().Get<Paths>();
    account_ = PictureServerProtocol::AccountFrom(engine().Get<BuildConfig>());
    if (!web || !paths || !account_ || !PictureServerProtocol::IsSafeFileName(pictureDirectory)) {
        Finish(PictureDownloadFailure::NotConfigured);
        co_return;
    }

    // A token kept from an earlier download skips the sign-in.
    if (Token().empty()) {
        inFlight_ = web->Send(PictureServerProtocol::AuthRequest(*account_, limits));
        co_await inFlight_;
        Token() = PictureServerProtocol::TokenFrom(*inFlight_);
        // No answer at all: a listing would only wait out the same dead link again.
        if (inFlight_->result() == WebResult::TransportError) {
            Finish(PictureServerProtocol::FailureOf(*inFlight_));
            co_return;
        }
    }

    // Kept as a local of the routine because it is needed again after the wait, to parse the
    // reply.
    const std::string category = Category();
    inFlight_ = web->Send(PictureServerProtocol::ListingRequest(*account_, category, Token(), limits));
    co_await inFlight_;
    std::vector<PictureServerProtocol::Entry> entries;
    int skipped = 0;
    const PictureDownloadFailure listed =
        PictureServerProtocol::ParseListing(*inFlight_, category, SkippedNamePart(), entries, &skipped);
    if (listed != PictureDownloadFailure::None) {
        Finish(listed);
        co_return;
    }
    Listed(entries, skipped);

    // NextFile itself completes the picture before it returns -1, so the loop ends without another
    // call to Finish here.
    for (int next = NextFile(); next >= 0; next = NextFile()) {
        co_await FileRoutine(next);
        // FileRoutine returns no result; it leaves its outcome in failure_, and the first failure
        // ends the download with the remaining files unfetched.
        if (failure_ != PictureDownloadFailure::None) {
            Finish(failure_);
            co_return;
        }
    }
}

}  // namespace tv
