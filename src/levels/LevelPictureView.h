#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tv {

class Colorizer;
class PendingTexture;
class RawImage;

/// A picture shown as the level path shows it, for the older level panel's detail view
/// when the picture has no view template of its own: its numbered outline, or its finished
/// image once it is totally painted, decoded off the main loop.
class LevelPictureView : public Behaviour {
public:
    Ref<RawImage> image;
    int maxSide = 768;

    void SetColorizer(const std::shared_ptr<const Colorizer>& colorizer);
    const std::shared_ptr<const Colorizer>& colorizer() const { return colorizer_; }

protected:
    void Update() override;

private:
    std::shared_ptr<const Colorizer> colorizer_;
    std::shared_ptr<PendingTexture> pending_;
};

}  // namespace tv
