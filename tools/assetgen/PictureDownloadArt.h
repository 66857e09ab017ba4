#pragma once
#include <string>

namespace tvgen {

/// Paints the picture download control into <outDir>/sprites/picture_download/: the
/// button's disc, its soft shadow, the ring (track and progress), the dot that rounds the
/// progress arc's ends, and the download and stop icons. All white, tinted by the game. Returns false and
/// prints why on failure.
bool WritePictureDownloadArt(const std::string& outDir);

}  // namespace tvgen
