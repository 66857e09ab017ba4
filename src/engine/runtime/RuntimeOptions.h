#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace tv {

/// What the program (or a test) asks of the runtime at start-up.
struct RuntimeOptions {
    bool headless = false;       ///< SDL dummy video driver, software renderer, fixed frame time
    int width = 540;             ///< window size in pixels
    int height = 960;
    std::string dataDir;         ///< empty: the default data folder (or TOVANEL_DATA_DIR)
    std::optional<uint64_t> seed;///< fixed random seed
    double fixedFrameTime = 1.0 / 60.0;  ///< headless and test frames
    bool window = true;          ///< false: no window at all (pure logic tests)
    bool fakePlatform = false;   ///< scriptable fakes in place of share, ads, analytics... (tests)
    bool audio = true;           ///< open the audio device (silent fallback when there is none)
    bool prefetchArt = true;     ///< decode the generated art on worker threads at start
};

}  // namespace tv
