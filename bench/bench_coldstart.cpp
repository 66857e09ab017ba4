// Cold start as a player meets it: whole processes, from spawn to exit, timed by the
// wall clock, with their peak resident memory from wait4. Each round starts, in turn,
//  - the game to the home menu's first frame: the same with `--scene Home`;
//  - the game: `tovanel --headless --frames 1` (the first scene built, drawn once and
//    presented, then a normal exit), on a data folder made by an untimed first run;
//  - bare_start: the bare SDL + SDL_ttf + SDL_mixer program drawing a frame like it,
//    with the mixer initialised but no output device (what a headless run needs);
//  - bare_start --audio: the same with the mixer's device opened and closed.
// Medians over the rounds and the ratios are printed after the table.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Paired.h"

extern char** environ;

namespace {

struct Run {
    double wallMs = 0;
    double peakMiB = 0;
    bool ok = false;
};

Run Spawn(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    Run run;
    auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ) != 0) {
        posix_spawn_file_actions_destroy(&fa);
        return run;
    }
    int status = 0;
    rusage ru{};
    wait4(pid, &status, 0, &ru);
    auto t1 = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&fa);
    run.wallMs = std::chrono::duration<double, std::milli>(t1 - t0).count();
    run.peakMiB = static_cast<double>(ru.ru_maxrss) / 1024.0;  // kilobytes on Linux
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

void BM_ColdStart(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string size = std::to_string(state.range(0)) + "x" + std::to_string(state.range(1));
    const std::filesystem::path data = std::filesystem::temp_directory_path() / ("tovanel-coldstart-" + size);
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    const std::vector<std::string> game{TOVANEL_BINARY, "--headless", "--frames",   "1",
                                        "--size",       size,         "--data-dir", data.string()};
    const std::vector<std::string> bare{BARE_START_BINARY, "--size", size};
    // A later launch opens on the splash; the home menu's first frame is asked for by name.
    std::vector<std::string> home = game;
    home.insert(home.end(), {"--scene", "Home"});
    std::vector<std::string> bareAudio = bare;
    bareAudio.push_back("--audio");
    // Untimed: the first run makes the settings store; warms the page cache for all.
    if (!Spawn(game).ok || !Spawn(home).ok || !Spawn(bare).ok || !Spawn(bareAudio).ok) {
        state.SkipWithError("a program failed to run");
        return;
    }
    bench::Pair& wall =
        bench::PairFor("cold start " + size + ", wall", "ms", "Tovanel", "bare SDL+TTF+mixer");
    bench::Pair& mem =
        bench::PairFor("cold start " + size + ", peak memory", "MiB", "Tovanel", "bare SDL+TTF+mixer");
    bench::Pair& wallA = bench::PairFor("cold start " + size + ", wall (bare with the audio device opened)",
                                        "ms", "Tovanel", "bare SDL+TTF+mixer --audio");
    bench::Pair& memA =
        bench::PairFor("cold start " + size + ", peak memory (bare with the audio device opened)", "MiB",
                       "Tovanel", "bare SDL+TTF+mixer --audio");
    bench::Pair& wallH = bench::PairFor("cold start " + size + " to the first Home frame, wall", "ms",
                                        "Tovanel", "bare SDL+TTF+mixer");
    for (auto _ : state) {
        Run g = Spawn(game);
        Run h = Spawn(home);
        Run b = Spawn(bare);
        Run a = Spawn(bareAudio);
        if (!g.ok || !h.ok || !b.ok || !a.ok) {
            state.SkipWithError("a program failed");
            break;
        }
        wallH.ours.push_back(h.wallMs);
        wallH.bare.push_back(b.wallMs);
        wall.ours.push_back(g.wallMs);
        wall.bare.push_back(b.wallMs);
        mem.ours.push_back(g.peakMiB);
        mem.bare.push_back(b.peakMiB);
        wallA.ours.push_back(g.wallMs);
        wallA.bare.push_back(a.wallMs);
        memA.ours.push_back(g.peakMiB);
        memA.bare.push_back(a.peakMiB);
    }
    state.counters["game_ms"] = bench::Median(wall.ours);
    state.counters["bare_ms"] = bench::Median(wall.bare);
    state.counters["game_MiB"] = bench::Median(mem.ours);
    state.counters["bare_MiB"] = bench::Median(mem.bare);
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_ColdStart)->Args({540, 960})->Args({1080, 1920})->Iterations(31)->Unit(benchmark::kMillisecond);

}  // namespace

TOVANEL_PAIRED_BENCHMARK_MAIN()
