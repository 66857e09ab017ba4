#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace tv {

struct AlphaMask;
class Texture;

/// The images of a downloaded picture as they come out of its texture archive: the
/// textures, and by name once FillDictionary has run. Beside each texture the alpha of
/// its pixels, kept for the areas' pixel hit tests.
class ColPicUITextures : public Behaviour {
public:
    ColPicUITextures() { SetWantsFrameCallbacks(false); }

    std::vector<std::shared_ptr<Texture>> textures;
    std::map<std::string, std::shared_ptr<Texture>> texturesDict;
    std::map<std::string, std::shared_ptr<const AlphaMask>> masks;

    /// Every texture of the list under its own name.
    void FillDictionary();
    std::shared_ptr<Texture> Find(const std::string& name) const;
};

}  // namespace tv
