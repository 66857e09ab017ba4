#pragma once
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace tv {

class BigPanelsAnims;
class Button;
class ColorizerFinishedPanel;
class ColorPalette;
class Colorizer;
class ColPicImageLoader;
class DownloadPictButton;
class GiftButton;
class GiftPrizePanel;
class GameObject;
class GraphicRaycasterHelper;
class NotificationsPanel;
class OverlapCast;
class PictureGifter;
class PictureNotices;
class PictureZoom;
class RatePanel;
class RawImage;
class RectTransform;
class ScrollRectNoMultiTouch;
class ShareManager;
class Text;
class Texture;
class TutorialUIHighlight;
class UIImage;
class UIPictureColorizer;

/// The colouring scene's driver: it makes the chosen picture's working copy and view,
/// lays the view out, sets up the palette and the tap picking, runs the download of
/// missing images, shows the finished displays, counts finished pictures, shares and
/// saves the finished picture, runs the scene's hints, and goes back where the player
/// came from.
class ColorizerSceneManager : public Behaviour {
public:
    ColorizerSceneManager();
    ~ColorizerSceneManager() override;

    static constexpr const char* noOfPicsColoredPPS = "coloredPicsNum";
    static constexpr const char* zoomTutShowedPPS = "zoomTutShown";
    static constexpr const char* tutColor1GalleryPPS = "tutColor1Gallery";
    static constexpr const char* tutPicColorizedPPS = "tutPicColorized";
    /// The store page of the game (the "share_link" build setting).
    static std::string shareLinkAndr;
    static const std::string& GetShareLink() { return shareLinkAndr; }

    // Scene values.
    Ref<Text> levelIndicTxt;
    Ref<ColorPalette> colorPalette;
    Ref<RectTransform> picturePanel;
    Ref<RectTransform> picScrollParent;
    Vec2 standardPicValues{1040, 1300};
    Ref<ScrollRectNoMultiTouch> pictureScrollRectMT;
    Ref<PictureZoom> pictureZoom;
    Ref<GameObject> paletteRoot;  ///< the palette's strip, hidden with it
    Ref<GameObject> allPaintedPanel;
    Ref<GameObject> noColorsPanel;
    Ref<GameObject> pictureColoredPanel;
    Ref<BigPanelsAnims> pictureColoredAnim;
    /// The finished display's way on: back where the player came from, or, once, after
    /// the tutorial picture, on to the first real level (shown in its place).
    Ref<GameObject> finishedContinueButton;
    Ref<Button> tutFinishedButton;
    Ref<RawImage> pictureColoredImage;
    Ref<ColorizerFinishedPanel> colorizerFinishedPanel;
    Ref<ColorizerFinishedPanel> allPaintedOverPanel;
    Ref<GameObject> downloadImgPnl;
    Ref<GameObject> loadImgLocalPnl;
    Ref<GameObject> downloadErrorPnl;
    /// The scene's short notices: the picture saved or shared, a download gone wrong.
    Ref<NotificationsPanel> notificationsPanel;
    /// Shares and saves the finished picture, and says how that went on the notices above.
    Ref<ShareManager> shareManager;
    Ref<DownloadPictButton> downloadPictButton;
    /// Where the download control tells what went wrong.
    Ref<PictureNotices> downloadNotice;
    /// Makes a new download control when the last one is gone (it leaves after a download).
    Template downloadPictButtonPref;
    Ref<RatePanel> ratePanel;
    Ref<PictureGifter> pictureGifter;
    Ref<GiftPrizePanel> giftPrizePanel;
    /// A just finished picture's pending gift waits on the finished display, at posForGift.
    Template giftButtonPref;
    Ref<RectTransform> posForGift;
    Ref<BigPanelsAnims> zoomTutorialMessage;
    /// The tutorial picture's hints: choose the first colour (the palette lifted), paint
    /// (the picture and the palette lifted, the rest dimmed), and the picture done.
    Ref<TutorialUIHighlight> tutSelectButton;
    Ref<TutorialUIHighlight> tutBlockAll;
    Ref<TutorialUIHighlight> tutBlockAllFinished;
    /// The painting hint's words; "{0}" becomes the chosen colour's number.
    std::string tutPaintText = "Tap the areas marked {0}";
    /// Seconds the finished tutorial picture is looked at before its way on is shown.
    float finishedHintDelay = 2.2f;
    Color taggedAreaColor{0.8f, 0.82f, 0.88f, 1};
    Color taggedTextColor{0.2f, 0.22f, 0.3f, 1};
    Color normalTextColor{0.6f, 0.61f, 0.65f, 1};
    /// Brighter than the highlight: the flash of a hint or a long press.
    Color flashColor{1.0f, 0.86f, 0.45f, 1};
    Ref<OverlapCast> overlapCast;
    Ref<GraphicRaycasterHelper> graphicRaycasterHelper;
    bool enableTest = false;
    std::shared_ptr<Colorizer> testColorizer;
    Template testPref;
    /// The picture's look: the ground around it, its paper, its soft shadow (nine-sliced:
    /// `pictureShadowBorder` texture pixels stand for `pictureShadowMargin` view units).
    Color pictureBackdrop{0.94f, 0.93f, 0.91f, 1};
    Color picturePaper = Color::White();
    std::shared_ptr<Texture> pictureShadow;
    float pictureShadowBorder = 64;
    float pictureShadowMargin = 26;
    Color pictureShadowColor{0, 0, 0, 0.25f};
    float hintShare = 0.35f;  ///< the hinted area's larger side fills this share of the view
    /// The hint's icon: full while a colour is chosen, faint while there is nothing to show.
    Ref<UIImage> hintIcon;
    Color hintOn{0.27f, 0.29f, 0.36f, 1};
    Color hintOff{0.27f, 0.29f, 0.36f, 0.3f};
    float hintSeconds = 0.5f;

    // Run-time values.
    std::shared_ptr<Colorizer> myColorizer;
    Ref<UIPictureColorizer> currentUIPicColorizer;
    bool colorSelectWasForced = false;

    // Buttons.
    void Return();
    void GoHome();
    void LoadGallery();
    void ShareColoredImageCaller();
    void SaveColoredImageCaller();
    void ClosePanel(GameObject* panel);
    void CloseTutorialFinishedPanle();
    void CloseTutorialZoomMessage();
    /// Pans and zooms to the nearest unpainted area of the selected colour and flashes it.
    void ShowHint();
    /// Hands out the gift of picture `index`; what it held shows in the gift prize panel.
    void CheckGift(int index);

    // From the view, the palette and the download control.
    void EnableCastingOnPicture();
    void DisableCastingOnPicture();
    void ShowFinishedPaintingUI();
    void ShowNoColorsUI();
    void PaintingFinished();
    void ShowFinishedPaintingUI2(bool withAnim);
    void CheckTutorialPictureColorized();
    void CheckTutorialSelectBtn();
    void CheckTutorialColorSelected();
    void CheckTutorialZoomMessage();
    void ShowDownloadPanel();
    void HideDownloadPanel();
    void DownloadFinished(bool success);
    void ShowLoadLocalPanel();
    void HideLoadLocalPanel();
    void ShowErrorPanel();
    void SetColorizerFinishedPanel();
    void SomeAreaColored(bool palleteColorRemoved);
    /// Every unpainted area of colour `ciIndex` flashes (a long press on its swatch).
    void HighlightColour(UIPictureColorizer* view, int ciIndex);

    /// Where the finished picture's image is for sharing and saving; empty when none.
    std::string ColoredImagePath() const;
    /// The scale the view was fitted with (its smallest zoom).
    float fitScale() const { return fitScale_; }
    /// The fit of a view of `viewSize` into `box`, the box first shrunk in proportion when
    /// the frame is narrower: by height when the view is taller than wide, else by width;
    /// never taller than the frame less `margin` above and below.
    static float FitScale(Vec2 viewSize, Vec2 box, Vec2 frame, float margin);

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void OpenPicture();
    void LayOut(UIPictureColorizer& view);
    void ApplyPickingMethod(UIPictureColorizer& view);
    void SaveEverything();
    void LoadColoredImage();
    void OfferGift();

    float fitScale_ = 1;
    bool opened_ = false;
    std::unique_ptr<ColPicImageLoader> coloredLoader_;
    Ref<GiftButton> giftButton_;
};

}  // namespace tv
