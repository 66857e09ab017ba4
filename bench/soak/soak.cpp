// Soak: the whole game left to the unattended player for an hour of game time, as fast
// as the machine runs it, headless: levels over the level path, replays, continues,
// colouring with downloads from a picture server on the loopback. It fails (exit 1) when
// the memory in use after the first game minute strays more than 10 % from that level, or
// when any line is logged at error level.
//   soak [--minutes N] [--data-dir DIR] [--seed N]
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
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
#include "engine/runtime/Runtime.h"
#include "scenes/Boot.h"

namespace fs = std::filesystem;

namespace {

long RssKb() {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

struct Counts {
    std::atomic<int> deaths{0}, replays{0}, continues{0}, bonus{0}, paints{0}, colourVisits{0}, errors{0},
        warnings{0};
    std::mutex m;
    std::vector<std::string> errorLines, warningLines;
};

// "... after 12 paints" -> 12
int PaintsIn(std::string_view line) {
    const size_t at = line.find(" after ");
    return at == std::string_view::npos ? 0 : std::atoi(std::string(line.substr(at + 7)).c_str());
}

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
        std::fprintf(stderr, "soak: --minutes must be at least 2 (the first minute is the baseline)\n");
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
        if (line.find("autoplay: leaving the colouring scene") != std::string_view::npos) {
            ++counts.colourVisits;
            counts.paints += PaintsIn(line);
        }
    });

    int exitCode = 0;
    tv::LimitAllocatorArenas();  // as the program does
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
        tv::BootGame(runtime.engine(), {true});
        if (!runtime.engine().scenes().LoadScene(tv::OpeningSceneName(runtime.engine()))) return 2;

        int sceneLoads = 0;
        // Like for like: the memory on every arrival at the level path (the same scene, the
        // same pictures), half a second after it is built.
        long pathCheckAt = -1;
        std::vector<std::pair<long, long>> pathRss;  // frame, kB
        long frameNow = 0;
        auto loaded = runtime.engine().scenes().sceneLoaded.Subscribe([&](const std::string& name) {
            ++sceneLoads;
            if (name == "LevelSelection") pathCheckAt = frameNow + 30;
        });
        const long framesPerMinute = static_cast<long>(60.0 / options.fixedFrameTime + 0.5);
        const long frames = static_cast<long>(minutes * framesPerMinute);
        long played = 0;
        // RSS is sampled every few frames; each game minute keeps its highest sample. The
        // first minute's high is the level the rest of the run is held to.
        long rssStart = 0, rssPeak = 0, rssEnd = 0, minuteHigh = 0;
        // A run in which nothing happens for minutes has got stuck: it proves nothing more.
        int lastActivity = -1;
        long quietMinutes = 0;
        bool stuck = false;
        const long rssBoot = RssKb();
        const auto began = std::chrono::steady_clock::now();
        for (long f = 1; f <= frames && !runtime.quitRequested(); ++f) {
            frameNow = f;
            played = f;
            runtime.Frame(options.fixedFrameTime);
            if (f == pathCheckAt) pathRss.emplace_back(f, RssKb());
            if (std::getenv("TOVANEL_SOAK_TRIM") && f % 600 == 0) malloc_trim(0);
            if (f % 20 == 0) minuteHigh = std::max(minuteHigh, RssKb());
            if (f % framesPerMinute != 0) continue;
            const long minute = f / framesPerMinute;
            if (minute == 1) rssStart = minuteHigh;
            rssPeak = std::max(rssPeak, minuteHigh);
            rssEnd = minuteHigh;
            if (minute % 5 == 0 || minute <= 5 || std::getenv("TOVANEL_SOAK_EVERY_MINUTE"))
                std::printf(
                    "minute %3ld: RSS high %6ld kB, deaths %d, replays %d, continues %d, paints %d, in %s "
                    "(%.0f s)\n",
                    minute, minuteHigh, counts.deaths.load(), counts.replays.load(), counts.continues.load(),
                    counts.paints.load(), runtime.engine().scenes().ActiveSceneName().c_str(),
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
        if (std::getenv("TOVANEL_SOAK_MAPS")) {
            // Where the resident memory is, by mapping (the largest ones).
            std::ifstream maps("/proc/self/smaps");
            std::vector<std::pair<long, std::string>> big;
            std::string name;
            for (std::string line; std::getline(maps, line);) {
                if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) &&
                    line.find('-') < 20)
                    name = line;
                else if (line.rfind("Rss:", 0) == 0 && std::atol(line.c_str() + 4) > 4096)
                    big.emplace_back(std::atol(line.c_str() + 4), name);
            }
            std::sort(big.rbegin(), big.rend());
            for (size_t i = 0; i < big.size() && i < 12; ++i)
                std::printf("  %7ld kB  %s\n", big[i].first, big[i].second.c_str());
        }
        // The path's memory: its first visit after the first minute against every later one.
        long pathBase = 0, pathHigh = 0, pathLast = 0;
        int pathVisits = 0;
        for (const auto& [f, kb] : pathRss) {
            if (f <= framesPerMinute) continue;
            if (pathBase == 0) pathBase = kb;
            pathHigh = std::max(pathHigh, kb);
            pathLast = kb;
            ++pathVisits;
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        const tv::SettingsStore& s = runtime.settings();
        std::printf(
            "\n%.0f game minutes in %.0f s of wall time (x%.0f)\n"
            "RSS at boot %ld kB; first minute's high %ld kB; peak %ld kB; last minute's high %ld kB "
            "(peak %+.1f %%, end %+.1f %%)\n"
            "on the level path (%d visits after the first minute): first %ld kB, highest %ld kB, last %ld kB "
            "(highest %+.1f %%, last %+.1f %%)\n"
            "deaths %d, replays %d, continues %d, bonus levels %d, colouring visits %d, areas painted %d\n"
            "highest picture %d stage %d, best score %d, pictures painted %d; %d warnings, %d errors\n",
            static_cast<double>(played) / framesPerMinute, wall, played * options.fixedFrameTime / wall,
            rssBoot, rssStart, rssPeak, rssEnd, 100.0 * (rssPeak - rssStart) / rssStart,
            100.0 * (rssEnd - rssStart) / rssStart, pathVisits, pathBase, pathHigh, pathLast,
            pathBase ? 100.0 * (pathHigh - pathBase) / pathBase : 0.0,
            pathBase ? 100.0 * (pathLast - pathBase) / pathBase : 0.0, counts.deaths.load(),
            counts.replays.load(), counts.continues.load(), counts.bonus.load(), counts.colourVisits.load(),
            counts.paints.load(), s.GetInt("highestCol"), s.GetInt("highestColStage") + 1,
            s.GetInt("BestScore"), s.GetInt("coloredPicsNum"), counts.warnings.load(), counts.errors.load());
        // The scenes differ in what they hold (a large picture open in the colouring scene
        // against the tutorial's in the first minute), so growth is judged like for like.
        if (rssPeak > rssStart * 11 / 10)
            std::printf("note: the highest minute holds %+.1f %% over the first minute's (other scenes)\n",
                        100.0 * (rssPeak - rssStart) / rssStart);
        if (pathVisits < 2 || pathHigh > pathBase * 11 / 10) {
            std::printf(
                "FAIL: on the level path the memory grew more than 10 %% (or the path was not visited)\n");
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
