/*
 * Checks the file helpers against a real temporary folder: round trips, appends, atomic
 * replacement, folder handling and the joining of outside names to a root. Each test on disk
 * starts with its own TempDir, so tests share no files. Failures are judged by the return value
 * and, in two tests, also by the log line that names the path. SafeJoin is tested on path values
 * alone, without touching the disk.
 */
#include "engine/io/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "IoTestSupport.h"

namespace tv {
namespace {

using test::LogCapture;
using test::TempDir;
namespace fs = std::filesystem;

// Deterministic filler whose bytes depend on their position: 7, 138, 13 (269 & 0xff) and so on. As
// 131 is odd, all 256 values appear before the sequence repeats, so a shifted or swapped piece
// shows up unless it moved by a multiple of 256.
Files::Bytes Pattern(size_t size) {
    Files::Bytes b(size);
    for (size_t i = 0; i < size; ++i) b[i] = static_cast<std::uint8_t>((i * 131 + 7) & 0xff);
    return b;
}

TEST(Files, BytesAndTextRoundTrip) {
    TempDir dir;
    // Empty, embedded NUL and high bytes, and one larger than any single read.
    for (const Files::Bytes& data : {Files::Bytes{}, Files::Bytes{'a', 0, 0xff, '\n', 0x80}, Pattern(3 << 20)}) {
        SCOPED_TRACE(data.size());
        fs::path file = dir / "nested/deeper/blob.bin";  // parents are made on demand
        // Every round writes the same file, and the sizes grow (0, 5, then 3 MiB), so leftover
        // bytes from a longer old file are not tested here; WriteTruncatesAndAppendAdds does that.
        ASSERT_TRUE(Files::Write(file, data));
        EXPECT_EQ(Files::ReadBytes(file), data);
        auto text = Files::ReadText(file);
        ASSERT_TRUE(text);
        EXPECT_EQ(*text, std::string(data.begin(), data.end()));
    }
}

TEST(Files, WriteTruncatesAndAppendAdds) {
    TempDir dir;
    fs::path file = dir / "log.txt";
    ASSERT_TRUE(Files::Append(file, "first"));  // creates the file
    // The explicit length 7 keeps the leading NUL; built from the bare literal, the view would end
    // there and be empty. The expected total is 5 + 7 = 12 bytes.
    ASSERT_TRUE(Files::Append(file, std::string_view("\0second", 7)));
    EXPECT_EQ(Files::ReadText(file), std::string("first\0second", 12));
    ASSERT_TRUE(Files::Write(file, "short"));
    EXPECT_EQ(Files::ReadText(file), "short");
}

TEST(Files, ReadFailuresAreReportedAndLogged) {
    TempDir dir;
    LogCapture log;
    EXPECT_FALSE(Files::ReadBytes(dir / "missing"));
    EXPECT_FALSE(Files::ReadText(dir.path()));  // a folder is not a file
    // The two failed reads must log a warning, while the failed write below must log an error;
    // each is matched by the path in the line.
    EXPECT_TRUE(log.Has(LogLevel::Warning, (dir / "missing").string()));
    EXPECT_FALSE(Files::Write(dir.path(), "x"));
    EXPECT_TRUE(log.Has(LogLevel::Error, dir.path().string()));
}

TEST(Files, WriteAtomicReplacesWholeFileAndLeavesNoTemporary) {
    TempDir dir;
    fs::path file = dir / "Colorizer_cat.xml";
    ASSERT_TRUE(Files::Write(file, "old contents that are longer than the new ones"));
    // 0640 differs from the modes new files usually get (0644, or 0600 for a temporary), so the
    // check below shows that the old file's mode was carried over to the replacement.
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);

    ASSERT_TRUE(Files::WriteAtomic(file, "<new/>"));
    EXPECT_EQ(Files::ReadText(file), "<new/>");
    // Comparing the whole listing makes a leftover temporary fail the test, whatever its name.
    EXPECT_EQ(Files::List(dir.path()), std::vector<std::string>{"Colorizer_cat.xml"});
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    // New file in a folder that does not exist yet.
    ASSERT_TRUE(Files::WriteAtomic(dir / "sub/new.xml", Pattern(10000)));
    EXPECT_EQ(Files::ReadBytes(dir / "sub/new.xml"), Pattern(10000));
    EXPECT_EQ(Files::List(dir / "sub"), std::vector<std::string>{"new.xml"});
}

TEST(Files, FailedWriteAtomicKeepsTheOldAndCleansUp) {
    TempDir dir;
    // A non-empty folder where the file should go: the final rename must fail.
    fs::path target = dir / "state.xml";
    // Creating the missing parent is what turns state.xml itself into a folder.
    ASSERT_TRUE(Files::Write(target / "inside.txt", "keep me"));
    LogCapture log;
    EXPECT_FALSE(Files::WriteAtomic(target, "new"));
    EXPECT_TRUE(log.Has(LogLevel::Error, target.string()));
    EXPECT_EQ(Files::List(dir.path()), std::vector<std::string>{"state.xml"});
    EXPECT_EQ(Files::ReadText(target / "inside.txt"), "keep me");
}

TEST(Files, FoldersCreateListAndDelete) {
    TempDir dir;
    fs::path root = dir / "ColPictures";
    ASSERT_TRUE(Files::CreateFolder(root / "a/b"));
    EXPECT_TRUE(Files::CreateFolder(root / "a/b"));  // already there is fine
    ASSERT_TRUE(Files::Write(root / "z.png", "z"));
    ASSERT_TRUE(Files::Write(root / "a/b/c.png", "c"));
    // Names only, one level deep and in this order: c.png inside a/b must not appear.
    EXPECT_EQ(Files::List(root), (std::vector<std::string>{"a", "z.png"}));
    // No value, as opposed to an empty list, tells a failed listing from an empty folder.
    EXPECT_FALSE(Files::List(root / "z.png"));
    EXPECT_FALSE(Files::CreateFolder(root / "z.png/sub"));

    EXPECT_FALSE(Files::DeleteFile(root / "a"));  // never deletes a folder
    EXPECT_TRUE(Files::IsFolder(root / "a"));
    EXPECT_FALSE(Files::DeleteFolder(root / "z.png"));
    EXPECT_TRUE(Files::Exists(root / "z.png"));

    EXPECT_TRUE(Files::DeleteFile(root / "z.png"));
    EXPECT_FALSE(Files::Exists(root / "z.png"));
    EXPECT_TRUE(Files::DeleteFile(root / "z.png"));  // already gone counts as done
    // The folder still holds a/b/c.png, so this passes only if deletion is recursive.
    EXPECT_TRUE(Files::DeleteFolder(root));
    EXPECT_FALSE(Files::Exists(root));
    EXPECT_TRUE(Files::DeleteFolder(root));
}

TEST(Files, SafeJoinKeepsOutsideNamesInsideTheRoot) {
    const fs::path root = "/data/BundleNResDir";
    struct Case {
        std::string_view name;
        // nullopt means the name must be refused.
        std::optional<fs::path> expected;
    };
    // Dots count only as a whole path component, so "cat..png" passes and "cat/.." does not,
    // although it would merely lead back to the root. The last name has 9 bytes, 3 + 1 + 5; cut at
    // its NUL it would read as the acceptable "cat".
    const Case cases[] = {
        {"cat", root / "cat"},
        {"cat/level1.png", root / "cat/level1.png"},
        {"./cat", root / "./cat"},
        {"cat..png", root / "cat..png"},
        {"", std::nullopt},
        {".", std::nullopt},
        {"./", std::nullopt},
        {"..", std::nullopt},
        {"../settings.db", std::nullopt},
        {"cat/../../x", std::nullopt},
        {"cat/..", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"//etc", std::nullopt},
        {std::string_view("cat\0/../x", 9), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        // Paths compare component by component without being normalised, so "./cat" has to come
        // back with its dot kept.
        EXPECT_EQ(Files::SafeJoin(root, c.name), c.expected);
    }
}

}  // namespace
}  // namespace tv
