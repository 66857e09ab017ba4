/*
 * Runs the real game binary through the shell and judges it from outside, by its exit status, its
 * captured output and the files it leaves. Each test works in a temporary data folder of its own,
 * so stored settings and pictures cannot carry over between tests. Where the status is enough,
 * RunGame discards the output; tests that read the log build their own command, send it to a file
 * in that folder and read it back. std::system waits for the command to end, so the files are
 * complete when they are checked.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "engine/io/SettingsStore.h"
#include "engine/render/ImageCodec.h"

namespace {

// Runs the game binary with arguments; returns its exit status.
int RunGame(const std::string& args, const std::filesystem::path& dataDir) {
    // args stays unquoted so the shell splits it into separate options; the quotes around the
    // folder keep a path with spaces in one piece.
    std::string cmd = std::string(TOVANEL_BINARY) + " " + args + " --data-dir '" + dataDir.string() + "' >/dev/null 2>&1";
    int status = std::system(cmd.c_str());
    // std::system gives a wait status, not an exit code: on Linux an exit with 3 arrives as 768.
    // Anything but a normal exit becomes -1, which no exit code from 0 to 255 can equal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string templ = (std::filesystem::temp_directory_path() / "tovanel-prog-XXXXXX").string();
        // mkdtemp overwrites the six X's in place, so dir can be taken from templ only after this
        // call.
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        dir = templ;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(ProgramTest, HeadlessRunOf120FramesExitsCleanlyAndQuickly) {
    auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(RunGame("--headless --frames 120", dir), 0);
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_LT(secs, 5.0);  // well under a second on a normal machine; generous for sanitizer builds
}

TEST_F(ProgramTest, BadArgumentsExitNonZero) {
    // The scene case brings otherwise valid options, so the unknown scene is the one thing left to
    // refuse.
    for (const char* bad : {"--frames", "--frames x", "--bogus", "--scene NoSuchScene --headless --frames 1",
                            "--size 10", "--seed -3"})
        EXPECT_NE(RunGame(bad, dir), 0) << bad;
}

}  // namespace

namespace {

// A file that cannot be opened reads as empty, so callers looking for text or a minimum size fail
// on it. Binary mode and appending by count keep the zero bytes of a PNG.
std::string ReadAll(const std::filesystem::path& p) {
    FILE* f = std::fopen(p.c_str(), "rb");
    if (!f) return {};
    std::string s;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
    std::fclose(f);
    return s;
}

TEST_F(ProgramTest, NoDisplayWithoutHeadlessSaysSoAndFails) {
    // The display variables are removed because a test run from a desktop session would otherwise
    // pass its own display on to the game.
    std::string cmd = std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ") + TOVANEL_BINARY +
                      " --frames 1 --data-dir '" + dir.string() + "' >'" + (dir / "out.txt").string() + "' 2>&1";
    int status = std::system(cmd.c_str());
    EXPECT_NE(WEXITSTATUS(status), 0);
    EXPECT_NE(ReadAll(dir / "out.txt").find("--headless"), std::string::npos);
}

TEST_F(ProgramTest, SecretFromBuildSettingsNeverReachesTheLog) {
    const std::string secret = "pS3cr3t-Value-91f2";
    {
        FILE* f = std::fopen((dir / "tovanel.conf").c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fprintf(f, "picture_server_url = https://pictures.invalid\npicture_server_password = %s\n", secret.c_str());
        // The second setting contains the same secret with a suffix, so the one search at the end
        // covers both.
        std::fprintf(f, "analytics_game_key = %s-key\n", secret.c_str());
        std::fclose(f);
    }
    std::string cmd = std::string("TOVANEL_LOG=debug ") + TOVANEL_BINARY + " --headless --frames 30 --data-dir '" +
                      dir.string() + "' >'" + (dir / "out.txt").string() + "' 2>&1";
    ASSERT_EQ(WEXITSTATUS(std::system(cmd.c_str())), 0);
    std::string log = ReadAll(dir / "out.txt");
    // These two finds show that the settings were read and logged; without them an empty log would
    // pass the check for the secret.
    EXPECT_NE(log.find("PICTURE_SERVER_PASSWORD"), std::string::npos) << "the setting was loaded";
    EXPECT_NE(log.find("https://pictures.invalid"), std::string::npos) << "plain values are shown";
    EXPECT_EQ(log.find(secret), std::string::npos) << log;
}

}  // namespace

namespace {

TEST_F(ProgramTest, SandboxScreenshotIsWrittenAsAPng) {
    auto png = dir / "out.png";
    ASSERT_EQ(RunGame("--headless --scene Sandbox --frames 60 --screenshot '" + png.string() + "'", dir), 0);
    std::string bytes = ReadAll(png);
    // Fatal on purpose: the reads below index up to byte 23.
    ASSERT_GT(bytes.size(), 1000u);
    // Byte 0 of the PNG signature is not a letter; the name follows in bytes 1 to 3.
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    // Width and height sit in the IHDR chunk, big-endian, at offsets 16 and 20.
    auto be32 = [&](size_t at) {
        // Each byte goes through uint8_t first because char may be signed. 960 is stored as 00 00
        // 03 C0, and a negative C0 would be sign-extended and spoil the upper bytes.
        return (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) << 24) |
               (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 16) |
               (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 8) |
               static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3]));
    };
    EXPECT_EQ(be32(16), 540u);
    EXPECT_EQ(be32(20), 960u);
}

}  // namespace

namespace {

// The program boots as the tests do: a first start stores the defaults of the tunables,
// a later start keeps what is stored.
TEST_F(ProgramTest, FirstStartStoresTheDefaultSettingsAndALaterStartKeepsThem) {
    ASSERT_EQ(RunGame("--headless --frames 2", dir), 0);
    {
        // The inner scope ends this store before the second start, so the test does not hold it
        // while the game runs on the same file.
        tv::SettingsStore store(dir / "settings.db");
        EXPECT_FLOAT_EQ(store.GetFloat("ballSpeedInitial"), 2.0f);
        EXPECT_FLOAT_EQ(store.GetFloat("camSpeedInitial"), 0.6f);
        EXPECT_EQ(store.GetInt("stepToColor"), 5);
        EXPECT_EQ(store.GetString("controlType"), "LineFree");
        // Both new values differ from the defaults, so a second start that wrote the defaults
        // again would show.
        store.SetString("controlType", "LineRest");
        store.SetFloat("ballSpeedInitial", 3.0f);
    }
    ASSERT_EQ(RunGame("--headless --frames 2", dir), 0);
    tv::SettingsStore store(dir / "settings.db");
    EXPECT_EQ(store.GetString("controlType"), "LineRest");
    EXPECT_FLOAT_EQ(store.GetFloat("ballSpeedInitial"), 3.0f);
    EXPECT_FLOAT_EQ(store.GetFloat("camSpeedInitial"), 0.6f);
}

// What a player meets first: frame 1 already shows the first scene, and a silent
// headless run neither opens the audio device nor loads the libraries that only
// sound and web requests need.
TEST_F(ProgramTest, FirstFrameShowsTheFirstSceneWithoutSoundOrWebLibraries) {
    auto png = dir / "first.png";
    // LD_DEBUG=files makes the dynamic loader report the libraries it opens on stderr, including
    // those opened while running; 2>&1 brings that report into out.txt.
    std::string cmd = std::string("LD_DEBUG=files ") + TOVANEL_BINARY +
                      " --headless --frames 1 --screenshot '" + png.string() + "' --data-dir '" +
                      dir.string() + "' >'" + (dir / "out.txt").string() + "' 2>&1";
    ASSERT_EQ(WEXITSTATUS(std::system(cmd.c_str())), 0);
    const std::string out = ReadAll(dir / "out.txt");
    EXPECT_NE(out.find("audio: off"), std::string::npos);
    // Guards the two absence checks below, which would also pass if the loader had reported
    // nothing.
    EXPECT_NE(out.find("libSDL2-2.0.so"), std::string::npos) << "the loader's report is there";
    EXPECT_EQ(out.find("libcurl"), std::string::npos);
    EXPECT_EQ(out.find("libSDL2_mixer"), std::string::npos);
    tv::Image shot = tv::ImageCodec::Load(png.string());
    ASSERT_FALSE(shot.empty());
    // Not a cleared screen: the level's background and its pieces, in many colours.
    std::set<uint32_t> colours;
    // Four bytes a pixel, alpha left out: 255, 128, 0 becomes 0xFF8000, so pixels differing only
    // in alpha count once.
    for (size_t i = 0; i + 3 < shot.rgba.size(); i += 4)
        colours.insert(static_cast<uint32_t>(shot.rgba[i]) << 16 |
                       static_cast<uint32_t>(shot.rgba[i + 1]) << 8 | shot.rgba[i + 2]);
    EXPECT_GT(colours.size(), 100u);
}

}  // namespace
