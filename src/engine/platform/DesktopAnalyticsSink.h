#pragma once
#include <filesystem>

#include "engine/platform/IAnalyticsSink.h"

namespace tv {

/// Appends every event as one JSON line to <dataDir>/analytics.jsonl. There is
/// no network transport on desktop: nothing leaves the machine, whatever
/// `sendEnabled` says. Registered secrets are masked in every line.
class DesktopAnalyticsSink final : public IAnalyticsSink {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    DesktopAnalyticsSink(const std::filesystem::path& dataDir, bool sendEnabled);

    void Record(const AnalyticsEvent& event) override;
    bool SendEnabled() const override { return sendEnabled_; }

    const std::filesystem::path& FilePath() const { return file_; }

private:
    std::filesystem::path file_;
    bool sendEnabled_;
    bool warned_ = false;
};

}  // namespace tv
