#include "shell/ParentPlaceChanger.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace tv {

void ParentPlaceChanger::ChangePlaceOfParent(Vec3 offset, const std::function<void()>& onColmplete) {
    if (!onColmplete) {
        Log::Warning("parent place changer: no completion given; nothing moved");
        return;
    }
    // World positions: the children stay put however the object is scaled or turned.
    Transform* t = transform();
    const std::vector<Transform*> children = t->children();
    std::vector<Vec3> at;
    at.reserve(children.size());
    for (Transform* c : children) at.push_back(c->position());
    t->Translate(offset);
    for (size_t i = 0; i < children.size(); ++i) children[i]->SetPosition(at[i]);
    onColmplete();
}

}  // namespace tv
