/*
 * Runs one picture's colouring session: it turns taps on areas into paint, keeps the palette
 * counts in step, saves progress, replays past painting and loads the images. Area ids and saved
 * state have to be in place before CheckColorCountInitial, which derives the counts, palette
 * entries and replay list from them. A tap goes through AreaTapped and ColorAreaPressed, and its
 * save is put off to LateUpdate unless it finishes the picture. Image loading and the replay are
 * routines joined by slowColoringAllowed, which holds the replay back until textures are assigned.
 */
#include "colouring/view/UIPictureColorizer.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "colouring/ColliderFieldCol.h"
#include "colouring/ColorArea.h"
#include "colouring/ColorAreaFiles.h"
#include "colouring/ColoringTestManager.h"
#include "colouring/Colorizer.h"
#include "colouring/HitTest.h"
#include "colouring/PictureResources.h"
#include "colouring/PictureViewTemplate.h"
#include "colouring/view/ColPicUITextures.h"
#include "colouring/view/ColorPalette.h"
#include "colouring/view/ColorizerSceneManager.h"
#include "colouring/view/NameTag.h"
#include "colouring/view/PaletteColor.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/io/SettingsStore.h"
#include "engine/io/StateFile.h"
#include "engine/io/StateFileQueue.h"
#include "engine/io/TextureArchiveCache.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gallery/BundleDownloaderExp.h"
#include "gallery/PictureDownloader.h"
#include "session/ISoundPlayer.h"

namespace tv {

namespace {

// A function-local static gives all views one cache, built on first use, so an archive read for
// one view can serve a later one.
TextureArchiveCache& ArchiveCache() {
    static TextureArchiveCache cache;
    return cache;
}

// A replaced archive (a new download) must be read again: its size and time name the version.
int FileVersion(const std::filesystem::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return 0;
    // The modification time is counted in milliseconds: 1000 bytes changed at second 2 give 31000
    // + 2000 = 33000. The mask keeps the result within a non-negative int, and a file that cannot
    // be examined has version 0.
    return static_cast<int>(
        (static_cast<long long>(st.st_size) * 31 + st.st_mtim.tv_sec * 1000 + st.st_mtim.tv_nsec / 1000000) &
        0x7fffffff);
}

}  // namespace

UIPictureColorizer::UIPictureColorizer() = default;
UIPictureColorizer::~UIPictureColorizer() = default;

// The save queue is created here, and the save methods return without doing anything while it is
// absent.
void UIPictureColorizer::Awake() {
    if (!myRectTransform) myRectTransform = RectTransform::Get(gameObject());
    saves_ = std::make_unique<StateFileQueue>();
}

// A save still due has to be queued before the queue is destroyed, because SaveToXML and its
// siblings do nothing without one. Dropping the loader also ends a waiting LoadImagesRoutine,
// which checks for that.
void UIPictureColorizer::OnDestroy() {
    if (savesDue_) SaveAll();
    StopGradualColoring();
    // Whatever the player painted reaches the disk before the view goes.
    saves_.reset();
    loader_.reset();
}

void UIPictureColorizer::OnApplicationFocus(bool focus) {
    if (focus || !myColorizer) return;
    // Saves without looking at savesDue_ and flushes at once, since an app in the background may
    // get no further frame for LateUpdate to run in.
    SaveAll();
    FlushSaves();
}

void UIPictureColorizer::SetColorPalette(ColorPalette* palette) {
    colorPalette = palette;
}

void UIPictureColorizer::SetColorizerSceneManager(ColorizerSceneManager* sceneManager) {
    colorizerSceneManager = sceneManager;
}

ColorArea* UIPictureColorizer::Area(size_t k) const {
    return k < colorAreas.size() ? colorAreas[k].get() : nullptr;
}

// Rebuilds the session from the areas' manuallyColored flags, so it can be called again after
// those flags change. Painted areas are turned white too and put on toColorNormalCAList; their
// real colour returns through the gradual replay or when that replay is stopped.
void UIPictureColorizer::CheckColorCountInitial() {
    forPaletteColors.clear();
    caManuallyColoredCount = 0;
    toColorNormalCAList.clear();
    areaTaps_.clear();
    for (auto& r : colorAreas) {
        ColorArea* a = r.get();
        if (!a) continue;
        a->SetButtonEvent();
        a->DisableInteraction();
        // The handler holds a Ref rather than a bare pointer, so a tap that arrives after the view
        // is gone finds null and does nothing.
        Ref<UIPictureColorizer> self = this;
        areaTaps_.push_back(a->OnTapped.Subscribe(this, [self](ColorArea& tapped) {
            if (UIPictureColorizer* v = self.get()) v->AreaTapped(tapped);
        }));
    }
    if (myColorizer) {
        for (const ColorIndex& c : myColorizer->colorInds) {
            int unpainted = 0;
            for (auto& r : colorAreas) {
                ColorArea* a = r.get();
                if (!a || a->colorInd != c.index) continue;
                if (a->manuallyColored) {
                    a->colorMain = c.color;
                    a->ColorWhite();
                    a->coloredInNormalColor = false;
                    toColorNormalCAList.push_back(a);
                    a->DisableText();
                    ++caManuallyColoredCount;
                } else {
                    a->ColorWhite();
                    a->ColorText(normalTextColor);
                    ++unpainted;
                }
            }
            // A colour with five areas, two of them painted, gets an entry with a count of 3; with
            // all five painted it gets none. Positions in forPaletteColors therefore differ from
            // colour indices once a colour is used up.
            if (unpainted >= 1) forPaletteColors.push_back({unpainted, c, !c.done});
        }
        ReconcileFinishedColours();
    }
    if (ColorPalette* p = colorPalette.get()) {
        p->SetUIPictureColorizer(this);
        p->SetPaletteColors(forPaletteColors, myColorizer && myColorizer->AreAllColorsPassed());
        // The old selection pointed into the previous list of entries, so it cannot be carried
        // over.
        currentFPCIndex = -1;
        currentCIIndex = -1;
    }
}

// The files are written one after another, so a kill between two of them can leave a
// colour painted everywhere that the picture's state does not call fully used yet, or a
// picture painted everywhere that is not marked finished. The area file is the truth.
void UIPictureColorizer::ReconcileFinishedColours() {
    bool changed = false;
    for (ColorIndex& c : myColorizer->colorInds) {
        int painted = 0, unpainted = 0;
        for (auto& r : colorAreas)
            if (ColorArea* a = r.get(); a && a->colorInd == c.index)
                (a->manuallyColored ? painted : unpainted)++;
        // Requiring at least one painted area keeps a colour that no area uses from being marked
        // as fully used.
        if (painted > 0 && unpainted == 0 && !c.fullyUsed) {
            c.fullyUsed = true;
            changed = true;
        }
    }
    // Relies on the caller having just counted the painted areas: with 12 areas the picture is
    // marked finished at a count of 12. An empty picture is excluded, as 0 would equal 0.
    if (!colorAreas.empty() && caManuallyColoredCount == static_cast<int>(colorAreas.size()) &&
        !myColorizer->IsTotallyPainted()) {
        myColorizer->SetTotallyPainted();
        changed = true;
    }
    if (changed) {
        Log::Info("picture " + myColorizer->name + ": its state caught up with its painted areas");
        SavePictureState();
    }
}

// Takes a position in forPaletteColors, not a colour index. If colour 0 is already used up, entry
// 0 may hold colour 1, and currentCIIndex becomes 1.
void UIPictureColorizer::SetCurrentFPCIndex(int i) {
    currentFPCIndex = i;
    if (i < 0 || i >= static_cast<int>(forPaletteColors.size())) {
        currentFPCIndex = -1;
        currentCIIndex = -1;
        return;
    }
    currentCIIndex = forPaletteColors[static_cast<size_t>(i)].myCI.index;
    // The previous colour's tags are removed before the new ones are set, and the list then holds
    // just the areas of the new selection.
    for (auto& r : taggedColorAreas)
        if (ColorArea* a = r.get()) a->UntagColor(Color::White(), normalTextColor);
    taggedColorAreas.clear();
    for (auto& r : colorAreas) {
        ColorArea* a = r.get();
        if (!a) continue;
        if (a->colorInd == currentCIIndex && !a->manuallyColored) {
            a->TagColor(taggedColor, taggedTextColor);
            taggedColorAreas.push_back(a);
            a->EnableInteraction();
        } else {
            a->DisableInteraction();
        }
    }
    if (ColorizerSceneManager* s = colorizerSceneManager.get()) s->EnableCastingOnPicture();
    // Picking a colour ends a running replay, so areas still waiting in it get their real colour
    // immediately.
    StopGradualColoring();
}

// Does the bookkeeping for one paint before the area itself changes. It refuses unless the colour
// is the selected one and its done flag is set; ci then stays invalid. After a true result the
// caller has to paint the area, because the counts have already moved.
bool UIPictureColorizer::ColorAreaPressed(int ciIndex, ColorIndex& ci) {
    ci = ColorIndex::InvalidCI();
    if (!myColorizer || ciIndex != currentCIIndex) return false;
    if (currentFPCIndex < 0 || currentFPCIndex >= static_cast<int>(forPaletteColors.size())) return false;
    const ColorIndex colour = myColorizer->GetColorIndex(ciIndex);
    if (!colour.done) return false;
    ci = colour;

    bool colourFinished = false;
    ForPaletteColor& entry = forPaletteColors[static_cast<size_t>(currentFPCIndex)];
    entry.notColoredCount -= 1;
    ColorPalette* palette = colorPalette.get();
    // A count of 3 drops to 2 and play goes on; a count of 1 drops to 0, which retires the
    // colour's palette button and clears the selection.
    if (entry.notColoredCount < 1) {
        colourFinished = true;
        for (auto& r : colorAreas)
            if (ColorArea* a = r.get(); a && a->colorInd == ciIndex) a->DisableText();
        if (palette) palette->DisableButtonWithIndex(currentFPCIndex);
        if (myColorizer->IndexInRange(ciIndex))
            myColorizer->colorInds[static_cast<size_t>(ciIndex)].fullyUsed = true;
        // Cleared before Select is called below, so that a selection made there is not
        // overwritten.
        currentFPCIndex = -1;
        currentCIIndex = -1;
        // With one colour left, it is chosen for the player (when it can be painted).
        if (palette && palette->ActiveColorsCount() == 1) {
            const int next = FindUnusedFPCIndex();
            if (next >= 0 && !forPaletteColors[static_cast<size_t>(next)].uncollected)
                if (PaletteColor* pc = palette->GetPaletteColor(next)) pc->Select();
        }
    }
    caManuallyColoredCount += 1;
    if (caManuallyColoredCount == static_cast<int>(colorAreas.size())) {
        // Finished once the area has taken its paint, so every file holds the last paint too.
        finishPending_ = true;
    } else if (palette && !palette->ActiveColorsLeft()) {
        // Areas are still unpainted here, but the palette has no active colour left to paint them
        // with.
        if (ColorizerSceneManager* s = colorizerSceneManager.get()) s->ShowNoColorsUI();
    }
    ISoundPlayer::Play(engine(), SoundName::ColorAreaPainted);
    OnAreaManuallyColored.Emit(colourFinished);
    return true;
}

bool UIPictureColorizer::AreaTapped(ColorArea& area) {
    // Refusing painted areas keeps a repeated tap from lowering the colour's count twice.
    if (area.manuallyColored || finished_) return false;
    ColorIndex ci;
    if (!ColorAreaPressed(area.colorInd, ci)) return false;
    area.ManualColor(ci);
    // The id is appended only after the paint is accepted, so the list keeps the order of painting
    // that the replay follows.
    AddToColorizedOrderList(area.myId);
    // The last paint skips the deferred save, because SetColorizerFinished queues the files
    // itself.
    if (finishPending_) {
        finishPending_ = false;
        SetColorizerFinished();
    } else {
        // Written at the end of this frame, off the tap's way (and once for taps that come together).
        savesDue_ = true;
    }
    return true;
}

void UIPictureColorizer::LateUpdate() {
    if (!savesDue_) return;
    // Several taps in one frame set the same flag, so they cost one round of saving.
    savesDue_ = false;
    SaveAll();
}

// Gives the first entry that still has areas to paint, or -1 when none has.
int UIPictureColorizer::FindUnusedFPCIndex() const {
    for (size_t i = 0; i < forPaletteColors.size(); ++i)
        if (forPaletteColors[i].notColoredCount > 0) return static_cast<int>(i);
    return -1;
}

int UIPictureColorizer::FPCIndexofCI(int ciIndex) const {
    for (size_t i = 0; i < forPaletteColors.size(); ++i)
        if (forPaletteColors[i].myCI.index == ciIndex) return static_cast<int>(i);
    return 0;
}

void UIPictureColorizer::SetColorizerFinished() {
    // Set first, so AreaTapped refuses further taps from here on.
    finished_ = true;
    if (myColorizer) {
        myColorizer->SetTotallyPainted();
        SavePictureState();
    }
    // Marks the areas before the area file is built, so that the file agrees with the finished
    // state of the picture.
    for (auto& r : colorAreas)
        if (ColorArea* a = r.get()) a->manuallyColored = true;
    SaveToXML();
    SaveColorizerOrderXML();
    SavePictureState();
    if (ColorizerSceneManager* s = colorizerSceneManager.get()) {
        s->PaintingFinished();
        s->ShowFinishedPaintingUI2(true);
        s->CheckTutorialPictureColorized();
    }
}

// With makeWhiteAtFirst the replay covers all live areas, whitened first. Without it the list left
// by CheckColorCountInitial is used, which holds the areas painted earlier.
void UIPictureColorizer::StartGradualColoring(bool makeWhiteAtFirst) {
    // A replay asked for again starts over; the areas it had not reached wait for the new one.
    StopRoutine(gradual_);
    gradual_ = {};
    if (makeWhiteAtFirst) {
        toColorNormalCAList.clear();
        for (auto& r : colorAreas)
            if (ColorArea* a = r.get()) {
                a->MakeLookLikeUncolored();
                toColorNormalCAList.push_back(a);
            }
    }
    // Set before the routine starts, because StopGradualColoring does nothing while it is false.
    // Animating also reports true during the wait for images.
    slowColoringRunning = true;
    gradual_ = StartRoutine(GradualColoring());
}

Routine UIPictureColorizer::GradualColoring() {
    // The replay is for the eyes: it waits until the images are in place.
    co_await WaitUntil([this] { return slowColoringAllowed; });
    const size_t n = colorizedIdsOrder.size();
    // The total time is shared among the paints, up to a longest pause. If the total were 10 s and
    // the cap 0.5 s, 100 paints would wait 0.1 s each and 5 paints 0.5 s rather than 2 s. The zero
    // case avoids a division by zero.
    const float pause = n == 0 ? 0.0f
                               : std::min(ColoringTestManager::totalSlowColorTime / static_cast<float>(n),
                                          ColoringTestManager::maxSlowColPause);
    for (size_t i = 0; i < n; ++i) {
        const int id = colorizedIdsOrder[i];
        for (auto& r : toColorNormalCAList)
            if (ColorArea* a = r.get(); a && a->myId == id) {
                a->ColorNormalSlow();
                break;
            }
        co_await WaitForSeconds(pause);
    }
    // Painted areas can be missing from the order list. With 8 ids recorded and 10 areas to
    // colour, those not yet in their normal colour are coloured here at once, without a pause.
    if (n != toColorNormalCAList.size())
        for (auto& r : toColorNormalCAList)
            if (ColorArea* a = r.get(); a && !a->coloredInNormalColor) {
                a->ColorNormalWithNoArg();
                a->coloredInNormalColor = true;
            }
    slowColoringRunning = false;
}

// Cuts the replay short without losing its result: areas it had not reached jump to their real
// colour. Areas already flagged as coloured are left alone.
void UIPictureColorizer::StopGradualColoring() {
    if (!slowColoringRunning) return;
    StopRoutine(gradual_);
    gradual_ = {};
    for (auto& r : toColorNormalCAList)
        if (ColorArea* a = r.get(); a && !a->coloredInNormalColor) {
            a->ColorNormalWithNoArg();
            a->coloredInNormalColor = true;
        }
    slowColoringRunning = false;
}

bool UIPictureColorizer::Animating() const {
    for (auto& r : colorAreas)
        if (ColorArea* a = r.get(); a && a->ColorAnimRunning()) return true;
    return slowColoringRunning;
}

void UIPictureColorizer::LoadStateFromXml() {
    const std::filesystem::path& folder = Colorizer::StateFolder();
    if (folder.empty() || name.empty()) return;
    std::vector<ColorAreaFiles::Area> state;
    for (auto& r : colorAreas) {
        ColorArea* a = r.get();
        // A lost area still takes a slot, with index -1, so that position k in the state stays
        // position k in colorAreas.
        state.push_back({a ? a->colorInd : -1, a && a->manuallyColored});
    }
    const ColorAreaFiles::Read read =
        ColorAreaFiles::LoadAreaFile(ColorAreaFiles::AreaFile(folder, name), state);
    // Remembered for SaveToXML, which then queues no write over a file that could not be read.
    areaFileUnreadable_ = read == ColorAreaFiles::Read::Unreadable;
    // Loading only sets the painted flag and never clears it, so areas already painted in memory
    // stay painted.
    for (size_t k = 0; k < state.size(); ++k)
        if (ColorArea* a = Area(k); a && state[k].manuallyColored) a->manuallyColored = true;
}

void UIPictureColorizer::SaveToXML() {
    const std::filesystem::path& folder = Colorizer::StateFolder();
    if (folder.empty() || name.empty() || !saves_) return;
    const std::filesystem::path file = ColorAreaFiles::AreaFile(folder, name);
    // No write is queued in this case, so the state in memory does not replace a file whose
    // contents could not be loaded.
    if (areaFileUnreadable_) {
        StateFile::Refuse(file);
        return;
    }
    std::vector<ColorAreaFiles::Area> state;
    for (auto& r : colorAreas) {
        ColorArea* a = r.get();
        state.push_back({a ? a->colorInd : -1, a && a->manuallyColored});
    }
    saves_->Enqueue(file, ColorAreaFiles::AreaXml(state));
}

void UIPictureColorizer::LoadColorizeOrderXML() {
    const std::filesystem::path& folder = Colorizer::StateFolder();
    if (folder.empty() || name.empty()) return;
    const ColorAreaFiles::Read read =
        ColorAreaFiles::LoadOrderFile(ColorAreaFiles::OrderFile(folder, name), colorizedIdsOrder);
    // Kept apart from the area file's flag: one file may be unreadable while the other is still
    // saved normally.
    orderFileUnreadable_ = read == ColorAreaFiles::Read::Unreadable;
}

void UIPictureColorizer::SaveColorizerOrderXML() {
    const std::filesystem::path& folder = Colorizer::StateFolder();
    if (folder.empty() || name.empty() || !saves_) return;
    const std::filesystem::path file = ColorAreaFiles::OrderFile(folder, name);
    if (orderFileUnreadable_) {
        StateFile::Refuse(file);
        return;
    }
    saves_->Enqueue(file, ColorAreaFiles::OrderXml(colorizedIdsOrder));
}

void UIPictureColorizer::ClearColorizerOrderXML() {
    const std::filesystem::path& folder = Colorizer::StateFolder();
    if (folder.empty() || name.empty()) return;
    // Queued writes have to be finished before the delete, or a pending order file would be
    // written back after it.
    if (saves_) saves_->Flush();
    Files::DeleteFile(ColorAreaFiles::OrderFile(folder, name));
}

void UIPictureColorizer::SavePictureState() {
    if (!myColorizer || !saves_) return;
    const std::filesystem::path path = myColorizer->StateFilePath();
    if (path.empty()) return;
    // The same refusal as for the other two files, except that the Colorizer itself keeps the
    // flag.
    if (myColorizer->StateUnreadable()) {
        StateFile::Refuse(path);
        return;
    }
    saves_->Enqueue(path, myColorizer->StateXmlText());
}

void UIPictureColorizer::SaveAll() {
    // Cleared here as well as in LateUpdate, so a direct call, such as on losing focus, is not
    // followed by a second save in that frame.
    savesDue_ = false;
    // The area file first: it is what a paint is, the other two follow from it.
    SaveToXML();
    SaveColorizerOrderXML();
    SavePictureState();
}

void UIPictureColorizer::FlushSaves() {
    if (saves_) saves_->Flush();
}

size_t UIPictureColorizer::PendingSaves() const {
    // A save that is due but not yet queued counts as one, although it covers three files: two
    // queued writes plus a due save give 3.
    return (saves_ ? saves_->pending() : 0) + (savesDue_ ? 1 : 0);
}

void UIPictureColorizer::LoadImagesABCaller(bool force) {
    SettingsStore* store = engine().Get<SettingsStore>();
    const bool downloaded =
        myColorizer && store && store->GetInt(myColorizer->name + PictureDownloader::imgPPPostfix) == 1;
    // The images count as downloaded when the setting named after the picture holds 1. Anything
    // else, including no settings store, leads to the download panel unless force is given.
    if (!force && !downloaded) {
        if (ColorizerSceneManager* s = colorizerSceneManager.get()) s->ShowDownloadPanel();
        return;
    }
    LoadImagesABCaller2();
}

void UIPictureColorizer::LoadImagesABCaller2() {
    StartRoutine(LoadImagesRoutine(false));
}

void UIPictureColorizer::LoadBuiltInImages() {
    StartRoutine(LoadImagesRoutine(true));
}

void UIPictureColorizer::AssignImages(bool force) {
    // Pictures kept as single area images load the same way: their images are one
    // archive's worth of files, which this view reads from its texture archive.
    LoadImagesABCaller(force);
}

void UIPictureColorizer::DownloadCallback(bool success) {
    ColorizerSceneManager* s = colorizerSceneManager.get();
    if (s) s->HideDownloadPanel();
    if (success)
        LoadImagesABCaller2();
    else if (s)
        s->ShowErrorPanel();
}

// Finds the archive unless the images are built in, lists one job per image, waits for the loader
// and hands the results to AssignDecoded. Raw scene pointers are fetched again after the wait,
// since the scene may go away in the meantime.
Routine UIPictureColorizer::LoadImagesRoutine(bool builtIn) {
    ColorizerSceneManager* scene = colorizerSceneManager.get();
    if (scene) scene->ShowLoadLocalPanel();
    const Paths* paths = engine().Get<Paths>();
    if (!myColorizer || !viewTemplate || !paths) co_return;
    const PictureViewTemplate& view = *viewTemplate;
    const std::string folder = PictureResources::ImageFolder(*myColorizer);
    std::shared_ptr<const TextureArchive> archive;
    if (!builtIn) {
        const std::filesystem::path file =
            std::filesystem::path(BundleDownloaderExp::BundleNResDir(*paths)) / myColorizer->name /
            PictureResources::ArchiveFileName(myColorizer->name, platformPostfix);
        archive = ArchiveCache().Get(file, FileVersion(file));
        if (!archive) {
            // A damaged or missing archive is downloaded again rather than shown half drawn.
            Log::Warning("picture " + myColorizer->name + ": texture archive refused (" +
                         ArchiveCache().error() + "); it will be downloaded again");
            // Resetting the setting to 0 makes the next unforced load ask for a download instead
            // of trying the refused archive again.
            if (SettingsStore* store = engine().Get<SettingsStore>())
                store->SetInt(myColorizer->name + PictureDownloader::imgPPPostfix, 0);
            if (scene = colorizerSceneManager.get(); scene) {
                scene->HideLoadLocalPanel();
                scene->ShowDownloadPanel();
            }
            co_return;
        }
    }
    std::vector<ColPicImageLoader::Job> jobs;
    auto job = [&](const std::string& n, bool mask, bool fromFolder) {
        ColPicImageLoader::Job j;
        j.name = n;
        j.withMask = mask;
        if (fromFolder)
            j.file = PictureResources::BuiltIn(*paths, folder + n + ".png");
        else
            j.archive = archive;
        jobs.push_back(std::move(j));
    };
    // Atlas pages are loaded with masks, which the areas' hit tests use; plain images need none.
    for (const PictureViewTemplate::AtlasPage& p : view.atlasPages) job(p.fileName, true, builtIn);
    for (const PictureViewTemplate::PlainImage& p : view.simpleAreas) {
        // The outline is the exception among the plain images: it takes the picture's own file
        // name and comes from the built-in folder even when the rest come from the archive.
        const bool outline = p.fileName == view.myOutlineTag;
        job(outline ? myColorizer->myOutlinePicName : p.fileName, false, builtIn || outline);
    }
    loader_ = std::make_unique<ColPicImageLoader>();
    loader_->Start(std::move(jobs));
    // Also wakes when the loader has been dropped, as OnDestroy does; the check below then leaves
    // without touching the view.
    co_await WaitUntil([this] { return !loader_ || loader_->Ready(); });
    if (!loader_) co_return;
    AssignDecoded(loader_->Take(), builtIn);
    loader_.reset();
    if (scene = colorizerSceneManager.get(); scene) scene->HideLoadLocalPanel();
    // Releases a GradualColoring that is waiting, so this must follow the assignment of the
    // textures.
    slowColoringAllowed = true;
    OnTexturesAssigned.Emit();
}

void UIPictureColorizer::AssignDecoded(std::vector<ColPicImageLoader::Decoded> decoded, bool) {
    ColPicUITextures* store = GetComponent<ColPicUITextures>();
    if (!store) store = gameObject()->AddComponent<ColPicUITextures>();
    for (ColPicImageLoader::Decoded& d : decoded) {
        // One failed image is logged and skipped, and the others are still assigned.
        if (!d.error.empty()) {
            Log::Warning("picture " + (myColorizer ? myColorizer->name : name) + ": " + d.error);
            continue;
        }
        std::shared_ptr<Texture> t = Texture::FromImage(std::move(d.image));
        if (!t) continue;
        t->SetName(d.name);
        store->textures.push_back(t);
        if (d.mask) store->masks[d.name] = d.mask;
    }
    // The lookups by name below need this, so it comes after the textures have been named and
    // stored.
    store->FillDictionary();
    const PictureViewTemplate& view = *viewTemplate;
    // Area k of the view belongs to area k of the template, and the shorter list sets the limit. A
    // negative page means the area has no atlas image, so it is skipped before the page is used as
    // an index.
    for (size_t k = 0; k < colorAreas.size() && k < view.colorAreas.size(); ++k) {
        ColorArea* a = Area(k);
        const PictureViewTemplate::Area& t = view.colorAreas[k];
        if (!a || t.page < 0) continue;
        const std::string& page = view.atlasPages[static_cast<size_t>(t.page)].fileName;
        if (RawImage* img = a->myRawImage.get()) {
            img->SetTexture(store->Find(page));
            img->uvRect = view.UvRect(t);
        }
        // The hit test gets the same page and rectangle as the image, so taps are judged against
        // the part of the atlas that is drawn. If the page has no mask, the present one is kept.
        if (HitTest* h = a->myHitTest.get()) {
            auto m = store->masks.find(page);
            if (m != store->masks.end()) h->mask = m->second;
            h->pixelRect = t.atlasRect;
        }
    }
    for (auto& r : simpleAreas) {
        NameTag* tag = r.get();
        if (!tag) continue;
        const bool outline = tag == myOutlineTag.get();
        // The outline was requested under the picture's own outline name, so it has to be looked
        // up by that name and not by its tag.
        const std::string file = outline && myColorizer ? myColorizer->myOutlinePicName : tag->fileName;
        if (RawImage* img = tag->GetComponent<RawImage>()) img->SetTexture(store->Find(file));
    }
}

void UIPictureColorizer::InitColliderField() {
    ColliderFieldCol* f = myColliderField.get();
    if (!f) return;
    f->transform()->SetParent(nullptr, false);
    f->transform()->SetLocalPosition({0, 0, 0});
    // Called after the field has been detached and moved to the origin, so that the bounds belong
    // to its final place.
    f->UpdateBoundsCenter();
}

void UIPictureColorizer::DestroyColliderField() {
    // InitColliderField took the field out of the view's hierarchy, so it has to be destroyed
    // explicitly.
    if (ColliderFieldCol* f = myColliderField.get()) Destroy(f->gameObject());
    myColliderField.Reset();
}

void UIPictureColorizer::SetMinScale(Vec3 scale) {
    minScale = scale;
    // Keeps the range from turning inside out: a minimum of 1.5 against a maximum of 1.2 raises
    // the maximum to 1.5. Only x is compared.
    if (scale.x > maxScale.x) maxScale = scale;
}

void UIPictureColorizer::SetTaggedColors(Color taggedArea, Color taggedText, Color normalText) {
    taggedColor = taggedArea;
    taggedTextColor = taggedText;
    normalTextColor = normalText;
}

void UIPictureColorizer::SubscribeToOnManuallyColored(const Object* owner,
                                                      std::function<void(bool)> handler) {
    // The owner's id is stored beside the subscription, so that unsubscribing can find it.
    // Handlers without an owner share the default id and are removed together.
    paintListeners_.emplace_back(owner ? owner->id() : ObjectId{},
                                 OnAreaManuallyColored.Subscribe(owner, std::move(handler)));
}

void UIPictureColorizer::UnsubscribeFromOnManuallyColored(const Object* owner) {
    const ObjectId id = owner ? owner->id() : ObjectId{};
    std::erase_if(paintListeners_, [&](const auto& p) { return p.first == id; });
}

// An id is the area's position in colorAreas. The saved painting order consists of these ids, so
// reordering the list would make old files point at other areas.
void UIPictureColorizer::SetColorAreaIDs() {
    for (size_t k = 0; k < colorAreas.size(); ++k)
        if (ColorArea* a = Area(k)) a->myId = static_cast<int>(k);
}

// Clears the progress in memory only; CheckColorCountInitial has to run afterwards to rebuild the
// counts and palette entries from the cleared flags.
void UIPictureColorizer::MakeAllCAsUndone() {
    for (auto& r : colorAreas)
        if (ColorArea* a = r.get()) {
            a->manuallyColored = false;
            a->ColorWhite();
        }
    colorizedIdsOrder.clear();
    finished_ = false;
}

void UIPictureColorizer::MakeTextBlack() {
    for (auto& r : colorAreas)
        if (ColorArea* a = r.get()) a->MakeTextBlack();
}

// The colour an area returns to after a flash: its paint if painted, the tag colour if it belongs
// to the selected colour, and white otherwise.
Color UIPictureColorizer::RestingColor(const ColorArea& a) const {
    if (a.manuallyColored) return a.colorMain;
    return a.colorInd == currentCIIndex ? taggedColor : Color::White();
}

void UIPictureColorizer::EndFlash() {
    StopRoutine(flash_);
    flash_ = {};
    // A flash cut off midway would leave areas in a passing colour, so they are eased back.
    // Painted areas are skipped to leave their paint alone.
    for (auto& r : flashing_)
        if (ColorArea* a = r.get(); a && !a->manuallyColored)
            a->ColorChangeAnim(RestingColor(*a), true, 0.15f);
    flashing_.clear();
}

void UIPictureColorizer::Flash(const std::vector<ColorArea*>& areas, Color flash, int times, float delay) {
    // Only one flash runs at a time; the previous one is settled before its list of areas is
    // replaced.
    EndFlash();
    std::vector<Ref<ColorArea>> refs(areas.begin(), areas.end());
    flashing_ = refs;
    flash_ = StartRoutine(FlashRoutine(std::move(refs), flash, times, delay));
}

// Two flashes after a delay of 1 s take 1 + 2 × (0.18 + 0.26) = 1.88 s. The areas are checked
// again in each phase, as one may be painted or destroyed during a wait.
Routine UIPictureColorizer::FlashRoutine(std::vector<Ref<ColorArea>> areas, Color flash, int times,
                                         float delay) {
    constexpr float kUp = 0.18f, kDown = 0.26f;
    if (delay > 0) co_await WaitForSecondsRealtime(delay);
    for (int i = 0; i < times; ++i) {
        for (auto& r : areas)
            if (ColorArea* a = r.get(); a && !a->manuallyColored) a->ColorChangeAnim(flash, true, kUp);
        co_await WaitForSecondsRealtime(kUp);
        for (auto& r : areas)
            if (ColorArea* a = r.get(); a && !a->manuallyColored)
                a->ColorChangeAnim(RestingColor(*a), true, kDown);
        co_await WaitForSecondsRealtime(kDown);
    }
    flashing_.clear();
}

// Compares squared distances, which give the same order without a root: from (0, 0), a number at
// (3, 4) scores 25 and beats one at (6, 0) with 36. On a tie the earlier area wins, and null means
// that no area qualifies.
ColorArea* UIPictureColorizer::NearestUnpaintedOfSelected(Vec2 local) const {
    ColorArea* best = nullptr;
    float bestD = 0;
    for (size_t k = 0; k < colorAreas.size(); ++k) {
        ColorArea* a = Area(k);
        if (!a || a->manuallyColored || a->colorInd != currentCIIndex) continue;
        // The transform's position is only a fallback; the template's number position is used
        // where the template has an entry for the area.
        Vec2 at = a->transform()->localPosition().xy();
        if (viewTemplate && k < viewTemplate->colorAreas.size())
            at = viewTemplate->colorAreas[k].numberPosition;
        const float d = (at - local).SqrLength();
        if (!best || d < bestD) {
            best = a;
            bestD = d;
        }
    }
    return best;
}

}  // namespace tv
