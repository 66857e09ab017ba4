/*
 * Appends each call's arguments as owned strings, whatever `succeed` says, and then answers with
 * `succeed`; ShareText has no result and leaves the last location alone.
 */
#include "engine/platform/FakeShare.h"

namespace tv {

bool FakeShare::Share(const std::string& filePath, std::string_view title, std::string_view text) {
    shares.push_back({filePath, std::string(title), std::string(text)});
    // A scripted failure keeps the location of the earlier success.
    if (succeed) last_ = location;
    return succeed;
}

void FakeShare::ShareText(std::string_view title, std::string_view text) {
    shares.push_back({"", std::string(title), std::string(text)});
}

bool FakeShare::SaveImageToGallery(std::string_view bytes, std::string_view album,
                                   std::string_view fileName) {
    saves.push_back({std::string(bytes), std::string(album), std::string(fileName)});
    if (succeed) last_ = location;
    return succeed;
}

}  // namespace tv
