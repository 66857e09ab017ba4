/*
 * Walks through a picture's listed files one by one. Listed fills dataInfoSrvList, NextFile gives
 * the index of the file to fetch or -1 at the end, and FileRoutine downloads and stores that file,
 * leaving the result in failure_. downloadedFileCount is both the number of finished files and the
 * index of the next.
 */
#include "gallery/BundleDownloaderExp.h"

#include "engine/core/Engine.h"
#include "engine/io/Paths.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequestQueue.h"

namespace tv {

std::string BundleDownloaderExp::BundleNResDir(const Paths& paths) {
    return paths.DataDir().string() + "/BundleNResDir";
}

std::string BundleDownloaderExp::Category() const {
    return std::string(PictureServerProtocol::kBundlePrefix) + pictureDirectory;
}

void BundleDownloaderExp::Listed(std::vector<PictureServerProtocol::Entry>& entries, int) {
    for (PictureServerProtocol::Entry& e : entries)
        dataInfoSrvList.push_back({std::move(e.name), std::move(e.id)});
    if (preDownloadCallback) preDownloadCallback(static_cast<int>(dataInfoSrvList.size()));
}

int BundleDownloaderExp::NextFile() {
    // The first step follows the listing; every later one follows a stored file.
    const bool fileDone = listed_;
    listed_ = true;
    // With two files the calls return 0, then 1, then -1, the last after CompletePicture(2).
    return GetDataCallback(fileDone) ? downloadedFileCount : -1;
}

Routine BundleDownloaderExp::FileRoutine(int index) {
    // A copy, so the entry stays valid across the co_await below even if the list changes.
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
        // The count covers finished files only, hence + 1 for the one in flight.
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
    // An empty listing fails this test on the first call and completes the picture with 0 files.
    if (downloadedFileCount < static_cast<int>(dataInfoSrvList.size())) return true;
    CompletePicture(static_cast<int>(dataInfoSrvList.size()));
    return false;
}

}  // namespace tv
