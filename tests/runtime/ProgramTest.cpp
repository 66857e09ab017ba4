#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Runs the game binary with arguments; returns its exit status.
int RunGame(const std::string& args, const std::filesystem::path& dataDir) {
    std::string cmd = std::string(TOVANEL_BINARY) + " " + args + " --data-dir '" + dataDir.string() + "' >/dev/null 2>&1";
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string templ = (std::filesystem::temp_directory_path() / "tovanel-prog-XXXXXX").string();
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
    for (const char* bad : {"--frames", "--frames x", "--bogus", "--scene NoSuchScene --headless --frames 1",
                            "--size 10", "--seed -3"})
        EXPECT_NE(RunGame(bad, dir), 0) << bad;
}

}  // namespace
