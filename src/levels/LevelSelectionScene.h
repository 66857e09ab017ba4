#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "hud/PowerResourcePrize.h"

namespace tv {

class Colorizer;
class ColorizersProgression;
class GalleryPicLS;
class GiftPrizePanel;
class PictureGifter;
class GameObject;
class LevelButtonLS;
class RectTransform;
class Text;
class PendingTexture;
class Texture;
class UIImage;
class WheelOfFortune;

/// Drives "LevelSelection": every stage of every picture as one vertical path of level
/// buttons, first stage at the bottom, each picture's display beside its last stage;
/// locked beyond the highest stage reached, the current level marked, a newly reached
/// level unlocked with an animation, the view scrolled to the level in focus.
///
/// Building the path is split so that a background load can spread it over frames:
/// BeginGeneration, GeneratePicture for each picture, FinishGeneration (the scene's
/// builder queues them as build steps). A scene made without them builds the whole
/// path when it starts.
class LevelSelectionScene : public Behaviour {
public:
    static constexpr float kUnlockSeconds = 1.2f;
    static constexpr float kIndicatorAt =
        0.7f;  ///< fraction of the unlocking when the next level turns current

    // Scene values.
    Ref<RectTransform> layer1, layer2, layer3;
    float vertDistBetweenLevels = 230;
    float paddingBottom = 280;
    Ref<RectTransform> mainLevelTube;
    Ref<RectTransform> mainLevelTubeUnlockedPart, mainLevelTubeLockedPart;
    Ref<UIImage> topFakeTubeContinuation;
    Template levelButtonPref, galleryPicPref, straightStickPref, bendedStickPref;
    Vec2 posForGalPicture{330, 0};
    Vec2 posForStraightStick{-165, 0};
    Vec2 posForBendedStick{0, 160};
    Color unlockedColor{0.4f, 0.86f, 1, 1};
    Color lockedColor{0.27f, 0.3f, 0.42f, 1};
    Ref<GameObject> googlePlayButton, gameCenterButton;
    Ref<RectTransform> scrollViewRT, contentRT;
    float percForCurButtonHeight = 0.4f;
    Ref<GalleryPicLS> tutorialGalPic;
    Ref<RectTransform> tutorialLbl;
    Ref<GameObject> aboutCanvas;
    /// The wheel of fortune as a panel of the path.
    Ref<WheelOfFortune> wheelOfFortune;
    Ref<PictureGifter> pictureGifter;
    Ref<GiftPrizePanel> giftPrizePanel;
    /// Room above the last level inside the scroll content.
    float contentTopPadding = 420;
    /// "Picture {0} of {1}": the highest picture reached and the number of pictures.
    Ref<Text> progressText;
    std::string progressFormat = "Picture {0} of {1}";
    /// The picture image of a display, decoding off the main loop, or null when the build
    /// has none (the display then shows a plain card). Defaults to the built images under
    /// "images_colorizer/", shrunk to fit `pictureImageSize` pixels.
    std::function<std::shared_ptr<PendingTexture>(const Colorizer&)> pictureImage;
    int pictureImageSize = 512;

    // Run time.
    std::vector<Ref<LevelButtonLS>> levelButtonsLSList;
    std::vector<Ref<GalleryPicLS>> galleryPicLSList;
    Ref<ColorizersProgression> colorizersProgression;
    int lastColorizerIndex = -1;
    std::string thisSceneName;
    int highestColIndex = 0, highestStageIndex = 0;
    int inspectedColIndex = 0, inspectedStageIndex = 0;
    Ref<LevelButtonLS> inspectedButton;
    float contentTargetPos = 0;

    /// Clears the news the other scenes left (both increment flags, the painted list).
    static void ResetSceneSettingPrerequisits();
    /// "images_colorizer/" + index + name + "/" + file + ".png": the coloured image once the
    /// picture is totally painted, else its outline.
    static std::string PictureImagePath(const Colorizer& colorizer);

    void BeginGeneration();
    void GeneratePicture(int pictureIndex);
    void FinishGeneration();
    void GenerateLevelObjs();
    LevelButtonLS* GenerateButton(int levelIndex, int stageIndex, int index);
    GalleryPicLS* CreateColPicture(const std::shared_ptr<Colorizer>& colorizer, LevelButtonLS* levelButton);
    void SetStatuses();
    void MakeLvlStageCurrentSettings();

    void LoadGameScene(LevelButtonLS* levelButton);
    void BackButton();
    void AboutButton();
    void FortuneWheelButton();
    /// Opens the wheel panel of this scene.
    void OpenWheelOfFortune();
    void GalleryButton();
    void OpenAboutScene();
    void CloseAboutScene();
    /// The gift of a finished picture: hands it out and shows what it held.
    void OpenPictureBox(int indexOfPicture);
    /// Shows the prizes in the gift prize panel; an empty list shows nothing.
    void PictureGiftOpened(const std::vector<PowerResourcePrize>& prizes);

    LevelButtonLS* ButtonAt(int pathIndex) const;
    LevelButtonLS* ButtonFor(int picture, int stage) const;
    float UnlockedHeight() const;
    float LockedHeight() const;
    bool unlocking() const { return unlocking_; }
    bool generated() const { return generated_; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Routine DoAnimations();
    Routine AnimateUnlocking(Ref<LevelButtonLS> targetButton, Ref<LevelButtonLS> nextButton);
    ColorizersProgression* Progression() const;
    float ButtonY(int index) const {
        return paddingBottom + vertDistBetweenLevels * static_cast<float>(index);
    }
    void SetHeight(RectTransform* rt, float h);
    std::vector<int> pendingGifts_;
    int nextPathIndex_ = 0;
    bool generated_ = false;
    bool unlocking_ = false;
};

}  // namespace tv
