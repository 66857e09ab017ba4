#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "hud/PowerResourcePrize.h"

namespace tv {

class AudioClip;
class Colorizer;
class GalleryPicture;
class GiftPrizePanel;
class GridLayoutGroup;
class PendingTexture;
class PictureGifter;
class RectTransform;
class Text;

/// Drives "Gallery": every picture of the game in one scrolling list of cards, in picture
/// order. A totally painted picture shows its finished image, the others their numbered
/// outline; a picture not reached yet is dim and closed. An open picture opens in the
/// colouring scene, and the gallery remembers it, so the next visit scrolls it into view.
/// A pending gift sits on its picture.
///
/// The list may have several columns; with one it is the plain vertical list the scroll
/// rule is written for, and with more every row counts as one entry of it.
class GalleryManager : public Behaviour {
public:
    /// The picture opened last from here (or in the colouring scene); lives for the process.
    static int lastStoppedIndex;

    // Scene values.
    Template galleryPicturePref;
    Ref<RectTransform> galleryContentPnl;
    Vec2 standardRTimgSize{400, 500};
    Ref<RectTransform> picturesScrollView;  ///< the moving content
    Ref<RectTransform> scrollParent;        ///< the viewport
    Ref<GridLayoutGroup> scrollLayoutGroup;
    std::shared_ptr<AudioClip> gallerySnd;
    Ref<GiftPrizePanel> giftPrizePanel;
    Ref<PictureGifter> pictureGifter;
    /// Whether this build has the colouring scene to open pictures in.
    bool canOpenColorizer = true;
    /// "{0} of {1} finished".
    Ref<Text> progressText;
    std::string progressFormat = "{0} of {1} finished";
    /// A picture's image, decoding off the main loop (null when the build has none).
    /// Defaults to the built images under "images_colorizer/", at most `pictureImageSize` px.
    std::function<std::shared_ptr<PendingTexture>(const Colorizer&)> pictureImage;
    int pictureImageSize = 512;

    // Run time.
    std::vector<Ref<GalleryPicture>> galleryPictures;

    /// Builds the list (also called by the scene's build step, so the images start decoding
    /// while the loading screen is up); the scene's start builds it when nothing did.
    void SetupTheScene();
    void OpenColorizerScene(int index);
    void OpenScrollOnLastPic2();
    void OpenScrollOnLastPic();
    void OpenPictureBox(int indexOfPicture);
    void PictureGiftOpened(const std::vector<PowerResourcePrize>& prizes);
    /// To the level path (the last position is kept).
    void HomeButton();
    /// To the home menu (the last position is forgotten).
    void BackButton();
    /// Gives the picture's image the standard size on its longer side.
    void FitImage(GalleryPicture& picture) const;

    /// The entry is closed: not reached (highestReached < index), or the first picture
    /// before the player was sent here from its level.
    static bool IsLocked(int index, int highestReached, int goGalFromGamOv);
    /// A picture of `size` fitted: k = standard.x / w when w >= h, else standard.y / h.
    static Vec2 FittedSize(Vec2 size, Vec2 standard);

    /// What the scroll rule works with, in the content's units.
    struct ScrollLayout {
        float scale = 1;     ///< the content's vertical scale
        float viewport = 0;  ///< V
        float top = 0, bottom = 0, spacing = 0;
        float entry = 0;  ///< E, one entry's (one row's) height
        int entries = 0;  ///< N
        int columns = 1;
    };
    /// How far the content moves down to bring entry k's row to the middle of the view,
    /// never past the end of the content and never up from where it starts.
    static float ScrollMove(const ScrollLayout& layout, int k);
    ScrollLayout CurrentScrollLayout() const;
    int columns() const;

    static std::string PictureImagePath(const Colorizer& c);
    bool setUp() const { return setUp_; }

protected:
    void Start() override;

private:
    bool setUp_ = false;
};

}  // namespace tv
