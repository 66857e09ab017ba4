/*
 * Captures, crops, writes and hands pictures to the platform's share service. The two screen
 * captures run as routines that wait for the end of the frame, read the window's pixels and go
 * through WriteAndShare, which encodes a PNG into the cache folder. Ready-made files skip that
 * step and go straight to Hand, the common last step for sharing a file, which counts successes
 * and posts the location notice. Saving to the gallery takes its own path with the file's bytes.
 * Failures end in a log warning or a notice, and the optional services are checked for null before
 * use.
 */
#include "services/ShareManager.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/BuildConfig.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Window.h"
#include "services/IShareAbleScreen.h"
#include "session/LevelNotices.h"

namespace tv {
namespace fs = std::filesystem;

namespace {

IShare* ShareService(const Engine& engine) {
    PlatformServices* ps = engine.Get<PlatformServices>();
    return ps ? ps->share.get() : nullptr;
}

// Falls back to the system's temporary folder when no Paths service is registered.
fs::path CacheDir(const Engine& engine) {
    const Paths* paths = engine.Get<Paths>();
    return paths ? paths->CacheDir() : fs::temp_directory_path();
}

}  // namespace

Rect ShareManager::BestScoreSquare(int width, int height) {
    // The outer max turns a negative size into an empty square, which Crop then refuses.
    const int side = std::max(0, std::min(width, height));
    // For 1080 x 1920 the side is 1080, x is 540 - 540 = 0 and y is 960 - 540 = 420. Halving in
    // whole numbers keeps the corner on a pixel.
    return Rect{static_cast<float>(width / 2 - side / 2), static_cast<float>(height / 2 - side / 2),
                static_cast<float>(side), static_cast<float>(side)};
}

Image ShareManager::Crop(const Image& frame, const Rect& square) {
    Image out;
    const int x = static_cast<int>(square.x), side = static_cast<int>(square.width);
    // Converts the bottom-left origin to a row counted from the top: in a frame 100 high, a square
    // with y 10 and height 30 starts at row 100 - 10 - 30 = 60 and leaves 10 rows below it.
    const int top = frame.height - static_cast<int>(square.y) - static_cast<int>(square.height);
    // A square that does not fit entirely is refused, not trimmed, because the row copies below do
    // no bounds checks. The empty result makes WriteAndShare give up.
    if (frame.empty() || side <= 0 || x < 0 || top < 0 || x + side > frame.width || top + side > frame.height)
        return out;
    out.width = out.height = side;
    // Four bytes per pixel; the size_t cast comes first so the product is not computed in int.
    out.rgba.resize(static_cast<size_t>(side) * side * 4);
    // Copied row by row because a frame row can be wider than the square's, so the square's pixels
    // are not contiguous in the source.
    for (int row = 0; row < side; ++row)
        std::copy_n(frame.At(x, top + row), static_cast<size_t>(side) * 4,
                    out.rgba.begin() + static_cast<std::ptrdiff_t>(row) * side * 4);
    return out;
}

std::string ShareManager::ShareLink(const Engine& engine) {
    const BuildConfig* config = engine.Get<BuildConfig>();
    // A missing config and a missing setting both give an empty string, so callers can append the
    // result without checking.
    return config ? config->Get("share_link").value_or("") : std::string();
}

std::string ShareManager::ColoredPictureText(int pictureIndex, const std::string& link) {
    return "My colored picture from \"Tovanel\" game! Level " + std::to_string(pictureIndex) + "\n" + link;
}

void ShareManager::ShareScreen(GameObject* screen) {
    StartRoutine(ShareScreenRoutine(screen));
}

// Takes a Ref and not a raw pointer, because the routine outlives the call and the screen can be
// destroyed while it is suspended.
Routine ShareManager::ShareScreenRoutine(Ref<GameObject> screen) {
    IShareAbleScreen* before = screen ? screen->GetComponent<IShareAbleScreen>() : nullptr;
    // Must come before the wait, so that the prepared look is what gets drawn and captured.
    if (before) before->PrepareSceneForShare();
    co_await EndOfFrame();
    const Image frame = CaptureFrame();
    // The result is ignored on purpose of the steps below: the screen is restored whether or not
    // the share went through.
    WriteAndShare(frame, kScreenFile, kScreenShareText + ShareLink(engine()));
    // The screen may have gone with the frame; look it up again.
    if (IShareAbleScreen* after = screen ? screen->GetComponent<IShareAbleScreen>() : nullptr)
        after->ReturnSceneToDefault();
}

void ShareManager::ShareBestScoreStandard() {
    StartRoutine(ShareBestScoreRoutine());
}

Routine ShareManager::ShareBestScoreRoutine() {
    if (GameObject* panel = sharePanel.get()) panel->SetActive(true);
    // The panel was activated just above; waiting lets this frame be drawn with it before the
    // pixels are read.
    co_await EndOfFrame();
    const Image frame = CaptureFrame();
    // Hidden as soon as the pixels are in memory, ahead of the slower encoding and writing. The
    // Ref is read again since the panel may have gone during the wait.
    if (GameObject* panel = sharePanel.get()) panel->SetActive(false);
    const Image square = Crop(frame, BestScoreSquare(frame.width, frame.height));
    // The file is PNG as its name says: a receiver that goes by the name must not be misled.
    WriteAndShare(square, kBestScoreFile, kBestScoreShareText + ShareLink(engine()));
}

void ShareManager::ShareFromRatePanel() {
    const Paths* paths = engine().Get<Paths>();
    // The line break is added only after a non-empty text, so the message never starts with a
    // blank line.
    const std::string text = rateText + (rateText.empty() ? "" : "\n") + ShareLink(engine());
    if (!paths) return;
    const fs::path source = paths->GeneratedDir() / "share" / kRatePanelPicture;
    const fs::path copy = paths->DataDir() / kRatePanelPicture;
    const auto bytes = Files::ReadBytes(source);
    if (bytes && Files::WriteAtomic(copy, std::span<const std::uint8_t>(*bytes))) {
        // The subject serves as the share title, with rateTitle standing in when it is empty.
        Hand(copy.string(), rateSubject.empty() ? rateTitle : rateSubject, text);
        return;
    }
    // Without the picture the chooser still opens, with the texts alone.
    Log::Warning("share: no promotional picture at " + source.string());
    if (IShare* share = ShareService(engine())) share->ShareText(rateTitle, text);
}

bool ShareManager::ShareColoredPicture(const std::string& filePath, int pictureIndex) {
    std::error_code ec;
    // The error_code overload reports a bad path as false instead of throwing.
    if (!fs::is_regular_file(filePath, ec)) {
        Log::Warning("share: the finished picture is missing: " + filePath);
        Notice("This picture can't be shared right now.", LevelNotices::kProblem);
        return false;
    }
    return Hand(filePath, kTitle, ColoredPictureText(pictureIndex, ShareLink(engine())));
}

bool ShareManager::SaveColoredPicture(const std::string& filePath, const std::string& fileName) {
    // Read before the service is tried, so a missing file and a refused save give the player
    // different notices.
    const auto bytes = Files::ReadBytes(filePath);
    IShare* share = ShareService(engine());
    if (!bytes) {
        Log::Warning("share: the finished picture is missing: " + filePath);
        Notice("This picture can't be saved right now.", LevelNotices::kProblem);
        return false;
    }
    // A view over the bytes, not a copy; it is valid only while bytes is in scope.
    const std::string_view data(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    if (!share || !share->SaveImageToGallery(data, kGalleryAlbum, fileName)) {
        Notice("The picture could not be saved.", LevelNotices::kProblem);
        return false;
    }
    const std::string where = share->LastLocation();
    Notice(where.empty() ? std::string("Picture saved to the gallery") : "Picture saved to " + where,
           LevelNotices::kSaved);
    return true;
}

Image ShareManager::CaptureFrame() const {
    const Window* window = engine().Get<Window>();
    if (!window) {
        Log::Warning("share: no screen to capture");
        return {};
    }
    return window->ReadPixels();
}

// Returns false without calling Hand when the image is empty or cannot be encoded or written. The
// file name is fixed per kind of share, so each new capture goes to the same path as the one
// before.
bool ShareManager::WriteAndShare(const Image& image, const char* fileName, const std::string& text) {
    if (image.empty()) {
        Log::Warning("share: the capture came out empty");
        return false;
    }
    const fs::path file = CacheDir(engine()) / fileName;
    const std::vector<uint8_t> png = ImageCodec::EncodePng(image);
    if (png.empty() || !Files::WriteAtomic(file, std::span<const std::uint8_t>(png))) {
        Log::Warning("share: cannot write " + file.string());
        return false;
    }
    // Set once the file is written, before the share is tried, so it names the file even if the
    // share sheet refuses it.
    lastFile = file.string();
    return Hand(lastFile, kTitle, text);
}

bool ShareManager::Hand(const std::string& file, const std::string& title, const std::string& text) {
    IShare* share = ShareService(engine());
    if (!share || !share->Share(file, title, text)) {
        Log::Warning("share: the share sheet did not take " + file);
        return false;
    }
    // Counted only after the service has accepted the file.
    ++sharesDone;
    if (const std::string where = share->LastLocation(); !where.empty())
        Notice("Saved to " + where, LevelNotices::kSaved);
    return true;
}

void ShareManager::Notice(const std::string& text, const std::string& kind) {
    // With no notification panel linked the message is dropped.
    if (LevelNotices* n = notices.get()) n->CreateNotif(text, kind);
}

}  // namespace tv
