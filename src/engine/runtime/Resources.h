#pragma once
#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace tv {

class AudioClip;
class FontLibrary;
class Paths;
class Texture;

/// Built-in textures, sprites and sound clips by name, loaded once and shared. A name is
/// looked up as a PNG in the generated art ("<generated>/sprites/<name>.png"), then under
/// the authored assets ("<assets>/<name>.png" or the path as given). A missing
/// image is logged once and replaced by a small white texture, so a scene still
/// builds and shows where the art is missing. Clips are looked up as WAV files among
/// the generated sounds and music ("<generated>/sounds/<name>.wav", ".../music/...");
/// a missing clip is logged once and stays empty, which every player treats as silence.
class Resources {
public:
    explicit Resources(const Paths& paths) : paths_(paths) {}
    ~Resources();
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    /// Starts decoding every image of the generated art on a few worker threads, so
    /// that the first scene finds them decoded while start-up does its other work;
    /// LoadTexture takes a decoded image from here (waiting for it if need be).
    void PrefetchGenerated();

    std::shared_ptr<Texture> LoadTexture(const std::string& name, bool keepPixels = false);
    /// The whole texture as a sprite. Same arguments give the same shared sprite.
    std::shared_ptr<Sprite> LoadSprite(const std::string& name, float pixelsPerUnit = 100, Vec2 pivot = {0.5f, 0.5f},
                                       SpriteBorder border = {});
    /// A sound clip; empty (never null) when missing or when the audio device is silent.
    std::shared_ptr<AudioClip> LoadClip(const std::string& name);
    /// Where a name resolves to, or empty when nothing is there.
    std::filesystem::path Find(const std::string& name) const;
    std::filesystem::path FindClip(const std::string& name) const;

    /// One line of bold text as a sprite for the world (white glyphs, tinted by the
    /// renderer), rendered once at `px` pixels and scaled so the line is `height` world
    /// units tall, pivot in its middle. Null when no font can be opened.
    std::shared_ptr<Sprite> TextSprite(const std::string& text, int px, float height);
    void SetFonts(FontLibrary* fonts) { fonts_ = fonts; }

private:
    struct Pending;
    /// The decoded image of `file` if it was prefetched (waits for it), else null.
    std::shared_ptr<Pending> TakePrefetched(const std::filesystem::path& file);

    const Paths& paths_;
    FontLibrary* fonts_ = nullptr;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
    std::map<std::string, std::shared_ptr<Sprite>> sprites_;
    std::map<std::string, std::shared_ptr<AudioClip>> clips_;

    // Prefetched decodes, by file; the workers fill them in under the mutex.
    std::mutex mutex_;
    std::condition_variable decoded_;
    std::map<std::filesystem::path, std::shared_ptr<Pending>> prefetched_;
    std::vector<std::thread> workers_;
};

}  // namespace tv
