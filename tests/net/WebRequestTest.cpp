/*
 * Drives web requests through a polled queue against real httplib servers on the loopback address.
 * A test builds a request, sends it and then polls from its own thread until the request is done;
 * completion callbacks run inside that polling, while the server answers from other threads. The
 * main fixture offers routes that are slow, cut short, unsized or silent, so each kind of failure
 * can be provoked on demand. The policy test needs no server, as its requests must be refused on
 * sending, and the TLS test starts one server per case with certificates generated for the run.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/WebRequest.h"
#include "engine/net/WebRequestQueue.h"

namespace tv {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

/// An httplib server on 127.0.0.1 and a random port, serving from its own thread.
class LocalServer {
public:
    // Takes ownership of the server through the base type, so the TLS test can pass in an
    // SSLServer.
    explicit LocalServer(std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>())
        : server_(std::move(server)) {}
    // Destroying a std::thread that is still joinable ends the process, so the thread is joined
    // here first.
    ~LocalServer() { Stop(); }

    httplib::Server& http() { return *server_; }

    void Start() {
        port_ = server_->bind_to_any_port("127.0.0.1");  // listening from here on: no start race
        // A failed assertion leaves Start but not the calling test. No thread exists at that
        // point, so Stop then has nothing to join.
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        // stop() is ignored until the accept loop runs, so wait for it.
        while (!server_->is_running()) std::this_thread::sleep_for(1ms);
    }
    void Stop() {
        // Covers a server that was not started or was already stopped, so calling Stop twice does
        // no harm.
        if (!thread_.joinable()) return;
        // Makes listen_after_bind return; without it the join below would wait forever.
        server_->stop();
        thread_.join();
    }
    int port() const { return port_; }
    std::string Url(const std::string& scheme, const std::string& path) const {
        return scheme + "://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
};

/// Polls like the frame loop would, until the request ends or the deadline passes.
bool PollUntilDone(WebRequestQueue& queue, const WebRequest& request, std::chrono::milliseconds limit = 5s,
                   const std::function<void()>& eachFrame = {}) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // Running out of time is reported through the return value, not as a test failure, so callers
    // assert on it. A request that is already done skips the loop, and eachFrame is then not
    // called.
    while (!request.IsDone() && std::chrono::steady_clock::now() < deadline) {
        queue.Poll();
        if (eachFrame) eachFrame();
        std::this_thread::sleep_for(1ms);
    }
    queue.Poll();  // deliver the completion callback
    return request.IsDone();
}

int ClosedPort() {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed port asks the system to pick a free one; getsockname then reads back which it
    // was.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
    socklen_t len = sizeof(addr);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(s);  // never listened: connecting is refused
    return ntohs(addr.sin_port);
}

constexpr std::size_t kBigSize = 1024 * 1024;
// The value depends on the position alone, so server and test can each work out any byte without
// sharing a buffer. For i = 2 it is 2 * 131 + 7 = 269, which is 13 after the mask.
char PatternByte(std::size_t i) {
    return static_cast<char>((i * 131 + 7) & 0xff);
}

class WebRequestTest : public ::testing::Test {
protected:
    // Writing to a socket the peer has closed raises SIGPIPE, which by default ends the process.
    // These tests break off transfers on purpose, so the signal is ignored and the write just
    // fails.
    static void SetUpTestSuite() { std::signal(SIGPIPE, SIG_IGN); }

    void SetUp() override {
        auto& http = server_.http();
        http.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(kBigSize, "application/octet-stream",
                                     [](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                         // Sends at most 64 KiB per call, so the 1 MiB body takes
                                         // at least 16 calls.
                                         std::string chunk(std::min<std::size_t>(length, 64 * 1024), '\0');
                                         for (std::size_t i = 0; i < chunk.size(); ++i)
                                             chunk[i] = PatternByte(offset + i);
                                         // Spreads the body over roughly 50 ms, so that a client
                                         // polling every millisecond or so sees progress in
                                         // between.
                                         std::this_thread::sleep_for(3ms);
                                         return sink.write(chunk.data(), chunk.size());
                                     });
        });
        http.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such file", "text/plain");
        });
        // Promises 1000 bytes, sends 100, then hangs up.
        http.Get("/dropped", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(1000, "application/octet-stream",
                                     [](std::size_t, std::size_t, httplib::DataSink& sink) {
                                         sink.write(std::string(100, 'x').data(), 100);
                                         // Returning false makes httplib give up on the response
                                         // and close the connection with 900 bytes still owed.
                                         return false;
                                     });
        });
        // No length: only the running byte count can stop it.
        http.Get("/unsized", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/octet-stream",
                                             [](std::size_t offset, httplib::DataSink& sink) {
                                                 // The offset counts the bytes sent so far, so the
                                                 // body is eight pieces of 1000 bytes and then the
                                                 // end marker.
                                                 if (offset >= 8000) {
                                                     sink.done();
                                                     return true;
                                                 }
                                                 return sink.write(std::string(1000, 'y').data(), 1000);
                                             });
        });
        // 1 KiB per 20 ms against a declared 1 MiB: runs far longer than any test waits.
        http.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(kBigSize, "application/octet-stream",
                                     [this](std::size_t, std::size_t, httplib::DataSink& sink) {
                                         std::this_thread::sleep_for(20ms);
                                         // A failed write is how the server learns that the client
                                         // has gone; the flag passes this on to the cancel test.
                                         if (!sink.write(std::string(1024, 'z').data(), 1024)) {
                                             slowClientLeft_ = true;
                                             return false;
                                         }
                                         return true;
                                     });
        });
        // Headers, 10 bytes of a promised 1000, then silence until the test ends.
        http.Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(1000, "application/octet-stream",
                                     [this](std::size_t, std::size_t, httplib::DataSink& sink) {
                                         sink.write("0123456789", 10);
                                         // Stays silent for up to 500 * 10 ms = 5 s, but leaves
                                         // within about 10 ms once TearDown sets the flag.
                                         for (int i = 0; i < 500 && !stopping_; ++i)
                                             std::this_thread::sleep_for(10ms);
                                         return false;
                                     });
        });
        http.Get("/echo-headers", [](const httplib::Request& req, httplib::Response& res) {
            // A header the client did not send comes back as an empty string, so the separator is
            // present either way.
            res.set_content(
                req.get_header_value("Authorization") + "|" + req.get_header_value("Content-Type"),
                "text/plain");
        });
        http.Post("/auth", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Content-Type") + "\n" + req.body, "text/plain");
        });
        // Comes last so that all routes are registered before the server thread begins to read
        // them.
        server_.Start();
    }

    std::string Url(const std::string& path) const { return server_.Url("http", path); }

    // Runs before the fixture's members are destroyed, so a waiting /hang handler lets go before
    // the server is stopped and joined.
    void TearDown() override { stopping_ = true; }

    LocalServer server_;
    std::atomic<bool> slowClientLeft_{false};
    std::atomic<bool> stopping_{false};
};

TEST_F(WebRequestTest, ProgressClimbsMonotonicallyAndReachesOne) {
    WebRequestQueue queue;
    auto request = queue.Get(Url("/big"));
    std::vector<float> seen;
    // Takes one progress sample after each Poll.
    ASSERT_TRUE(PollUntilDone(queue, *request, 10s, [&] { seen.push_back(request->progress()); }));

    ASSERT_TRUE(request->Succeeded()) << request->error();
    EXPECT_EQ(request->status(), 200);
    EXPECT_EQ(request->progress(), 1.0f);
    EXPECT_TRUE(request->error().empty());
    int partial = 0;
    for (std::size_t i = 1; i < seen.size(); ++i) {
        EXPECT_GE(seen[i], seen[i - 1]) << "at frame " << i;
        // Counts changes to a value strictly between 0 and 1. A request that jumped straight from
        // 0 to 1 would give no such step and fail the check below.
        if (seen[i] > 0.0f && seen[i] < 1.0f && seen[i] != seen[i - 1]) ++partial;
    }
    EXPECT_GE(partial, 3) << "progress should move while the body arrives";

    // Has to be an assertion that ends the test, since the loop below indexes up to kBigSize.
    ASSERT_EQ(request->bytes().size(), kBigSize);
    // Compares 256 sampled bytes. The stride is not a power of two, so the samples fall at
    // shifting positions within the server's 64 KiB pieces.
    for (std::size_t i = 0; i < kBigSize; i += 4099)
        ASSERT_EQ(static_cast<char>(request->bytes()[i]), PatternByte(i)) << "byte " << i;
}

TEST_F(WebRequestTest, FailuresNeverLookLikeSuccess) {
    struct Case {
        std::string name;
        std::string url;
        WebResult expected;
        std::size_t maxBytes = WebRequest::kDefaultMaxReplyBytes;
        std::chrono::milliseconds timeout = 5s;
    };
    // The caps are hit in two ways: 1000 is below the length /big announces, while /unsized
    // announces none and passes 2500 as its total goes from 2000 to 3000. The /slow body would
    // need 1024 * 20 ms, about 20 s, so 200 ms ends it early.
    const std::vector<Case> cases = {
        {"not found", Url("/missing"), WebResult::HttpError},
        {"connection refused", "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/",
         WebResult::TransportError},
        {"dropped mid-body", Url("/dropped"), WebResult::TransportError},
        {"declared length over the cap", Url("/big"), WebResult::TransportError, 1000},
        {"unsized body over the cap", Url("/unsized"), WebResult::TransportError, 2500},
        {"timeout", Url("/slow"), WebResult::TransportError, WebRequest::kDefaultMaxReplyBytes, 200ms},
    };
    // Shared by all cases, so the count after the loop shows whether any failed request stayed
    // behind.
    WebRequestQueue queue;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Created apart from the queue so that the cap, the timeout and the callback are in place
        // before Send.
        auto request = WebRequest::Get(c.url);
        request->SetMaxReplyBytes(c.maxBytes);
        request->SetTimeout(c.timeout);
        int calls = 0;
        request->SetOnComplete([&](WebRequest&) { ++calls; });
        queue.Send(request);
        ASSERT_TRUE(PollUntilDone(queue, *request));
        EXPECT_EQ(request->result(), c.expected) << request->error();
        EXPECT_FALSE(request->Succeeded());
        EXPECT_FALSE(request->error().empty());
        // Holds for the 404 as well, although its body arrives complete: full progress is reserved
        // for success.
        EXPECT_LT(request->progress(), 1.0f);
        EXPECT_EQ(calls, 1);
        // The 404 is left out because its body remains readable.
        if (c.expected == WebResult::TransportError) {
            EXPECT_TRUE(request->bytes().empty()) << "a broken body must not be handed on";
        }
    }
    EXPECT_EQ(queue.ActiveCount(), 0u);
}

TEST_F(WebRequestTest, StallLimitEndsASilentReplyButNotASlowOne) {
    WebRequestQueue queue;
    auto hung = WebRequest::Get(Url("/hang"));
    // Limits the gap between arriving bytes, not the total time. /hang goes quiet after 10 bytes,
    // while /slow leaves gaps of about 20 ms.
    hung->SetStallTimeout(150ms);
    auto slow = WebRequest::Get(Url("/slow"));  // a byte every 20 ms keeps it alive
    slow->SetStallTimeout(150ms);
    queue.Send(hung);
    queue.Send(slow);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(PollUntilDone(queue, *hung, 3s));
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(hung->result(), WebResult::TransportError);
    EXPECT_TRUE(hung->timedOut());
    EXPECT_NE(hung->error().find("150 ms"), std::string::npos) << hung->error();
    EXPECT_EQ(hung->receivedBytes(), 10u);
    EXPECT_TRUE(hung->bytes().empty());
    // /hang closes by itself after 5 s, so ending within 2 s shows that the stall limit did it.
    EXPECT_LT(took, 2s);
    // Polls for another 300 ms, twice the stall limit, which /slow must outlast.
    for (int i = 0; i < 30; ++i) {
        queue.Poll();
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_FALSE(slow->IsDone()) << slow->error();
    EXPECT_GT(slow->receivedBytes(), 0u);
    slow->Cancel();
}

TEST_F(WebRequestTest, TellsTheAnnouncedLengthAndTheWholeTransferTimeout) {
    WebRequestQueue queue;
    auto sized = queue.Get(Url("/big"));
    auto unsized = queue.Get(Url("/unsized"));
    auto late = WebRequest::Get(Url("/slow"));
    // Here the limit covers the whole transfer, so it ends /slow although bytes keep arriving.
    late->SetTimeout(150ms);
    queue.Send(late);
    // Poll serves the whole queue, so the other two requests move along during this wait and may
    // be done before their own turn.
    ASSERT_TRUE(PollUntilDone(queue, *sized, 10s));
    ASSERT_TRUE(PollUntilDone(queue, *unsized));
    ASSERT_TRUE(PollUntilDone(queue, *late));
    EXPECT_EQ(sized->declaredLength(), static_cast<std::int64_t>(kBigSize));
    EXPECT_EQ(sized->receivedBytes(), kBigSize);
    EXPECT_FALSE(sized->timedOut());
    // A chunked reply carries no length, which is reported as -1.
    EXPECT_EQ(unsized->declaredLength(), -1);
    EXPECT_EQ(unsized->bytes().size(), 8000u);
    EXPECT_TRUE(late->timedOut()) << late->error();
}

TEST_F(WebRequestTest, NotFoundKeepsStatusAndBody) {
    WebRequestQueue queue;
    auto request = queue.Get(Url("/missing"));
    ASSERT_TRUE(PollUntilDone(queue, *request));
    // An HTTP error counts as a failure, but the caller can still read what the server said.
    EXPECT_EQ(request->status(), 404);
    EXPECT_EQ(request->text(), "no such file");
}

TEST_F(WebRequestTest, OverCapErrorNamesTheCap) {
    WebRequestQueue queue;
    auto request = WebRequest::Get(Url("/unsized"));
    request->SetMaxReplyBytes(2500);
    queue.Send(request);
    ASSERT_TRUE(PollUntilDone(queue, *request));
    EXPECT_NE(request->error().find("2500"), std::string::npos) << request->error();
}

TEST_F(WebRequestTest, FormFieldsArriveEscapedInOrder) {
    WebRequestQueue queue;
    // The values contain the form's own separators, so an unescaped & or = would split a field. A
    // space becomes %20 and a literal plus %2B, and the two UTF-8 bytes of the accented letter are
    // escaped one by one.
    auto request = queue.PostForm(
        Url("/auth"), {{"username", "a b&c=d"}, {"email", "me@x.org"}, {"password", "p=\xC3\xBC+%"}});
    ASSERT_TRUE(PollUntilDone(queue, *request));
    ASSERT_TRUE(request->Succeeded()) << request->error();
    EXPECT_EQ(request->text(),
              "application/x-www-form-urlencoded\n"
              "username=a%20b%26c%3Dd&email=me%40x.org&password=p%3D%C3%BC%2B%25");
}

TEST_F(WebRequestTest, HeadersAreSentAndLocalhostIsAllowed) {
    WebRequestQueue queue;
    // Plain http is accepted for this host name; the policy test shows it refused for names that
    // merely begin with it.
    auto request = WebRequest::Get("http://localhost:" + std::to_string(server_.port()) + "/echo-headers");
    request->SetHeader("Authorization", "Token abc");
    request->SetHeader("Content-Type", "application/json; charset-utf8");
    queue.Send(request);
    ASSERT_TRUE(PollUntilDone(queue, *request));
    ASSERT_TRUE(request->Succeeded()) << request->error();
    EXPECT_EQ(request->text(), "Token abc|application/json; charset-utf8");
}

TEST_F(WebRequestTest, CompletionCallbackMaySendTheNextRequest) {
    WebRequestQueue queue;
    std::shared_ptr<WebRequest> second;
    int firstCalls = 0;
    auto first = WebRequest::PostForm(Url("/auth"), {{"username", "u"}});
    // Runs inside Poll, so the Get below adds to the queue while the queue is still delivering
    // this callback.
    first->SetOnComplete([&](WebRequest& done) {
        ++firstCalls;
        // The /auth reply is the content type, 33 characters, then a newline and the body. Cutting
        // off 34 leaves "username=u", so the second request depends on the first one's reply.
        second = queue.Get(Url("/echo-headers"),
                           {{"Authorization", "Token " + std::string(done.text().substr(34))}});
    });
    queue.Send(first);
    ASSERT_TRUE(PollUntilDone(queue, *first));
    // The last Poll in PollUntilDone has delivered the callback by now, so the second request
    // exists.
    ASSERT_TRUE(second);
    ASSERT_TRUE(PollUntilDone(queue, *second));
    EXPECT_EQ(firstCalls, 1);
    // "Token " and "username=u" make 16 characters; the rest of the reply is the separator and the
    // content type.
    EXPECT_EQ(second->text().substr(0, 16), "Token username=u");
}

TEST_F(WebRequestTest, CancelStopsTheTransfer) {
    WebRequestQueue queue;
    auto request = queue.Get(Url("/slow"));
    bool called = false;
    request->SetOnComplete([&](WebRequest&) { called = true; });
    const auto deadline = std::chrono::steady_clock::now() + 3s;
    // Waits for the first bytes, so that a running transfer is cancelled and not one still
    // connecting. One piece is 1024 of 1048576 bytes, about 0.001, so the test is for anything
    // above zero.
    while (request->progress() == 0.0f && std::chrono::steady_clock::now() < deadline) {
        queue.Poll();
        std::this_thread::sleep_for(2ms);
    }
    ASSERT_GT(request->progress(), 0.0f) << "the transfer should have begun";

    request->Cancel();
    // Cancelling takes effect at once, without a Poll in between.
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->result(), WebResult::Cancelled);
    EXPECT_FALSE(request->Succeeded());
    const float frozen = request->progress();
    // Another 40 ms or more, in which /slow would have sent further pieces and moved the progress.
    for (int i = 0; i < 20; ++i) {
        queue.Poll();
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_EQ(queue.ActiveCount(), 0u);
    EXPECT_EQ(request->progress(), frozen);
    // The caller who cancels already knows, so no completion callback follows.
    EXPECT_FALSE(called);
    // The server notices the connection is gone.
    const auto serverDeadline = std::chrono::steady_clock::now() + 3s;
    while (!slowClientLeft_ && std::chrono::steady_clock::now() < serverDeadline)
        std::this_thread::sleep_for(5ms);
    EXPECT_TRUE(slowClientLeft_);
}

TEST_F(WebRequestTest, ClosingTheQueueEndsRunningRequests) {
    std::shared_ptr<WebRequest> request;
    bool called = false;
    {
        WebRequestQueue queue;
        request = queue.Get(Url("/slow"));
        request->SetOnComplete([&](WebRequest&) { called = true; });
        // Gives the transfer a chance to begin; how far it gets does not matter here.
        for (int i = 0; i < 5; ++i) queue.Poll();
    }
    // The test's own shared pointer keeps the request alive after the queue is gone. It must end
    // as a transport error, not as cancelled, so that its holder does not wait for it forever.
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->result(), WebResult::TransportError);
    EXPECT_FALSE(called);
}

// Everything here must fail inside Send, before a single Poll could reach the network.
TEST(WebRequestPolicy, RefusedBeforeTheNetwork) {
    struct Case {
        std::string url;
        std::string headerValue = "ok";
    };
    // The names that begin with a loopback address or localhost show that the host must match as a
    // whole. In the one with @, the part before it is user information and example.com is the
    // host. ::2 is not the IPv6 loopback address, which is ::1. The last case uses https, so what
    // remains to refuse is the line break, which would start a second header.
    const std::vector<Case> cases = {
        {"http://example.com/"},
        {"http://127.0.0.1.example.com/"},
        {"http://localhost.example.com/"},
        {"http://127.0.0.1@example.com/"},
        {"http://[::2]/"},
        {"ftp://127.0.0.1/"},
        {"file:///etc/passwd"},
        {"example.com/no-scheme"},
        {"https://example.com/", "a\r\nX-Injected: 1"},
    };
    WebRequestQueue queue;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        auto request = WebRequest::Get(c.url);
        request->SetHeader("X-Test", c.headerValue);
        int calls = 0;
        request->SetOnComplete([&](WebRequest& r) {
            ++calls;
            EXPECT_EQ(r.result(), WebResult::Refused);
        });
        queue.Send(request);
        EXPECT_TRUE(request->IsDone());
        EXPECT_EQ(request->result(), WebResult::Refused);
        EXPECT_FALSE(request->error().empty());
        EXPECT_EQ(queue.ActiveCount(), 0u);
        EXPECT_EQ(calls, 0) << "callbacks only run inside Poll";
        // The callback is still owed although no request is active, so Poll must deliver it, and
        // just once.
        queue.Poll();
        EXPECT_EQ(calls, 1);
    }
}

// TLS against a local server whose certificate is made here, per run.
class WebRequestTlsTest : public ::testing::Test {
protected:
    // Runs once for the whole suite. The two certificates differ in the name they cover: one
    // matches the address the server listens on, the other a different host.
    static void SetUpTestSuite() {
        std::signal(SIGPIPE, SIG_IGN);
        dir_ = fs::temp_directory_path() / ("tovanel_net_tls_" + std::to_string(std::random_device{}()));
        fs::create_directories(dir_);
        MakeCert("good", "IP:127.0.0.1");
        MakeCert("wrong_host", "DNS:other.example");
    }
    static void TearDownTestSuite() { fs::remove_all(dir_); }

    // Needs the openssl tool on the path. The certificate signs itself, so its .pem file can serve
    // both as the server's certificate and as the authority the client is told to trust.
    static void MakeCert(const std::string& name, const std::string& san) {
        const std::string cmd =
            "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2"
            " -subj /CN=tovanel-test -addext subjectAltName=" +
            san + " -keyout " + (dir_ / (name + ".key")).string() + " -out " +
            (dir_ / (name + ".pem")).string() + " >/dev/null 2>&1";
        // A failure leaves this helper alone; the suite goes on, and the tests then find no usable
        // certificate.
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
    static std::string Pem(const std::string& name) { return (dir_ / (name + ".pem")).string(); }
    static std::string Key(const std::string& name) { return (dir_ / (name + ".key")).string(); }

    // Static because the suite-wide setup fills it before any fixture object exists.
    static inline fs::path dir_;
};

TEST_F(WebRequestTlsTest, CertificatesAreVerified) {
    struct Case {
        std::string what;
        std::string serverCert;
        std::string trustedCa;  // empty: the system store
        WebResult expected;
    };
    // Trust and host name are varied separately: the first case lacks trust, the second has trust
    // but the wrong name, and only the third has both.
    const std::vector<Case> cases = {
        {"self-signed, untrusted", "good", "", WebResult::TransportError},
        {"trusted, host name does not match", "wrong_host", "wrong_host", WebResult::TransportError},
        {"trusted and matching", "good", "good", WebResult::Success},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto ssl = std::make_unique<httplib::SSLServer>(Pem(c.serverCert).c_str(), Key(c.serverCert).c_str());
        ASSERT_TRUE(ssl->is_valid());
        // The route is added before the server is handed over, as LocalServer starts serving in
        // Start.
        ssl->Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hi", "text/plain");
        });
        // Lives for one case. The queue is declared later and so is destroyed first, while the
        // server is still running.
        LocalServer server(std::move(ssl));
        server.Start();

        WebRequestQueue queue;
        auto request = WebRequest::Get(server.Url("https", "/hello"));
        // Without this call the request keeps its default trust store, which does not know the new
        // certificate.
        if (!c.trustedCa.empty()) request->SetCaFile(Pem(c.trustedCa));
        queue.Send(request);
        ASSERT_TRUE(PollUntilDone(queue, *request));
        EXPECT_EQ(request->result(), c.expected) << request->error();
        if (c.expected == WebResult::Success) {
            EXPECT_EQ(request->text(), "hi");
        } else {
            // Looks for the word in the error, so a refused connection or a timeout cannot pass
            // for a rejected certificate.
            EXPECT_NE(request->error().find("certificate"), std::string::npos) << request->error();
            EXPECT_TRUE(request->text().empty());
        }
    }
}

}  // namespace
}  // namespace tv
