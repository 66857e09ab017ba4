// Tovanel: command line, window and the frame loop. The order of work inside
// one frame is written once, in Engine::Tick (src/engine/core/Engine.h).
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <limits>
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
    std::string autoplayUntil;  ///< "picture.stage", as the levels are named
};

const char* kUsage =
    "usage: tovanel [--headless] [--frames N] [--scene NAME] [--data-dir DIR] [--seed N]\n"
    "               [--screenshot FILE] [--size WxH] [--safe-area T,B,L,R] [--autoplay]\n"
    "               [--speed N] [--autoplay-until P.S]";

// A whole number from lo to hi and nothing else: no sign, no blanks, nothing after it.
template <class T>
bool ParseNumber(std::string_view s, T lo, T hi, T& out) {
    T v{};
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || s.front() == '-' || ec != std::errc() || end != s.data() + s.size() || v < lo || v > hi)
        return false;
    out = v;
    return true;
}

constexpr long kMaxFrames = std::numeric_limits<int>::max();
constexpr int kMaxSpeed = 16;

// "WIDTHxHEIGHT", each from 64 to 8192.
bool ParseSize(std::string_view s, int& w, int& h) {
    size_t x = s.find('x');
    return x != std::string_view::npos && ParseNumber(s.substr(0, x), 64, 8192, w) &&
           ParseNumber(s.substr(x + 1), 64, 8192, h);
}

// "TOP,BOTTOM,LEFT,RIGHT": four whole numbers of pixels, each from 0 to 8192.
bool ParseInsets(std::string_view s, tv::SafeAreaInsets& out) {
    int v[4] = {};
    for (int k = 0; k < 4; ++k) {
        const size_t comma = k < 3 ? s.find(',') : std::string_view::npos;
        if (k < 3 && comma == std::string_view::npos) return false;
        if (!ParseNumber(s.substr(0, comma), 0, 8192, v[k])) return false;
        s = k < 3 ? s.substr(comma + 1) : std::string_view{};
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

// "PICTURE.STAGE" as the levels are named ("2.1": picture 2's first stage), written back
// in its plain form.
bool ParseStage(std::string_view s, std::string& out) {
    const size_t dot = s.find('.');
    int picture = 0, stage = 0;
    if (dot == std::string_view::npos || !ParseNumber(s.substr(0, dot), 0, 9999, picture) ||
        !ParseNumber(s.substr(dot + 1), 1, 9999, stage))
        return false;
    out = std::to_string(picture) + "." + std::to_string(stage);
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
        uint64_t seed = 0;
        if (arg == "--headless") {
            a.runtime.headless = true;
        } else if (arg == "--autoplay") {
            a.autoplay = true;
        } else if (arg == "--frames") {
            if (!value(v) || !ParseNumber(v, 0L, kMaxFrames, n))
                return "--frames needs a whole number from 0 to " + std::to_string(kMaxFrames);
            a.frames = n;
        } else if (arg == "--seed") {
            if (!value(v) || !ParseNumber(v, uint64_t{0}, std::numeric_limits<uint64_t>::max(), seed))
                return "--seed needs a whole number from 0 to " + std::to_string(std::numeric_limits<uint64_t>::max());
            a.runtime.seed = seed;
        } else if (arg == "--scene") {
            if (!value(a.scene) || a.scene.empty()) return "--scene needs a name";
        } else if (arg == "--data-dir") {
            if (!value(a.runtime.dataDir) || a.runtime.dataDir.empty()) return "--data-dir needs a folder";
        } else if (arg == "--screenshot") {
            if (!value(a.screenshot) || a.screenshot.empty()) return "--screenshot needs a file name";
        } else if (arg == "--size") {
            int w = 0, h = 0;
            if (!value(v) || !ParseSize(v, w, h)) return "--size needs WIDTHxHEIGHT from 64 to 8192, e.g. 540x960";
            a.runtime.width = w;
            a.runtime.height = h;
        } else if (arg == "--safe-area") {
            tv::SafeAreaInsets in;
            if (!value(v) || !ParseInsets(v, in))
                return "--safe-area needs TOP,BOTTOM,LEFT,RIGHT in whole pixels from 0 to 8192, e.g. "
                       "74,59,0,0";
            a.runtime.safeArea = in;
        } else if (arg == "--speed") {
            int speed = 0;
            if (!value(v) || !ParseNumber(v, 1, kMaxSpeed, speed))
                return "--speed needs a whole number from 1 to " + std::to_string(kMaxSpeed);
            a.runtime.speed = speed;
        } else if (arg == "--autoplay-until") {
            if (!value(v) || !ParseStage(v, a.autoplayUntil))
                return "--autoplay-until needs a stage as PICTURE.STAGE, e.g. 2.1";
        } else if (arg == "--help" || arg == "-h") {
            return "help";
        } else {
            return "unknown option '" + arg + "'";
        }
    }
    // Fast-forward is for watching the unattended player; a person plays at the game's own
    // pace, and a headless run already goes as fast as the machine allows.
    if (a.runtime.speed > 1 && !a.autoplay) return "--speed needs --autoplay";
    if (!a.autoplayUntil.empty() && !a.autoplay) return "--autoplay-until needs --autoplay";
    if (a.runtime.speed > 1 && a.runtime.headless) return "--speed is for a window (--headless runs unpaced)";
    // The strips must leave some of the screen, whichever order the flags came in.
    if (const auto& in = a.runtime.safeArea;
        in && (in->top + in->bottom >= a.runtime.height || in->left + in->right >= a.runtime.width))
        return "--safe-area leaves nothing of the " + std::to_string(a.runtime.width) + "x" +
               std::to_string(a.runtime.height) + " screen";
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    // A closed stderr pipe (`tovanel | head`) must not kill the game mid-save: writes to it
    // fail instead, and the log stops writing there.
    std::signal(SIGPIPE, SIG_IGN);
    tv::TuneAllocator();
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
        // Nothing is heard through the dummy driver: opening it would only cost start-up
        // time and a wait for its thread at exit.
        const char* audio = std::getenv("SDL_AUDIODRIVER");
        args.runtime.audio = !(audio && std::string(audio) == "dummy");
    }

    tv::Runtime runtime;
    // The scene names are checked before the runtime starts: a wrong one stops here, before
    // any folder is made or any file touched. (BootGame registers the same builders again.)
    tv::RegisterScenes(runtime.engine().scenes(), {args.autoplay, args.autoplayUntil});
    if (!args.scene.empty() && !runtime.engine().scenes().Has(args.scene)) {
        std::fprintf(stderr, "tovanel: unknown scene '%s'\n", args.scene.c_str());
        return 2;
    }
    if (!runtime.Start(args.runtime, &err)) {
        std::fprintf(stderr, "tovanel: %s\n", err.c_str());
        return 1;
    }
    // Settings, layers and scenes are in place before the first scene wakes.
    tv::BootGame(runtime.engine(), {args.autoplay, args.autoplayUntil});
    // The intro on a first launch, the splash afterwards (the settings are read by now).
    const std::string first = args.scene.empty() ? tv::OpeningSceneName(runtime.engine()) : args.scene;
    if (!runtime.engine().scenes().LoadScene(first)) {
        std::fprintf(stderr, "tovanel: scene '%s' did not load\n", first.c_str());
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
