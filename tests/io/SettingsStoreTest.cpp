/*
 * Exercises a key-value store that keeps ints, floats and strings in one file. Values go in
 * through one store object and are read back through the same one, a reopened one, or a second one
 * open alongside it, so the file on disk is what the checks share. Inner scopes matter: leaving
 * one closes its store before the file is damaged, reopened or handed to a child process. The
 * failure tests also capture the log, because a recovery must be reported as well as survived.
 */
#include "engine/io/SettingsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "IoTestSupport.h"
#include "engine/io/Files.h"

namespace tv {
namespace {

using test::LogCapture;
using test::TempDir;
namespace fs = std::filesystem;

class SettingsStoreTest : public ::testing::Test {
protected:
    fs::path File() const { return dir / std::string(SettingsStore::kFileName); }

    // Names in the folder that start with `prefix`.
    std::vector<std::string> Named(const std::string& prefix) const {
        std::vector<std::string> out;
        // A folder that cannot be listed counts as empty. Searching backwards from position 0 can
        // only match at the start, which makes rfind a starts-with test.
        for (const std::string& n : Files::List(dir.path()).value_or(std::vector<std::string>{}))
            if (n.rfind(prefix, 0) == 0) out.push_back(n);
        return out;
    }

    // As a fixture member it outlives the stores local to a test body, so they close first.
    TempDir dir;
};

TEST_F(SettingsStoreTest, TypedValuesDefaultsAndCrossTypeReads) {
    SettingsStore s(File());
    ASSERT_TRUE(s.IsPersistent());

    EXPECT_EQ(s.GetInt("BestScore"), 0);
    EXPECT_EQ(s.GetFloat("ballSpeedInitial"), 0.0f);
    EXPECT_EQ(s.GetString("lastPlayed"), "");
    EXPECT_EQ(s.GetInt("isMusicOn", 1), 1);
    EXPECT_EQ(s.GetString("controlType", "LineFree"), "LineFree");

    ASSERT_TRUE(s.SetInt("BestScore", -42));
    ASSERT_TRUE(s.SetFloat("ballSpeedInitial", 7.25f));
    // 7.25 is exact in binary but 0.1 is not, so this value shows whether any bits are lost on the
    // way to disk and back.
    ASSERT_TRUE(s.SetFloat("tiny", 0.1f));
    ASSERT_TRUE(s.SetString("lastPlayed", "2024-05-01T10:00:00"));
    ASSERT_TRUE(s.SetString("empty", ""));
    ASSERT_TRUE(s.SetString("digits", "17"));
    // The default differs from the stored value, so falling back to it by mistake would show.
    EXPECT_EQ(s.GetInt("BestScore", 5), -42);
    EXPECT_EQ(s.GetFloat("ballSpeedInitial"), 7.25f);
    EXPECT_EQ(s.GetFloat("tiny"), 0.1f);  // exact float round trip
    EXPECT_EQ(s.GetString("lastPlayed"), "2024-05-01T10:00:00");
    EXPECT_EQ(s.GetString("empty", "fallback"), "");  // set to "" is not absent
    EXPECT_TRUE(s.HasKey("empty"));

    // Numbers read as each other; text and numbers never mix.
    EXPECT_EQ(s.GetFloat("BestScore"), -42.0f);
    // 7.25 loses its fraction. Rounding to nearest would also give 7, so this does not settle
    // which of the two applies.
    EXPECT_EQ(s.GetInt("ballSpeedInitial"), 7);
    EXPECT_EQ(s.GetString("BestScore", "d"), "d");
    // The text "17" looks like a number, yet the default 3 comes back, not 17.
    EXPECT_EQ(s.GetInt("digits", 3), 3);
    EXPECT_EQ(s.GetFloat("digits", 2.5f), 2.5f);

    // A later set of another type replaces the value.
    ASSERT_TRUE(s.SetString("BestScore", "x"));
    // The default 0 comes back rather than the earlier -42: a key holds one value, not one per
    // type.
    EXPECT_EQ(s.GetInt("BestScore"), 0);
    EXPECT_EQ(s.GetString("BestScore"), "x");

    // Keys are data, never SQL.
    const std::string nasty = "it's\"; DROP TABLE settings; --";
    ASSERT_TRUE(s.SetInt(nasty, 9));
    EXPECT_EQ(s.GetInt(nasty), 9);
    EXPECT_EQ(s.GetFloat("ballSpeedInitial"), 7.25f);
    ASSERT_TRUE(s.SetInt("", 3));
    EXPECT_EQ(s.GetInt(""), 3);
}

TEST_F(SettingsStoreTest, HasKeyDeleteKeyDeleteAll) {
    SettingsStore s(File());
    s.SetInt("extraLines", 3);
    s.SetFloat("SlowColT", 1.5f);
    s.SetString("controlType", "Rect");
    EXPECT_TRUE(s.HasKey("extraLines"));
    EXPECT_FALSE(s.HasKey("extralines"));  // keys are case-sensitive

    ASSERT_TRUE(s.DeleteKey("extraLines"));
    EXPECT_FALSE(s.HasKey("extraLines"));
    EXPECT_EQ(s.GetInt("extraLines", 8), 8);
    EXPECT_TRUE(s.HasKey("SlowColT"));
    // Deleting a key that was never there counts as success.
    EXPECT_TRUE(s.DeleteKey("never-set"));

    ASSERT_TRUE(s.DeleteAll());
    EXPECT_FALSE(s.HasKey("SlowColT"));
    EXPECT_FALSE(s.HasKey("controlType"));
    s.SetInt("after", 1);
    EXPECT_EQ(s.GetInt("after"), 1);
}

TEST_F(SettingsStoreTest, ValueSetBeforeSigkillIsThereAfterwards) {
    {
        // The file exists already and holds an older value, as on a real device.
        SettingsStore s(File());
        s.SetInt("freeSpins", 1);
    }
    // The child reports through this pipe once its writes have returned, so the parent cannot kill
    // it too early.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(ready[0]);
        // The child opens its own store after the fork; the earlier one was closed by its scope,
        // so no open store is shared across processes.
        SettingsStore s(File());
        bool ok = s.SetInt("freeSpins", 4) && s.SetString("lastPlayed", "now") && s.SetFloat("lastTM", 2.5f);
        char c = ok ? '1' : '0';
        if (write(ready[1], &c, 1) != 1) _exit(2);
        for (;;) pause();  // killed here, with the store still open
    }
    // With the parent's copy of the write end closed, a child that dies early makes the read below
    // return 0 instead of blocking forever.
    close(ready[1]);
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    close(ready[0]);
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // Checked only after the child is reaped, so a failed write does not leave a process behind.
    ASSERT_EQ(c, '1');

    SettingsStore s(File());
    EXPECT_EQ(s.GetInt("freeSpins"), 4);
    EXPECT_EQ(s.GetString("lastPlayed"), "now");
    EXPECT_EQ(s.GetFloat("lastTM"), 2.5f);
}

TEST_F(SettingsStoreTest, DamagedFileIsMovedAsideAndStoreStartsFresh) {
    // The last two members have defaults, so only the folder case, which is moved aside under
    // another prefix and logged as a warning, spells them out.
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> damage;
        const char* aside = "settings.db.corrupt-";
        LogLevel level = LogLevel::Error;
    };
    const Case cases[] = {
        {"garbage over the whole file",
         [](const fs::path& f) {
             auto size = fs::file_size(f);
             ASSERT_TRUE(Files::Write(f, std::string(size, '\xA5')));
         }},
        {"garbage after an intact header page",
         [](const fs::path& f) {
             auto bytes = Files::ReadBytes(f).value();
             ASSERT_GT(bytes.size(), 4096u);
             // The first 4096 bytes stay intact. From there the bytes run 0, 7, 14 and so on, as
             // 4096 * 7 is a multiple of 256.
             for (size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
             ASSERT_TRUE(Files::Write(f, bytes));
         }},
        {"a folder in its place",
         [](const fs::path& f) {
             fs::remove(f);
             ASSERT_TRUE(Files::Write(f / "x", "x"));
         },
         "settings.db.not-a-file-", LogLevel::Warning},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir caseDir;
        fs::path file = caseDir / "settings.db";
        {
            SettingsStore s(file);
            // Enough rows for the table to span several pages.
            for (int i = 0; i < 300; ++i) s.SetString("key" + std::to_string(i), std::string(40, 'v'));
            s.SetInt("BestScore", 77);
        }
        // A log file with content could still supply rows after the damage, so it must be gone or
        // empty first.
        ASSERT_FALSE(fs::exists(file.string() + "-wal") && fs::file_size(file.string() + "-wal") > 0);
        c.damage(file);

        // Capturing starts after the healthy store has closed, so the message found comes from
        // opening the damaged file.
        LogCapture log;
        {
            SettingsStore s(file);
            EXPECT_TRUE(s.IsPersistent());
            EXPECT_TRUE(log.Has(c.level, file.string()));
            EXPECT_EQ(s.GetInt("BestScore"), 0);
            EXPECT_FALSE(s.HasKey("key1"));
            ASSERT_TRUE(s.SetInt("BestScore", 5));
        }
        std::vector<std::string> aside;
        const std::vector<std::string> names = Files::List(caseDir.path()).value_or(std::vector<std::string>{});
        // A log file moved along with the main one is not counted, which leaves exactly one match
        // per case.
        for (const std::string& n : names)
            if (n.rfind(c.aside, 0) == 0 && n.find("-wal") == std::string::npos) aside.push_back(n);
        EXPECT_EQ(aside.size(), 1u);

        SettingsStore reopened(file);
        EXPECT_EQ(reopened.GetInt("BestScore"), 5);
    }
}

TEST_F(SettingsStoreTest, RunsInMemoryWhenNoFileCanBeUsed) {
    // A plain file where the store's folder should be: nothing can be created there.
    ASSERT_TRUE(Files::Write(dir / "blocker", "x"));
    fs::path file = dir / "blocker/settings.db";
    LogCapture log;
    SettingsStore s(file);
    EXPECT_FALSE(s.IsPersistent());
    EXPECT_TRUE(log.Has(LogLevel::Error, file.string()));
    EXPECT_FALSE(s.SetInt("coloredPicsNum", 2));  // held in memory, not on disk
    EXPECT_EQ(s.GetInt("coloredPicsNum"), 2);
    EXPECT_EQ(Files::ReadText(dir / "blocker"), "x");  // what was in the way is untouched
}

TEST_F(SettingsStoreTest, TwoStoresOnOneFileShareIt) {
    SettingsStore first(File());
    first.SetInt("highestCol", 3);
    // A second store on the same file (another copy of the game) shares it normally.
    SettingsStore second(File());
    EXPECT_TRUE(second.IsPersistent());
    EXPECT_EQ(second.GetInt("highestCol"), 3);
    second.SetInt("highestCol", 4);
    // The first store must see the other's write, so it cannot answer from the 3 it wrote itself.
    EXPECT_EQ(first.GetInt("highestCol"), 4);
    EXPECT_TRUE(Named("settings.db.corrupt-").empty());
}

}  // namespace
}  // namespace tv
