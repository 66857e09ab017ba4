/*
 * Runs the colouring scene around one picture at a time. OpenPicture chooses the picture, builds
 * its view from a template, connects it to the palette, the zoom and the picking, restores the
 * saved state, and then either shows the finished picture or prepares it for painting. The view
 * and the palette are shared by the later steps: hints, download and loading panels, the finished
 * panel with its gift, and the tutorial. Tutorial progress is kept in the settings store, so a
 * step that is done stays done. Return, GoHome and LoadGallery save the picture before they change
 * the scene.
 */
#include "colouring/view/ColorizerSceneManager.h"

#include <algorithm>

#include "colouring/ColorArea.h"
#include "colouring/ColoringTestManager.h"
#include "colouring/Colorizer.h"
#include "colouring/ColorizersProgression.h"
#include "colouring/PictureResources.h"
#include "colouring/view/ColPicImageLoader.h"
#include "colouring/view/ColPicUIBuilder.h"
#include "colouring/view/ColorPalette.h"
#include "colouring/view/ColorizerFinishedPanel.h"
#include "colouring/view/GraphicRaycasterHelper.h"
#include "colouring/view/OverlapCast.h"
#include "colouring/view/PaletteColor.h"
#include "colouring/view/PictureComposite.h"
#include "colouring/view/PictureZoom.h"
#include "colouring/view/UIPictureColorizer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/io/BuildConfig.h"
#include "engine/io/Paths.h"
#include "engine/io/SettingsStore.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRectNoMultiTouch.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "gallery/BundleDownloaderExp.h"
#include "gallery/DownloadPictButton.h"
#include "gallery/GalleryManager.h"
#include "gallery/GiftButton.h"
#include "gallery/GiftPrizePanel.h"
#include "gallery/PictureGifter.h"
#include "gallery/PicturesGifts.h"
#include "levels/LevelSelectionFlags.h"
#include "services/AnalyticsEvents.h"
#include "services/ShareManager.h"
#include "session/ISoundPlayer.h"
#include "session/PlaySession.h"
#include "session/SceneLoading.h"
#include "session/SceneNames.h"
#include "shell/BigPanelsAnims.h"
#include "shell/NotificationsPanel.h"
#include "shell/RatePanel.h"
#include "tutorial/TutorialHighlightBAnim.h"
#include "tutorial/TutorialUIHighlight.h"

namespace tv {

std::string ColorizerSceneManager::shareLinkAndr;

namespace {

const std::string kThisScene(SceneNames::ColorizerScene);

void Show(const Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.get()) g->SetActive(on);
}

// Without a settings store a flag reads as 0, which the tutorial checks take as not done yet.
int GetInt(Engine& engine, const std::string& key) {
    SettingsStore* s = engine.Get<SettingsStore>();
    return s ? s->GetInt(key) : 0;
}

void SetInt(Engine& engine, const std::string& key, int value) {
    if (SettingsStore* s = engine.Get<SettingsStore>()) s->SetInt(key, value);
}

/// Opens a pop-up through its animation, or shows it at once when the animation refuses.
void Open(GameObject* panel, BigPanelsAnims* anim) {
    // When the animation returns true it shows the panel itself; otherwise, or with no animation,
    // the panel is only switched on.
    if (!anim || !anim->SetAnimAtionToOpen())
        if (panel) panel->SetActive(true);
}

/// The button pulses once the highlight lets it be pressed.
void Pulse(Button* b) {
    // A button that already pulses is left alone, so repeated calls do not stack a second
    // animation on it.
    if (b && !b->GetComponent<TutorialHighlightBAnim>())
        b->gameObject()->AddComponent<TutorialHighlightBAnim>();
}

}  // namespace

// Defined here, where ColPicImageLoader is a complete type, because destroying the unique_ptr that
// holds one needs that.
ColorizerSceneManager::ColorizerSceneManager() = default;
ColorizerSceneManager::~ColorizerSceneManager() = default;

void ColorizerSceneManager::Start() {
    // The link is static and keeps its earlier value when the configuration has none.
    if (const BuildConfig* config = engine().Get<BuildConfig>())
        if (std::optional<std::string> link = config->Get("share_link")) shareLinkAndr = *link;
    OpenPicture();
}

// The order of the steps matters: the view is connected before its state is loaded, LayOut finds
// the scale that SetMinScale then uses, and picking is set up last, when the collider field has
// been made. A failure on the way shows the error panel and leaves opened_ as it was.
void ColorizerSceneManager::OpenPicture() {
    // Picture hits are switched off while the view is exchanged; this method does not switch them
    // on again.
    DisableCastingOnPicture();
    Canvas::ForceUpdateCanvases(engine());
    const Paths* paths = engine().Get<Paths>();
    Template view;
    std::string title;
    if (enableTest && testColorizer && testPref) {
        // The test picture is copied and its state is not read here, unlike that of a picture from
        // the progression.
        myColorizer = std::make_shared<Colorizer>(*testColorizer);
        view = testPref;
        title = "Level tst";
    } else {
        ColorizersProgression* prog = ColorizersProgression::Instance.get();
        if (!prog || prog->colorizers.empty() || !paths) {
            Log::Error("colouring scene: no picture to show");
            ShowErrorPanel();
            return;
        }
        // The list is known not to be empty here, which the clamp needs for a valid range. With 10
        // pictures an index of 12 opens the last one, 9.
        const int index =
            std::clamp(prog->colorizerToShowIndex, 0, static_cast<int>(prog->colorizers.size()) - 1);
        // The scene works on its own copy, so the state is loaded into this object and not into
        // the list's entry.
        myColorizer = std::make_shared<Colorizer>(*prog->colorizers[static_cast<size_t>(index)]);
        myColorizer->LoadStateFromXml();
        std::string error;
        view = ColPicUIBuilder::Load(*paths, myColorizer->uiMyPicPrefName, &error);
        if (!view) Log::Error("colouring scene: view " + myColorizer->uiMyPicPrefName + ": " + error);
        title = "Level " + std::to_string(myColorizer->myIndex);
    }
    if (Text* t = levelIndicTxt.get()) t->SetText(title);
    // Both ways of choosing a picture meet here: a missing template ends the opening before the
    // current view is touched.
    if (!view) {
        ShowErrorPanel();
        return;
    }
    // The old view loses its subscription before it is destroyed, so it cannot report painted
    // areas for a picture that is no longer shown.
    if (UIPictureColorizer* old = currentUIPicColorizer.get()) {
        old->UnsubscribeFromOnManuallyColored(this);
        Destroy(old->gameObject());
    }
    GameObject* go =
        gameObject()->scene()->Instantiate(view, picturePanel ? picturePanel->transform() : nullptr);
    UIPictureColorizer* v = go ? go->GetComponent<UIPictureColorizer>() : nullptr;
    if (!v) {
        ShowErrorPanel();
        return;
    }
    currentUIPicColorizer = v;
    if (PictureComposite* c = go->GetComponent<PictureComposite>()) {
        c->backdrop = pictureBackdrop;
        c->paper = picturePaper;
        c->shadow = pictureShadow;
        c->shadowBorder = pictureShadowBorder;
        c->shadowMargin = pictureShadowMargin;
        c->shadowColor = pictureShadowColor;
    }
    v->SetColorizer(myColorizer);
    v->SetColorizerSceneManager(this);
    v->SetColorPalette(colorPalette.get());
    // The palette needs the manager before it receives its colours, since it answers an empty list
    // by asking the manager for a panel.
    if (ColorPalette* p = colorPalette.get()) p->colorizerSceneManager = this;
    if (PictureZoom* z = pictureZoom.get()) z->view = v;
    // The numbers are drawn in the scene's colours from the start.
    v->SetTaggedColors(taggedAreaColor, taggedTextColor, normalTextColor);
    v->LoadStateFromXml();
    v->LoadColorizeOrderXML();
    v->CheckColorCountInitial();
    // Picture 0 is the tutorial's and uses built-in images; the others go through the download
    // loader.
    if (myColorizer->myIndex != 0)
        v->LoadImagesABCaller(false);
    else
        v->LoadBuiltInImages();

    LayOut(*v);
    if (myColorizer->IsTotallyPainted()) {
        if (ColorizerFinishedPanel* p = allPaintedOverPanel.get()) {
            p->SetColorizerSceneManager(this);
            Show(Ref<GameObject>(p->gameObject()), true);
            p->SetColorPicture(v, false);
        }
        // The finished panel has moved the view into its own frame, so the scroll area must let go
        // of it or dragging would still move it.
        if (ScrollRectNoMultiTouch* s = pictureScrollRectMT.get()) s->content.Reset();
        DisableCastingOnPicture();
        v->StartGradualColoring(false);
        v->DisableZooming();
    } else {
        v->InitColliderField();
        // The scale that shows the whole picture is also the smallest allowed, so LayOut must have
        // run before.
        v->SetMinScale({fitScale_, fitScale_, 1});
        v->SetTaggedColors(taggedAreaColor, taggedTextColor, normalTextColor);
        v->StartGradualColoring(false);
        Ref<ColorizerSceneManager> self = this;
        // The subscription is held under this object as its key, and OnDisable uses the same key
        // to end it.
        v->SubscribeToOnManuallyColored(this, [self](bool removed) {
            if (ColorizerSceneManager* s = self.get()) s->SomeAreaColored(removed);
        });
        CheckTutorialSelectBtn();
    }
    ApplyPickingMethod(*v);
    // However it was reached, the gallery next scrolls to the picture coloured last.
    if (!enableTest) GalleryManager::lastStoppedIndex = myColorizer->myIndex;
    AnalyticsEvents::Send(engine(), AnalyticsEvents::Id::ColorizerOpened);
    opened_ = true;
}

// Centres the view in the picture panel, scales it to fit and hands it to the scroll area. Anchors
// and pivot are set first so that position 0, 0 means the middle.
void ColorizerSceneManager::LayOut(UIPictureColorizer& v) {
    RectTransform* rt = v.myRectTransform.get();
    if (!rt) return;
    // The frame's rectangle is read below, so pending layout has to be applied first.
    Canvas::ForceUpdateCanvases(engine());
    if (RectTransform* panel = picturePanel.get()) rt->transform()->SetParent(panel->transform(), false);
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetAnchoredPosition({0, 0});
    rt->transform()->SetLocalScale({1, 1, 1});
    // Without a scroll parent the frame is 0 by 0, which makes FitScale skip both of its screen
    // limits.
    const Vec2 frame =
        picScrollParent ? Vec2{picScrollParent->rect().width, picScrollParent->rect().height} : Vec2{0, 0};
    fitScale_ = FitScale(rt->sizeDelta(), standardPicValues, frame, pictureShadowMargin);
    rt->transform()->SetLocalScale({fitScale_, fitScale_, 1});
    if (ScrollRectNoMultiTouch* s = pictureScrollRectMT.get()) {
        s->content = rt;
        s->StopMovement();
    }
}

// For a picture of 1000 by 1500, a box of 900 by 1200, a frame of 750 by 1000 and a margin of 20,
// the box shrinks to 750 by 1000 and the height gives 1000 / 1500 = 0.667. The room left in the
// frame is 960, and 960 / 1500 = 0.64 is smaller, so 0.64 is returned.
float ColorizerSceneManager::FitScale(Vec2 size, Vec2 box, Vec2 frame, float margin) {
    // A narrow screen shrinks the box in proportion.
    if (frame.x > 0 && frame.x < box.x) box = box * (frame.x / box.x);
    // Written as negated comparisons so that NaN is caught along with zero and negative sizes; all
    // of them give a scale of 1.
    if (!(size.x > 0) || !(size.y > 0)) return 1;
    const float scale = size.y > size.x ? box.y / size.y : box.x / size.x;
    // A short frame (a tablet, where the bar and the palette take more of the height) must
    // still show the whole picture, with room for its shadow.
    const float room = frame.y - 2 * std::max(0.0f, margin);
    return room > 0 ? std::min(scale, room / size.y) : scale;
}

void ColorizerSceneManager::ApplyPickingMethod(UIPictureColorizer& v) {
    OverlapCast* oc = overlapCast.get();
    GraphicRaycasterHelper* helper = graphicRaycasterHelper.get();
    if (oc) oc->colliderField = v.myColliderField;
    if (helper) helper->SetOverlapCast(oc);
    // Method 2 turns the automatic cast on and the raycaster helper off. Method 1 turns both casts
    // off and drops the collider field. Other values turn on the outside cast only and leave the
    // helper as it is.
    switch (ColoringTestManager::colorizingMethod) {
        case 2:
            if (oc) oc->enableAutoCast = true;
            if (helper) helper->SetEnabled(false);
            break;
        case 1:
            if (oc) {
                oc->enableOutsideCast = false;
                oc->enableAutoCast = false;
            }
            // This has to follow InitColliderField in OpenPicture, or the field would be made
            // again after being dropped.
            v.DestroyColliderField();
            break;
        default:
            if (oc) {
                oc->enableAutoCast = false;
                oc->enableOutsideCast = true;
            }
            break;
    }
}

void ColorizerSceneManager::Update() {
    if (UIImage* icon = hintIcon.get()) {
        UIPictureColorizer* v = currentUIPicColorizer.get();
        // The icon is lit only while a colour is selected, the same condition ShowHint needs to do
        // anything.
        icon->SetColor(v && v->currentCIIndex >= 0 ? hintOn : hintOff);
    }
    // The finished image is picked up by polling. Dropping the loader after Take makes this run
    // once per load, and an image that failed leaves the panel's picture unchanged.
    if (coloredLoader_ && coloredLoader_->Ready()) {
        std::vector<ColPicImageLoader::Decoded> d = coloredLoader_->Take();
        coloredLoader_.reset();
        if (!d.empty() && d[0].error.empty())
            if (RawImage* img = pictureColoredImage.get())
                img->SetTexture(Texture::FromImage(std::move(d[0].image)));
    }
}

void ColorizerSceneManager::OnDisable() {
    if (UIPictureColorizer* v = currentUIPicColorizer.get()) v->UnsubscribeFromOnManuallyColored(this);
}

// Does nothing without a view, so leaving the scene also works after a picture failed to open.
void ColorizerSceneManager::SaveEverything() {
    if (UIPictureColorizer* v = currentUIPicColorizer.get()) {
        v->SaveAll();
        v->FlushSaves();
    }
}

// Goes back to the scene the player came from. An empty or unknown scene name falls back to the
// level selection, so there is somewhere to go in either case.
void ColorizerSceneManager::Return() {
    ISoundPlayer::Click(engine());
    SaveEverything();
    const std::string& from = SceneLoading::lastSceneName;
    if (from == SceneNames::DotGameScene) {
        if (PlaySession* s = PlaySession::Instance.get()) {
            // The session flags are set before the load so that the game scene finds them when it
            // starts.
            s->SetCheckCompletionOnStart(true);
            s->SetFinishedFromLevelFlag();
        }
        SceneLoading::LoadDirect(engine(), std::string(SceneNames::DotGameScene), kThisScene);
    } else if (from == SceneNames::Gallery) {
        SceneLoading::LoadAsync(engine(), std::string(SceneNames::Gallery), kThisScene);
    } else if (from == SceneNames::LevelSelection || from.empty() || !engine().scenes().Has(from)) {
        SceneLoading::LoadAsync(engine(), std::string(SceneNames::LevelSelection), kThisScene);
    } else {
        // Any other way in (the tuning panel): back there.
        SceneLoading::LoadDirect(engine(), from, kThisScene);
    }
}

void ColorizerSceneManager::GoHome() {
    ISoundPlayer::Click(engine());
    SaveEverything();
    SceneLoading::LoadAsync(engine(), std::string(SceneNames::LevelSelection), kThisScene);
}

void ColorizerSceneManager::LoadGallery() {
    ISoundPlayer::Click(engine());
    SaveEverything();
    SceneLoading::LoadAsync(engine(), std::string(SceneNames::Gallery), kThisScene);
}

// The path is put together without checking that the file exists. It is empty when there is no
// picture or no Paths, and the share and save calls stop on that.
std::string ColorizerSceneManager::ColoredImagePath() const {
    const Paths* paths = engine().Get<Paths>();
    if (!myColorizer || !paths) return {};
    if (myColorizer->myIndex != 0)
        return BundleDownloaderExp::BundleNResDir(*paths) + "/" + myColorizer->name + "/" +
               myColorizer->myColoredPicName + ".png";
    // The tutorial picture's finished image ships with the game.
    return (paths->GeneratedDir() / "shareData" / (myColorizer->myColoredPicName + "_toShare.png")).string();
}

void ColorizerSceneManager::ShareColoredImageCaller() {
    ISoundPlayer::Click(engine());
    const std::string path = ColoredImagePath();
    ShareManager* share = shareManager.get();
    if (path.empty() || !share || !myColorizer) return;
    share->ShareColoredPicture(path, myColorizer->myIndex);
}

void ColorizerSceneManager::SaveColoredImageCaller() {
    ISoundPlayer::Click(engine());
    const std::string path = ColoredImagePath();
    ShareManager* share = shareManager.get();
    if (path.empty() || !share || !myColorizer) return;
    share->SaveColoredPicture(path, myColorizer->myColoredPicName + ".png");
}

void ColorizerSceneManager::ClosePanel(GameObject* panel) {
    if (panel) panel->SetActive(false);
    ISoundPlayer::Click(engine());
}

// Ends the tutorial: the progression moves to picture 1, then a new session is started before its
// game scene is loaded. A test game mode is kept as it is.
void ColorizerSceneManager::CloseTutorialFinishedPanle() {
    PlaySession* session = PlaySession::Instance.get();
    if (session && !session->enableTestGameMode) session->SetGameMode(ModeGame::undefined);
    if (ColorizersProgression* p = ColorizersProgression::Instance.get()) p->SetCurrentColorizer(1, 0);
    if (session) {
        session->SetCheckCompletionOnStart(false);
        session->StartNewSession();
        session->StartGameScene(true, kThisScene);
    }
    ISoundPlayer::Click(engine());
}

void ColorizerSceneManager::CloseTutorialZoomMessage() {
    if (BigPanelsAnims* a = zoomTutorialMessage.get())
        if (!a->SetAnimationToClose()) a->gameObject()->SetActive(false);
    // Stored on closing, not on showing, so a message that was never closed comes up again next
    // time.
    SetInt(engine(), zoomTutShowedPPS, 1);
    ISoundPlayer::Click(engine());
}

// Points out one unpainted area of the selected colour, the one nearest to the middle of what is
// visible. Without a zoom the search starts from 0, 0 and nothing is moved.
void ColorizerSceneManager::ShowHint() {
    ISoundPlayer::Click(engine());
    UIPictureColorizer* v = currentUIPicColorizer.get();
    PictureZoom* zoom = pictureZoom.get();
    if (!v || v->currentCIIndex < 0) return;
    const Vec2 centre = zoom ? zoom->ViewportCentreLocal() : Vec2{};
    ColorArea* target = v->NearestUnpaintedOfSelected(centre);
    if (!target) return;
    if (zoom) zoom->ShowArea(*target, hintShare, hintSeconds);
    // Flash gets the same hintSeconds as the zoom's move, or 0 when there is no zoom.
    v->Flash({target}, flashColor, 3, zoom ? hintSeconds : 0.0f);
}

// Works for any colour index, selected or not, because a long press on a disabled swatch comes
// here too. Areas already painted by hand are left out.
void ColorizerSceneManager::HighlightColour(UIPictureColorizer* v, int ciIndex) {
    if (!v) return;
    std::vector<ColorArea*> areas;
    for (auto& r : v->colorAreas)
        if (ColorArea* a = r.get(); a && a->colorInd == ciIndex && !a->manuallyColored) areas.push_back(a);
    v->Flash(areas, flashColor, 2, 0);
}

void ColorizerSceneManager::EnableCastingOnPicture() {
    if (GraphicRaycasterHelper* h = graphicRaycasterHelper.get()) h->checkHitsAgainstColorPic = true;
}

void ColorizerSceneManager::DisableCastingOnPicture() {
    if (GraphicRaycasterHelper* h = graphicRaycasterHelper.get()) h->checkHitsAgainstColorPic = false;
}

// The palette calls this when its list of colours is empty because all of them are painted.
void ColorizerSceneManager::ShowFinishedPaintingUI() {
    Show(allPaintedPanel, true);
    Show(paletteRoot, false);
}

void ColorizerSceneManager::ShowNoColorsUI() {
    Show(paletteRoot, false);
    Show(noColorsPanel, true);
}

// The work is saved first, before the counting and the rating request. The tutorial picture is
// reported to analytics but not counted.
void ColorizerSceneManager::PaintingFinished() {
    SaveEverything();
    if (!myColorizer) return;
    AnalyticsEvents::Send(engine(), AnalyticsEvents::Id::PictureColored, {.picture = myColorizer->myIndex});
    if (myColorizer->myIndex == 0) return;
    // n is the count before this picture: when 1 is stored, this is the second one and 2 is
    // written.
    const int n = GetInt(engine(), noOfPicsColoredPPS);
    SetInt(engine(), noOfPicsColoredPPS, n + 1);
    // On finishing the second and the eleventh counted picture.
    if (n == 1 || n == 10)
        if (RatePanel* r = ratePanel.get()) r->Show();
}

// Only starts the load; Update puts the image into the panel when it is ready. A new call replaces
// a loader that is still held.
void ColorizerSceneManager::LoadColoredImage() {
    const Paths* paths = engine().Get<Paths>();
    if (!paths || !myColorizer || !pictureColoredImage) return;
    ColPicImageLoader::Job job;
    job.name = myColorizer->myColoredPicName;
    job.file = PictureResources::BuiltIn(
        *paths, PictureResources::ImageFolder(*myColorizer) + myColorizer->myColoredPicName + ".png");
    coloredLoader_ = std::make_unique<ColPicImageLoader>();
    coloredLoader_->Start({job});
}

// With animation, the panel first opens on the loaded still image, and its open event hands the
// live view over through SetColorizerFinishedPanel. Without it, the view is handed over here
// directly.
void ColorizerSceneManager::ShowFinishedPaintingUI2(bool withAnim) {
    // Set before the panel opens, since the panel's Start registers its open event only if it
    // knows the manager.
    if (ColorizerFinishedPanel* p = colorizerFinishedPanel.get()) p->SetColorizerSceneManager(this);
    if (withAnim) {
        LoadColoredImage();
        ISoundPlayer::Play(engine(), SoundName::TargetAchieved);
        Open(pictureColoredPanel.get(), pictureColoredAnim.get());
        if (myColorizer) LevelSelectionFlags::wasColoredPicsInds.push_back(myColorizer->myIndex);
        OfferGift();
    } else {
        if (BigPanelsAnims* a = pictureColoredAnim.get()) a->DisableAnimation();
        Open(pictureColoredPanel.get(), pictureColoredAnim.get());
        if (ColorizerFinishedPanel* p = colorizerFinishedPanel.get())
            p->SetColorPicture(currentUIPicColorizer.get(), false);
    }
    Show(paletteRoot, false);
    DisableCastingOnPicture();
}

// Offers the gift only if this picture's index is among the pending ones. giftButton_ remembers
// the button, so a second call does not add another.
void ColorizerSceneManager::OfferGift() {
    if (!myColorizer || !giftButtonPref || !posForGift || giftButton_) return;
    const int index = myColorizer->myIndex;
    const std::vector<int> pending = PicturesGifts::GetGiftIndexes(engine());
    if (std::find(pending.begin(), pending.end(), index) == pending.end()) return;
    GameObject* go = gameObject()->scene()->Instantiate(giftButtonPref, posForGift->transform());
    GiftButton* gift = go ? go->GetComponent<GiftButton>() : nullptr;
    if (!gift) return;
    giftButton_ = gift;
    // It turns from plain to colour as the card opens, and opens once, here or later on the
    // path or in the gallery.
    gift->SetLockedLook();
    if (Button* b = gift->myButton.get()) b->SetInteractable(false);
    Ref<ColorizerSceneManager> self = this;
    gift->SetOpensGift(index, [self](int i) {
        if (ColorizerSceneManager* s = self.get()) s->CheckGift(i);
    });
    gift->SetUnlockAnim();
}

// The prizes arrive through a callback, by which time the scene may be gone, so it holds a Ref. An
// empty list opens no prize panel.
void ColorizerSceneManager::CheckGift(int index) {
    PictureGifter* gifter = pictureGifter.get();
    if (!gifter) return;
    Ref<ColorizerSceneManager> self = this;
    gifter->CheckGift(index, [self](const std::vector<PowerResourcePrize>& prizes) {
        ColorizerSceneManager* s = self.get();
        if (!s || prizes.empty()) return;
        if (GiftPrizePanel* p = s->giftPrizePanel.get()) p->Activate(prizes);
    });
}

// Called by the finished panel's open event. The view moves into that panel, so the scroll area
// has to give it up.
void ColorizerSceneManager::SetColorizerFinishedPanel() {
    if (ColorizerFinishedPanel* p = colorizerFinishedPanel.get())
        p->SetColorPicture(currentUIPicColorizer.get(), true);
    if (ScrollRectNoMultiTouch* s = pictureScrollRectMT.get()) s->content.Reset();
}

void ColorizerSceneManager::CheckTutorialPictureColorized() {
    if (!myColorizer || myColorizer->myIndex != 0) return;
    // The painting hint is closed before the flag is checked, so it also goes when the picture is
    // finished again.
    if (TutorialUIHighlight* h = tutBlockAll.get(); h && h->gameObject()->activeSelf()) h->Deactivate();
    if (GetInt(engine(), tutPicColorizedPPS) == 1) return;
    // This flag also turns off the colour selection steps, which both test it. The two flags are
    // written before the highlight is looked up, so the tutorial counts as done even without one.
    SetInt(engine(), tutColor1GalleryPPS, 1);
    SetInt(engine(), tutPicColorizedPPS, 1);
    TutorialUIHighlight* h = tutBlockAllFinished.get();
    if (!h) return;
    // Once, the way on is the tutorial's: the first real level, in the place of going back.
    Button* next = tutFinishedButton.get();
    if (next) {
        Show(finishedContinueButton, false);
        next->gameObject()->SetActive(true);
        Pulse(next);
        h->SetHighButton(next);
    }
    h->SetSoundOnActivation();
    h->Activate(TutorialUIHighlight::HighlightMessageType::Default, finishedHintDelay, false);
}

// The first tutorial step: it asks the player to press the first swatch. It needs all colours
// collected and a first swatch that is shown and enabled.
void ColorizerSceneManager::CheckTutorialSelectBtn() {
    if (!myColorizer || myColorizer->myIndex != 0 || !myColorizer->AreAllColorsPassed()) return;
    if (GetInt(engine(), tutColor1GalleryPPS) == 1) return;
    ColorPalette* p = colorPalette.get();
    PaletteColor* first = p ? p->GetPaletteColor(0) : nullptr;
    if (!first || !first->IsInteractable() || first->hidden()) return;
    // Set before the highlight is checked, so CheckTutorialColorSelected goes on to the next step
    // even if this hint could not be shown.
    colorSelectWasForced = true;
    TutorialUIHighlight* h = tutSelectButton.get();
    Button* b = first->button.get();
    if (!h || !b) return;
    // The whole palette comes up out of the dark; its first colour is the one to press,
    // the others would do as well.
    std::vector<Button*> others;
    for (Button* o : p->GetPaletteColorButtons())
        if (o && o != b) others.push_back(o);
    Pulse(b);
    h->SetHighButton(b);
    h->SetHighObject(paletteRoot.get());
    h->SetOtherButtons(others);
    h->Activate(TutorialUIHighlight::HighlightMessageType::Default, 0, false);
}

// The palette calls this whenever a swatch is selected. Clearing colorSelectWasForced makes the
// painting hint follow only the first selection after the forced step.
void ColorizerSceneManager::CheckTutorialColorSelected() {
    if (!myColorizer || myColorizer->myIndex != 0 || GetInt(engine(), tutColor1GalleryPPS) == 1) return;
    if (!colorSelectWasForced) return;
    colorSelectWasForced = false;
    // The choice closes the first hint (also when it came from elsewhere than its buttons).
    if (TutorialUIHighlight* h = tutSelectButton.get(); h && h->gameObject()->activeSelf()) h->Deactivate();
    TutorialUIHighlight* h = tutBlockAll.get();
    if (!h) return;
    // Now only the picture and the palette take presses; the rest waits in the dark.
    std::string text = tutPaintText;
    const UIPictureColorizer* v = currentUIPicColorizer.get();
    // The placeholder takes the number as the swatch shows it, so index 2 becomes "3"; with no
    // colour selected it is removed. The view's currentCIIndex has to be up to date before the
    // palette reports the selection.
    if (const auto at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3, v && v->currentCIIndex >= 0 ? std::to_string(v->currentCIIndex + 1) : "");
    h->SetText(text);
    if (RectTransform* frame = picScrollParent.get()) h->SetHighObject(frame->gameObject());
    // Emptied first so that the palette is not listed twice when the hint is shown again.
    h->otherHighObjects.clear();
    if (GameObject* palette = paletteRoot.get()) h->otherHighObjects.emplace_back(palette);
    h->Activate(TutorialUIHighlight::HighlightMessageType::Default, 0, true);
}

// Shown for pictures other than the tutorial's until it has been closed once, and only if at least
// one swatch can be used, as there is nothing to paint otherwise.
void ColorizerSceneManager::CheckTutorialZoomMessage() {
    if (!myColorizer || myColorizer->myIndex == 0 || GetInt(engine(), zoomTutShowedPPS) == 1) return;
    ColorPalette* p = colorPalette.get();
    if (!p || p->InteractableColorsCount() < 1) return;
    if (BigPanelsAnims* a = zoomTutorialMessage.get()) Open(a->gameObject(), a);
}

// The download button is made on the first call and reused, but Init runs each time so that it
// belongs to the current picture.
void ColorizerSceneManager::ShowDownloadPanel() {
    if (!downloadPictButton && downloadPictButtonPref && downloadImgPnl) {
        GameObject* go =
            gameObject()->scene()->Instantiate(downloadPictButtonPref, downloadImgPnl->transform());
        if (go) downloadPictButton = go->GetComponent<DownloadPictButton>();
    }
    if (DownloadPictButton* b = downloadPictButton.get()) {
        b->notices = downloadNotice;
        Ref<ColorizerSceneManager> self = this;
        b->Init(
            myColorizer ? myColorizer->myIndex : 0,
            [self](bool ok) {
                if (ColorizerSceneManager* s = self.get()) s->DownloadFinished(ok);
            },
            nullptr);
    }
    Show(downloadImgPnl, true);
}

void ColorizerSceneManager::HideDownloadPanel() {
    Show(downloadImgPnl, false);
}

// On success the existing view loads its images again; the picture is not opened anew, so its
// state and layout stay.
void ColorizerSceneManager::DownloadFinished(bool success) {
    if (!success) return;  // the control shows what went wrong and offers the download again
    HideDownloadPanel();
    if (UIPictureColorizer* v = currentUIPicColorizer.get()) v->LoadImagesABCaller2();
}

void ColorizerSceneManager::ShowLoadLocalPanel() {
    Show(loadImgLocalPnl, true);
}

// Each call also sends a PictureOpened event and may open the zoom message, so it should run once
// per picture shown.
void ColorizerSceneManager::HideLoadLocalPanel() {
    Show(loadImgLocalPnl, false);
    if (myColorizer)
        AnalyticsEvents::Send(engine(), AnalyticsEvents::Id::PictureOpened,
                              {.picture = myColorizer->myIndex});
    CheckTutorialZoomMessage();
}

void ColorizerSceneManager::ShowErrorPanel() {
    Show(downloadErrorPnl, true);
}

// Only writes to the log; the painted state is kept by the view and saved through SaveEverything.
void ColorizerSceneManager::SomeAreaColored(bool palleteColorRemoved) {
    Log::Debug(std::string("area painted") + (palleteColorRemoved ? "; its colour is finished" : ""));
}

}  // namespace tv
