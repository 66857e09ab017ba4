#pragma once
#include <string>
#include <vector>

#include "engine/platform/IUrlOpener.h"

namespace tv {

/// Applies the same address check as the desktop opener and records the outcome.
class FakeUrlOpener final : public IUrlOpener {
public:
    std::vector<std::string> opened;
    std::vector<std::string> refused;

    bool OpenURL(std::string_view url) override;
};

}  // namespace tv
