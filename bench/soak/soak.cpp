// Soak: the whole game left to the unattended player for an hour of game time, as fast
// as the machine runs it, headless: levels over the level path, replays, continues, bonus
// levels, colouring with downloads from a picture server on the loopback. It fails (exit 1)
// when the memory on arrival at the level path grows more than 10 % over its base, when any
// line is logged at error level, or when nothing happens for five game minutes.
//
// Memory is compared like for like: on every arrival at the level path (the same scene,
// the same pictures), once it has settled (half a second after it became active and its
// pictures decoded). The base is the first such sample after the first game minute and
// after the run's first picture download: the first download maps the web library and its
// TLS libraries and shows the download panel's art for the first time, a one-time step of
// about 7 MB that the first minute does not reach. Level starts are sampled the same way
// and reported (levels differ: pictures, stages, bonus levels), as is the colouring scene
// (it holds what its picture needs, and pictures differ in size), and RSS at boot, its peak
// and its end.
//   soak [--minutes N] [--data-dir DIR] [--seed N]
//   TOVANEL_SOAK_TRACE=1       a line per sample: where the memory is (heap, mappings, textures)
//   TOVANEL_SOAK_EVERY_MINUTE=1  a line for every game minute, not every fifth
//   TOVANEL_SOAK_ECHO=1        the game's log on stderr
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "PictureServer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/SettingsStore.h"
#include "engine/render/Texture.h"
#include "engine/runtime/AsyncTextureLoader.h"
#include "engine/runtime/MemoryRelease.h"
#include "engine/runtime/Runtime.h"
#include "scenes/Boot.h"

namespace fs = std::filesystem;

namespace {

struct Memory {
    long rss = 0, anon = 0, file = 0;  // kB
};

Memory ReadMemory() {
    Memory m;
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);) {
        auto value = [&](const char* key) {
            return line.rfind(key, 0) == 0 ? std::atol(line.c_str() + std::strlen(key)) : -1;
        };
        if (long v = value("VmRSS:"); v >= 0) m.rss = v;
        if (long v = value("RssAnon:"); v >= 0) m.anon = v;
        if (long v = value("RssFile:"); v >= 0) m.file += v;
        if (long v = value("RssShmem:"); v >= 0) m.file += v;
    }
    return m;
}

struct Counts {
    std::atomic<int> deaths{0}, replays{0}, continues{0}, bonus{0}, paints{0}, colourVisits{0}, downloads{0},
        errors{0}, warnings{0};
    std::mutex m;
    std::vector<std::string> errorLines, warningLines;
};

// "... after 12 paints" -> 12
int PaintsIn(std::string_view line) {
    const size_t at = line.find(" after ");
    return at == std::string_view::npos ? 0 : std::atoi(std::string(line.substr(at + 7)).c_str());
}

struct Sample {
    long frame;
    Memory memory;
    int downloads;  // pictures downloaded by then
};

// First, highest and last of a series of samples, against a base.
struct Series {
    long base = 0, high = 0, last = 0;
    int count = 0;
    void Add(long kb) {
        if (count++ == 0) base = kb;
        high = std::max(high, kb);
        last = kb;
    }
    double HighPercent() const { return base ? 100.0 * (high - base) / base : 0.0; }
    double LastPercent() const { return base ? 100.0 * (last - base) / base : 0.0; }
};

}  // namespace

int main(int argc, char** argv) {
    double minutes = 60;
    std::string dataDir;
    uint64_t seed = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--minutes")
            minutes = std::atof(argv[i + 1]);
        else if (a == "--data-dir")
            dataDir = argv[i + 1];
        else if (a == "--seed")
            seed = std::strtoull(argv[i + 1], nullptr, 10);
    }
    if (minutes < 2) {
        std::fprintf(stderr, "soak: --minutes must be at least 2 (the first minute is the warm-up)\n");
        return 2;
    }
    fs::path root;
    if (dataDir.empty()) {
        std::string templ = (fs::temp_directory_path() / "tovanel-soak-XXXXXX").string();
        if (!mkdtemp(templ.data())) return 2;
        root = templ;
        dataDir = (root / "data").string();
    }

    tvpics::PictureServerOptions server;
    server.root = fs::path(TOVANEL_GENERATED_DIR) / "picture_server";
    server.accounts = {{"soak", "soak@tovanel.games", "Soak-run-pass-1"}};
    tvpics::PictureServer pictures(server);
    std::string why;
    const int port = pictures.Start(&why);
    if (port <= 0) {
        std::fprintf(stderr, "soak: picture server: %s\n", why.c_str());
        return 2;
    }
    tv::Files::CreateFolder(dataDir);
    tv::Files::WriteAtomic(fs::path(dataDir) / "tovanel.conf",
                           "picture_server = http://127.0.0.1:" + std::to_string(port) +
                               "\npicture_server_username = soak\npicture_server_email = soak@tovanel.games\n"
                               "picture_server_password = Soak-run-pass-1\n");

    Counts counts;
    tv::Log::SetEcho(std::getenv("TOVANEL_SOAK_ECHO") != nullptr);
    tv::Log::SetSink([&counts](tv::LogLevel level, std::string_view line) {
        if (level >= tv::LogLevel::Error) {
            ++counts.errors;
            std::lock_guard lock(counts.m);
            if (counts.errorLines.size() < 20) counts.errorLines.emplace_back(line);
        }
        if (level == tv::LogLevel::Warning) {
            ++counts.warnings;
            std::lock_guard lock(counts.m);
            if (counts.warningLines.size() < 5) counts.warningLines.emplace_back(line);
        }
        if (line.find("Dot died") != std::string_view::npos) ++counts.deaths;
        if (line.find("autoplay: replay") != std::string_view::npos) ++counts.replays;
        if (line.find("autoplay: continue") != std::string_view::npos) ++counts.continues;
        if (line.find("autoplay: bonus level") != std::string_view::npos) ++counts.bonus;
        if (line.find("picture server: ") != std::string_view::npos &&
            line.find(" stored, ") != std::string_view::npos)
            ++counts.downloads;
        if (line.find("autoplay: leaving the colouring scene") != std::string_view::npos) {
            ++counts.colourVisits;
            counts.paints += PaintsIn(line);
        }
    });

    int exitCode = 0;
    tv::TuneAllocator();  // as the program does
    {
        tv::RuntimeOptions options;
        options.headless = true;
        options.width = 270;
        options.height = 480;
        options.dataDir = dataDir;
        options.seed = seed;
        options.audio = false;
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        tv::Runtime runtime;
        std::string err;
        if (!runtime.Start(options, &err)) {
            std::fprintf(stderr, "soak: %s\n", err.c_str());
            return 2;
        }
        tv::BootGame(runtime.engine(), {.autoplay = true});
        if (!runtime.engine().scenes().LoadScene(tv::OpeningSceneName(runtime.engine()))) return 2;
        const tv::AsyncTextureLoader* pictureLoader = runtime.engine().Get<tv::AsyncTextureLoader>();
        const bool trace = std::getenv("TOVANEL_SOAK_TRACE") != nullptr;

        const long framesPerMinute = static_cast<long>(60.0 / options.fixedFrameTime + 0.5);
        const long settleFrames = framesPerMinute / 120;  // half a second

        // Samples on arrival at the level path, at the start of a level and on opening the
        // colouring scene, taken once the scene has settled: half a second after it became
        // active, then as soon as no picture is left decoding for two frames in a row.
        int sceneLoads = 0, pathArrivals = 0, levelStarts = 0;
        std::string sampling;  // the scene a sample is due for
        long sampleFrom = -1, frameNow = 0;
        int idleFrames = 0;
        std::vector<Sample> pathSamples, levelSamples, colouringSamples;
        std::vector<double> releaseMs;
        const tv::MemoryRelease* release = runtime.engine().Get<tv::MemoryRelease>();
        int releasesSeen = 0;
        auto loaded = runtime.engine().scenes().sceneLoaded.Subscribe([&](const std::string& name) {
            ++sceneLoads;
            sampling.clear();
            if (name == "LevelSelection") ++pathArrivals;
            if (name == "DotGameScene") ++levelStarts;
            if (name == "LevelSelection" || name == "DotGameScene" || name == "ColorizerScene") {
                sampling = name;
                sampleFrom = frameNow + settleFrames;
                idleFrames = 0;
            }
        });

        const long frames = static_cast<long>(minutes * framesPerMinute);
        long played = 0;
        // RSS is sampled every few frames; each game minute keeps its highest sample.
        long rssFirstMinute = 0, rssPeak = 0, rssLastMinute = 0, minuteHigh = 0;
        // A run in which nothing happens for minutes has got stuck: it proves nothing more.
        int lastActivity = -1;
        long quietMinutes = 0;
        bool stuck = false;
        const long rssBoot = ReadMemory().rss;
        const auto began = std::chrono::steady_clock::now();
        for (long f = 1; f <= frames && !runtime.quitRequested(); ++f) {
            frameNow = f;
            played = f;
            runtime.Frame(options.fixedFrameTime);
            if (release && release->releases() != releasesSeen) {
                releasesSeen = release->releases();
                releaseMs.push_back(release->lastSeconds() * 1000);
            }
            if (!sampling.empty() && f >= sampleFrom) {
                idleFrames = pictureLoader && pictureLoader->pending() > 0 ? 0 : idleFrames + 1;
                if (idleFrames >= 2) {
                    const Sample s{f, ReadMemory(), counts.downloads};
                    if (sampling == "LevelSelection")
                        pathSamples.push_back(s);
                    else if (sampling == "DotGameScene")
                        levelSamples.push_back(s);
                    else
                        colouringSamples.push_back(s);
                    if (trace) {
                        const struct mallinfo2 mi = mallinfo2();
                        std::printf(
                            "sample %6.2f %-14s RSS %6ld kB (anon %6ld, file %6ld); "
                            "heap %6zu in use, %5zu free, %6zu mapped; textures %4d, %6lld kB; picture %d\n",
                            static_cast<double>(f) / framesPerMinute, sampling.c_str(), s.memory.rss,
                            s.memory.anon, s.memory.file, mi.uordblks / 1024, mi.fordblks / 1024,
                            mi.hblkhd / 1024, tv::Texture::LiveCount(), tv::Texture::LiveBytes() / 1024,
                            runtime.settings().GetInt("lastActiveCol"));
                    }
                    sampling.clear();
                }
            }
            if (f % 20 == 0) {
                minuteHigh = std::max(minuteHigh, ReadMemory().rss);
                rssPeak = std::max(rssPeak, minuteHigh);
            }
            if (f % framesPerMinute != 0) continue;
            const long minute = f / framesPerMinute;
            if (minute == 1) rssFirstMinute = minuteHigh;
            rssLastMinute = minuteHigh;
            if (minute % 5 == 0 || minute <= 5 || std::getenv("TOVANEL_SOAK_EVERY_MINUTE"))
                std::printf(
                    "minute %3ld: RSS high %6ld kB, deaths %d, replays %d, continues %d, paints %d, "
                    "downloads %d, in %s (%.0f s)\n",
                    minute, minuteHigh, counts.deaths.load(), counts.replays.load(), counts.continues.load(),
                    counts.paints.load(), counts.downloads.load(),
                    runtime.engine().scenes().ActiveSceneName().c_str(),
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
            std::fflush(stdout);
            minuteHigh = 0;
            const int activity = sceneLoads + counts.deaths + counts.paints;
            quietMinutes = activity == lastActivity ? quietMinutes + 1 : 0;
            lastActivity = activity;
            if (quietMinutes >= 5) {
                stuck = true;
                const std::string shot = (fs::temp_directory_path() / "tovanel-soak-stuck.png").string();
                runtime.Screenshot(shot, &err);
                std::printf("FAIL: nothing happened for 5 game minutes in %s (screenshot %s)\n",
                            runtime.engine().scenes().ActiveSceneName().c_str(), shot.c_str());
                exitCode = 1;
                break;
            }
        }
        const long rssEnd = ReadMemory().rss;
        std::sort(releaseMs.begin(), releaseMs.end());

        // Judged like for like from the first sample after the warm-up (the first minute and
        // the first download); the same series from the first minute on is shown beside it.
        struct Judged {
            Series fromWarmUp, fromMinuteOne;
            bool warmedUp() const { return fromWarmUp.count > 0; }
            // A run too short to download is judged from minute one.
            const Series& judged() const { return warmedUp() ? fromWarmUp : fromMinuteOne; }
            bool Fails() const { return judged().count < 2 || judged().high > judged().base * 11 / 10; }
        };
        auto judge = [&](const std::vector<Sample>& samples) {
            Judged j;
            for (const Sample& x : samples) {
                if (x.frame <= framesPerMinute) continue;
                j.fromMinuteOne.Add(x.memory.rss);
                if (x.downloads > 0) j.fromWarmUp.Add(x.memory.rss);
            }
            return j;
        };
        const Judged path = judge(pathSamples), level = judge(levelSamples);
        Series colouring;
        long colouringLow = 0;
        for (const Sample& x : colouringSamples) {
            colouring.Add(x.memory.rss);
            colouringLow = colouringLow ? std::min(colouringLow, x.memory.rss) : x.memory.rss;
        }
        auto print = [](const char* what, int arrivals, const Judged& j) {
            const Series& b = j.judged();
            std::printf(
                "%s, %d, %d sampled after the first minute:\n"
                "  base (the first after the first download%s) %ld kB, highest %ld kB (%+.1f %%), "
                "last %ld kB (%+.1f %%) over %d samples\n"
                "  from the first after minute one: %ld kB, highest %+.1f %%, last %+.1f %%\n",
                what, arrivals, j.fromMinuteOne.count, j.warmedUp() ? "" : "; none: from minute one", b.base,
                b.high, b.HighPercent(), b.last, b.LastPercent(), b.count, j.fromMinuteOne.base,
                j.fromMinuteOne.HighPercent(), j.fromMinuteOne.LastPercent());
        };

        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        const tv::SettingsStore& s = runtime.settings();
        std::printf(
            "\n%.0f game minutes in %.0f s of wall time (x%.0f)\n"
            "RSS: %ld kB at boot, %ld kB the first minute's high, %ld kB peak, "
            "%ld kB the last minute's high, %ld kB at the end\n",
            static_cast<double>(played) / framesPerMinute, wall, played * options.fixedFrameTime / wall,
            rssBoot, rssFirstMinute, rssPeak, rssLastMinute, rssEnd);
        print("arrivals at the level path", pathArrivals, path);
        print("level starts (not judged: levels differ)", levelStarts, level);
        std::printf(
            "colouring scene, %d samples (not judged: the picture open differs): "
            "lowest %ld kB, highest %ld kB\n"
            "deaths %d, replays %d, continues %d, bonus levels %d, colouring visits %d, areas painted %d, "
            "downloads %d\n"
            "highest picture %d stage %d, best score %d, pictures painted %d; %d warnings, %d errors\n",
            colouring.count, colouringLow, colouring.high, counts.deaths.load(), counts.replays.load(),
            counts.continues.load(), counts.bonus.load(), counts.colourVisits.load(), counts.paints.load(),
            counts.downloads.load(), s.GetInt("highestCol"), s.GetInt("highestColStage") + 1,
            s.GetInt("BestScore"), s.GetInt("coloredPicsNum"), counts.warnings.load(), counts.errors.load());
        if (!releaseMs.empty())
            std::printf(
                "memory given back at %zu changes of scene: median %.2f ms, 99th percentile %.2f ms, "
                "longest %.2f ms\n",
                releaseMs.size(), releaseMs[releaseMs.size() / 2], releaseMs[releaseMs.size() * 99 / 100],
                releaseMs.back());
        if (path.Fails()) {
            std::printf(
                "FAIL: on the level path the memory grew more than 10 %% over its base (or it was "
                "sampled fewer than twice)\n");
            exitCode = 1;
        }
        if (counts.warnings > 0) {
            std::lock_guard lock(counts.m);
            std::printf("the first warnings:\n");
            for (const std::string& l : counts.warningLines) std::printf("  %s\n", l.c_str());
        }
        if (counts.errors > 0) {
            std::printf("FAIL: %d lines at error level, the first:\n", counts.errors.load());
            std::lock_guard lock(counts.m);
            for (const std::string& l : counts.errorLines) std::printf("  %s\n", l.c_str());
            exitCode = 1;
        }
        if (!stuck && (counts.deaths == 0 || counts.paints == 0)) {
            std::printf("FAIL: the run neither died nor painted: it did not play\n");
            exitCode = 1;
        }
    }
    tv::Log::SetSink(nullptr);
    pictures.Stop();
    if (!root.empty()) {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    return exitCode;
}
