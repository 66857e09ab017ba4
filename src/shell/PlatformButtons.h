#pragma once

namespace tv {

class GameObject;

/// The platform a build runs on, as far as the menus care: which games-service
/// button they show.
enum class DevicePlatform { Android, IPhone, Other };

/// What this build was compiled for (desktop builds: Other).
DevicePlatform CurrentDevicePlatform();

/// Android hides the Game Center button; iPhone hides the Google Play one and shows
/// Game Center; anywhere else both stay as the scene made them.
void ApplyPlatformButtons(DevicePlatform platform, GameObject* googlePlayButton,
                          GameObject* gameCenterButton);

}  // namespace tv
