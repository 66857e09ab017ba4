#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/IUrlOpener.h"

namespace tv {

/// Opens addresses with xdg-open, started directly (no shell) and left to run on its own.
class DesktopUrlOpener final : public IUrlOpener {
public:
    /// Starts `program` with `args`; true when it was started.
    using Launcher = std::function<bool(const std::string& program, const std::vector<std::string>& args)>;

    /// `launcher` defaults to SpawnDetached; tests pass a recorder.
    explicit DesktopUrlOpener(Launcher launcher = {}, std::string program = "xdg-open");

    bool OpenURL(std::string_view url) override;

    /// Starts `program` (looked up in PATH unless it holds a '/') with `args` as
    /// separate arguments, in its own session with stdio on /dev/null; a
    /// background thread reaps it. False (and logged) when it is not installed or
    /// cannot be started. Never goes through a shell.
    static bool SpawnDetached(const std::string& program, const std::vector<std::string>& args);

private:
    Launcher launcher_;
    std::string program_;
};

}  // namespace tv
