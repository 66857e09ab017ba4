/*
 * Turns image jobs into decoded pixels on worker threads. Start launches one async task per job,
 * Ready polls the futures without blocking, and Take collects the results and empties the list, so
 * started() is false again afterwards. A failed read or decode travels as text in its own result,
 * so the other images still arrive.
 */
#include "colouring/view/ColPicImageLoader.h"

#include <chrono>

#include "colouring/HitTest.h"
#include "engine/io/TextureArchive.h"
#include "engine/render/ImageCodec.h"

namespace tv {

ColPicImageLoader::~ColPicImageLoader() {
    // A view closed while its images decode waits for them: the workers touch nothing else.
    for (auto& f : futures_)
        if (f.valid()) f.wait();
}

ColPicImageLoader::Decoded ColPicImageLoader::Run(const Job& job) {
    Decoded out;
    out.name = job.name;
    if (job.archive) {
        auto bytes = job.archive->Find(job.name + ".png");
        if (!bytes) {
            out.error = "the texture archive has no " + job.name;
            return out;
        }
        out.image = ImageCodec::Decode(bytes->data(), bytes->size(), &out.error);
    } else {
        out.image = ImageCodec::Load(job.file.string(), &out.error);
    }
    if (out.image.empty()) {
        if (out.error.empty()) out.error = "cannot decode " + job.name;
        return out;
    }
    // Pixels decide success: once the image is not empty, text left by the decoder must not make
    // it look failed.
    out.error.clear();
    if (job.withMask) {
        auto mask = std::make_shared<AlphaMask>();
        mask->width = out.image.width;
        mask->height = out.image.height;
        // Widening before the multiplication keeps a large picture from overflowing int.
        const size_t n = static_cast<size_t>(out.image.width) * out.image.height;
        mask->alpha.resize(n);
        // Four bytes a pixel, alpha last: pixel 2 has its alpha at byte 2 * 4 + 3 = 11.
        for (size_t i = 0; i < n; ++i) mask->alpha[i] = out.image.rgba[i * 4 + 3];
        out.mask = std::move(mask);
    }
    return out;
}

void ColPicImageLoader::Start(std::vector<Job> jobs) {
    for (Job& job : jobs)
        futures_.push_back(std::async(std::launch::async, [job = std::move(job)] {
            Decoded out = Run(job);
            ImageCodec::ReleaseThreadState();  // a failed decode left the image library's error here
            return out;
        }));
}

bool ColPicImageLoader::Ready() const {
    // A zero wait only asks for the state, so this can be polled each frame.
    for (const auto& f : futures_)
        if (f.valid() && f.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    return true;
}

std::vector<ColPicImageLoader::Decoded> ColPicImageLoader::Take() {
    std::vector<Decoded> out;
    for (auto& f : futures_)
        if (f.valid()) out.push_back(f.get());
    futures_.clear();
    return out;
}

}  // namespace tv
