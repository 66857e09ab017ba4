/*
 * Builds the gallery's cards from the colouring progression and leads from them to the other
 * scenes. SetupTheScene makes the cards, loads each picture's saved state and hands the card its
 * image, lock, download and gift state. Start then lets the canvases lay out and scrolls to
 * lastStoppedIndex. That index is static and so outlives the scene: OpenColorizerScene writes it
 * and BackButton clears it. Callbacks that call the manager hold a Ref and test it first, because
 * they can run after the gallery is gone.
 */
#include "gallery/GalleryManager.h"

#include <algorithm>
#include <cmath>

#include "colouring/Colorizer.h"
#include "colouring/ColorizersProgression.h"
#include "colouring/PictureResources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/SettingsStore.h"
#include "engine/runtime/AsyncTextureLoader.h"
#include "engine/runtime/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gallery/GalleryPicture.h"
#include "gallery/GiftPrizePanel.h"
#include "gallery/PictureDownloader.h"
#include "gallery/PictureGifter.h"
#include "gallery/PicturesGifts.h"
#include "services/AnalyticsEvents.h"
#include "session/ISoundPlayer.h"
#include "session/SceneLoading.h"
#include "session/SceneNames.h"
#include "session/TutorialHintKeys.h"

namespace tv {

// ScrollMove gives 0 for entry 0, so both this first value and the reset in BackButton leave the
// list where it starts.
int GalleryManager::lastStoppedIndex = 0;

namespace {
const std::string kThisScene(SceneNames::Gallery);
}  // namespace

// With highestReached 3, pictures 0 to 3 are open and 4 is closed. Picture 0 needs the second test
// because no highestReached of 0 or more can close it; only a zero goGalFromGamOv does.
bool GalleryManager::IsLocked(int index, int highestReached, int goGalFromGamOv) {
    return highestReached < index || (index == 0 && goGalFromGamOv == 0);
}

// One factor scales both sides, so the proportions stay. For a standard of 400 x 500, a 1000 x 800
// picture gets k = 0.4 and becomes 400 x 320, while 600 x 1000 gets k = 0.5 and becomes 300 x 500.
// Only the longer side is held to the standard: 900 x 1000 becomes 450 x 500. An empty size comes
// back unchanged, which also avoids a division by zero.
Vec2 GalleryManager::FittedSize(Vec2 size, Vec2 standard) {
    if (size.x <= 0 || size.y <= 0) return size;
    const float k = size.x >= size.y ? standard.x / size.x : standard.y / size.y;
    return size * k;
}

// Takes the distance that centres row k and caps it at what lies beyond the viewport. With scale
// 1, one column, ten entries of 500, spacing 20, top and bottom 10 and a viewport of 1000, entry 3
// gives 250 - 500 + 3 * 520 + 10 = 1320. Entry 9 would give 4440, but the limit is 5000 + 180 + 20
// - 1000 = 4200, so the list stops there.
float GalleryManager::ScrollMove(const ScrollLayout& l, int k) {
    const int cols = std::max(1, l.columns);
    // Rounds up so that a partly filled last row counts: 7 entries in 3 columns make 9 / 3 = 3
    // rows.
    const int rows = (l.entries + cols - 1) / cols;
    const int row = k / cols;
    const float s = l.scale, E = l.entry, S = l.spacing, V = l.viewport;
    const float offset = k == 0 ? 0 : s * (E / 2 - V / 2 + (S + E) * static_cast<float>(row) + l.top);
    const float limit = s * (E * static_cast<float>(rows) + S * static_cast<float>(std::max(0, rows - 1)) +
                             l.top + l.bottom) -
                        V;
    // A short list, or an entry already in the first screen, needs no move: moving up from
    // the start would leave a gap above the first row.
    return std::max(0.0f, std::min(offset, limit));
}

// A missing grid, or one not held to a fixed column count, is treated as a single column. The
// result is at least 1, so it can be used as a divisor.
int GalleryManager::columns() const {
    const GridLayoutGroup* g = scrollLayoutGroup.get();
    if (!g || g->constraint != GridLayoutGroup::Constraint::FixedColumnCount) return 1;
    return std::max(1, g->constraintCount);
}

// Reads live sizes, so the canvases must be laid out before the call. A missing reference leaves
// that field at its default.
GalleryManager::ScrollLayout GalleryManager::CurrentScrollLayout() const {
    ScrollLayout l;
    if (const RectTransform* content = picturesScrollView.get())
        l.scale = content->transform()->localScale().y;
    if (const RectTransform* view = scrollParent.get()) l.viewport = view->rect().height;
    if (const GridLayoutGroup* g = scrollLayoutGroup.get()) {
        l.top = g->padding.top;
        l.bottom = g->padding.bottom;
        l.spacing = g->spacing.y;
        l.entry = g->cellSize.y;
    }
    l.entries = static_cast<int>(galleryPictures.size());
    l.columns = columns();
    // When the remembered card exists, its measured height replaces the grid's cell height;
    // otherwise the cell height stays.
    const int k = lastStoppedIndex;
    if (k >= 0 && k < l.entries)
        if (const GalleryPicture* p = galleryPictures[static_cast<size_t>(k)].get())
            if (const RectTransform* rt = RectTransform::Get(p->gameObject())) l.entry = rt->rect().height;
    return l;
}

// The move is added to the current position, so this expects content that has not been scrolled
// yet; a second call would add the move again. An index past the end is clamped to the last card.
void GalleryManager::OpenScrollOnLastPic2() {
    RectTransform* content = picturesScrollView.get();
    if (!content || galleryPictures.empty()) return;
    const int k = std::clamp(lastStoppedIndex, 0, static_cast<int>(galleryPictures.size()) - 1);
    const float move = ScrollMove(CurrentScrollLayout(), k);
    const Vec2 at = content->anchoredPosition();
    content->SetAnchoredPosition({at.x, at.y + move});
}

// Works from the card's own anchored position instead of the grid's numbers, and without a cap at
// either end. From y = 0, with a view 1000 high and a card at y = -1570, the content goes to 0 -
// 500 + 1570 = 1070. An index out of range leaves the scroll alone.
void GalleryManager::OpenScrollOnLastPic() {
    RectTransform* content = picturesScrollView.get();
    const RectTransform* view = scrollParent.get();
    const int k = lastStoppedIndex;
    if (!content || !view || k < 0 || k >= static_cast<int>(galleryPictures.size())) return;
    const GalleryPicture* p = galleryPictures[static_cast<size_t>(k)].get();
    const RectTransform* entry = p ? RectTransform::Get(p->gameObject()) : nullptr;
    if (!entry) return;
    const Vec2 at = content->anchoredPosition();
    content->SetAnchoredPosition({at.x, at.y - view->rect().height / 2 - entry->anchoredPosition().y});
}

// The choice rests on totallyPainted, so the picture's saved state must be loaded before this is
// called.
std::string GalleryManager::PictureImagePath(const Colorizer& c) {
    const std::string file = c.totallyPainted ? c.myColoredPicName : PictureResources::NumberedOutlineName(c);
    return PictureResources::ImageFolder(c) + file + ".png";
}

// Scales whatever size the rect has now, so the caller first sets it to the texture's own size, as
// GalleryPicture::SetMyImage does.
void GalleryManager::FitImage(GalleryPicture& picture) const {
    RectTransform* rt = picture.GetImageRectTransform();
    if (rt) rt->SetSizeDelta(FittedSize(rt->sizeDelta(), standardRTimgSize));
}

void GalleryManager::SetupTheScene() {
    // Set before the early return below, so Start does not try again even when the list could not
    // be built.
    setUp_ = true;
    ColorizersProgression* prog = ColorizersProgression::Instance.get();
    const SettingsStore* store = engine().Get<SettingsStore>();
    const int h = prog ? prog->GetHighestColorizerIndex() : 0;
    const int toGallery = store ? store->GetInt(TutorialHintKeys::goGalFromGamOv) : 0;

    // Cards from an earlier call are switched off, not destroyed, and then dropped from the list,
    // so a repeated call fills it from empty.
    for (const auto& p : galleryPictures)
        if (GalleryPicture* g = p.get()) g->gameObject()->SetActive(false);
    galleryPictures.clear();
    if (!prog || !galleryPicturePref || !galleryContentPnl) return;

    // A loader set from outside is kept. The default one captures the engine and the size by value
    // instead of this manager, so changing pictureImageSize after the first build has no effect on
    // it.
    if (!pictureImage) {
        Engine* e = &engine();
        const int size = pictureImageSize;
        pictureImage = [e, size](const Colorizer& c) -> std::shared_ptr<PendingTexture> {
            Resources* res = e->Get<Resources>();
            AsyncTextureLoader* loader = e->Get<AsyncTextureLoader>();
            if (!res || !loader) return nullptr;
            std::filesystem::path file = res->Find(PictureImagePath(c));
            // A build without the numbered outline still has the plain one.
            if (file.empty() && !c.totallyPainted)
                file = res->Find(PictureResources::ImageFolder(c) + c.myOutlinePicName + ".png");
            return file.empty() ? nullptr : loader->Load(file, size);
        };
    }

    const std::vector<int> gifts = PicturesGifts::GetGiftIndexes(engine());
    Ref<GalleryManager> self(this);
    int finished = 0;
    for (int i = 0; i < prog->ColorizerCount(); ++i) {
        const std::shared_ptr<Colorizer>& source = prog->colorizers[static_cast<size_t>(i)];
        GameObject* go =
            source ? gameObject()->scene()->Instantiate(galleryPicturePref, galleryContentPnl->transform())
                   : nullptr;
        GalleryPicture* entry = go ? go->GetComponent<GalleryPicture>() : nullptr;
        if (!entry) continue;
        // The index and the manager go in before the calls below: the status text and the gift's
        // click read myIndex, and both the button state and the image fit ask galleryManager.
        entry->myIndex = i;
        entry->galleryManager = this;
        if (Button* b = entry->meAsButton.get())
            b->onClick.AddBinding(entry, [self, i] {
                if (self) self->OpenColorizerScene(i);
            });
        // The state is loaded into a copy, so the progression's own object does not take on the
        // loaded totallyPainted flag. This has to come before the image, the lock and the gift,
        // which all depend on that flag.
        auto copy = std::make_shared<Colorizer>(*source);
        copy->LoadStateFromXml();
        if (copy->totallyPainted) ++finished;
        if (Text* t = entry->nameText.get()) t->SetText(copy->name);
        entry->SetMyImageLater(pictureImage ? pictureImage(*copy) : nullptr);
        entry->SetLockedStatus(IsLocked(i, h, toGallery), copy->totallyPainted);
        // Picture 0 ships with the game; the others come from the picture server.
        entry->SetDownloadNeeded(
            i > 0 && (!store || store->GetInt(copy->name + PictureDownloader::imgPPPostfix) != 1));
        go->SetName(copy->name + "GalPic");
        // A painted picture's gift gets an action that opens it. For an unfinished picture `open`
        // stays empty, and SetGiftButton takes that as the sign to show the locked look.
        if (std::find(gifts.begin(), gifts.end(), i) != gifts.end()) {
            std::function<void(int)> open;
            if (copy->totallyPainted)
                open = [self](int index) {
                    if (self) self->OpenPictureBox(index);
                };
            entry->SetGiftButton(std::move(open));
        }
        galleryPictures.emplace_back(entry);
    }
    if (Text* t = progressText.get()) {
        std::string s = progressFormat;
        // Replaces the first occurrence of the key and leaves a format without it as it is. With 3
        // of 12 pictures painted, the default format gives "3 of 12 finished".
        auto put = [&s](const std::string& key, int v) {
            if (auto at = s.find(key); at != std::string::npos) s.replace(at, key.size(), std::to_string(v));
        };
        put("{0}", finished);
        put("{1}", prog->ColorizerCount());
        t->SetText(s);
    }
}

void GalleryManager::Start() {
    ISoundPlayer::Play(engine(), gallerySnd);
    if (!setUp_) SetupTheScene();
    AnalyticsEvents::Send(engine(), AnalyticsEvents::Id::GalleryOpened);
    // The scroll rule reads the laid-out sizes.
    Canvas::ForceUpdateCanvases(engine());
    OpenScrollOnLastPic2();
}

// The index is stored twice before the load is requested: once for the gallery's next scroll and
// once in the progression as the picture to show. Without a progression the scene is still loaded.
void GalleryManager::OpenColorizerScene(int index) {
    lastStoppedIndex = index;
    if (ColorizersProgression* p = ColorizersProgression::Instance.get()) p->colorizerToShowIndex = index;
    SceneLoading::LoadAsync(engine(), std::string(SceneNames::ColorizerScene), kThisScene);
}

// The prizes come back through the callback and go on to PictureGiftOpened. Without a gifter the
// press does nothing.
void GalleryManager::OpenPictureBox(int indexOfPicture) {
    PictureGifter* gifter = pictureGifter.get();
    if (!gifter) return;
    Ref<GalleryManager> self(this);
    gifter->CheckGift(indexOfPicture, [self](const std::vector<PowerResourcePrize>& prizes) {
        if (self) self->PictureGiftOpened(prizes);
    });
}

void GalleryManager::PictureGiftOpened(const std::vector<PowerResourcePrize>& prizes) {
    // An empty list means there is nothing to show, so the panel is not activated.
    if (prizes.empty()) return;
    if (GiftPrizePanel* p = giftPrizePanel.get()) p->Activate(prizes);
}

void GalleryManager::HomeButton() {
    SceneLoading::LoadAsync(engine(), std::string(SceneNames::LevelSelection), kThisScene);
}

void GalleryManager::BackButton() {
    lastStoppedIndex = 0;
    SceneLoading::LoadAsync(engine(), std::string(SceneNames::Home), kThisScene);
}

}  // namespace tv
