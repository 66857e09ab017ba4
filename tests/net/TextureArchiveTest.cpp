/*
 * Checks an in-memory tar reader and the cache that sits on top of it. The helpers build archives
 * through WriteTar and edit single header fields, so a test can hand Parse either a well-formed
 * archive or one with a chosen defect, then look at the return value, the error text and the names
 * left behind. The cache tests write the same kind of bytes to a temporary directory and ask for
 * them by path and version. Two constant archives, built before the tests run, serve as shared
 * input.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/io/TextureArchive.h"
#include "engine/io/TextureArchiveCache.h"

namespace tv {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Byte i is seed + i * 7, cut to eight bits, so Fake(3, 9) gives 9, 16, 23. Equal arguments give
// equal bytes, which lets a test rebuild the expected content instead of storing it.
Bytes Fake(std::size_t n, std::uint8_t seed) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(seed + i * 7);
    return b;
}

Bytes Tar(std::vector<TextureArchive::Entry> entries) {
    return TextureArchive::WriteTar(entries);
}

// Recomputes a header's checksum after a test edited it, so only the edit is judged.
void FixChecksum(Bytes& tar, std::size_t header = 0) {
    // The tar checksum is defined as if its own eight bytes were spaces, so they are blanked
    // before the sum is taken.
    std::memset(&tar[header + 148], ' ', 8);
    unsigned sum = 0;
    for (std::size_t i = 0; i < 512; ++i) sum += tar[header + i];
    // Six octal digits and a NUL fill bytes 148 to 154, and the line below puts a space in byte
    // 155. The largest possible sum, 512 * 255 = 130560, is 377000 in octal, so six digits are
    // enough.
    std::snprintf(reinterpret_cast<char*>(&tar[header + 148]), 8, "%06o", sum);
    tar[header + 155] = ' ';
}

// Works on a copy, so one base archive can serve many cases. The text is written without a
// terminator, and the checksum is redone for the first header alone, so offsets are meant to lie
// in the first 512 bytes. Passing false for fix leaves the old checksum in place, which is how the
// checksum case is made.
Bytes Patched(Bytes tar, std::size_t offset, const std::string& text, bool fix = true) {
    std::memcpy(&tar[offset], text.data(), text.size());
    if (fix) FixChecksum(tar);
    return tar;
}

const Bytes kPng = Fake(700, 1);  // spans two data blocks
// Has to stay below kPng: globals in one file are initialised in order of declaration, and this
// one copies kPng. The entries cover a padded multi-block body, a very short one and an empty one.
const Bytes kValid = Tar({{"Area1.png", kPng}, {"Area2.png", Fake(3, 9)}, {"Empty.png", {}}});

TEST(TextureArchive, ReadsTexturesByName) {
    TextureArchive archive;
    ASSERT_TRUE(archive.Parse(kValid)) << archive.error();
    EXPECT_TRUE(archive.error().empty());
    EXPECT_EQ(archive.names(), (std::vector<std::string>{"Area1.png", "Area2.png", "Empty.png"}));

    auto area1 = archive.Find("Area1.png");
    ASSERT_TRUE(area1);
    EXPECT_EQ(Bytes(area1->begin(), area1->end()), kPng);
    auto area2 = archive.Find("Area2.png");
    ASSERT_TRUE(area2);
    EXPECT_EQ(Bytes(area2->begin(), area2->end()), Fake(3, 9));
    // An entry with no content is still found; it gives an empty range, unlike a missing name,
    // which gives no result.
    ASSERT_TRUE(archive.Find("Empty.png"));
    EXPECT_TRUE(archive.Find("Empty.png")->empty());
    EXPECT_FALSE(archive.Find("Area3.png"));
    EXPECT_FALSE(archive.Find("area1.png"));
}

TEST(TextureArchive, LongestNameFillsTheFieldWithoutTerminator) {
    const std::string name(96, 'n');
    const std::string full = name + ".png";  // exactly 100 bytes
    TextureArchive archive;
    // With 100 name bytes there is no NUL in the field, so the reader has to stop at the field's
    // end.
    ASSERT_TRUE(archive.Parse(Tar({{full, Fake(10, 2)}}))) << archive.error();
    EXPECT_TRUE(archive.Find(full));
    // At 101 bytes the name no longer fits, and WriteTar reports that by returning no bytes.
    EXPECT_TRUE(TextureArchive::WriteTar({{full + "x", {}}}).empty());
}

TEST(TextureArchive, ReadsFromFile) {
    const fs::path file =
        fs::temp_directory_path() / ("tovanel_archive_" + std::to_string(std::random_device{}()));
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // Open reads the file.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(kValid.data()), kValid.size());
    TextureArchive archive;
    EXPECT_TRUE(archive.Open(file)) << archive.error();
    EXPECT_EQ(archive.size(), 3u);
    fs::remove(file);
    EXPECT_FALSE(archive.Open(file));
    // A failed Open also drops the entries loaded by the earlier successful one.
    EXPECT_TRUE(archive.names().empty());
}

TEST(TextureArchive, RefusesHostileArchivesWhole) {
    struct Case {
        std::string what;
        std::string reason;  // part of the error text
        Bytes bytes;
        TextureArchive::Limits limits = {};
    };
    // Layout used by the cut cases below: a 512-byte header, then 600 bytes of content padded to
    // 1024.
    const Bytes one = Tar({{"a.png", Fake(600, 3)}});
    TextureArchive::Limits small;
    small.maxEntries = 2;
    small.maxEntryBytes = 100;
    small.maxTotalBytes = 150;

    // Patch offsets are ustar header fields: name at 0, size at 124, type at 156, magic at 257,
    // prefix at 345. The name "a" has its NUL at byte 1, so text at 2 lands behind it. Cutting at
    // 512 + 300 leaves half of the 600 declared bytes, while 512 + 1024 keeps the whole entry and
    // loses the closing blocks. With the small limits, 100 + 51 = 151 bytes passes the total of
    // 150 although each entry alone fits.
    std::vector<Case> cases = {
        {"parent folder", "unsafe name", Tar({{"ok.png", kPng}, {"../x", kPng}})},
        {"dot dot alone", "unsafe name", Tar({{"..", kPng}})},
        {"absolute path", "unsafe name", Tar({{"/abs", kPng}})},
        {"subfolder", "unsafe name", Tar({{"a/b", kPng}})},
        {"backslash", "unsafe name", Tar({{"a\\b.png", kPng}})},
        {"drive letter", "unsafe name", Tar({{"C:x.png", kPng}})},
        {"empty name", "unsafe name", Tar({{"", kPng}})},
        {"control byte", "unsafe name", Tar({{"a\x01.png", kPng}})},
        {"NUL inside the name", "after the name", Patched(Tar({{"a", kPng}}), 2, "b.png")},
        {"folder prefix", "prefix", Patched(one, 345, "dir")},
        {"directory", "regular", Patched(one, 156, "5")},
        {"hard link", "regular", Patched(one, 156, "1")},
        {"symbolic link", "regular", Patched(one, 156, "2")},
        {"extended header", "regular", Patched(one, 156, "x")},
        {"not ustar", "ustar", Patched(one, 257, "xxxxx")},
        {"garbage size", "size field", Patched(one, 124, "zz")},
        {"8 GiB size", "too large", Patched(one, 124, "77777777777")},
        {"bad checksum", "checksum", Patched(one, 0, "b", false)},
        {"truncated entry", "truncated", Bytes(one.begin(), one.begin() + 512 + 300)},
        {"cut at an entry boundary", "end-of-archive", Bytes(one.begin(), one.begin() + 512 + 1024)},
        {"header cut short", "end-of-archive", Bytes(one.begin(), one.begin() + 200)},
        {"empty input", "end-of-archive", {}},
        {"duplicate names", "duplicate", Tar({{"a.png", kPng}, {"a.png", kPng}})},
        {"entry over the limit", "entry too large", Tar({{"a.png", Fake(101, 0)}}), small},
        {"total over the limit", "content too large", Tar({{"a.png", Fake(100, 0)}, {"b.png", Fake(51, 0)}}),
         small},
        {"too many entries", "too many", Tar({{"a.png", {}}, {"b.png", {}}, {"c.png", {}}}), small},
    };
    // The fixed seed makes the noise identical on every run, so the expected checksum error is
    // repeatable.
    std::mt19937 random(7);
    Bytes noise(4096);
    for (auto& b : noise) b = static_cast<std::uint8_t>(random());
    cases.push_back({"noise", "checksum", noise});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextureArchive archive(c.limits);
        // Loads a good archive first, so the checks below show that a refusal clears it. It has
        // one empty entry and therefore fits the small limits too.
        ASSERT_TRUE(archive.Parse(Tar({{"a.png", {}}}))) << "baseline";
        EXPECT_FALSE(archive.Parse(c.bytes));
        EXPECT_NE(archive.error().find(c.reason), std::string::npos) << archive.error();
        EXPECT_FALSE(archive.error().empty());
        EXPECT_TRUE(archive.names().empty());
        EXPECT_FALSE(archive.Find("a.png")) << "an earlier archive must not survive a refused one";
        // In the "parent folder" case this entry is valid and comes before the bad one, yet it
        // must not be kept.
        EXPECT_FALSE(archive.Find("ok.png"));
    }
}

TEST(TextureArchive, LimitsAreInclusive) {
    TextureArchive::Limits small;
    small.maxEntries = 2;
    small.maxEntryBytes = 100;
    small.maxTotalBytes = 150;
    TextureArchive archive(small);
    // Two entries, a largest entry of 100 and a total of 150 meet all three limits exactly.
    EXPECT_TRUE(archive.Parse(Tar({{"a.png", Fake(100, 0)}, {"b.png", Fake(50, 0)}}))) << archive.error();
}

TEST(TextureArchive, SafeNamesAreFlatAndPlain) {
    for (const char* ok : {"Area1.png", "PicTexA.unity3d", ".hidden", "a b.png", "\xC3\xA9t\xC3\xA9.png"})
        EXPECT_TRUE(TextureArchive::IsSafeEntryName(ok)) << ok;
    for (const char* bad :
         {"", ".", "..", "../a", "a/..", "a..b", "a/b", "/a", "a\\b", "C:a", "a\tb", "a\x7f"})
        EXPECT_FALSE(TextureArchive::IsSafeEntryName(bad)) << bad;
    // The explicit length carries the NUL into the check; a plain C string would end after "a".
    EXPECT_FALSE(TextureArchive::IsSafeEntryName(std::string_view("a\0b", 3)));
}

class TextureArchiveCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ =
            fs::temp_directory_path() / ("tovanel_archive_cache_" + std::to_string(std::random_device{}()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Truncates, so a second call with the same name replaces the file. The stream is closed
    // before the path is returned.
    fs::path Write(const std::string& name, const Bytes& bytes) {
        const fs::path p = dir_ / name;
        std::ofstream(p, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return p;
    }
    fs::path dir_;
};

TEST_F(TextureArchiveCacheTest, SamePathAndVersionGiveTheSameArchive) {
    const fs::path path = Write("PicTexA", Tar({{"old.png", kPng}}));
    TextureArchiveCache cache;
    auto first = cache.Get(path, 1);
    ASSERT_TRUE(first) << cache.error();
    EXPECT_EQ(cache.Get(path, 1), first);
    // A different spelling of the same path must lead to the same cache entry.
    EXPECT_EQ(cache.Get(dir_ / "." / "PicTexA", 1), first);

    // A new download under the same path: only a new version rereads it.
    Write("PicTexA", Tar({{"new.png", kPng}}));
    EXPECT_EQ(cache.Get(path, 1), first);
    auto second = cache.Get(path, 2);
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_TRUE(second->Find("new.png"));
    EXPECT_TRUE(first->Find("old.png")) << "a holder of the old archive keeps it intact";
    // Version 2 took the place of version 1 for this path instead of being stored beside it.
    EXPECT_EQ(cache.size(), 1u);
}

TEST_F(TextureArchiveCacheTest, EvictsLeastRecentlyUsed) {
    const fs::path a = Write("a", kValid), b = Write("b", kValid), c = Write("c", kValid);
    TextureArchiveCache cache(2);
    auto archiveA = cache.Get(a);
    auto archiveB = cache.Get(b);
    EXPECT_EQ(cache.Get(a), archiveA);  // a is now the most recent
    cache.Get(c);                       // pushes b out
    EXPECT_EQ(cache.size(), 2u);
    // Checked before b, because loading b again fills a slot and pushes out another entry.
    // archiveB is still held here, so the reloaded b cannot reuse its address and compare equal by
    // chance.
    EXPECT_EQ(cache.Get(a), archiveA);
    EXPECT_NE(cache.Get(b), archiveB);
}

TEST_F(TextureArchiveCacheTest, RefusedFilesAreNotKept) {
    TextureArchiveCache cache;
    EXPECT_FALSE(cache.Get(dir_ / "missing"));
    EXPECT_FALSE(cache.error().empty());

    // 700 bytes hold the first header and 188 of its 700 content bytes, so the entry is cut short.
    const fs::path path = Write("broken", Bytes(kValid.begin(), kValid.begin() + 700));
    EXPECT_FALSE(cache.Get(path, 1));
    EXPECT_EQ(cache.size(), 0u);
    Write("broken", kValid);
    // Same path and same version as the failed call: this works only because the failure was not
    // remembered.
    auto repaired = cache.Get(path, 1);
    ASSERT_TRUE(repaired) << cache.error();
    EXPECT_TRUE(cache.error().empty());
    EXPECT_EQ(repaired->size(), 3u);
}

}  // namespace
}  // namespace tv
