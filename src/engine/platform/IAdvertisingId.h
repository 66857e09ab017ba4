#pragma once
#include <string>

namespace tv {

/// The device's advertising identifier.
class IAdvertisingId {
public:
    virtual ~IAdvertisingId() = default;
    /// A lowercase UUID text, e.g. "1b4e28ba-2fa1-4d2e-883f-0016d3cca427".
    virtual std::string Get() const = 0;
};

}  // namespace tv
