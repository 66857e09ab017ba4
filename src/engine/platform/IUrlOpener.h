#pragma once
#include <string_view>

namespace tv {

/// Opens web addresses in the system browser.
class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;

    /// Only http:// and https:// addresses are opened; anything else is refused
    /// and logged. True when the address was handed to the browser.
    virtual bool OpenURL(std::string_view url) = 0;

    /// The address check every implementation applies: an http or https scheme
    /// (any case), a host part, and no spaces or control characters.
    static bool IsOpenable(std::string_view url);
};

}  // namespace tv
