#pragma once
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Window.h"

namespace tv {

struct AlphaMask;
class TextureArchive;

/// Decodes a colouring view's images away from the main thread, so that opening a big
/// picture never holds a frame: each image is read and decoded by a worker, and the
/// main thread only takes the finished pixels (making textures of them is a move; the
/// upload happens at the first draw).
class ColPicImageLoader {
public:
    struct Job {
        std::string name;                               // the texture's name
        std::filesystem::path file;                     // a PNG file, or
        std::shared_ptr<const TextureArchive> archive;  // an archive holding name + ".png"
        bool withMask = false;                          // keep the alpha for hit tests
    };
    struct Decoded {
        std::string name;
        Image image;
        std::shared_ptr<const AlphaMask> mask;
        std::string error;  // empty when decoded
    };

    ColPicImageLoader() = default;
    ~ColPicImageLoader();
    ColPicImageLoader(const ColPicImageLoader&) = delete;
    ColPicImageLoader& operator=(const ColPicImageLoader&) = delete;

    /// Starts every job on a worker of its own.
    void Start(std::vector<Job> jobs);
    bool started() const { return !futures_.empty(); }
    /// Every job is done (true when none was started).
    bool Ready() const;
    /// The results in job order; waits for those not done yet.
    std::vector<Decoded> Take();

    /// One job, on the calling thread.
    static Decoded Run(const Job& job);

private:
    std::vector<std::future<Decoded>> futures_;
};

}  // namespace tv
