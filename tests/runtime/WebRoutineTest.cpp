// A routine awaits a web request that the runtime's frame loop drives.
#include <gtest/gtest.h>
#include <httplib.h>

#include <thread>

#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequestQueue.h"
#include "host/TestHost.h"

namespace tv::test {
namespace {

// Keeps what the routine saw in plain fields, so that the test can read them once done is set.
class Fetcher : public Behaviour {
public:
    std::string url;
    std::string reply;
    int status = 0;
    uint64_t framesWaited = 0;
    bool done = false;
    Routine Fetch() {
        auto req = engine().Get<WebRequestQueue>()->Get(url, {});
        // Taken before the wait, so the difference afterwards counts the frames that ran while the
        // routine was suspended.
        uint64_t start = time().frameCount;
        co_await req;
        framesWaited = time().frameCount - start;
        status = req->status();
        reply = req->Succeeded() ? req->text() : "";
        // Set last, because the test loop stops on it and then reads the other fields.
        done = true;
    }
};

TEST(WebRoutineTest, RoutineResumesWhenTheRequestCompletes) {
    httplib::Server server;
    server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
        // The delay keeps the request out for several of the test's 2 ms passes; an instant reply
        // could leave too few frames to count.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        res.set_content("hi there", "text/plain");
    });
    server.set_keep_alive_max_count(1);  // no idle connection to wait out on stop
    // Binding before the thread starts makes the port known in time for the URL.
    int port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread thread([&] { server.listen_after_bind(); });

    TestHost host;
    auto* f = host.scene().CreateGameObject("fetcher")->AddComponent<Fetcher>();
    f->url = "http://127.0.0.1:" + std::to_string(port) + "/hello";
    f->StartRoutine(f->Fetch());
    // Gives up after 600 passes, at least 1.2 s of sleeping, so a lost reply fails the test and
    // does not hang it.
    for (int i = 0; i < 600 && !f->done; ++i) {
        host.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The server is stopped and its thread joined before the assertions: a failed ASSERT returns
    // at once, and destroying a thread that is still joinable ends the whole process.
    server.stop();
    thread.join();
    ASSERT_TRUE(f->done);
    EXPECT_EQ(f->status, 200);
    EXPECT_EQ(f->reply, "hi there");
    EXPECT_GT(f->framesWaited, 1u) << "the frame loop kept running while the request was out";
}

}  // namespace
}  // namespace tv::test
