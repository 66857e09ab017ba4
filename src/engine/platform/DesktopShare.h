#pragma once
#include <filesystem>

#include "engine/platform/IShare.h"

namespace tv {

/// Desktop stand-in for the share sheet: a shared file is copied to
/// <pictures>/Tovanel/Shared and the title and text are logged; gallery images
/// go to <pictures>/<album>/.
class DesktopShare final : public IShare {
public:
    static constexpr const char* kDefaultAlbum = "Tovanel";
    static constexpr const char* kDefaultFileName = "image.png";

    /// `picturesDir` is the gallery root (see platform_files::DefaultPicturesDir).
    explicit DesktopShare(std::filesystem::path picturesDir);

    bool Share(const std::string& filePath, std::string_view title, std::string_view text) override;
    void ShareText(std::string_view title, std::string_view text) override;
    bool SaveImageToGallery(std::string_view bytes, std::string_view album,
                            std::string_view fileName) override;

    std::string LastLocation() const override { return last_.string(); }

    /// Where shared files are copied.
    std::filesystem::path SharedDir() const;

private:
    std::filesystem::path root_;
    std::filesystem::path last_;
};

}  // namespace tv
