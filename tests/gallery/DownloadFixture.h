/*
 * Runs the download code frame by frame on the test's thread while a local HTTP server answers
 * from threads of its own. StartServer opens the server and writes its address into the build
 * settings, MakeControl creates a control whose callbacks fill finished and stopped, and RunUntil
 * steps frames until a condition holds. The server's mutex covers what its threads record and the
 * release and stop flags. Its files, listing order and handlers are outside that lock, so change
 * them while no request is reading them.
 */
#pragma once
// A TestHost with a canvas, a picture list and the download control, against a picture
// server made for the test: cpp-httplib on 127.0.0.1 and a free port, its three
// endpoints scriptable per test, and gates that hold a file half sent.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "colouring/Colorizer.h"
#include "colouring/ColorizersProgression.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/BuildConfig.h"
#include "engine/io/Files.h"
#include "engine/io/SettingsStore.h"
#include "engine/platform/FakeAnalyticsSink.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "gallery/BundleDownloaderExp.h"
#include "gallery/DownloadPictButton.h"
#include "gallery/DownloadPictButtonTemplate.h"
#include "gallery/PictureDownloader.h"
#include "gallery/PictureNotices.h"
#include "host/TestHost.h"
#include "scenes/Survivors.h"

namespace tv::test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

/// Keeps what the control tells the player.
class RecordingNotices : public PictureNotices {
public:
    // Messages are appended in order, so an empty list means that the player was told nothing.
    std::vector<std::string> shown;
    void ShowNotice(const std::string& text) override { shown.push_back(text); }
};

/// One file of the scripted server and how it is sent.
struct ServedFile {
    enum class Mode {
        Whole,       ///< all of it, with its length
        HeldHalf,    ///< the first half, then waits for Release() before the rest
        CutShort,    ///< announces the whole length, sends a tenth, hangs up
        Silent,      ///< announces the whole length, sends a few bytes, then nothing
        HugeLength,  ///< announces 2 GiB
    };
    std::string name;
    std::string body;
    Mode mode = Mode::Whole;
};

/// The picture protocol on a local port, every part replaceable by the test.
class ScriptedPictureServer {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;
    static constexpr const char* kToken = "t0k3n-for-the-test";

    ScriptedPictureServer() {
        // Writing to a connection the client has closed raises SIGPIPE, which ends the process by
        // default. Stopped and refused downloads lead to just that. The setting holds for the
        // whole process.
        std::signal(SIGPIPE, SIG_IGN);
        // One request per connection, so no worker thread stays behind waiting for a second
        // request on an idle one.
        http_.set_keep_alive_max_count(1);
        // The routes look up the auth and listing members when a request arrives, so a test may
        // replace either after the server has started.
        http_.Post("/api/v1/auth/",
                   [this](const httplib::Request& q, httplib::Response& r) { Dispatch(auth, q, r); });
        http_.Get("/api/v1/storage", [this](const httplib::Request& q, httplib::Response& r) {
            {
                // The lock ends with this block, before the handler runs. A handler may call
                // Stopping(), which takes the same non-recursive mutex and would otherwise
                // deadlock.
                std::lock_guard lock(mutex_);
                lastListingAuthorization = q.get_header_value("Authorization");
                lastCategory = q.get_param_value("category");
            }
            Dispatch(listing, q, r);
        });
        // The captured rest of the path is the file's id, which File reads as matches[1].
        http_.Get(R"(/api/v1/storage/(.+))",
                  [this](const httplib::Request& q, httplib::Response& r) { File(q, r); });
        auth = [](const httplib::Request&, httplib::Response& r) {
            r.set_content(std::string("{\"token\": \"") + kToken + "\"}", "application/json");
        };
        // The text is built for each request, so files added after Start() are listed too.
        listing = [this](const httplib::Request&, httplib::Response& r) {
            r.set_content(Listing(), "application/json");
        };
    }
    ~ScriptedPictureServer() { Stop(); }

    Handler auth;
    Handler listing;
    std::map<std::string, ServedFile> files;  // by id
    std::vector<std::string> order;           // ids in listing order
    std::string lastListingAuthorization;
    std::string lastCategory;

    // Adding an id a second time replaces its file but lists the id twice.
    void Add(const std::string& id, ServedFile file) {
        order.push_back(id);
        files[id] = std::move(file);
    }
    // One file gives, for example, {"result":[{"id":"a1","name":"OwlTexAndr.unity3d"}]}. Every id
    // in order needs an entry in files, because at() throws for a missing one.
    std::string Listing() const {
        nlohmann::json result = nlohmann::json::array();
        for (const std::string& id : order) result.push_back({{"id", id}, {"name", files.at(id).name}});
        return nlohmann::json{{"result", result}}.dump();
    }
    // Binding comes first so that Url() knows the port. The wait at the end keeps a test from
    // sending requests before the server listens.
    void Start() {
        port_ = http_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { http_.listen_after_bind(); });
        while (!http_.is_running()) std::this_thread::sleep_for(1ms);
    }
    // The flag and the wake-up come first: a handler held in WaitForRelease or in the Silent loop
    // has to return before the server's threads can finish and join() can come back. A second
    // call, such as the destructor's after TearDown, finds no joinable thread and skips the rest.
    void Stop() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        gate_.notify_all();
        if (thread_.joinable()) {
            http_.stop();
            thread_.join();
        }
    }
    /// Lets a held file send its second half.
    void Release(const std::string& id) {
        {
            std::lock_guard lock(mutex_);
            // The flag stays set, so a release that comes before the wait still counts, and later
            // requests for this id are not held either.
            released_[id] = true;
        }
        gate_.notify_all();
    }
    // An id that was never requested reads 0. The lookup inserts that entry, which is why the
    // method is not const.
    int Hits(const std::string& id) {
        std::lock_guard lock(mutex_);
        return hits_[id];
    }
    bool Stopping() {
        std::lock_guard lock(mutex_);
        return stopping_;
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string LastCategory() {
        std::lock_guard lock(mutex_);
        return lastCategory;
    }
    std::string LastAuthorization() {
        std::lock_guard lock(mutex_);
        return lastListingAuthorization;
    }

private:
    void Dispatch(const Handler& h, const httplib::Request& q, httplib::Response& r) {
        // An empty handler leaves the response as the library prepared it.
        if (h) h(q, r);
    }
    // Returns false only when the server is stopping. If nobody calls Release() within 10 s it
    // returns true as well, and the second half goes out.
    bool WaitForRelease(const std::string& id) {
        std::unique_lock lock(mutex_);
        gate_.wait_for(lock, 10s, [&] { return released_[id] || stopping_; });
        return !stopping_;
    }
    void File(const httplib::Request& q, httplib::Response& r) {
        const std::string id = q.matches[1];
        {
            std::lock_guard lock(mutex_);
            // Counted before the lookup, so requests for unknown ids show up in Hits() too.
            ++hits_[id];
        }
        auto it = files.find(id);
        if (it == files.end()) {
            r.status = 404;
            return;
        }
        // The content provider runs after this method has returned, so it carries its own copy.
        // Changing the entry in files then affects later requests, not a reply already under way.
        const ServedFile f = it->second;
        // 2 << 30 is 2147483648 bytes, far beyond the 1 MiB limit in TestTuning. The std::size_t
        // operand keeps the shift from overflowing an int.
        const std::size_t size =
            f.mode == ServedFile::Mode::HugeLength ? (std::size_t{2} << 30) : f.body.size();
        // The library calls this provider again with a growing offset until the announced size has
        // been written. Returning false ends the reply early, which the client sees as a
        // connection closed before its length was reached.
        r.set_content_provider(size, "application/octet-stream",
                               [this, f, id](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                   const std::size_t half = f.body.size() / 2;
                                   switch (f.mode) {
                                       case ServedFile::Mode::Whole:
                                           return sink.write(f.body.data() + offset, f.body.size() - offset);
                                       case ServedFile::Mode::HeldHalf:
                                           // For a body of 1000 bytes the first call sends 500.
                                           // The second arrives with offset 500, waits for the
                                           // release and sends the rest.
                                           if (offset == 0) return sink.write(f.body.data(), half);
                                           if (!WaitForRelease(id)) return false;
                                           return sink.write(f.body.data() + offset, f.body.size() - offset);
                                       case ServedFile::Mode::CutShort:
                                           sink.write(f.body.data(), f.body.size() / 10);
                                           return false;
                                       case ServedFile::Mode::Silent:
                                           // Needs a body of at least eight bytes.
                                           sink.write(f.body.data(), 8);
                                           // Waits up to 1000 x 5 ms = 5 s, well past the 0.3 s
                                           // stall limit, in short naps so that Stop() is noticed
                                           // quickly.
                                           for (int i = 0; i < 1000 && !Stopping(); ++i)
                                               std::this_thread::sleep_for(5ms);
                                           return false;
                                       case ServedFile::Mode::HugeLength:
                                           // The body is sent, but the result is false either way,
                                           // so the reply ends far short of the announced length.
                                           return sink.write(f.body.data(), f.body.size()) && false;
                                   }
                                   return false;
                               });
    }

    httplib::Server http_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable gate_;
    std::map<std::string, bool> released_;
    bool stopping_ = false;
    std::map<std::string, int> hits_;
};

/// Limits short enough for tests: a stalled reply is given up after 0.3 s.
inline PictureServerTuning TestTuning() {
    PictureServerTuning t;
    t.limits.stallSeconds = 0.3f;
    t.limits.authSeconds = 3;
    t.limits.listingSeconds = 3;
    t.limits.fileSeconds = 3;
    // 1 << 20 is 1 MiB: the small bodies of the tests fit, the length announced by HugeLength does
    // not.
    t.limits.fileMaxBytes = 1 << 20;
    return t;
}

class DownloadFixture : public ::testing::Test {
protected:
    // Position of "Owl" in the list of names in SetUp. It is also the number in event names such
    // as "pic downloaded #2".
    static constexpr int kOwl = 2;

    void SetUp() override {
        TestHost::Options o;
        o.window = window;
        host = std::make_unique<TestHost>(o);
        Scene& scene = host->scene();
        DropSurvivors(host->engine());  // a progression of three pictures of its own
        GameObject* progressionGo = scene.CreateGameObject("ColorizersProgression");
        auto* progression = progressionGo->AddComponent<ColorizersProgression>();
        for (const char* name : {"Tutorial", "Sunrise", "Owl"}) {
            auto c = std::make_shared<Colorizer>();
            c->name = name;
            // Taken before the push, so the index equals the position the entry is about to get.
            c->myIndex = static_cast<int>(progression->colorizers.size());
            progression->colorizers.push_back(c);
        }
        GameObject* canvasGo = scene.CreateGameObject("Canvas");
        canvasGo->AddComponent<Canvas>();
        canvasGo->AddComponent<CanvasScaler>()->referenceResolution = {1080, 1920};
        canvasGo->AddComponent<GraphicRaycaster>();
        canvas = canvasGo->transform();
        notices = scene.CreateGameObject("Notices")->AddComponent<RecordingNotices>();
        host->Step();
    }
    void TearDown() override {
        // The game's side first: its connections close, so no server thread waits on them.
        host.reset();
        // A test that never called StartServer() has no server.
        if (server) server->Stop();
    }

    /// Points the build settings at `url` with the test's account.
    void UseServer(const std::string& url) {
        // The settings go through a real file in the test's data folder, so BuildConfig reads them
        // by its own loading path.
        const fs::path conf = host->dataDir() / "picture_server.conf";
        ASSERT_TRUE(Files::Write(conf, "picture_server = " + url +
                                           "\npicture_server_username = tovanel_qa\n"
                                           "picture_server_email = qa.team@tovanel.games\n"
                                           "picture_server_password = Qa-pass-14char\n"));
        ASSERT_TRUE(host->engine().Get<BuildConfig>()->LoadFile(conf));
    }
    void StartServer() {
        server = std::make_unique<ScriptedPictureServer>();
        // Start() must come before Url(), because the port is unknown until the socket is bound.
        server->Start();
        UseServer(server->Url());
    }

    // Creates the control under the canvas and wires its two callbacks: an outcome is appended to
    // finished, a stop adds one to stopped. The returned pointer dangles once the control has
    // removed itself; after that, ask controlRef.
    DownloadPictButton* MakeControl(const PictureServerTuning& tuning = TestTuning()) {
        GameObject* go = host->scene().Instantiate(DownloadPictButtonTemplate::Make({}, tuning), canvas);
        DownloadPictButton* control = go->GetComponent<DownloadPictButton>();
        control->notices = notices;
        control->Init(
            kOwl, [this](bool ok) { finished.push_back(ok); }, [this] { ++stopped; });
        controlRef = control;
        return control;
    }

    /// Steps frames (with a little real time for the server) until `done` or 5 s pass.
    bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 5s) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        // The condition is tested before each frame, so one that already holds costs no frame, and
        // one that samples values sees them once per frame.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            host->Step();
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    fs::path BundleFolder() const { return host->dataDir() / "BundleNResDir" / "Owl"; }
    int Flag() { return host->settings().GetInt("Owl_pic"); }
    FakeAnalyticsSink& analytics() { return *host->runtime().fakes()->analytics; }
    // The name and the "scene" value must both match exactly. The count() check comes first
    // because at() throws when the key is missing.
    bool HasAttribution(const std::string& name, const std::string& scene) {
        for (const AnalyticsEvent& e : analytics().events)
            if (auto* a = std::get_if<AttributionEvent>(&e);
                a && a->name == name && a->values.count("scene") && a->values.at("scene") == scene)
                return true;
        return false;
    }
    // An event that carries a value does not match, even under the same name.
    bool HasDesign(const std::string& name) {
        for (const AnalyticsEvent& e : analytics().events)
            if (auto* d = std::get_if<DesignEvent>(&e); d && d->eventId == name && !d->value) return true;
        return false;
    }
    /// Every file under the data folder, relative to it.
    std::vector<std::string> DataFiles() const {
        std::vector<std::string> out;
        for (const auto& e : fs::recursive_directory_iterator(host->dataDir()))
            if (e.is_regular_file()) out.push_back(fs::relative(e.path(), host->dataDir()).string());
        return out;
    }
    // Empty when the control is gone, has no text or hides it, so a RunUntil condition can keep
    // polling after the control has removed itself.
    std::string ShownText() {
        DownloadPictButton* c = controlRef.get();
        Text* t = c ? c->progressionTxt.get() : nullptr;
        return t && t->gameObject()->activeInHierarchy() ? t->text() : std::string();
    }
    // Presses the button as a player would, so the same call starts a download and stops a running
    // one.
    void Click() {
        ASSERT_TRUE(controlRef.Alive());
        Button* b = controlRef->meAsButton.get();
        ASSERT_NE(b, nullptr);
        b->Press();
    }

    bool window = false;  ///< set in a derived fixture's constructor for pixels
    std::unique_ptr<TestHost> host;
    std::unique_ptr<ScriptedPictureServer> server;
    // This and notices belong to the host's scene and dangle after TearDown resets the host.
    Transform* canvas = nullptr;
    RecordingNotices* notices = nullptr;
    Ref<DownloadPictButton> controlRef;
    // One entry per reported outcome, oldest first. A test that runs several downloads either
    // clears it or checks its size.
    std::vector<bool> finished;
    int stopped = 0;
};

}  // namespace tv::test
