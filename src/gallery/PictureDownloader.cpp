/*
 * Supplies the steps of a download that fetches a picture's files singly into a folder named after
 * the picture. The base class's routine hands over the listing through Listed, then alternates
 * between NextFile and FileRoutine. GetDataCallback moves fileCount forward and, after the last
 * file, completes the picture, which sets its flag and reports the outcome.
 */
#include "gallery/PictureDownloader.h"

#include "engine/core/Engine.h"
#include "engine/io/Paths.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequestQueue.h"

namespace tv {

std::string PictureDownloader::token;
const std::string PictureDownloader::imgPPPostfix = "_pic";

std::string PictureDownloader::ColorizerPicsFolder(const Paths& paths) {
    return paths.DataDir().string() + "/ColPictures/";
}

std::string PictureDownloader::Category() const {
    return std::string(PictureServerProtocol::kPictureFilesPrefix) + pictureDirectory;
}

void PictureDownloader::Listed(std::vector<PictureServerProtocol::Entry>& entries, int) {
    imageObjects.clear();
    for (PictureServerProtocol::Entry& e : entries)
        imageObjects.push_back({std::move(e.id), std::move(e.name)});
}

int PictureDownloader::NextFile() {
    // GetDataCallback has already counted the file about to start, hence the minus one: three
    // files give 0, 1, 2 and then -1.
    return GetDataCallback() ? fileCount - 1 : -1;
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
    // Reports files finished so far: with four files the values are 0, 0.25, 0.5, 0.75 and 1. The
    // division relies on ParseListing refusing a listing without files.
    if (progressionCallback) progressionCallback(static_cast<float>(fileCount) / static_cast<float>(count));
    if (fileCount >= count) {
        CompletePicture(count);
        return false;
    }
    ++fileCount;
    return true;
}

}  // namespace tv
