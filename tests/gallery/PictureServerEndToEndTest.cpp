// The download control against our own picture server tool, over a small server folder
// laid out as the picture pipeline writes it.
#include "DownloadFixture.h"
#include "PictureServer.h"
#include "engine/io/TextureArchive.h"

namespace tv::test {
namespace {

// Runs the download fixture against the real tool. The base SetUp() has to come first, because the
// server's folder takes its name from the host's data folder.
class PictureServerEndToEnd : public DownloadFixture {
protected:
    void SetUp() override {
        DownloadFixture::SetUp();
        // A data folder called "abc" gets a sibling "abc-server", so the served files lie outside
        // the folder the game writes to.
        root = host->dataDir().parent_path() / (host->dataDir().filename().string() + "-server");
        const fs::path bundle = root / "tovanel_wabA_Owl";
        archive = TextureArchive::WriteTar({{"Owl_page0.png", std::vector<std::uint8_t>(40000, 7)},
                                            {"Owl_decor.png", std::vector<std::uint8_t>(9000, 9)}});
        ASSERT_TRUE(Files::Write(bundle / "OwlTexAndr.unity3d", std::span<const std::uint8_t>(archive)));
        ASSERT_TRUE(Files::Write(bundle / "owl_colored.png", std::string(70000, 'c')));
        // This file must be passed over. Were it counted, there would be three files and the
        // second would start at 33%, not at the 50% the test looks for.
        ASSERT_TRUE(Files::Write(bundle / "OwlTexIOS.unity3d", "for the other platform"));
        ASSERT_TRUE(Files::Write(root / "tovanel_wt_Owl" / "Owl_area_1.png", "area"));

        tvpics::PictureServerOptions options;
        options.root = root;
        options.accounts = {{"tovanel_qa", "qa.team@tovanel.games", "Qa-pass-14char"}};
        // The tool may log from its own threads while the test reads the lines, hence the lock.
        options.log = [this](const std::string& line) {
            std::lock_guard lock(logMutex);
            serverLog.push_back(line);
        };
        tool = std::make_unique<tvpics::PictureServer>(options);
        const int port = tool->Start();
        ASSERT_GT(port, 0);
        UseServer("http://127.0.0.1:" + std::to_string(port));
    }
    void TearDown() override {
        // The game's side first: its idle connections close, so the server stops at once.
        DownloadFixture::TearDown();
        // The log callback uses logMutex and serverLog, which are declared after the tool and
        // would be destroyed before it. Resetting the tool here ends its use of them, and of the
        // folder removed next, in time.
        tool.reset();
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    fs::path root;
    std::vector<std::uint8_t> archive;
    std::unique_ptr<tvpics::PictureServer> tool;
    std::mutex logMutex;
    std::vector<std::string> serverLog;
};

TEST_F(PictureServerEndToEnd, TheControlDownloadsAPictureFromTheTool) {
    MakeControl();
    Click();
    std::vector<std::string> seen;
    // The text is sampled on each check and kept only when it changes: "0%", "0%", "50%" gives two
    // entries.
    ASSERT_TRUE(RunUntil([&] {
        const std::string t = ShownText();
        if (!t.empty() && (seen.empty() || seen.back() != t)) seen.push_back(t);
        return !finished.empty();
    }));
    EXPECT_EQ(finished, std::vector<bool>{true});
    EXPECT_EQ(Flag(), 1);
    ASSERT_GE(seen.size(), 2u) << "the percentage moved";
    EXPECT_EQ(seen.front(), "0%");
    // Each file counts for an equal share, so one of two done is 50%.
    EXPECT_NE(std::find(seen.begin(), seen.end(), "50%"), seen.end())
        << "the second of two files starts half way";

    // Opening the stored file as an archive shows that its contents survived the trip, not just
    // its name.
    TextureArchive stored;
    ASSERT_TRUE(stored.Open(BundleFolder() / "OwlTexAndr.unity3d")) << stored.error();
    EXPECT_EQ(stored.names(), (std::vector<std::string>{"Owl_page0.png", "Owl_decor.png"}));
    EXPECT_EQ(Files::ReadText(BundleFolder() / "owl_colored.png")->size(), 70000u);
    EXPECT_FALSE(fs::exists(BundleFolder() / "OwlTexIOS.unity3d"));
    // Gives the finished control a frame in which to go away; controlRef then reads as empty.
    host->Step();
    EXPECT_FALSE(controlRef);

    // The tool is still running until TearDown(), so its log is read under the lock.
    std::lock_guard lock(logMutex);
    for (const std::string& line : serverLog) {
        EXPECT_EQ(line.find("Qa-pass-14char"), std::string::npos) << line;
        EXPECT_EQ(line.find("Token"), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace tv::test
