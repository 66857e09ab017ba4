#pragma once
#include <functional>
#include <string>
#include <vector>

#include "gallery/DataInfoSrv.h"
#include "gallery/PictureServerDownload.h"

namespace tv {

class Paths;

/// Fetches the files of one picture's texture-archive category (the packed area images,
/// the finished image for sharing) into BundleNResDir + "/" + picture name, one after
/// another, skipping listed files meant for the other platform. Sets the flag picture
/// name + "_pic" once every kept file is stored whole. This is what the download control
/// uses.
///
/// Each downloader object signs in once; one object serves one picture download.
class BundleDownloaderExp : public PictureServerDownload {
public:
    std::string token;
    /// Listed files whose name contains this are skipped.
    std::string filePlatformPostfixRestr = "IOS";
    /// This platform's mark (the archive is picture name + "Tex" + mark + ...); the
    /// download itself does not use it.
    std::string platformPostfix = "A";
    std::vector<DataInfoSrv> dataInfoSrvList;
    int downloadedFileCount = 0;
    /// Progress of the file in flight (0..1) and its number, counted from 1.
    std::function<void(float, int)> progressionCallback2;
    /// The number of files to fetch, told before the first one starts.
    std::function<void(int)> preDownloadCallback;
    /// Kept for callers of the picture-file downloader's shape; never called.
    std::function<void(float)> progressionCallback;

    /// Remembers the callbacks and starts the download. The outcome always arrives on a
    /// later frame; a callback left unset is simply not called.
    void GetDataForPicture(const std::string& pictureDirectory, std::function<void(bool)> downloadCallback,
                           std::function<void(int)> predownloadCallback) {
        preDownloadCallback = std::move(predownloadCallback);
        Begin(pictureDirectory, std::move(downloadCallback));
    }
    void SetProgressionCallback2(std::function<void(float, int)> callback) {
        progressionCallback2 = std::move(callback);
    }

    /// Data folder + "/BundleNResDir".
    static std::string BundleNResDir(const Paths& paths);

protected:
    std::string& Token() override { return token; }
    std::string Category() const override;
    std::string SkippedNamePart() const override { return filePlatformPostfixRestr; }
    void Listed(std::vector<PictureServerProtocol::Entry>& entries, int skipped) override;
    int NextFile() override;
    Routine FileRoutine(int index) override;

private:
    /// After the listing (fileDone false) and after each stored file (true): start the
    /// next file (true) or finish the picture (false).
    bool GetDataCallback(bool fileDone);
    bool listed_ = false;
};

}  // namespace tv
