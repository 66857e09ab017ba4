// A picture of 90 areas downloading from the picture server tool on the loopback: the
// texture archive category (the archive of the area images and the share image) through
// the bundle downloader, and the 90 single area images (plus the outline) through the
// picture-file downloader. Each iteration is one whole download into a fresh folder,
// frames stepped as fast as they go, sign-in included. Then what the player waits for: in
// the colouring scene at 1080 x 1920 on the software renderer, from the press on the
// download button to the first whole frame of the opened picture, for a 90-area picture
// built here with the picture builder. Each download is paired, in the same iteration, with
// the bare floor: libcurl alone fetching the same files one after the other over one
// kept-alive connection from a bare cpp-httplib server on the loopback, each written to a
// file in a fresh folder (and once more with each file flushed to the disk, as the game
// writes its downloads).
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "BenchPictures.h"
#include "BuildRun.h"
#include "Paired.h"
#include "PictureServer.h"
#include "colouring/Colorizer.h"
#include "colouring/ColorizersProgression.h"
#include "colouring/PictureDefinitions.h"
#include "colouring/view/ColorizerSceneManager.h"
#include "colouring/view/PictureComposite.h"
#include "colouring/view/UIPictureColorizer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/BuildConfig.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/io/SettingsStore.h"
#include "engine/io/TextureArchive.h"
#include "gallery/BundleDownloaderExp.h"
#include "gallery/DownloadPictButton.h"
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
    // The bare floor: the same files, by path under root, from a server with no protocol.
    httplib::Server bare;
    std::thread bareThread;
    int barePort = 0;
    std::vector<std::string> bundleFiles, areaFiles;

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
        bundleFiles = {bundle.filename().string() + "/" + kName + "TexAndr.unity3d",
                       bundle.filename().string() + "/meadow90_colored.png"};
        bundleBytes = archive.size() + share.size();
        for (int a = 0; a < kAreas; ++a) {
            const auto img = Noise(rng, 2000 + (rng() % 12000));
            areaBytes += img.size();
            tv::Files::Write(single / (std::string(kName) + "_area_" + std::to_string(a) + ".png"), img);
            areaFiles.push_back(single.filename().string() + "/" + kName + "_area_" + std::to_string(a) +
                                ".png");
        }
        areaFiles.push_back(single.filename().string() + "/meadow90_outline.png");
        const auto outline = Noise(rng, 60000);
        areaBytes += outline.size();
        tv::Files::Write(single / "meadow90_outline.png", outline);

        tvpics::PictureServerOptions options;
        options.root = root;
        options.accounts = {{"tovanel_qa", "qa.team@tovanel.games", "Qa-pass-14char"}};
        server = std::make_unique<tvpics::PictureServer>(options);
        const int port = server->Start();

        bare.set_tcp_nodelay(true);  // no Nagle wait between a reply's header and body
        bare.set_mount_point("/f", root.string());
        barePort = bare.bind_to_any_port("127.0.0.1");
        bareThread = std::thread([this] { bare.listen_after_bind(); });
        while (!bare.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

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
        bare.stop();
        if (bareThread.joinable()) bareThread.join();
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

std::unique_ptr<Fixture>& SharedSlot() {
    static std::unique_ptr<Fixture> f;
    return f;
}
size_t ToFile(char* data, size_t size, size_t n, void* out) {
    return std::fwrite(data, 1, size * n, static_cast<FILE*>(out));
}

/// The bare floor: libcurl fetching `files` into a fresh folder; milliseconds, or -1.
/// `durable`: each file flushed to the disk (fsync) as the game's downloads are.
double BareFetch(const Fixture& f, const std::vector<std::string>& files, bool durable = false) {
    const fs::path into = f.root.parent_path() / (f.root.filename().string() + "-bare");
    std::error_code ec;
    fs::remove_all(into, ec);
    fs::create_directories(into);
    const auto t0 = std::chrono::steady_clock::now();
    CURL* curl = curl_easy_init();
    bool ok = curl != nullptr;
    for (size_t i = 0; ok && i < files.size(); ++i) {
        FILE* out = std::fopen((into / std::to_string(i)).c_str(), "wb");
        if (!out) break;
        const std::string url = "http://127.0.0.1:" + std::to_string(f.barePort) + "/f/" + files[i];
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, ToFile);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, out);
        long code = 0;
        ok = curl_easy_perform(curl) == CURLE_OK &&
             curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code) == CURLE_OK && code == 200;
        std::fflush(out);
        if (durable) ::fsync(fileno(out));
        std::fclose(out);
    }
    if (curl) curl_easy_cleanup(curl);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    fs::remove_all(into, ec);
    return ok ? ms : -1;
}

Fixture& Shared() {
    if (!SharedSlot()) SharedSlot() = std::make_unique<Fixture>();
    return *SharedSlot();
}

void BM_BundleDownload90Areas(benchmark::State& state) {
    Fixture& f = Shared();
    bench::Pair& pair = bench::PairFor("a 90-area picture, texture archive download", "ms",
                                       "bundle downloader", "bare libcurl, same files");
    bench::Pair& durable =
        bench::PairFor("a 90-area picture, texture archive download (bare with fsync)", "ms",
                       "bundle downloader", "bare libcurl, same files, each fsynced");
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const bool ok = f.Download<tv::BundleDownloaderExp>(
            [](tv::BundleDownloaderExp& d, auto done) { d.GetDataForPicture(kName, done, nullptr); });
        if (!ok) state.SkipWithError("download failed");
        pair.ours.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        state.PauseTiming();
        if (const double b = BareFetch(f, f.bundleFiles); b >= 0) pair.bare.push_back(b);
        if (const double b = BareFetch(f, f.bundleFiles, true); b >= 0) durable.bare.push_back(b);
        durable.ours.push_back(pair.ours.back());
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.bundleBytes));
    state.counters["files"] = 2;
}
BENCHMARK(BM_BundleDownload90Areas)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

void BM_AreaFilesDownload90Areas(benchmark::State& state) {
    Fixture& f = Shared();
    bench::Pair& pair = bench::PairFor("a 90-area picture, 91 single files download", "ms",
                                       "picture downloader", "bare libcurl, same files");
    bench::Pair& durable =
        bench::PairFor("a 90-area picture, 91 single files download (bare with fsync)", "ms",
                       "picture downloader", "bare libcurl, same files, each fsynced");
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const bool ok = f.Download<tv::PictureDownloader>(
            [](tv::PictureDownloader& d, auto done) { d.GetDataForPicture(kName, done); });
        if (!ok) state.SkipWithError("download failed");
        pair.ours.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        state.PauseTiming();
        if (const double b = BareFetch(f, f.areaFiles); b >= 0) pair.bare.push_back(b);
        if (const double b = BareFetch(f, f.areaFiles, true); b >= 0) durable.bare.push_back(b);
        durable.ours.push_back(pair.ours.back());
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.areaBytes));
    state.counters["files"] = kAreas + 1;
}
BENCHMARK(BM_AreaFilesDownload90Areas)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

// A mosaic of 10 x 9 tiles over the whole page, ten colours, each on nine tiles.
std::string MosaicSvg() {
    const char* colours[10] = {"#E4572E", "#F3A712", "#F6E27F", "#76B041", "#2E86AB",
                               "#A23B72", "#5C4B51", "#9BC1BC", "#F4B6C2", "#1B998B"};
    std::string s =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 1080 1080\" width=\"1080\" "
        "height=\"1080\">\n";
    for (int r = 0, n = 0; r < 9; ++r)
        for (int c = 0; c < 10; ++c, ++n)
            s += "<rect id=\"tile_" + std::to_string(n) + "\" fill=\"" + colours[(r * 3 + c) % 10] +
                 "\" x=\"" + std::to_string(c * 108) + "\" y=\"" + std::to_string(r * 120) +
                 "\" width=\"108\" height=\"120\"/>\n";
    return s + "</svg>\n";
}

struct Opening {
    fs::path root, generated;
    std::unique_ptr<tvpics::PictureServer> server;
    std::unique_ptr<tv::test::TestHost> host;
    std::string name = "Mosaic90";
    static constexpr int kIndex = 1;

    Opening() {
        root =
            fs::temp_directory_path() / ("tovanel-bench-opening-" + std::to_string(std::random_device{}()));
        generated = tv::bench::BuildPictureSet(root, name, MosaicSvg(), 10);

        tvpics::PictureServerOptions options;
        options.root = generated / "picture_server";
        options.accounts = {{"tovanel_qa", "qa.team@tovanel.games", "Qa-pass-14char"}};
        server = std::make_unique<tvpics::PictureServer>(options);
        const int port = server->Start();

        tv::test::TestHost::Options ho;
        ho.window = true;
        ho.width = 1080;
        ho.height = 1920;
        ho.audio = false;
        host = std::make_unique<tv::test::TestHost>(ho);
        host->paths().SetGeneratedDir(generated);
        if (tv::ColorizersProgression* p = tv::ColorizersProgression::Instance.get())
            p->colorizers = tv::PictureDefinitions::LoadAll(generated / "pictures");
        const fs::path conf = host->dataDir() / "bench.conf";
        tv::Files::Write(conf, "picture_server = http://127.0.0.1:" + std::to_string(port) +
                                   "\npicture_server_username = tovanel_qa\n"
                                   "picture_server_email = qa.team@tovanel.games\n"
                                   "picture_server_password = Qa-pass-14char\n");
        host->engine().Get<tv::BuildConfig>()->LoadFile(conf);
        host->settings().SetInt("zoomTutShown", 1);
    }
    ~Opening() {
        host.reset();
        server.reset();
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    tv::ColorizerSceneManager* manager() {
        return host->scene().FindObjectOfType<tv::ColorizerSceneManager>();
    }
    tv::PictureComposite* backing() {
        tv::ColorizerSceneManager* m = manager();
        tv::UIPictureColorizer* v = m ? m->currentUIPicColorizer.get() : nullptr;
        return v ? v->GetComponent<tv::PictureComposite>() : nullptr;
    }
    std::size_t areas() {
        tv::ColorizerSceneManager* m = manager();
        tv::UIPictureColorizer* v = m ? m->currentUIPicColorizer.get() : nullptr;
        return v ? v->colorAreas.size() : 0;
    }

    /// A fresh install's visit: the scene opens on the download panel (`loadSeconds`), then
    /// the press; returns the seconds from the press to the opened picture's first whole
    /// frame, or a negative number when it did not get there within 10 s.
    double Run(double* loadSeconds) {
        host->settings().SetInt(name + "_pic", 0);
        std::error_code ec;
        fs::remove_all(host->dataDir() / "BundleNResDir", ec);
        tv::PictureDownloader::token.clear();
        if (tv::ColorizersProgression* p = tv::ColorizersProgression::Instance.get()) {
            p->colorizerToShowIndex = kIndex;
            tv::Colorizer pic = *p->colorizers[kIndex];
            for (auto& c : pic.colorInds) c.done = true;
            tv::Files::WriteAtomic(host->dataDir() / ("Colorizer_" + name + ".xml"), pic.StateXmlText());
        }
        host->Load("Empty");
        const auto t0 = std::chrono::steady_clock::now();
        host->Load("ColorizerScene");
        tv::ColorizerSceneManager* m = manager();
        for (int i = 0; i < 10 && !(m && m->downloadPictButton); ++i) host->Step();
        if (!m || !m->downloadPictButton || !m->downloadImgPnl->activeSelf()) return -1;
        const auto t1 = std::chrono::steady_clock::now();
        if (loadSeconds) *loadSeconds = std::chrono::duration<double>(t1 - t0).count();
        m->downloadPictButton->DownloadPressedAB();
        const auto giveUp = t1 + std::chrono::seconds(10);
        while (!(backing() && backing()->ready())) {
            if (std::chrono::steady_clock::now() > giveUp) return -1;
            host->Step();
        }
        if (host->settings().GetInt(name + "_pic") != 1) return -1;
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t1).count();
    }
};

void BM_DownloadAndOpen90Areas(benchmark::State& state) {
    SharedSlot().reset();  // one game at a time
    static Opening o;
    double load = 0, loads = 0;
    for (auto _ : state) {
        const double secs = o.Run(&load);
        if (secs < 0) {
            state.SkipWithError("the picture did not open");
            break;
        }
        state.SetIterationTime(secs);
        loads += load;
    }
    state.counters["areas"] = static_cast<double>(o.areas());
    state.counters["scene_load_ms"] = state.iterations() ? loads * 1000 / state.iterations() : 0;
}
BENCHMARK(BM_DownloadAndOpen90Areas)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(6)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    bench::PrintPairs();
    benchmark::Shutdown();
    return 0;
}
