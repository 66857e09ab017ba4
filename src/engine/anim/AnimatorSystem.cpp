/*
 * Keeps refs to the animators that are on and steps each once per Animate pass.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"

namespace tv {

void AnimatorSystem::Install(Engine& engine) {
    engine.AddSystem(this);
    engine.Provide<AnimatorSystem>(this);
}

void AnimatorSystem::Add(Animator* a) {
    // An animator switched off and on between two passes is still listed; adding it again would
    // step it twice per frame.
    if (!a || std::find(animators_.begin(), animators_.end(), Ref<Animator>(a)) != animators_.end()) return;
    animators_.emplace_back(a);
}

void AnimatorSystem::Remove(Animator* a) {
    ObjectId id = a ? a->id() : ObjectId{};
    std::erase_if(animators_, [&](const Ref<Animator>& r) { return r.id() == id; });
}

void AnimatorSystem::Animate(Engine& engine) {
    std::erase_if(animators_, [](const Ref<Animator>& r) {
        Animator* a = r.get();
        return !a || !a->isActiveAndEnabled() || a->IsDestroyRequested();
    });
    // Setters and event handlers run inside Step and may switch animators on, which grows
    // animators_; the copy keeps this loop valid.
    const std::vector<Ref<Animator>> snapshot = animators_;
    const Time& time = engine.time();
    for (const Ref<Animator>& ref : snapshot) {
        Animator* a = ref.get();
        // Checked again, as an earlier Step may have switched this one off.
        if (!a || !a->isActiveAndEnabled() || a->IsDestroyRequested()) continue;
        a->Step(a->updateMode == AnimatorUpdateMode::UnscaledTime ? time.unscaledDeltaTime : time.deltaTime);
    }
}

}  // namespace tv
