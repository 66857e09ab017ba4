#include "gallery/BundleDownloaderExp.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/BuildConfig.h"
#include "engine/io/Paths.h"
#include "engine/io/SettingsStore.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequestQueue.h"
#include "gallery/PictureDownloader.h"

namespace tv {

std::string BundleDownloaderExp::BundleNResDir(const Paths& paths) {
    return paths.DataDir().string() + "/BundleNResDir";
}

void BundleDownloaderExp::GetDataForPicture(const std::string& picture, std::function<void(bool)> callback,
                                            std::function<void(int)> predownloadCallback) {
    pictureDirectory = picture;
    downloadCallback = std::move(callback);
    preDownloadCallback = std::move(predownloadCallback);
    running_ = true;
    failure_ = PictureDownloadFailure::None;
    StartRoutine(DownloadRoutine());
}

void BundleDownloaderExp::Stop() {
    running_ = false;
    StopAllRoutines();
    if (inFlight_) inFlight_->Cancel();
    inFlight_.reset();
}

void BundleDownloaderExp::Finish(PictureDownloadFailure failure) {
    running_ = false;
    inFlight_.reset();
    failure_ = failure;
    if (downloadCallback) downloadCallback(failure == PictureDownloadFailure::None);
}

Routine BundleDownloaderExp::DownloadRoutine() {
    // The outcome never arrives inside GetDataForPicture, even when nothing can be sent.
    co_await NextFrame{};
    WebRequestQueue* web = engine().Get<WebRequestQueue>();
    const Paths* paths = engine().Get<Paths>();
    account_ = PictureServerProtocol::AccountFrom(engine().Get<BuildConfig>());
    if (!web || !paths || !account_ || !PictureServerProtocol::IsSafeFileName(pictureDirectory)) {
        Finish(PictureDownloadFailure::NotConfigured);
        co_return;
    }

    if (token.empty()) {
        inFlight_ = web->Send(PictureServerProtocol::AuthRequest(*account_, limits));
        co_await inFlight_;
        token = PictureServerProtocol::TokenFrom(*inFlight_);
        // No answer at all: a listing would only wait out the same dead link again.
        if (inFlight_->result() == WebResult::TransportError) {
            Finish(PictureServerProtocol::FailureOf(*inFlight_));
            co_return;
        }
    }

    const std::string category = std::string(PictureServerProtocol::kBundlePrefix) + pictureDirectory;
    inFlight_ = web->Send(PictureServerProtocol::ListingRequest(*account_, category, token, limits));
    co_await inFlight_;
    std::vector<PictureServerProtocol::Entry> entries;
    int skipped = 0;
    const PictureDownloadFailure listed = PictureServerProtocol::ParseListing(
        *inFlight_, category, filePlatformPostfixRestr, entries, &skipped);
    if (listed != PictureDownloadFailure::None) {
        Finish(listed);
        co_return;
    }
    for (PictureServerProtocol::Entry& e : entries)
        dataInfoSrvList.push_back({std::move(e.name), std::move(e.id)});
    if (preDownloadCallback) preDownloadCallback(static_cast<int>(dataInfoSrvList.size()));

    bool fileDone = false;
    while (GetDataCallback(fileDone)) {
        co_await FileRoutine(downloadedFileCount);
        if (failure_ != PictureDownloadFailure::None) {
            Finish(failure_);
            co_return;
        }
        fileDone = true;
    }
}

Routine BundleDownloaderExp::FileRoutine(int index) {
    const DataInfoSrv entry = dataInfoSrvList[static_cast<size_t>(index)];
    WebRequestQueue* web = engine().Get<WebRequestQueue>();
    const Paths* paths = engine().Get<Paths>();
    if (!web || !paths || !account_) {
        failure_ = PictureDownloadFailure::NotConfigured;
        co_return;
    }
    std::shared_ptr<WebRequest> request =
        web->Send(PictureServerProtocol::FileRequest(*account_, entry.id, token, limits));
    inFlight_ = request;
    while (!request->IsDone()) {
        if (progressionCallback2) progressionCallback2(request->progress(), downloadedFileCount + 1);
        co_await NextFrame{};
    }
    // A file that failed this time fails the picture, even where an older copy is stored:
    // the flag promises the files of this listing.
    failure_ = PictureServerProtocol::StoreFile(*request, BundleNResDir(*paths) + "/" + pictureDirectory,
                                                entry.name);
}

bool BundleDownloaderExp::GetDataCallback(bool fileDone) {
    if (fileDone) ++downloadedFileCount;
    if (downloadedFileCount < static_cast<int>(dataInfoSrvList.size())) return true;
    // The flag first: the caller's callback may do anything, including nothing.
    SettingsStore* store = engine().Get<SettingsStore>();
    if (!store || !store->SetInt(pictureDirectory + PictureDownloader::imgPPPostfix, 1)) {
        Finish(PictureDownloadFailure::Storage);
        return false;
    }
    Log::Info("picture server: " + pictureDirectory + " stored, " + std::to_string(dataInfoSrvList.size()) +
              " files");
    Finish(PictureDownloadFailure::None);
    return false;
}

}  // namespace tv
