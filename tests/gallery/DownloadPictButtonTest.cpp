// The download control and its downloaders against a scripted local server: progress,
// the skipped platform file, the flag, stopping and the picture-file variant.
#include <cmath>

#include "DownloadFixture.h"

namespace tv::test {
namespace {

// Fills with c, then replaces every seventh byte by a letter that depends on its position: 'a' at
// 0, 'h' at 7, 'o' at 14, 'c' at 28. A block stored at the wrong place or left out therefore
// changes the comparison.
std::string Bytes(char c, std::size_t n) {
    std::string s(n, c);
    for (std::size_t i = 0; i < n; i += 7) s[i] = static_cast<char>('a' + i % 26);
    return s;
}

// A missing file yields a marker text, so a comparison fails with a readable message instead of
// dereferencing an empty result.
std::string Read(const fs::path& p) {
    auto text = Files::ReadText(p);
    return text ? *text : std::string("<missing>");
}

TEST_F(DownloadFixture, ThreeKeptFilesShowSixteenThenFiftyPercentAndTheIosFileIsNeverFetched) {
    StartServer();
    using M = ServedFile::Mode;
    // The held files freeze the download half way through a file, which makes the percentages in
    // between steady enough to check.
    server->Add("a1", {"OwlTexAndr.unity3d", Bytes('A', 1000), M::HeldHalf});
    server->Add("i1", {"OwlTexIOS.unity3d", Bytes('I', 300)});
    server->Add("b1", {"owl_colored.png", Bytes('B', 1000), M::HeldHalf});
    server->Add("c1", {"owl_extra.json", Bytes('C', 50)});
    DownloadPictButton* control = MakeControl();
    EXPECT_EQ(control->status(), DownloadPictButton::Status::Simple);
    EXPECT_FALSE(control->progression->gameObject()->activeSelf());
    EXPECT_TRUE(control->iconDownload->gameObject()->activeSelf());

    Click();
    // Checked without stepping a frame: the press itself switches the state, the icons and the
    // text.
    EXPECT_EQ(control->status(), DownloadPictButton::Status::InDownload);
    EXPECT_TRUE(control->iconStop->gameObject()->activeSelf());
    EXPECT_FALSE(control->iconDownload->gameObject()->activeSelf());
    EXPECT_EQ(ShownText(), "0%");
    EXPECT_TRUE(HasAttribution("pic download started #2", "Colorizer scene"));
    EXPECT_TRUE(HasDesign("pic download started #2"));

    // Half of the first of three files is 0.5 / 3 = 0.1667, shown as 16%, so the text cuts the
    // fraction off rather than rounding it.
    ASSERT_TRUE(RunUntil([&] { return ShownText() == "16%"; })) << ShownText();
    // Four files are listed but three are counted: the skipped one must not take a share of the
    // ring, or it could not fill evenly.
    EXPECT_EQ(control->progressionSteps, 3);
    EXPECT_NEAR(control->progression->fillAmount, 0.5f / 3, 1e-4f);
    server->Release("a1");
    // One whole file and half of the second make 1.5 / 3.
    ASSERT_TRUE(RunUntil([&] { return ShownText() == "50%"; })) << ShownText();
    EXPECT_NEAR(control->progression->fillAmount, 0.5f, 1e-4f);
    EXPECT_EQ(Flag(), 0) << "not before every file is stored";
    server->Release("b1");
    ASSERT_TRUE(RunUntil([&] { return !finished.empty(); }));

    EXPECT_EQ(finished, std::vector<bool>{true});
    EXPECT_EQ(Flag(), 1);
    EXPECT_EQ(Read(BundleFolder() / "OwlTexAndr.unity3d"), server->files["a1"].body);
    EXPECT_EQ(Read(BundleFolder() / "owl_colored.png"), server->files["b1"].body);
    EXPECT_EQ(Read(BundleFolder() / "owl_extra.json"), server->files["c1"].body);
    EXPECT_FALSE(fs::exists(BundleFolder() / "OwlTexIOS.unity3d"));
    // No hit at all shows that the file was never requested, not merely deleted after its
    // download.
    EXPECT_EQ(server->Hits("i1"), 0);
    EXPECT_EQ(server->lastCategory, "tovanel_wabA_Owl");
    // The token goes out as the JSON text of the "token" member, quotes and all.
    EXPECT_EQ(server->LastAuthorization(), std::string("Token \"") + ScriptedPictureServer::kToken + "\"");
    EXPECT_TRUE(HasAttribution("pic downloaded #2", "Colorizer"));
    EXPECT_TRUE(HasDesign("pic downloaded #2"));
    // The outcome is reported while the control still exists; it takes one more frame until it is
    // gone.
    host->Step();
    EXPECT_FALSE(controlRef) << "the control goes once its picture is in";
    EXPECT_TRUE(notices->shown.empty());
}

TEST_F(DownloadFixture, TheFlagIsSetEvenWhenTheCallerIgnoresTheOutcome) {
    StartServer();
    server->Add("a1", {"OwlTexAndr.unity3d", Bytes('A', 4000)});
    server->Add("b1", {"owl_colored.png", Bytes('B', 2000)});
    DownloadPictButton* control = MakeControl();
    // This second Init replaces the callbacks set by MakeControl. The finished list stays empty
    // here, so the wait below watches for the control's removal instead.
    control->Init(kOwl, nullptr, nullptr);
    Click();
    ASSERT_TRUE(RunUntil([&] { return !controlRef.Alive(); }));
    EXPECT_EQ(Flag(), 1);
    EXPECT_TRUE(fs::exists(BundleFolder() / "owl_colored.png"));
}

TEST_F(DownloadFixture, StopKeepsStoredFilesLeavesTheFlagUnsetAndALaterPressStartsAfresh) {
    StartServer();
    using M = ServedFile::Mode;
    server->Add("a1", {"OwlTexAndr.unity3d", Bytes('A', 3000)});
    // With the first of two files stored and this one held at its half, the ring stands at 1.5 / 2
    // = 75%.
    server->Add("b1", {"owl_colored.png", Bytes('B', 1000), M::HeldHalf});
    int authCalls = 0;
    server->auth = [&authCalls](const httplib::Request&, httplib::Response& r) {
        ++authCalls;
        r.set_content(std::string("{\"token\": \"") + ScriptedPictureServer::kToken + "\"}",
                      "application/json");
    };
    DownloadPictButton* control = MakeControl();
    Click();
    ASSERT_TRUE(RunUntil([&] { return ShownText() == "75%"; })) << ShownText();
    // A Ref rather than a pointer, so that the test can still ask for the downloader after it has
    // been destroyed.
    const Ref<BundleDownloaderExp> first = control->myBundleDownloader;

    Click();  // the stop icon
    EXPECT_EQ(control->status(), DownloadPictButton::Status::Simple);
    EXPECT_EQ(stopped, 1);
    EXPECT_TRUE(control->iconDownload->gameObject()->activeSelf());
    EXPECT_FALSE(control->progressionTxt->gameObject()->activeSelf());
    // The attribution name has two spaces before #2 and the design id below has one. Both are
    // compared character by character.
    EXPECT_TRUE(HasAttribution("pic download cancelled  #2", "Colorizer scene"));
    EXPECT_TRUE(HasDesign("pic download cancelled #2"));
    // The server is now free to send the second half, which shows that late data neither stores a
    // file nor reports an outcome.
    server->Release("b1");
    const auto until = std::chrono::steady_clock::now() + 300ms;
    // Used as a plain wait: frames go on for 300 ms, and the result does not matter.
    RunUntil([&] { return std::chrono::steady_clock::now() > until; });
    EXPECT_FALSE(first) << "a stopped downloader is discarded";
    // A stop is reported through its own callback and not as a failed download.
    EXPECT_TRUE(finished.empty());
    EXPECT_EQ(Flag(), 0);
    EXPECT_EQ(Read(BundleFolder() / "OwlTexAndr.unity3d"), server->files["a1"].body);
    // Searches the whole data folder by part of the name, so a partial file under a longer name or
    // in another place is found too.
    for (const std::string& f : DataFiles())
        EXPECT_EQ(f.find("owl_colored"), std::string::npos) << "neither the file nor a part of it: " << f;

    // The second press asks for this file again and now gets it in one piece.
    server->files["b1"].mode = M::Whole;
    Click();
    ASSERT_TRUE(RunUntil([&] { return !finished.empty(); }));
    EXPECT_EQ(finished, std::vector<bool>{true});
    EXPECT_EQ(Flag(), 1);
    EXPECT_EQ(Read(BundleFolder() / "owl_colored.png"), server->files["b1"].body);
    EXPECT_EQ(authCalls, 2) << "each bundle downloader signs in once";
}

TEST_F(DownloadFixture, PictureFileDownloaderStoresUnderColPicturesAndSharesItsToken) {
    StartServer();
    // The sizes run from 500 to 503 bytes, so files stored under each other's names would not
    // compare equal.
    for (int i = 0; i < 4; ++i)
        server->Add("w" + std::to_string(i), {"Owl_area_" + std::to_string(i) + ".png", Bytes('W', 500 + i)});
    int authCalls = 0;
    server->auth = [&authCalls](const httplib::Request&, httplib::Response& r) {
        ++authCalls;
        r.set_content(std::string("{\"token\": \"") + ScriptedPictureServer::kToken + "\"}",
                      "application/json");
    };
    std::vector<float> rings;  // the progress ring, every frame of both rounds
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        std::vector<float> ring;  // this round's: it only ever fills
        const size_t before = rings.size();
        finished.clear();
        // The flag and the outcomes are reset, or the second round would pass on what the first
        // one left behind.
        host->settings().SetInt("Owl_pic", 0);
        DownloadPictButton* control = MakeControl();
        control->DownloadPressed();
        EXPECT_TRUE(HasAttribution("pic download started", "Colorizer scene"));
        ASSERT_TRUE(RunUntil([&] {
            // Sampled before each frame, and only while the control exists, since it may be gone
            // in the frame that ends the download.
            if (controlRef.Alive()) rings.push_back(controlRef->progression->fillAmount);
            return !finished.empty();
        }));
        // Cuts out this round's samples. The ring starts again with each new control, so the
        // samples of both rounds together need not be in order.
        ring.assign(rings.begin() + static_cast<long>(before), rings.end());
        EXPECT_TRUE(std::is_sorted(ring.begin(), ring.end()));
        EXPECT_EQ(finished, std::vector<bool>{true});
        EXPECT_EQ(Flag(), 1);
        EXPECT_EQ(server->lastCategory, "tovanel_wt_Owl");
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(
                Read(host->dataDir() / "ColPictures" / "Owl" / ("Owl_area_" + std::to_string(i) + ".png")),
                server->files["w" + std::to_string(i)].body);
        // Gives the finished control a frame to go before the next round creates another.
        host->Step();
    }
    EXPECT_EQ(authCalls, 1) << "the picture-file token lives for the process";
    // At least one sample lies between 0.2 and 1, so the ring was seen part way and did not just
    // jump from empty to full.
    EXPECT_NE(std::find_if(rings.begin(), rings.end(), [](float f) { return f > 0.2f && f < 1; }),
              rings.end());
}

TEST_F(DownloadFixture, ARefusedTokenIsForgottenSoTheNextDownloadSignsInAgain) {
    StartServer();
    server->Add("w0", {"Owl_area.png", Bytes('W', 100)});
    // The token is kept with its JSON quotes, the form in which it goes into the header.
    PictureDownloader::token = "\"stale\"";
    server->listing = [this](const httplib::Request& q, httplib::Response& r) {
        // Refuses every token but the one the sign-in hands out, so the listing can succeed only
        // after a new sign-in.
        if (q.get_header_value("Authorization") !=
            std::string("Token \"") + ScriptedPictureServer::kToken + "\"") {
            r.status = 401;
            r.set_content("{\"detail\": \"Invalid token.\"}", "application/json");
            return;
        }
        r.set_content(server->Listing(), "application/json");
    };
    DownloadPictButton* control = MakeControl();
    control->DownloadPressed();
    ASSERT_TRUE(RunUntil([&] { return !finished.empty(); }));
    EXPECT_EQ(finished, std::vector<bool>{false});
    // After a failure the control stays and returns to its idle state, which is what allows the
    // second press below.
    EXPECT_EQ(control->status(), DownloadPictButton::Status::Simple);
    EXPECT_TRUE(PictureDownloader::token.empty());
    control->DownloadPressed();
    // The list is not cleared in between: entry 0 is the refused attempt and entry 1 the repeated
    // one.
    ASSERT_TRUE(RunUntil([&] { return finished.size() == 2; }));
    EXPECT_TRUE(finished[1]);
    EXPECT_EQ(Flag(), 1);
}

}  // namespace
}  // namespace tv::test
