// Tovanel: command line, window and the frame loop. The order of work inside
// one frame is written once, in Engine::Tick (src/engine/core/Engine.h).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "scenes/Boot.h"

namespace {

struct Args {
    tv::RuntimeOptions runtime;
    std::optional<long> frames;
    std::string scene;
    std::string screenshot;
    bool autoplay = false;
};

const char* kUsage =
    "usage: tovanel [--headless] [--frames N] [--scene NAME] [--data-dir DIR] [--seed N]\n"
    "               [--screenshot FILE] [--size WxH] [--autoplay]";

bool ParseLong(const std::string& s, long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (*end != '\0' || v < 0) return false;
    out = v;
    return true;
}

// Returns an error text, or empty on success.
std::string Parse(int argc, char** argv, Args& a) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        long n = 0;
        if (arg == "--headless") {
            a.runtime.headless = true;
        } else if (arg == "--autoplay") {
            a.autoplay = true;
        } else if (arg == "--frames") {
            if (!value(v) || !ParseLong(v, n)) return "--frames needs a whole number";
            a.frames = n;
        } else if (arg == "--seed") {
            if (!value(v) || !ParseLong(v, n)) return "--seed needs a whole number";
            a.runtime.seed = static_cast<uint64_t>(n);
        } else if (arg == "--scene") {
            if (!value(a.scene) || a.scene.empty()) return "--scene needs a name";
        } else if (arg == "--data-dir") {
            if (!value(a.runtime.dataDir) || a.runtime.dataDir.empty()) return "--data-dir needs a folder";
        } else if (arg == "--screenshot") {
            if (!value(a.screenshot) || a.screenshot.empty()) return "--screenshot needs a file name";
        } else if (arg == "--size") {
            int w = 0, h = 0;
            if (!value(v) || std::sscanf(v.c_str(), "%dx%d", &w, &h) != 2 || w < 64 || h < 64 || w > 8192 ||
                h > 8192)
                return "--size needs WIDTHxHEIGHT, e.g. 540x960";
            a.runtime.width = w;
            a.runtime.height = h;
        } else if (arg == "--help" || arg == "-h") {
            return "help";
        } else {
            return "unknown option '" + arg + "'";
        }
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    Args args;
    std::string err = Parse(argc, argv, args);
    if (err == "help") {
        std::puts(kUsage);
        return 0;
    }
    if (!err.empty()) {
        std::fprintf(stderr, "tovanel: %s\n%s\n", err.c_str(), kUsage);
        return 2;
    }
    if (args.runtime.headless) {
        // Headless runs are deterministic: fixed frame time, no pacing.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }

    tv::Runtime runtime;
    if (!runtime.Start(args.runtime, &err)) {
        std::fprintf(stderr, "tovanel: %s\n", err.c_str());
        return 1;
    }
    // Settings, layers and scenes are in place before the first scene wakes.
    tv::BootGame(runtime.engine(), {args.autoplay});
    std::string first = args.scene.empty() ? tv::FirstSceneName() : args.scene;
    if (!runtime.engine().scenes().LoadScene(first)) {
        std::fprintf(stderr, "tovanel: unknown scene '%s'\n", first.c_str());
        return 2;
    }

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    long frame = 0;
    while (!runtime.quitRequested() && (!args.frames || frame < *args.frames)) {
        double dt;
        if (args.runtime.headless) {
            dt = args.runtime.fixedFrameTime;
        } else {
            auto now = Clock::now();
            dt = std::chrono::duration<double>(now - last).count();
            last = now;
        }
        runtime.Frame(dt);
        ++frame;
        if (!args.runtime.headless) {
            int fps = runtime.engine().time().targetFrameRate;
            if (fps > 0) {
                auto next = last + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
                std::this_thread::sleep_until(next);
            }
        }
    }
    if (!args.screenshot.empty()) {
        if (!runtime.Screenshot(args.screenshot, &err)) {
            std::fprintf(stderr, "tovanel: screenshot failed: %s\n", err.c_str());
            return 1;
        }
    }
    return 0;
}
