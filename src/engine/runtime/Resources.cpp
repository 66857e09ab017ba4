/*
 * Resolves names to files and caches the textures, sprites and clips made from them, so a repeated
 * request can return the shared object. PrefetchGenerated starts threads that decode the generated
 * images ahead of time; LoadTexture then takes the decoded image if there is one and otherwise
 * reads the file itself. The mutex covers the prefetched entries, which the workers fill in. The
 * three caches have no lock, so the Load calls and TextSprite belong on one thread.
 */
#include "engine/runtime/Resources.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/io/Paths.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Texture.h"
#include "engine/ui/FontLibrary.h"

namespace tv {

// One prefetched decode. The worker sets done last, under the mutex; an empty image with done set
// means the decode failed, and error then goes into LoadTexture's warning.
struct Resources::Pending {
    bool done = false;
    Image image;
    std::string error;
};

Resources::~Resources() {
    // The workers use mutex_ and prefetched_ through this, so they must end before the members go.
    // They have no stop flag: every file still queued is decoded first.
    for (std::thread& t : workers_) t.join();
}

void Resources::PrefetchGenerated() {
    namespace fs = std::filesystem;
    // Once workers were started, further calls do nothing.
    if (!workers_.empty()) return;
    std::vector<std::pair<std::uintmax_t, fs::path>> files;
    std::error_code ec;
    // With the error code, a missing folder gives an empty range instead of an exception, and
    // nothing is prefetched.
    for (const auto& e : fs::directory_iterator(paths_.GeneratedDir() / "sprites", ec)) {
        if (e.path().extension() != ".png" || !e.is_regular_file(ec)) continue;
        files.emplace_back(e.file_size(ec), e.path());
    }
    if (files.empty()) return;
    // Biggest first, so the long decodes overlap the short ones.
    std::sort(files.begin(), files.end(), [](auto& a, auto& b) { return a.first > b.first; });
    // Shared with the workers, which go on reading it after this function has returned.
    auto queue = std::make_shared<std::vector<fs::path>>();
    for (auto& f : files) {
        queue->push_back(f.second);
        // All entries exist before the first thread starts, and one is erased only after it is
        // done, so the workers' at() finds its file.
        prefetched_[f.second] = std::make_shared<Pending>();
    }
    auto next = std::make_shared<std::atomic<size_t>>(0);
    // hardware_concurrency may return 0 when the count is unknown, which becomes 1; eight cores
    // give 3.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 3u);
    for (unsigned i = 0; i < threads && i < queue->size(); ++i) {
        workers_.emplace_back([this, queue, next] {
            // Each fetch_add claims a different index, so no file is decoded twice; a worker ends
            // when its index is past the end.
            for (size_t k; (k = next->fetch_add(1)) < queue->size();) {
                std::string error;
                Image image = ImageCodec::Load((*queue)[k].string(), &error);
                std::lock_guard lock(mutex_);
                Pending& p = *prefetched_.at((*queue)[k]);
                p.image = std::move(image);
                p.error = std::move(error);
                p.done = true;
                // Wakes every waiter, as each may be waiting for a different file.
                decoded_.notify_all();
            }
            ImageCodec::ReleaseThreadState();
        });
    }
}

std::shared_ptr<Resources::Pending> Resources::TakePrefetched(const std::filesystem::path& file) {
    std::unique_lock lock(mutex_);
    auto it = prefetched_.find(file);
    if (it == prefetched_.end()) return nullptr;
    // The wait lets go of the mutex so the workers can store their results. The file may still be
    // queued behind others, in which case this lasts until its turn is over.
    decoded_.wait(lock, [&] { return it->second->done; });
    std::shared_ptr<Pending> p = std::move(it->second);
    // A decode is handed out once; a later request for the same file gets null and reads from
    // disk.
    prefetched_.erase(it);
    return p;
}

std::filesystem::path Resources::Find(const std::string& name) const {
    namespace fs = std::filesystem;
    std::vector<fs::path> candidates;
    // A dot in the name counts as an extension: "icon" becomes "icon.png", but "icon.v2" is looked
    // up exactly as written.
    if (fs::path(name).extension().empty()) {
        candidates.push_back(paths_.GeneratedDir() / "sprites" / (name + ".png"));
        candidates.push_back(paths_.AssetDir() / (name + ".png"));
    } else {
        candidates.push_back(paths_.GeneratedDir() / name);
        candidates.push_back(paths_.AssetDir() / name);
    }
    for (const auto& c : candidates) {
        std::error_code ec;
        if (fs::is_regular_file(c, ec)) return c;
    }
    return {};
}

std::filesystem::path Resources::FindClip(const std::string& name) const {
    namespace fs = std::filesystem;
    std::vector<fs::path> candidates;
    if (fs::path(name).extension().empty()) {
        // The order decides between equal names: a generated sound wins over generated music, and
        // both over an authored WAV, then OGG.
        for (const char* dir : {"sounds", "music"}) candidates.push_back(paths_.GeneratedDir() / dir / (name + ".wav"));
        candidates.push_back(paths_.AssetDir() / (name + ".wav"));
        candidates.push_back(paths_.AssetDir() / (name + ".ogg"));
    } else {
        candidates.push_back(paths_.GeneratedDir() / name);
        candidates.push_back(paths_.AssetDir() / name);
    }
    for (const auto& c : candidates) {
        std::error_code ec;
        if (fs::is_regular_file(c, ec)) return c;
    }
    return {};
}

std::shared_ptr<AudioClip> Resources::LoadClip(const std::string& name) {
    auto it = clips_.find(name);
    if (it != clips_.end()) return it->second;
    auto clip = std::make_shared<AudioClip>();
    const std::filesystem::path file = FindClip(name);
    if (file.empty())
        Log::Warning("no sound named '" + name + "'");
    else
        clip->LoadFile(file.string());
    // A missing clip is cached as well, so later calls return the same empty clip without another
    // search or warning.
    clips_[name] = clip;
    return clip;
}

std::shared_ptr<Texture> Resources::LoadTexture(const std::string& name, bool keepPixels) {
    auto it = textures_.find(name);
    // A cached texture without pixels does not serve a caller who needs them. It is loaded again
    // and replaced in the cache, while sprites made earlier keep the old one.
    if (it != textures_.end() && (!keepPixels || it->second->pixels())) return it->second;
    std::shared_ptr<Texture> tex;
    std::filesystem::path file = Find(name);
    if (!file.empty()) {
        std::string err;
        if (std::shared_ptr<Pending> p = TakePrefetched(file)) {
            err = std::move(p->error);
            if (!p->image.empty()) tex = Texture::FromImage(std::move(p->image), keepPixels);
        } else {
            tex = Texture::Load(file.string(), keepPixels, &err);
        }
        if (!tex) Log::Warning("cannot read image '" + file.string() + "': " + err);
    } else {
        Log::Warning("no image named '" + name + "'");
    }
    if (!tex) {
        // 4 by 4 pixels of 4 bytes, 64 in all, each 255: opaque white.
        const std::vector<uint8_t> white(4 * 4 * 4, 255);
        tex = Texture::FromPixels(4, 4, white.data(), keepPixels);
    }
    tex->SetName(name);
    textures_[name] = tex;
    return tex;
}

std::shared_ptr<Sprite> Resources::LoadSprite(const std::string& name, float ppu, Vec2 pivot, SpriteBorder border) {
    char key[256];
    // Every argument goes into the key, since a sprite is shared only between identical requests:
    // "icon" at 100 with a centred pivot and no border gives "icon|100|0.5|0.5|0|0|0|0".
    std::snprintf(key, sizeof key, "%s|%g|%g|%g|%g|%g|%g|%g", name.c_str(), ppu, pivot.x, pivot.y, border.left,
                  border.bottom, border.right, border.top);
    auto it = sprites_.find(key);
    if (it != sprites_.end()) return it->second;
    auto sprite = Sprite::Create(LoadTexture(name), {}, pivot, ppu, border);
    sprite->SetName(name);
    sprites_[key] = sprite;
    return sprite;
}

std::shared_ptr<Sprite> Resources::TextSprite(const std::string& text, int px, float height) {
    char key[256];
    // The prefix marks text entries in the map they share with image sprites.
    std::snprintf(key, sizeof key, "text|%s|%d|%g", text.c_str(), px, height);
    auto it = sprites_.find(key);
    if (it != sprites_.end()) return it->second;
    std::shared_ptr<Texture> tex =
        fonts_ && px > 0 && height > 0 ? fonts_->Render(FontStyle::Bold, px, {text}, 0.5f, 1) : nullptr;
    // Failure is not cached, so a call made before SetFonts can succeed when repeated afterwards.
    if (!tex) return nullptr;
    // Pixels per unit follow from the rendered height: a texture 48 pixels tall for a height of
    // 0.5 gives 96, and 48 / 96 is 0.5 units again.
    auto sprite = Sprite::Create(tex, {}, {0.5f, 0.5f}, static_cast<float>(tex->height()) / height);
    sprite->SetName(key);
    sprites_[key] = sprite;
    return sprite;
}

}  // namespace tv
