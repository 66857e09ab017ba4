#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace tv {

class GameObject;
class LevelNotices;
struct Image;

/// Shares what is on the screen, and the game's pictures, through the platform's share
/// sheet: a capture of the whole screen, the best score as a square from the middle of
/// the screen (with a share panel shown only in that frame), the rate panel's promotional
/// picture, and a finished picture. Where the platform keeps the file for the player to
/// find (the desktop's pictures folder), a notice says where.
class ShareManager : public Behaviour {
public:
    static constexpr const char* kTitle = "Tovanel game";
    static constexpr const char* kScreenShareText = "My best score from \"Tovanel game\"!\n";
    static constexpr const char* kBestScoreShareText = "My best score form \"Tovanel game\"!\n";
    static constexpr const char* kScreenFile = "score_img.png";
    static constexpr const char* kBestScoreFile = "shareStandard.png";
    static constexpr const char* kRatePanelPicture = "ImageToShare.jpg";
    static constexpr const char* kGalleryAlbum = "Tovanel";

    // Scene values.
    /// Shown only for the frame the best-score capture is taken from.
    Ref<GameObject> sharePanel;
    /// Where the notices go (the app's notification panel); may be empty.
    Ref<LevelNotices> notices;
    /// The rate panel's three promotional texts.
    std::string rateSubject, rateTitle, rateText;

    /// Captures the whole screen at the end of this frame and shares it; `screen`'s
    /// IShareAbleScreen (if any) is told before and after.
    void ShareScreen(GameObject* screen);
    /// Shows the share panel, captures the middle square at the end of this frame, hides
    /// the panel and shares the square.
    void ShareBestScoreStandard();
    /// Shares the promotional picture shipped with the game, copied into the data folder
    /// first; without it the texts alone are shared.
    void ShareFromRatePanel();
    /// A finished picture: its file with "My colored picture from "Tovanel" game! Level N".
    bool ShareColoredPicture(const std::string& filePath, int pictureIndex);
    /// A finished picture into the photo gallery, album "Tovanel", as `fileName`.
    bool SaveColoredPicture(const std::string& filePath, const std::string& fileName);

    /// The best-score square of a W × H screen: x, y (from the bottom edge), side. It is the
    /// middle W × W square of a portrait screen, and the middle H × H one of a landscape
    /// screen, so it never reaches outside.
    static Rect BestScoreSquare(int width, int height);
    /// `square` (bottom-left origin, as BestScoreSquare gives it) cut out of a frame whose
    /// rows run top to bottom.
    static Image Crop(const Image& frame, const Rect& square);
    /// The store-page address that follows every share text (the build setting
    /// "share_link"); empty when it is not set.
    static std::string ShareLink(const Engine& engine);
    static std::string ColoredPictureText(int pictureIndex, const std::string& link);

    /// Completed shares and the last file written, for the buttons' looks and tests.
    int sharesDone = 0;
    std::string lastFile;

private:
    Routine ShareScreenRoutine(Ref<GameObject> screen);
    Routine ShareBestScoreRoutine();
    Image CaptureFrame() const;
    bool WriteAndShare(const Image& image, const char* fileName, const std::string& text);
    bool Hand(const std::string& file, const std::string& title, const std::string& text);
    void Notice(const std::string& text, const std::string& kind);
};

}  // namespace tv
