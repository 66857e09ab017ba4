#pragma once
#include <string>
#include <vector>

#include "engine/platform/IShare.h"

namespace tv {

/// Records every share and gallery save; `succeed` scripts the result.
class FakeShare final : public IShare {
public:
    struct Shared {
        std::string filePath, title, text;  // filePath empty for ShareText
    };
    struct Saved {
        std::string bytes, album, fileName;
    };

    bool succeed = true;
    /// What LastLocation answers after a successful call.
    std::string location;
    std::vector<Shared> shares;
    std::vector<Saved> saves;

    bool Share(const std::string& filePath, std::string_view title, std::string_view text) override;
    void ShareText(std::string_view title, std::string_view text) override;
    bool SaveImageToGallery(std::string_view bytes, std::string_view album,
                            std::string_view fileName) override;
    std::string LastLocation() const override { return last_; }

private:
    std::string last_;
};

}  // namespace tv
