// A picture of 90 areas downloading from the picture server tool on the loopback: the
// texture archive category (the archive of the area images and the share image) through
// the bundle downloader, and the 90 single area images (plus the outline) through the
// picture-file downloader. Each iteration is one whole download into a fresh folder,
// frames stepped as fast as they go, sign-in included. Opening the downloaded picture
// belongs to the colouring view and is not measured here.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "PictureServer.h"
#include "colouring/Colorizer.h"
#include "colouring/ColorizersProgression.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/BuildConfig.h"
#include "engine/io/Files.h"
#include "engine/io/SettingsStore.h"
#include "engine/io/TextureArchive.h"
#include "gallery/BundleDownloaderExp.h"
#include "gallery/PictureDownloader.h"
#include "host/TestHost.h"

namespace {

namespace fs = std::filesystem;
constexpr int kAreas = 90;
const char* kName = "Meadow90";

std::vector<std::uint8_t> Noise(std::mt19937& rng, std::size_t n) {
    std::vector<std::uint8_t> v(n);
    for (auto& b : v) b = static_cast<std::uint8_t>(rng());
    return v;
}

// Sizes follow the pictures the builder makes: area images of a few kilobytes, atlas
// pages and the share image of some hundreds.
struct Fixture {
    fs::path root;
    std::unique_ptr<tvpics::PictureServer> server;
    std::unique_ptr<tv::test::TestHost> host;
    std::size_t bundleBytes = 0, areaBytes = 0;

    Fixture() {
        std::mt19937 rng(90);
        root =
            fs::temp_directory_path() / ("tovanel-bench-pictures-" + std::to_string(std::random_device{}()));
        const fs::path bundle = root / (std::string("tovanel_wabA_") + kName);
        const fs::path single = root / (std::string("tovanel_wt_") + kName);
        std::vector<tv::TextureArchive::Entry> pages;
        for (int p = 0; p < 3; ++p)
            pages.push_back({std::string(kName) + "_page" + std::to_string(p) + ".png", Noise(rng, 220000)});
        const auto archive = tv::TextureArchive::WriteTar(pages);
        const auto share = Noise(rng, 160000);
        tv::Files::Write(bundle / (std::string(kName) + "TexAndr.unity3d"), archive);
        tv::Files::Write(bundle / (std::string(kName) + "TexIOS.unity3d"), archive);  // skipped
        tv::Files::Write(bundle / "meadow90_colored.png", share);
        bundleBytes = archive.size() + share.size();
        for (int a = 0; a < kAreas; ++a) {
            const auto img = Noise(rng, 2000 + (rng() % 12000));
            areaBytes += img.size();
            tv::Files::Write(single / (std::string(kName) + "_area_" + std::to_string(a) + ".png"), img);
        }
        const auto outline = Noise(rng, 60000);
        areaBytes += outline.size();
        tv::Files::Write(single / "meadow90_outline.png", outline);

        tvpics::PictureServerOptions options;
        options.root = root;
        options.accounts = {{"tovanel_qa", "qa.team@tovanel.games", "Qa-pass-14char"}};
        server = std::make_unique<tvpics::PictureServer>(options);
        const int port = server->Start();

        host = std::make_unique<tv::test::TestHost>();
        const fs::path conf = host->dataDir() / "bench.conf";
        tv::Files::Write(conf, "picture_server = http://127.0.0.1:" + std::to_string(port) +
                                   "\npicture_server_username = tovanel_qa\n"
                                   "picture_server_email = qa.team@tovanel.games\n"
                                   "picture_server_password = Qa-pass-14char\n");
        host->engine().Get<tv::BuildConfig>()->LoadFile(conf);
    }
    ~Fixture() {
        host.reset();  // its idle connections close first, so the server stops at once
        server.reset();
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    /// Runs one download to its end; false when it failed or took over 10 s.
    template <class Downloader, class Start>
    bool Download(const Start& start) {
        host->settings().SetInt(std::string(kName) + "_pic", 0);
        std::error_code ec;
        fs::remove_all(host->dataDir() / "BundleNResDir", ec);
        fs::remove_all(host->dataDir() / "ColPictures", ec);
        tv::PictureDownloader::token.clear();
        auto* d = host->scene().CreateGameObject("Downloader")->AddComponent<Downloader>();
        host->Step();
        int outcome = -1;
        start(*d, [&outcome](bool ok) { outcome = ok ? 1 : 0; });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (outcome < 0 && std::chrono::steady_clock::now() < deadline) host->Step();
        tv::Destroy(d->gameObject());
        host->Step();
        return outcome == 1 && host->settings().GetInt(std::string(kName) + "_pic") == 1;
    }
};

Fixture& Shared() {
    static Fixture f;
    return f;
}

void BM_BundleDownload90Areas(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state) {
        const bool ok = f.Download<tv::BundleDownloaderExp>(
            [](tv::BundleDownloaderExp& d, auto done) { d.GetDataForPicture(kName, done, nullptr); });
        if (!ok) state.SkipWithError("download failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.bundleBytes));
    state.counters["files"] = 2;
}
BENCHMARK(BM_BundleDownload90Areas)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

void BM_AreaFilesDownload90Areas(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state) {
        const bool ok = f.Download<tv::PictureDownloader>(
            [](tv::PictureDownloader& d, auto done) { d.GetDataForPicture(kName, done); });
        if (!ok) state.SkipWithError("download failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.areaBytes));
    state.counters["files"] = kAreas + 1;
}
BENCHMARK(BM_AreaFilesDownload90Areas)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

}  // namespace

BENCHMARK_MAIN();
