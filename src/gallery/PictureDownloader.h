#pragma once
#include <functional>
#include <string>
#include <vector>

#include "gallery/ImageDataObject.h"
#include "gallery/PictureServerDownload.h"

namespace tv {

class Paths;

/// Fetches the single image files of one picture's colour areas from the picture server
/// into ColorizerPicsFolder + picture name, one file after another, and sets the flag
/// picture name + "_pic" once every listed file is stored whole.
///
/// The access token is shared by every picture-file downloader of the process. One
/// downloader object serves one picture download: it never resets its list or count.
class PictureDownloader : public PictureServerDownload {
public:
    /// The access token, kept for the whole process; empty until obtained (and again after
    /// the server turned it down, so the next download signs in anew).
    static std::string token;
    /// Suffix of the per-picture downloaded flag key.
    static const std::string imgPPPostfix;

    std::vector<ImageDataObject> imageObjects;
    int fileCount = 0;  ///< files whose download has been started
    std::function<void(float)> progressionCallback;

    /// Remembers both and starts the download. The outcome always arrives on a later frame.
    void GetDataForPicture(const std::string& pictureDirectory, std::function<void(bool)> downloadCallback) {
        Begin(pictureDirectory, std::move(downloadCallback));
    }
    void SetProgressionCallback(std::function<void(float)> callback) {
        progressionCallback = std::move(callback);
    }

    /// Data folder + "/ColPictures/".
    static std::string ColorizerPicsFolder(const Paths& paths);

protected:
    std::string& Token() override { return token; }
    void TokenRefused() override { token.clear(); }
    std::string Category() const override;
    void Listed(std::vector<PictureServerProtocol::Entry>& entries, int skipped) override;
    int NextFile() override;
    Routine FileRoutine(int index) override;

private:
    /// The next step after the listing and after each stored file: progress, then either
    /// the end of the picture (false) or the start of file `fileCount` (true).
    bool GetDataCallback();
};

}  // namespace tv
