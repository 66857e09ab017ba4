#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace tv {

/// Strips of the screen a phone keeps for its notch, rounded corners and system bars, in
/// pixels from each edge.
struct SafeAreaInsets {
    int top = 0, bottom = 0, left = 0, right = 0;
};

/// What the program (or a test) asks of the runtime at start-up.
struct RuntimeOptions {
    bool headless = false;       ///< SDL dummy video driver, software renderer, fixed frame time
    int width = 540;             ///< window size in pixels
    int height = 960;
    /// A phone's unsafe strips: the screen reports the rest as its safe area, and a window
    /// shades the strips (a notch at the top, a home bar at the bottom) to show the shape.
    std::optional<SafeAreaInsets> safeArea;
    std::string dataDir;         ///< empty: the default data folder (or TOVANEL_DATA_DIR)
    std::optional<uint64_t> seed;///< fixed random seed
    double fixedFrameTime = 1.0 / 60.0;  ///< headless and test frames
    bool window = true;          ///< false: no window at all (pure logic tests)
    bool fakePlatform = false;   ///< scriptable fakes in place of share, ads, analytics... (tests)
    bool audio = true;           ///< open the audio device (silent fallback when there is none)
    bool prefetchArt = true;     ///< decode the generated art on worker threads at start
    /// Game frames run for every frame shown (1 and up): a watch speed for unattended runs.
    /// Each is a whole frame of the real frame time, fixed steps and all; only the last is
    /// presented, so the game goes this many times as fast and plays exactly as it would.
    int speed = 1;
};

}  // namespace tv
