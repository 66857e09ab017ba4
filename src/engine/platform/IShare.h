#pragma once
#include <string>
#include <string_view>

namespace tv {

/// The device's share sheet and photo gallery.
class IShare {
public:
    virtual ~IShare() = default;

    /// Offer a file with a title and a text to other apps. False when the file
    /// could not be handed over (missing, unreadable).
    virtual bool Share(const std::string& filePath, std::string_view title, std::string_view text) = 0;

    /// Offer a text alone (a "send" intent on phones).
    virtual void ShareText(std::string_view title, std::string_view text) = 0;

    /// Store image bytes in the photo gallery, in `album`. Both names come from
    /// outside and are cleaned so that the image never lands outside the gallery;
    /// empty names get defaults. An existing image is never overwritten.
    virtual bool SaveImageToGallery(std::string_view bytes, std::string_view album,
                                    std::string_view fileName) = 0;

    /// Where the last successful Share or SaveImageToGallery left its file for the player
    /// to find (the desktop's pictures folder); empty where the system takes the file over.
    virtual std::string LastLocation() const { return {}; }
};

}  // namespace tv
