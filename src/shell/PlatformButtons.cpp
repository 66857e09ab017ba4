/*
 * Settles the platform when the build is compiled and switches the two games-service buttons to
 * suit it; either button may be null.
 */
#include "shell/PlatformButtons.h"

#include "engine/core/GameObject.h"

namespace tv {

DevicePlatform CurrentDevicePlatform() {
#if defined(__ANDROID__)
    return DevicePlatform::Android;
#elif defined(__APPLE__) && defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE
    return DevicePlatform::IPhone;
#else
    // Mac builds end here as well: __APPLE__ is defined for them, but TARGET_OS_IPHONE is not 1.
    return DevicePlatform::Other;
#endif
}

void ApplyPlatformButtons(DevicePlatform platform, GameObject* googlePlayButton,
                          GameObject* gameCenterButton) {
    switch (platform) {
        case DevicePlatform::Android:
            // The Google Play button is not touched, so it keeps the state it had.
            if (gameCenterButton) gameCenterButton->SetActive(false);
            break;
        case DevicePlatform::IPhone:
            if (googlePlayButton) googlePlayButton->SetActive(false);
            if (gameCenterButton) gameCenterButton->SetActive(true);
            break;
        case DevicePlatform::Other:
            break;
    }
}

}  // namespace tv
