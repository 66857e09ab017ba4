/*
 * Builds the scrolling level path and matches it to the player's progress. Start works in a fixed
 * order: generation makes the buttons, picture displays and sticks, SetStatuses tints them and
 * sizes the tube, MakeLvlStageCurrentSettings picks the inspected button and scroll target, and
 * DoAnimations plays the news in LevelSelectionFlags. When an increment flag is set, the path is
 * first drawn one step behind, so that the animation can move it forward. The flags are static and
 * outlive the scene, so they are cleared on destruction to keep old news from playing again.
 */
#include "levels/LevelSelectionScene.h"

#include <algorithm>

#include "colouring/Colorizer.h"
#include "colouring/ColorizersProgression.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/AsyncTextureLoader.h"
#include "engine/runtime/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "gallery/GiftPrizePanel.h"
#include "gallery/PictureGifter.h"
#include "gallery/PicturesGifts.h"
#include "levels/GalleryPicLS.h"
#include "levels/LevelButtonLS.h"
#include "levels/LevelSelectionFlags.h"
#include "rewards/WheelOfFortune.h"
#include "session/PlaySession.h"
#include "session/SceneLoading.h"
#include "session/SceneNames.h"
#include "shell/PlatformButtons.h"

namespace tv {

namespace {
const std::string kThisScene(SceneNames::LevelSelection);
bool AnyIncrement() {
    return LevelSelectionFlags::wasStageIncrement || LevelSelectionFlags::wasColIncrement;
}
}  // namespace

void LevelSelectionScene::ResetSceneSettingPrerequisits() {
    LevelSelectionFlags::wasColIncrement = false;
    LevelSelectionFlags::wasStageIncrement = false;
    LevelSelectionFlags::wasColoredPicsInds.clear();
}

// The index and the name are joined without a separator: index 3, name "Cat" and file "cat" give
// "images_colorizer/3Cat/cat.png".
std::string LevelSelectionScene::PictureImagePath(const Colorizer& c) {
    const std::string& file = c.totallyPainted ? c.myColoredPicName : c.myOutlinePicName;
    return "images_colorizer/" + std::to_string(c.myIndex) + c.name + "/" + file + ".png";
}

// A progression set on the scene takes precedence over the shared instance.
ColorizersProgression* LevelSelectionScene::Progression() const {
    return colorizersProgression ? colorizersProgression.get() : ColorizersProgression::Instance.get();
}

// Changes the height alone and turns a negative one into 0, so callers may pass a plain
// difference.
void LevelSelectionScene::SetHeight(RectTransform* rt, float h) {
    if (rt) rt->SetSizeDelta({rt->sizeDelta().x, std::max(0.0f, h)});
}

float LevelSelectionScene::UnlockedHeight() const {
    return mainLevelTubeUnlockedPart ? mainLevelTubeUnlockedPart->sizeDelta().y : 0;
}

float LevelSelectionScene::LockedHeight() const {
    return mainLevelTubeLockedPart ? mainLevelTubeLockedPart->sizeDelta().y : 0;
}

// Searches by the stored index, not the list position: GeneratePicture uses up an index even when
// its button could not be made, so the two can differ. An index no button has, such as -1, gives
// null.
LevelButtonLS* LevelSelectionScene::ButtonAt(int pathIndex) const {
    for (const auto& b : levelButtonsLSList)
        if (b && b->myIndex == pathIndex) return b.get();
    return nullptr;
}

LevelButtonLS* LevelSelectionScene::ButtonFor(int picture, int stage) const {
    for (const auto& b : levelButtonsLSList)
        if (b && b->myLevelIndex == picture && b->myStageIndex == stage) return b.get();
    return nullptr;
}

// --- Building the path ---------------------------------------------------------

void LevelSelectionScene::BeginGeneration() {
    if (!colorizersProgression) colorizersProgression = ColorizersProgression::Instance;
    levelButtonsLSList.clear();
    galleryPicLSList.clear();
    ColorizersProgression* p = Progression();
    // Needed before the first picture is made, because the last picture gets no bended stick.
    // Without a progression it is -1.
    lastColorizerIndex = p ? p->ColorizerCount() - 1 : -1;
    nextPathIndex_ = 0;
    generated_ = false;
    pendingGifts_ = PicturesGifts::GetGiftIndexes(engine());
    // An image source set beforehand is kept. The default one returns null when the loader or the
    // file is missing, and CreateColPicture then calls ShowColours instead. It captures the engine
    // and the size, not the scene object.
    if (!pictureImage) {
        Engine* e = &engine();
        const int size = pictureImageSize;
        pictureImage = [e, size](const Colorizer& c) -> std::shared_ptr<PendingTexture> {
            Resources* res = e->Get<Resources>();
            AsyncTextureLoader* loader = e->Get<AsyncTextureLoader>();
            const std::filesystem::path file = res ? res->Find(PictureImagePath(c)) : std::filesystem::path();
            if (!loader || file.empty()) return nullptr;
            return loader->Load(file, size);
        };
    }
}

void LevelSelectionScene::GeneratePicture(int i) {
    ColorizersProgression* p = Progression();
    if (!p || i < 0 || i >= p->ColorizerCount()) return;
    const std::shared_ptr<Colorizer>& colorizer = p->colorizers[static_cast<size_t>(i)];
    if (!colorizer) return;
    LevelButtonLS* last = nullptr;
    // The path index runs on across pictures: if picture 0 has 3 stages, stage 0 of picture 1 gets
    // index 3. The display is placed by the button of the final stage, so a picture without stages
    // gets no display.
    for (int s = 0; s < static_cast<int>(colorizer->stages.size()); ++s)
        last = GenerateButton(i, s, nextPathIndex_++);
    if (last) CreateColPicture(colorizer, last);
}

void LevelSelectionScene::FinishGeneration() {
    // For 10 buttons, indexed 0 to 9, the tube is ButtonY(11) high while the top button stands at
    // ButtonY(9), so the tube runs on past it.
    const float tube = ButtonY(static_cast<int>(levelButtonsLSList.size()) + 1);
    SetHeight(mainLevelTube.get(), tube);
    SetHeight(contentRT.get(), tube + contentTopPadding);
    if (RectTransform* lbl = tutorialLbl.get();
        lbl && !levelButtonsLSList.empty() && levelButtonsLSList.front()) {
        lbl->transform()->SetParent(levelButtonsLSList.front()->transform(), false);
        lbl->SetAnchoredPosition({-179, 0});
    }
    generated_ = true;
}

// Makes the whole path in one go. BeginGeneration has to come first, as it resets the path index
// and empties the lists that GeneratePicture fills; FinishGeneration has to come last, as it sizes
// the tube from the number of buttons made.
void LevelSelectionScene::GenerateLevelObjs() {
    BeginGeneration();
    if (ColorizersProgression* p = Progression())
        for (int i = 0; i < p->ColorizerCount(); ++i) GeneratePicture(i);
    FinishGeneration();
}

LevelButtonLS* LevelSelectionScene::GenerateButton(int levelIndex, int stageIndex, int index) {
    if (!levelButtonPref || !layer3) return nullptr;
    GameObject* go = gameObject()->scene()->Instantiate(levelButtonPref, layer3->transform());
    auto* b = go ? go->GetComponent<LevelButtonLS>() : nullptr;
    if (!b) return nullptr;
    b->SetMyLevelText(levelIndex, stageIndex);
    b->SetMyIndex(index);
    // On the path: the tube's column, one step per level from the bottom.
    RectTransform* rt = RectTransform::Of(go);
    // Anchored to the bottom centre of the layer, so the y position counts upwards from the
    // layer's lower edge.
    rt->SetAnchors({0.5f, 0}, {0.5f, 0});
    const float x = mainLevelTube ? mainLevelTube->anchoredPosition().x : 0;
    rt->SetAnchoredPosition({x, ButtonY(index)});
    go->SetName("level " + std::to_string(levelIndex) + "." + std::to_string(stageIndex + 1) + "_btn");
    levelButtonsLSList.emplace_back(b);
    // Both references are tested when the click arrives, not when it is bound; if either is null
    // by then, the click does nothing.
    Ref<LevelSelectionScene> self(this);
    Ref<LevelButtonLS> me(b);
    if (Button* button = b->meAsButton.get())
        button->onClick.AddBinding(this, [self, me] {
            if (self && me) self->LoadGameScene(me.get());
        });
    return b;
}

GalleryPicLS* LevelSelectionScene::CreateColPicture(const std::shared_ptr<Colorizer>& colorizer,
                                                    LevelButtonLS* button) {
    if (!colorizer || !button) return nullptr;
    // The saved state is loaded into a copy, not into the progression's own object. It has to be
    // loaded before the image is requested, because totallyPainted chooses between the outline and
    // the coloured file.
    auto copy = std::make_shared<Colorizer>(*colorizer);
    copy->LoadStateFromXml();
    const int idx = copy->myIndex;
    std::shared_ptr<PendingTexture> image = pictureImage ? pictureImage(*copy) : nullptr;

    GalleryPicLS* display = nullptr;
    // Picture 0 uses the display already placed in the scene when there is one; otherwise a
    // display is instantiated from the template.
    if (idx == 0 && tutorialGalPic) {
        display = tutorialGalPic.get();
    } else if (galleryPicPref && layer2) {
        GameObject* go = gameObject()->scene()->Instantiate(galleryPicPref, layer2->transform());
        display = go ? go->GetComponent<GalleryPicLS>() : nullptr;
    }
    if (!display) return nullptr;
    display->gameObject()->SetName(copy->name + "_" + std::to_string(idx) + "_picture_img");
    galleryPicLSList.emplace_back(display);
    display->SetMyImageLater(image, copy->totallyPainted);
    display->SetMyColorizer(copy);
    if (Text* t = display->myNameText.get()) t->SetText(copy->name);
    if (!image) display->ShowColours();

    RectTransform* drt = RectTransform::Of(display->gameObject());
    // The display placed in the scene may have another parent. It is moved to layer2 so that the
    // anchors and offset below mean the same for it as for an instantiated one.
    if (layer2 && display->transform()->parent() != layer2->transform())
        display->transform()->SetParent(layer2->transform(), false);
    drt->SetAnchors({0.5f, 0}, {0.5f, 0});
    // The offsets add up: a button at (0, 900) with a picture offset of (200, 50) puts the display
    // at (200, 950), and both sticks are then offset from that point.
    const Vec2 at = RectTransform::Of(button->gameObject())->anchoredPosition() + posForGalPicture;
    drt->SetAnchoredPosition(at);

    // Makes one stick in layer1, or gives null when the template, the layer or the object is
    // lacking; the null is passed on to SetMySticks.
    auto stick = [&](const Template& pref, const std::string& name, Vec2 pos) -> GameObject* {
        if (!pref || !layer1) return nullptr;
        GameObject* go = gameObject()->scene()->Instantiate(pref, layer1->transform());
        if (!go) return nullptr;
        go->SetName(name);
        RectTransform* rt = RectTransform::Of(go);
        rt->SetAnchors({0.5f, 0}, {0.5f, 0});
        rt->SetAnchoredPosition(pos);
        return go;
    };
    GameObject* straight =
        stick(straightStickPref, "stick_lvl_" + std::to_string(idx) + "_img", at + posForStraightStick);
    GameObject* bended = nullptr;
    if (idx < lastColorizerIndex) {
        bended =
            stick(bendedStickPref, "bendStick_lvl_" + std::to_string(idx) + "_img", at + posForBendedStick);
        // It reaches up to the next picture's display, however many stages lie between.
        if (bended) {
            ColorizersProgression* p = Progression();
            const int between = p ? p->StageCount(idx + 1) : 1;
            RectTransform* brt = RectTransform::Of(bended);
            // The offset is taken off at both ends. With 200 between levels, 3 stages in the next
            // picture and an offset of 50, the stick is 200 * 3 - 2 * 50 = 500 high. A gap below
            // zero becomes 0.
            const float gap = vertDistBetweenLevels * static_cast<float>(between) - 2 * posForBendedStick.y;
            brt->SetSizeDelta({brt->sizeDelta().x, std::max(0.0f, gap)});
        }
    }
    display->SetMySticks(straight, bended);
    // Uses the gift list read in BeginGeneration. A gift on a picture that is not yet totally
    // painted still gets its button set up, but with an empty handler.
    if (std::find(pendingGifts_.begin(), pendingGifts_.end(), idx) != pendingGifts_.end()) {
        std::function<void(int)> open;
        Ref<LevelSelectionScene> self(this);
        if (copy->totallyPainted)
            open = [self](int index) {
                if (self) self->OpenPictureBox(index);
            };
        display->SetGiftButton(copy->totallyPainted, std::move(open));
    } else {
        display->SetNoGift();
    }
    return display;
}

// --- Statuses, focus and animations ---------------------------------------------

void LevelSelectionScene::SetStatuses() {
    ColorizersProgression* p = Progression();
    if (!p) return;
    const int h = p->GetHighestColorizerIndex();
    const int hs = p->GetHighestStageIndex();
    LevelButtonLS* cur = ButtonFor(h, hs);
    // The path index of the highest open stage, or 0 when that stage has no button.
    const int c = cur ? cur->myIndex : 0;
    const bool inc = AnyIncrement();
    for (const auto& ref : levelButtonsLSList) {
        LevelButtonLS* b = ref.get();
        if (!b) continue;
        // Everything in earlier pictures is open, and in the highest picture the stages up to hs.
        // With h = 2 and hs = 1, stage 1 of picture 2 is open, stage 2 is locked, and so is all of
        // picture 3.
        const bool locked = b->myLevelIndex > h || (b->myLevelIndex == h && b->myStageIndex > hs);
        if (locked)
            b->SetLockedAppearance(lockedColor);
        else
            b->SetUnlockedAppearance(unlockedColor);
    }
    // After an increment the mark goes on the button before the highest one, and AnimateUnlocking
    // moves it on later: with c = 5 it starts on button 4. With c = 0 the lookup of -1 finds
    // nothing and no button is marked.
    if (LevelButtonLS* mark = ButtonAt(inc ? c - 1 : c)) mark->SetCurrentAppearance();
    for (const auto& ref : galleryPicLSList) {
        GalleryPicLS* g = ref.get();
        if (!g) continue;
        const int gi = g->myColorizer ? g->myColorizer->myIndex : 0;
        if (gi > h)
            g->SetLocked(lockedColor);
        else
            g->SetUnlocked(unlockedColor);
        // While the player is on the first picture every picture waits.
        if (h <= 0) g->SetLocked(lockedColor);
    }
    // The unlocked part ends at the marked button, which gives AnimateUnlocking its starting
    // height.
    const float a = ButtonY(c - (inc ? 1 : 0));
    // On the last picture the unlocked part runs one step past the marked button and the locked
    // part vanishes. Otherwise the two share ButtonY(count): with 10 buttons and the mark on 4,
    // the locked part is ButtonY(10) - ButtonY(4).
    if (p->ColorizerCount() == h + 1) {
        SetHeight(mainLevelTubeUnlockedPart.get(), a + vertDistBetweenLevels);
        SetHeight(mainLevelTubeLockedPart.get(), 0);
    } else {
        if (UIImage* top = topFakeTubeContinuation.get()) top->SetColor(lockedColor);
        SetHeight(mainLevelTubeUnlockedPart.get(), a);
        SetHeight(mainLevelTubeLockedPart.get(), ButtonY(static_cast<int>(levelButtonsLSList.size())) - a);
    }
    // Only the image is switched off; the tube's own rect still gives the buttons their column.
    if (RectTransform* tube = mainLevelTube.get())
        if (UIImage* img = tube->gameObject()->GetComponent<UIImage>()) img->SetEnabled(false);
    if (Text* t = progressText.get()) {
        std::string s = progressFormat;
        // Replaces the first place where the key occurs and leaves a format without the key as it
        // is. With highest picture index 3 out of 20, "{0}/{1}" becomes "4/20".
        auto put = [&s](const std::string& key, int v) {
            if (auto at = s.find(key); at != std::string::npos) s.replace(at, key.size(), std::to_string(v));
        };
        put("{0}", h + 1);
        put("{1}", p->ColorizerCount());
        t->SetText(s);
    }
    // The first-run hint beside "0.1" only while nothing has been passed.
    if (RectTransform* lbl = tutorialLbl.get()) lbl->gameObject()->SetActive(h == 0 && hs == 0);
}

// Chooses the button the visit starts from and works out where the content must scroll to.
// DoAnimations relies on the highest picture index, the inspected button and the target set here.
void LevelSelectionScene::MakeLvlStageCurrentSettings() {
    ColorizersProgression* p = Progression();
    if (!p) return;
    int picture = 0, stage = 0;
    highestColIndex = p->GetHighestColorizerIndex();
    highestStageIndex = p->GetHighestStageIndex();
    const bool colInc = LevelSelectionFlags::wasColIncrement,
               stageInc = LevelSelectionFlags::wasStageIncrement;
    // After a step to a new picture the inspected level is the last stage of the one before:
    // highest picture 3, with 4 stages in picture 2, gives picture 2, stage 3.
    if (colInc) {
        picture = highestColIndex - 1;
        stage = std::max(0, p->StageCount(picture) - 1);
    } else {
        picture = highestColIndex;
    }
    if (stageInc)
        stage = highestStageIndex - 1;
    else if (!colInc)
        stage = highestStageIndex;
    PlaySession* ps = PlaySession::Instance.get();
    // Without an increment the view returns to the picture and stage of the session, which may lie
    // well below the highest one.
    if (ps && ps->currentColorizer && !colInc && !stageInc) {
        picture = ps->currentColorizer->myIndex;
        stage = ps->currentColorizerStage;
    }
    inspectedColIndex = picture;
    inspectedStageIndex = stage;
    // Brings the layout up to date before the view height and the button positions are read below.
    Canvas::ForceUpdateCanvases(engine());
    inspectedButton = ButtonFor(picture, stage);
    // The picture and stage may have no button on the path; the highest open one then stands in.
    if (!inspectedButton) inspectedButton = ButtonFor(highestColIndex, highestStageIndex);
    LevelButtonLS* anchor = inspectedButton.get();
    const auto& painted = LevelSelectionFlags::wasColoredPicsInds;
    // A freshly painted picture moves only the scroll anchor, not inspectedButton. The latest one
    // painted counts, and the search stops at its first button in the list.
    if (!painted.empty() && !colInc && !stageInc) {
        for (const auto& b : levelButtonsLSList)
            if (b && b->myLevelIndex == painted.back()) {
                anchor = b.get();
                break;
            }
    }
    const float viewH = scrollViewRT ? scrollViewRT->rect().height : 0;
    const float anchorY = anchor ? RectTransform::Of(anchor->gameObject())->anchoredPosition().y : 0;
    // Puts the anchor at the wanted share of the view height: a view of 1000, a share of 0.4 and
    // an anchor at 1500 give 400 - 1500 = -1100. An anchor at 100 gives +300, and DoAnimations
    // leaves the content in place for a target that is not negative.
    contentTargetPos = viewH * percForCurButtonHeight - anchorY;
}

// Fills the sticks and sets the scroll position before the first wait, then runs the unlocking
// only if an increment flag is set. The list of painted pictures is a reference to static data
// that is cleared on leaving, so it is read only before the co_await.
Routine LevelSelectionScene::DoAnimations() {
    const auto& painted = LevelSelectionFlags::wasColoredPicsInds;
    for (const auto& ref : galleryPicLSList) {
        GalleryPicLS* g = ref.get();
        if (!g || !g->myColorizer) continue;
        const int gi = g->myColorizer->myIndex;
        if (std::find(painted.begin(), painted.end(), gi) != painted.end()) g->FillBendedStick();
        if (gi == highestColIndex && LevelSelectionFlags::wasColIncrement) g->FillStraightStick();
    }
    if (contentTargetPos < 0)
        if (RectTransform* c = contentRT.get())
            c->SetAnchoredPosition({c->anchoredPosition().x, contentTargetPos});
    if (!AnyIncrement() || !inspectedButton) co_return;
    // The level to unlock is the next one along the path, which may belong to the next picture. At
    // the end of the path there is none and the routine stops.
    Ref<LevelButtonLS> next = ButtonAt(inspectedButton->myIndex + 1);
    if (!next) co_return;
    co_await AnimateUnlocking(inspectedButton, next);
}

// Moves the current mark from one button to the next while the unlocked tube grows up to it. The
// references are taken by value, so the coroutine holds its own copies across frames, and
// nextButton is tested again when the mark reaches it.
Routine LevelSelectionScene::AnimateUnlocking(Ref<LevelButtonLS> targetButton,
                                              Ref<LevelButtonLS> nextButton) {
    unlocking_ = true;
    if (targetButton) targetButton->MakeCurrentInactive();
    // Without a next button the target equals the start, and the tube keeps its height.
    const float target = nextButton ? ButtonY(nextButton->myIndex) : UnlockedHeight();
    const float start = UnlockedHeight();
    float elapsed = 0;
    bool activated = false;
    for (;;) {
        elapsed += time().deltaTime;
        // Progress follows elapsed time, not the number of frames, and is held at 1 after a long
        // frame. From 600 to 800, p = 0.5 gives a height of 700.
        const float p = std::clamp(elapsed / kUnlockSeconds, 0.0f, 1.0f);
        SetHeight(mainLevelTubeUnlockedPart.get(), start + (target - start) * p);
        // The flag lets the indicator start once, although the condition stays true on later
        // frames.
        if (!activated && p >= kIndicatorAt) {
            activated = true;
            if (nextButton) nextButton->MakeCurrentActive();
        }
        co_await NextFrame{};
        // Tested after the wait, so unlocking_ stays true for one more frame once the final height
        // has been set.
        if (p >= 1) break;
    }
    unlocking_ = false;
}

void LevelSelectionScene::Start() {
    if (!colorizersProgression) colorizersProgression = ColorizersProgression::Instance;
    // Skipped when FinishGeneration has already run, so a path built beforehand is not made twice.
    if (!generated_) GenerateLevelObjs();
    SetStatuses();
    MakeLvlStageCurrentSettings();
    StartRoutine(DoAnimations());
    ApplyPlatformButtons(CurrentDevicePlatform(), googlePlayButton.get(), gameCenterButton.get());
    thisSceneName = engine().scenes().ActiveSceneName();
}

// Also covers exits that do not clear the flags themselves, such as GalleryButton.
void LevelSelectionScene::OnDestroy() {
    ResetSceneSettingPrerequisits();
}

// --- Leaving -----------------------------------------------------------------

void LevelSelectionScene::LoadGameScene(LevelButtonLS* b) {
    PlaySession* ps = PlaySession::Instance.get();
    ColorizersProgression* p = Progression();
    if (!b || !ps || !p) {
        Log::Warning("level selection: no play session or progression to start a level with");
        return;
    }
    ps->StartNewSession();
    if (!ps->enableTestGameMode) ps->gameMode = ModeGame::undefined;
    p->SetCurrentColorizerIndex(b->myLevelIndex);
    p->SetCurrentColorizerStageIndex(b->myStageIndex);
    ps->StartNewSession();
    // True only for the button marked as current; picking any other level passes false.
    ps->SetCheckCompletionOnStart(b->IsCurrentLevel());
    ps->stageChosenFromCompletionList = true;
    ps->nullifyTargetForSession = true;
    ps->StartGameScene(true, kThisScene);
    ResetSceneSettingPrerequisits();
}

void LevelSelectionScene::BackButton() {
    SceneLoading::LoadDirect(engine(), std::string(SceneNames::Home), thisSceneName);
    ResetSceneSettingPrerequisits();
}

void LevelSelectionScene::AboutButton() {
    SceneLoading::LoadDirect(engine(), std::string(SceneNames::About), thisSceneName);
    ResetSceneSettingPrerequisits();
}

void LevelSelectionScene::FortuneWheelButton() {
    SceneLoading::LoadDirect(engine(), std::string(SceneNames::FortuneWheel), thisSceneName);
    ResetSceneSettingPrerequisits();
}

void LevelSelectionScene::OpenWheelOfFortune() {
    if (WheelOfFortune* w = wheelOfFortune.get()) w->Open();
}

void LevelSelectionScene::GalleryButton() {
    SceneLoading::LoadAsync(engine(), std::string(SceneNames::Gallery), kThisScene);
}

// The result comes back through a callback, so the scene is held by a reference that is tested
// when the answer arrives.
void LevelSelectionScene::OpenPictureBox(int indexOfPicture) {
    PictureGifter* gifter = pictureGifter.get();
    if (!gifter) return;
    Ref<LevelSelectionScene> self(this);
    gifter->CheckGift(indexOfPicture, [self](const std::vector<PowerResourcePrize>& prizes) {
        if (self) self->PictureGiftOpened(prizes);
    });
}

void LevelSelectionScene::PictureGiftOpened(const std::vector<PowerResourcePrize>& prizes) {
    // An empty list means there is nothing to show, and the prize panel stays as it is.
    if (prizes.empty()) return;
    if (GiftPrizePanel* p = giftPrizePanel.get()) p->Activate(prizes);
}

void LevelSelectionScene::OpenAboutScene() {
    if (GameObject* a = aboutCanvas.get()) a->SetActive(true);
}

void LevelSelectionScene::CloseAboutScene() {
    if (GameObject* a = aboutCanvas.get()) a->SetActive(false);
}

}  // namespace tv
