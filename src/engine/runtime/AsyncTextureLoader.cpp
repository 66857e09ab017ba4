/*
 * Splits image loading in two: worker threads read and shrink the pixels, and Take makes the
 * texture from them later. Load puts a new request in both the map, which shares it between
 * callers, and the queue, from which a worker picks it up. The mutex guards the map, the queue and
 * the counters, while decoded pixels pass to other threads through the request's ready_ flag. Trim
 * goes by reference counts to find requests held by the map alone, so a worker must drop its own
 * reference before it reports itself idle.
 */
#include "engine/runtime/AsyncTextureLoader.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Texture.h"

namespace tv {

std::shared_ptr<Texture> PendingTexture::Take() {
    if (!ready() || failed_) return nullptr;
    if (!texture_) {
        texture_ = Texture::FromImage(std::move(image_));
        // The move leaves width and height behind, so a fresh Image is needed for image_ to count
        // as empty again.
        image_ = {};
    }
    return texture_;
}

std::size_t PendingTexture::bytes() const {
    if (texture_) return static_cast<std::size_t>(texture_->width()) * texture_->height() * 4;
    return image_.rgba.size();
}

AsyncTextureLoader::AsyncTextureLoader(int threads) {
    // Zero or a negative count still starts one worker; with none, WaitAll would block forever
    // after a Load.
    for (int i = 0; i < std::max(1, threads); ++i) workers_.emplace_back([this] { Work(); });
}

AsyncTextureLoader::~AsyncTextureLoader() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
        // Requests still waiting are dropped and never become ready, even if a caller holds them.
        // A decode already running is finished before join returns.
        queue_.clear();
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
}

std::shared_ptr<PendingTexture> AsyncTextureLoader::Load(const std::filesystem::path& file, int maxSide) {
    // The size is part of the key, so "a.png" at 512 and at 0 are two requests with separate
    // pixels.
    const std::string key = file.string() + "|" + std::to_string(maxSide);
    std::lock_guard<std::mutex> lock(mutex_);
    ++asked_;
    if (auto it = all_.find(key); it != all_.end()) {
        // A repeated request counts as recent use, which moves it towards the end of Trim's
        // eviction order.
        it->second->lastAsked_ = asked_;
        return it->second;
    }
    auto p = std::make_shared<PendingTexture>();
    p->file_ = file;
    p->maxSide_ = maxSide;
    p->lastAsked_ = asked_;
    all_[key] = p;
    queue_.push_back(p);
    wake_.notify_one();
    return p;
}

void AsyncTextureLoader::WaitAll() {
    std::unique_lock<std::mutex> lock(mutex_);
    // Work pops a request and raises busy_ under one lock, so this never sees an empty queue while
    // a popped request is still uncounted.
    idle_.wait(lock, [this] { return queue_.empty() && busy_ == 0; });
}

bool AsyncTextureLoader::Unheld(const std::shared_ptr<PendingTexture>& p) {
    // Only the loader's own map holds a finished request, and only the request its texture.
    return p->ready() && p.use_count() == 1 && (!p->texture_ || p->texture_.use_count() == 1);
}

void AsyncTextureLoader::Trim(std::size_t keepBytes) {
    using Iter = std::map<std::string, std::shared_ptr<PendingTexture>>::iterator;
    // Erasing from a std::map leaves its other iterators valid, so these survive the erasures
    // below.
    std::vector<Iter> unheld;
    std::size_t bytes = 0;
    // The pixels are freed once the lock is let go.
    std::vector<std::shared_ptr<PendingTexture>> dropped;
    std::unique_lock<std::mutex> lock(mutex_);
    for (auto it = all_.begin(); it != all_.end();) {
        if (!Unheld(it->second)) {
            ++it;
        } else if (it->second->failed()) {
            // A file that could not be read is tried again when asked for.
            dropped.push_back(std::move(it->second));
            it = all_.erase(it);
        } else {
            unheld.push_back(it);
            bytes += it->second->bytes();
            ++it;
        }
    }
    // With 3, 4 and 2 MB unheld, oldest first, and 6 MB to keep, the total of 9 is too much;
    // dropping the 3 MB one leaves 6 and the loop stops.
    if (bytes > keepBytes) {
        std::sort(unheld.begin(), unheld.end(),
                  [](const Iter& a, const Iter& b) { return a->second->lastAsked_ < b->second->lastAsked_; });
        for (const Iter& it : unheld) {
            if (bytes <= keepBytes) break;
            bytes -= it->second->bytes();
            dropped.push_back(std::move(it->second));
            all_.erase(it);
        }
    }
    lock.unlock();
}

std::size_t AsyncTextureLoader::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.size() + static_cast<std::size_t>(busy_);
}

std::size_t AsyncTextureLoader::kept() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return all_.size();
}

std::size_t AsyncTextureLoader::unheldBytes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::size_t bytes = 0;
    // Unheld tests ready() first, so bytes() never looks at pixels a worker is still writing.
    for (const auto& [key, p] : all_)
        if (Unheld(p)) bytes += p->bytes();
    return bytes;
}

void AsyncTextureLoader::Work() {
    // A failed decode leaves the image library's error in this thread's storage.
    struct ThreadState {
        ~ThreadState() { ImageCodec::ReleaseThreadState(); }
    } release;
    for (;;) {
        std::shared_ptr<PendingTexture> p;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            // Stop is tested before the queue, so shutdown does not wait for the remaining
            // requests.
            if (stop_) return;
            p = std::move(queue_.front());
            queue_.pop_front();
            ++busy_;
        }
        // Runs without the lock, so Load and the other workers go on during a slow decode.
        Decode(*p);
        p.reset();  // let go before reporting idle: the loader alone may hold it then
        {
            std::lock_guard<std::mutex> lock(mutex_);
            --busy_;
        }
        idle_.notify_all();
    }
}

void AsyncTextureLoader::Decode(PendingTexture& p) {
    std::string error;
    Image img = ImageCodec::Load(p.file_.string(), &error);
    if (img.empty()) {
        Log::Warning("cannot read image '" + p.file_.string() + "': " + error);
        p.failed_ = true;
        // The release store comes after failed_ is written; a thread that sees ready() true
        // therefore sees the failure too.
        p.ready_.store(true, std::memory_order_release);
        return;
    }
    // Shrink by a whole factor with a box filter until the image fits.
    int k = 1;
    while (p.maxSide_ > 0 && std::max(img.width, img.height) / k > p.maxSide_) ++k;
    if (k > 1) {
        Image small;
        // Columns and rows left over by the division are cut off at the right and bottom, so the k
        // by k blocks read below stay inside the source.
        small.width = img.width / k;
        small.height = img.height / k;
        small.rgba.resize(static_cast<size_t>(small.width) * small.height * 4);
        for (int y = 0; y < small.height; ++y)
            for (int x = 0; x < small.width; ++x) {
                unsigned sum[4] = {0, 0, 0, 0};
                for (int dy = 0; dy < k; ++dy)
                    for (int dx = 0; dx < k; ++dx) {
                        const uint8_t* s = img.At(x * k + dx, y * k + dy);
                        // Colours weighted by alpha, so edges against transparency keep their colour.
                        for (int c = 0; c < 3; ++c) sum[c] += s[c] * s[3];
                        sum[3] += s[3];
                    }
                uint8_t* d = small.rgba.data() + (static_cast<size_t>(y) * small.width + x) * 4;
                // One opaque red pixel among three clear ones at k = 2 sums to 65025 red and 255
                // alpha: red stays 255 and alpha becomes 255 / 4 = 63. A fully clear block has no
                // alpha to divide by and becomes black.
                for (int c = 0; c < 3; ++c) d[c] = static_cast<uint8_t>(sum[3] ? sum[c] / sum[3] : 0);
                d[3] = static_cast<uint8_t>(sum[3] / static_cast<unsigned>(k * k));
            }
        img = std::move(small);
    }
    p.image_ = std::move(img);
    p.ready_.store(true, std::memory_order_release);
}

}  // namespace tv
