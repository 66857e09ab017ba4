#include "gallery/PictureDownloader.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/BuildConfig.h"
#include "engine/io/Paths.h"
#include "engine/io/SettingsStore.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequestQueue.h"
#include "gallery/PictureServerProtocol.h"

namespace tv {

std::string PictureDownloader::token;
const std::string PictureDownloader::imgPPPostfix = "_pic";

std::string PictureDownloader::ColorizerPicsFolder(const Paths& paths) {
    return paths.DataDir().string() + "/ColPictures/";
}

void PictureDownloader::GetDataForPicture(const std::string& picture, std::function<void(bool)> callback) {
    pictureDirectory = picture;
    downloadCallback = std::move(callback);
    running_ = true;
    failure_ = PictureDownloadFailure::None;
    StartRoutine(DownloadRoutine());
}

void PictureDownloader::Stop() {
    running_ = false;
    StopAllRoutines();
    if (inFlight_) inFlight_->Cancel();
    inFlight_.reset();
}

void PictureDownloader::Finish(PictureDownloadFailure failure) {
    running_ = false;
    inFlight_.reset();
    failure_ = failure;
    if (failure == PictureDownloadFailure::Unauthorized) token.clear();
    if (downloadCallback) downloadCallback(failure == PictureDownloadFailure::None);
}

Routine PictureDownloader::DownloadRoutine() {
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

    const std::string category = std::string(PictureServerProtocol::kPictureFilesPrefix) + pictureDirectory;
    inFlight_ = web->Send(PictureServerProtocol::ListingRequest(*account_, category, token, limits));
    co_await inFlight_;
    std::vector<PictureServerProtocol::Entry> entries;
    const PictureDownloadFailure listed =
        PictureServerProtocol::ParseListing(*inFlight_, category, {}, entries);
    if (listed != PictureDownloadFailure::None) {
        Finish(listed);
        co_return;
    }
    imageObjects.clear();
    for (PictureServerProtocol::Entry& e : entries)
        imageObjects.push_back({std::move(e.id), std::move(e.name)});

    while (GetDataCallback()) {
        co_await FileRoutine(fileCount - 1);
        if (failure_ != PictureDownloadFailure::None) {
            Finish(failure_);
            co_return;
        }
    }
}

Routine PictureDownloader::FileRoutine(int index) {
    const ImageDataObject entry = imageObjects[static_cast<size_t>(index)];
    WebRequestQueue* web = engine().Get<WebRequestQueue>();
    const Paths* paths = engine().Get<Paths>();
    if (!web || !paths || !account_) {
        failure_ = PictureDownloadFailure::NotConfigured;
        co_return;
    }
    inFlight_ = web->Send(PictureServerProtocol::FileRequest(*account_, entry.id, token, limits));
    co_await inFlight_;
    // A file that failed this time fails the picture, even where an older copy is stored:
    // the flag promises the files of this listing.
    failure_ = PictureServerProtocol::StoreFile(*inFlight_, ColorizerPicsFolder(*paths) + pictureDirectory,
                                                entry.name);
}

bool PictureDownloader::GetDataCallback() {
    const int count = static_cast<int>(imageObjects.size());
    if (progressionCallback) progressionCallback(static_cast<float>(fileCount) / static_cast<float>(count));
    if (fileCount >= count) {
        // The flag first: the caller's callback may do anything, including nothing.
        SettingsStore* store = engine().Get<SettingsStore>();
        if (!store || !store->SetInt(pictureDirectory + imgPPPostfix, 1)) {
            Finish(PictureDownloadFailure::Storage);
            return false;
        }
        Log::Info("picture server: " + pictureDirectory + " stored, " + std::to_string(count) + " files");
        Finish(PictureDownloadFailure::None);
        return false;
    }
    ++fileCount;
    return true;
}

}  // namespace tv
