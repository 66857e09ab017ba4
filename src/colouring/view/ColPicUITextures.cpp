/*
 * Indexes a picture's textures by their own names; of two with the same name the later wins, and
 * an unknown name gives null.
 */
#include "colouring/view/ColPicUITextures.h"

#include "colouring/HitTest.h"
#include "engine/render/Texture.h"

namespace tv {

void ColPicUITextures::FillDictionary() {
    for (const std::shared_ptr<Texture>& t : textures)
        if (t) texturesDict[t->name()] = t;
}

std::shared_ptr<Texture> ColPicUITextures::Find(const std::string& name) const {
    auto it = texturesDict.find(name);
    return it == texturesDict.end() ? nullptr : it->second;
}

}  // namespace tv
