#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/platform/IAdvertisingId.h"

namespace tv {

/// Desktop advertising id: a random UUID v4 made on the first run and kept in
/// <dataDir>/advertising_id, so every later run reports the same one.
class AdvertisingId final : public IAdvertisingId {
public:
    static constexpr const char* kFileName = "advertising_id";

    /// Reads the stored id, or makes and stores a new one when it is missing or damaged.
    explicit AdvertisingId(const std::filesystem::path& dataDir);

    std::string Get() const override { return id_; }

    static std::string NewUuidV4();
    static bool IsUuidV4(std::string_view text);

private:
    std::string id_;
};

}  // namespace tv
