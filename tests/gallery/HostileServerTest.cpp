// A picture server that lies, breaks off or never answers: the control always comes back
// to its download icon with a notice, the flag stays unset and nothing is written outside
// the picture's folder.
#include <set>

#include "DownloadFixture.h"
#include "engine/core/Log.h"

namespace tv::test {
namespace {

using M = ServedFile::Mode;
using Setup = std::function<void(ScriptedPictureServer&)>;

void Reply(httplib::Response& r, int status, const std::string& body) {
    r.status = status;
    r.set_content(body, "application/json");
}

// Both bodies are ordinary, so the name under test is the one thing that can make these downloads
// fail.
Setup Listed(const std::string& name) {
    return [name](ScriptedPictureServer& s) {
        s.Add("ok", {"OwlTexAndr.unity3d", std::string(200, 'k')});
        s.Add("bad", {name, "pwned"});
    };
}

// The small picture is good and the archive misbehaves, so each of these cases has one file that
// can be stored and one that must not be. The archive carries the fault because the test later
// looks for its name on disk.
Setup Served(M mode) {
    return [mode](ScriptedPictureServer& s) {
        s.Add("ok", {"owl_colored.png", std::string(300, 'k')});
        s.Add("f", {"OwlTexAndr.unity3d", std::string(5000, 'z'), mode});
    };
}

// A file is on offer, but the handler replaces the server's own listing, so the outcome hangs on
// this reply alone.
Setup Listing(int status, const std::string& body) {
    return [status, body](ScriptedPictureServer& s) {
        s.Add("ok", {"OwlTexAndr.unity3d", "ok"});
        // Status and body are copied again into the handler, which is kept in the server and runs
        // long after the setup has returned.
        s.listing = [status, body](const httplib::Request&, httplib::Response& r) { Reply(r, status, body); };
    };
}

// Signs nobody in; the listing then only accepts a real token.
Setup Auth(int status, const std::string& body) {
    return [status, body](ScriptedPictureServer& s) {
        s.Add("ok", {"OwlTexAndr.unity3d", "ok"});
        s.auth = [status, body](const httplib::Request&, httplib::Response& r) { Reply(r, status, body); };
        // The handler is stored in the server it refers to, so the reference lasts as long as the
        // handler does. A client that goes on after a failed sign-in meets the 401 here instead of
        // a usable listing.
        s.listing = [&s](const httplib::Request& q, httplib::Response& r) {
            // Searching inside the header lets a scheme word stand before the token.
            if (q.get_header_value("Authorization").find(ScriptedPictureServer::kToken) == std::string::npos)
                return Reply(r, 401, "{\"detail\": \"Invalid token.\"}");
            Reply(r, 200, s.Listing());
        };
    };
}

// One way for the server to misbehave. The flag timesOut picks which of two notices is expected
// and also turns on the 2 s limit on how long the control may take.
struct Case {
    std::string name;
    Setup setup;
    bool timesOut = false;
};

// A set, because each file found after a download is looked up in it: what was there before the
// press is not blamed on the case.
std::set<std::string> Snapshot(const std::vector<std::string>& files) {
    return {files.begin(), files.end()};
}

// The cases share one host, one notice list and one log, while each gets its own server and
// control. State left over from one case would therefore show up as a failure in the next, which
// is why the loop clears it at both ends.
TEST_F(DownloadFixture, HostileRepliesNeverCrashLeakFlagOrStickTheControl) {
    const std::vector<Case> cases = {
        {"name climbing out", Listed("../../x")},
        {"name climbing further", Listed("../../../x")},
        {"absolute name", Listed("/etc/x")},
        {"absolute name in the sandbox", Listed((fs::temp_directory_path() / "tovanel-hostile-x").string())},
        {"name with a folder", Listed("sub/x.png")},
        {"name with a backslash", Listed("..\\x")},
        {"name with a control character", Listed("x\n.png")},
        {"dot-dot alone", Listed("..")},
        {"hidden name", Listed(".x.tmp-123456")},
        {"2 GB announced", Served(M::HugeLength)},
        {"body cut mid-file", Served(M::CutShort)},
        {"file reply that never ends", Served(M::Silent), true},
        {"garbage JSON", Listing(200, "{\"result\": [ {\"id\": ")},
        {"result not an array", Listing(200, "{\"result\": {\"id\": \"1\"}}")},
        {"entry without an id", Listing(200, "{\"result\": [{\"name\": \"a.png\"}]}")},
        {"id that is an object", Listing(200, "{\"result\": [{\"id\": {}, \"name\": \"a.png\"}]}")},
        {"empty result", Listing(200, "{\"result\": []}")},
        {"only the other platform's file",
         Listing(200, "{\"result\": [{\"id\": \"1\", \"name\": \"OwlTexIOS.unity3d\"}]}")},
        {"[] reply", Listing(200, "[]")},
        {"empty reply", Listing(200, "")},
        {"listing answers 500", Listing(500, "{\"detail\": \"oops\"}")},
        {"401 on auth", Auth(401, "{\"detail\": \"Invalid credentials.\"}")},
        {"auth reply without token", Auth(200, "{\"user\": \"x\"}")},
        {"401 echoing a token and the password",
         Auth(401, "{\"token\": \"leaked-token-xyz\", \"password\": \"Qa-pass-14char\"}")},
        {"auth reply not JSON", Auth(200, "<html>hi</html>")},
        {"sign-in that never answers",
         [](ScriptedPictureServer& s) {
             // 1000 waits of 5 ms hold the reply back for at least 5 s, well past the 2 s the test
             // allows. Asking Stopping() lets the handler leave early when the server shuts down.
             s.auth = [&s](const httplib::Request&, httplib::Response&) {
                 for (int i = 0; i < 1000 && !s.Stopping(); ++i) std::this_thread::sleep_for(5ms);
             };
         },
         true},
        {"listing that never answers",
         [](ScriptedPictureServer& s) {
             // Sign-in keeps its normal handler here, so the stall is met one request later than
             // in the case above.
             s.listing = [&s](const httplib::Request&, httplib::Response&) {
                 for (int i = 0; i < 1000 && !s.Stopping(); ++i) std::this_thread::sleep_for(5ms);
             };
         },
         true},
    };
    const PictureServerTuning tuning = TestTuning();
    // Where the bad names would land if joined to the picture's folder as they stand. From
    // BundleNResDir/Owl in the data folder, "../../x" is x in the data folder itself and
    // "../../../x" is x beside it, while an absolute name replaces the folder altogether.
    const fs::path outside[] = {"/etc/x", host->dataDir() / "x", host->dataDir().parent_path() / "x",
                                fs::temp_directory_path() / "tovanel-hostile-x", BundleFolder() / "x"};
    // A file already lying at one of these places would make the later checks blame a case that
    // did nothing, so the test stops here.
    for (const fs::path& p : outside) ASSERT_FALSE(fs::exists(p)) << p;
    std::vector<std::string> logged;
    Log::SetSink([&logged](LogLevel, std::string_view line) { logged.emplace_back(line); });
    // The sink writes to a local vector. This object is declared after the vector and so destroyed
    // before it, which takes the sink away in time even when an ASSERT returns early.
    struct SinkReset {
        ~SinkReset() { Log::SetSink(nullptr); }
    } sinkReset;

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The setup runs before Start(), so no request can meet a handler that is about to be
        // replaced.
        server = std::make_unique<ScriptedPictureServer>();
        c.setup(*server);
        server->Start();
        UseServer(server->Url());
        // Both lists gather results over the whole test. Without clearing them the wait below
        // would end at once on the previous case's result, and the count of notices would grow.
        finished.clear();
        notices->shown.clear();
        const std::set<std::string> before = Snapshot(DataFiles());

        DownloadPictButton* control = MakeControl();
        Click();
        const auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(RunUntil([&] { return !finished.empty(); })) << "the control was left spinning";
        const auto took = std::chrono::steady_clock::now() - start;

        // Comparing the whole list also catches a control that reports its end twice.
        EXPECT_EQ(finished, std::vector<bool>{false});
        EXPECT_EQ(control->status(), DownloadPictButton::Status::Simple);
        EXPECT_TRUE(control->iconDownload->gameObject()->activeSelf());
        EXPECT_FALSE(control->progression->gameObject()->activeSelf());
        ASSERT_EQ(notices->shown.size(), 1u);
        EXPECT_EQ(notices->shown[0], c.timesOut ? tuning.texts.timedOut : tuning.texts.failed);
        if (c.timesOut) EXPECT_LT(took, 2s) << "the stall limit, not the whole-transfer one";
        EXPECT_EQ(Flag(), 0);
        EXPECT_FALSE(HasAttribution("pic downloaded #2", "Colorizer"));
        for (const fs::path& p : outside) EXPECT_FALSE(fs::exists(p)) << p;
        for (const std::string& f : DataFiles()) {
            if (before.count(f)) continue;
            // A search with rfind from position 0 can match only at the start, so this asks
            // whether the path begins with the picture's folder.
            EXPECT_EQ(f.rfind("BundleNResDir/Owl/", 0), 0u) << "written outside the picture's folder: " << f;
            EXPECT_EQ(f.find(".tmp-"), std::string::npos) << "an unfinished write left behind: " << f;
            // The bad-name cases also list a good file called this. Its absence shows that one bad
            // name keeps the rest of that listing off the disk too.
            EXPECT_EQ(f.find("OwlTexAndr"), std::string::npos) << "a broken file under its real name: " << f;
        }

        server->Stop();
        Destroy(control->gameObject());
        // Good files may have been stored before the failure. Removing them gives the next case's
        // snapshot a clean start.
        fs::remove_all(BundleFolder());
        host->Step();
    }
    // The search for secrets below would pass on an empty log, so first make sure that the sink
    // received something.
    ASSERT_FALSE(logged.empty());
    for (const std::string& line : logged)
        for (const char* secret : {"Qa-pass-14char", "leaked-token-xyz", ScriptedPictureServer::kToken})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

TEST_F(DownloadFixture, ASignInThatNeverAnswersEndsTheDownloadWithoutAListing) {
    StartServer();
    server->Add("a1", {"OwlTexAndr.unity3d", "x"});
    // This wait has no limit of its own: the handler returns only once the server is stopping.
    server->auth = [this](const httplib::Request&, httplib::Response&) {
        while (!server->Stopping()) std::this_thread::sleep_for(5ms);
    };
    MakeControl();
    Click();
    ASSERT_TRUE(RunUntil([&] { return !finished.empty(); }));
    EXPECT_EQ(finished, std::vector<bool>{false});
    EXPECT_EQ(notices->shown, std::vector<std::string>{TestTuning().texts.timedOut});
    // The condition is never true, so this just runs the host for 100 ms and gives a late listing
    // request time to arrive.
    RunUntil([] { return false; }, 100ms);
    EXPECT_EQ(server->LastCategory(), "") << "a listing would only wait out the same dead link";
}

// Success must be judged by this download's transfers and not by which files exist: the archive is
// on disk throughout, yet the flag has to stay unset.
TEST_F(DownloadFixture, AnOlderCopyDoesNotStandInForAFileThatFailedNow) {
    StartServer();
    server->Add("a1", {"owl_colored.png", "fresh"});
    server->Add("b1", {"OwlTexAndr.unity3d", std::string(4000, 'n'), M::CutShort});
    ASSERT_TRUE(Files::Write(BundleFolder() / "OwlTexAndr.unity3d", "from an older download"));
    MakeControl();
    Click();
    ASSERT_TRUE(RunUntil([&] { return !finished.empty(); }));
    EXPECT_EQ(finished, std::vector<bool>{false});
    EXPECT_EQ(Flag(), 0);
    // The cut body must not replace the older copy, while the file that arrived whole is kept even
    // though the download as a whole failed.
    EXPECT_EQ(*Files::ReadText(BundleFolder() / "OwlTexAndr.unity3d"), "from an older download");
    EXPECT_EQ(*Files::ReadText(BundleFolder() / "owl_colored.png"), "fresh");
}

TEST_F(DownloadFixture, AfterATimeOutTheNextPressDownloadsThePicture) {
    StartServer();
    server->Add("a1", {"OwlTexAndr.unity3d", std::string(2000, 'q'), M::Silent});
    DownloadPictButton* control = MakeControl();
    Click();
    ASSERT_TRUE(RunUntil([&] { return !finished.empty(); }));
    ASSERT_EQ(notices->shown, std::vector<std::string>{TestTuning().texts.timedOut});
    ASSERT_EQ(control->status(), DownloadPictButton::Status::Simple);

    // The file is mended in place, so the second press uses the same control, server and settings
    // as the first.
    server->files["a1"].mode = M::Whole;
    Click();
    // The list is not cleared between the presses, so the second result is entry 1 and a size of 2
    // marks its arrival.
    ASSERT_TRUE(RunUntil([&] { return finished.size() == 2; }));
    EXPECT_TRUE(finished[1]);
    EXPECT_EQ(Flag(), 1);
    EXPECT_EQ(*Files::ReadText(BundleFolder() / "OwlTexAndr.unity3d"), std::string(2000, 'q'));
}

// No server is started or set here. The press must still report an end, so that whoever waits for
// it is released, and the notice differs from the one for a failed transfer.
TEST_F(DownloadFixture, WithoutServerSettingsTheControlSaysSoAndStaysReady) {
    DownloadPictButton* control = MakeControl();
    Click();
    ASSERT_TRUE(RunUntil([&] { return !finished.empty(); }));
    EXPECT_EQ(finished, std::vector<bool>{false});
    EXPECT_EQ(control->status(), DownloadPictButton::Status::Simple);
    EXPECT_EQ(notices->shown, std::vector<std::string>{TestTuning().texts.unavailable});
}

}  // namespace
}  // namespace tv::test
