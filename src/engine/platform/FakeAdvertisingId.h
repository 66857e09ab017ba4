#pragma once
#include <string>

#include "engine/platform/IAdvertisingId.h"

namespace tv {

/// Returns a fixed id; tests may change it.
class FakeAdvertisingId final : public IAdvertisingId {
public:
    std::string id = "00000000-0000-4000-8000-000000000000";
    std::string Get() const override { return id; }
};

}  // namespace tv
