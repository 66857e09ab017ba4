#pragma once

namespace tv {

/// A screen that tidies itself up for a screen capture: PrepareSceneForShare just before
/// the frame that is captured, ReturnSceneToDefault right after it.
class IShareAbleScreen {
public:
    virtual ~IShareAbleScreen() = default;
    virtual void PrepareSceneForShare() = 0;
    virtual void ReturnSceneToDefault() = 0;
};

}  // namespace tv
