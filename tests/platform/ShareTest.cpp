/*
 * Checks where the desktop share service puts shared and gallery pictures, and that nothing lands
 * elsewhere. The tests work in temporary folders and read or list the files really written, so a
 * stray file fails a test as surely as a missing one. The last test takes SanitizeName alone,
 * which turns free text into one plain file name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/DesktopShare.h"
#include "engine/platform/PlatformFiles.h"
#include "platform/TempDir.h"

namespace tv {
namespace {
namespace fs = std::filesystem;
using test::ReadText;
using test::TempDir;
using test::WriteText;

// The iterator gives files in no set order and throws if the folder is missing, so callers check
// the count before they use the first entry.
std::vector<fs::path> FilesUnder(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (!e.is_directory()) out.push_back(e.path());
    return out;
}

TEST(DesktopShare, CopiesTheFileIntoTheSharedFolderAndLogsTheTexts) {
    TempDir tmp;
    const fs::path source = tmp / "cache/score_img.png";
    WriteText(source, "first");
    std::vector<std::string> lines;
    Log::SetSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });

    DesktopShare share(tmp / "pics");
    ASSERT_TRUE(share.Share(source.string(), "Tovanel game", "My best score!\nhttps://example.com"));
    WriteText(source, "second");
    ASSERT_TRUE(share.Share(source.string(), "Tovanel game", "again"));
    Log::SetSink(nullptr);

    const fs::path copy = tmp / "pics/Tovanel/Shared/score_img.png";
    EXPECT_EQ(ReadText(copy), "second");  // a later share replaces the earlier copy
    EXPECT_EQ(share.LastLocation(), copy.string());
    EXPECT_EQ(FilesUnder(tmp / "pics").size(), 1u);
    ASSERT_FALSE(lines.empty());
    // The first logged entry must hold the title and also the address that follows a newline in
    // the text, so the message has to arrive as one entry.
    EXPECT_NE(lines[0].find("Tovanel game"), std::string::npos);
    EXPECT_NE(lines[0].find("https://example.com"), std::string::npos);

    EXPECT_FALSE(share.Share((tmp / "cache/missing.png").string(), "t", "x"));
}

struct HostileNames {
    std::string album, file;
};

TEST(DesktopShare, GalleryNamesCannotLeaveThePicturesFolder) {
    // These names must be cleaned, not refused: each save has to succeed. The explicit length of
    // 10 keeps the zero byte and what follows it in the string; without it the text would end at
    // the zero.
    const std::vector<HostileNames> cases = {
        {"../../escape", "../x.png"},
        {"/etc", "/etc/passwd"},
        {"..", ".."},
        {"a\\..\\..\\b", "..\\..\\c.png"},
        {"....//", "....//x.png"},
        {"Nested/Album", "dir/file.png"},
        {std::string("al\0/../bum", 10), std::string("f\0/../.png", 10)},
        {".", "."},
        {"", ""},
        {" .. ", "\n\t"},
    };
    for (const HostileNames& c : cases) {
        SCOPED_TRACE("album '" + c.album + "' file '" + c.file + "'");
        TempDir sandbox;
        // The pictures folder sits one level inside the sandbox, so a file that climbs out by one
        // level is still found by the listing. One that climbs further leaves the count at zero,
        // which also fails.
        const fs::path root = sandbox / "pics";
        fs::create_directories(root);
        DesktopShare share(root);
        ASSERT_TRUE(share.SaveImageToGallery("PNGDATA", c.album, c.file));

        const auto files = FilesUnder(sandbox.path());
        ASSERT_EQ(files.size(), 1u);
        const fs::path rel = fs::relative(files[0], root);
        // Exactly <album>/<file>, both plain names.
        ASSERT_EQ(std::distance(rel.begin(), rel.end()), 2) << rel;
        for (const fs::path& part : rel) {
            EXPECT_NE(part, "..");
            EXPECT_NE(part, ".");
            // A leading dot would hide the file or album on Unix systems.
            EXPECT_NE(part.string().front(), '.');
        }
        EXPECT_EQ(ReadText(files[0]), "PNGDATA");
    }
}

TEST(DesktopShare, GalleryDefaultsAndNeverOverwrites) {
    TempDir tmp;
    DesktopShare share(tmp.path());
    ASSERT_TRUE(share.SaveImageToGallery("one", "", ""));
    ASSERT_TRUE(share.SaveImageToGallery("two", "", ""));
    EXPECT_EQ(ReadText(tmp / "Tovanel/image.png"), "one");
    // A name already taken gets a number before the extension, starting at 2, and the first
    // picture keeps its content.
    EXPECT_EQ(ReadText(tmp / "Tovanel/image (2).png"), "two");
    EXPECT_EQ(share.LastLocation(), (tmp / "Tovanel/image (2).png").string());
    EXPECT_FALSE(fs::exists(tmp / "Tovanel/image.png.tmp"));
}

TEST(DesktopShare, AlbumThatIsASymlinkOutsideIsRefused) {
    TempDir sandbox;
    fs::create_directories(sandbox / "pics");
    fs::create_directories(sandbox / "outside");
    fs::create_directory_symlink(sandbox / "outside", sandbox / "pics/Linked");
    DesktopShare share(sandbox / "pics");
    // The album name is a plain word, so cleaning names cannot catch this case; the service has to
    // look at where the folder really leads.
    EXPECT_FALSE(share.SaveImageToGallery("x", "Linked", "a.png"));
    EXPECT_TRUE(fs::is_empty(sandbox / "outside"));
}

TEST(PlatformFiles, SanitizeName) {
    struct Case {
        std::string in, out;
    };
    // Two dots in a row become one underscore, and dots and spaces at the ends are dropped. So
    // three dots leave an underscore, while a dot between spaces leaves nothing and gives the
    // fallback. The limit of 255 counts bytes, not letters.
    const std::vector<Case> cases = {
        {"picture 3.png", "picture 3.png"},
        {"a..b", "a_b"},
        {"...", "_"},
        {" . ", "fallback"},
        {".hidden", "hidden"},
        {"trailing. ", "trailing"},
        {"x/y\\z", "x_y_z"},
        {std::string(300, 'a'), std::string(255, 'a')},
        // 254 ASCII bytes then a two-byte letter: cutting at 255 would split it.
        {std::string(254, 'a') + "\xc3\xa9" + "b", std::string(254, 'a')},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform_files::SanitizeName(c.in, "fallback"), c.out) << c.in.substr(0, 20);
}

}  // namespace
}  // namespace tv
