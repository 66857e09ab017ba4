/*
 * Checks that the listing parser and the file store agree on how long a name may be. Canned
 * replies stand in for a server: a listing is parsed into entries, and each accepted entry's name
 * is then used to store a file. Names over the limit must be refused while parsing, before a store
 * is tried.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "engine/net/WebRequest.h"
#include "gallery/PictureServerProtocol.h"

namespace tv {
namespace {

namespace fs = std::filesystem;

// The name is pasted into the JSON without escaping, so pass only names free of quotes and
// backslashes.
std::shared_ptr<WebRequest> ListingOf(const std::string& name) {
    return WebRequest::Answered(200, R"({"result": [{"id": "7", "name": ")" + name + R"("}]})");
}

// A name the listing lets through is one the picture's folder can take: the atomic write's
// temporary name is 12 bytes longer than the file's.
TEST(PictureServerProtocolTest, EveryListedNameCanBeStoredUnderItsOwnName) {
    const fs::path folder = fs::temp_directory_path() / ("tovanel-protocol-" + std::to_string(::getpid()));
    struct Cleanup {
        fs::path f;
        ~Cleanup() {
            std::error_code ec;
            fs::remove_all(f, ec);
        }
    } cleanup{folder};
    // The shortest name and the longest allowed one. The folder is not made beforehand, so storing
    // has to create it.
    for (size_t length : {size_t{1}, Files::kMaxAtomicNameBytes}) {
        SCOPED_TRACE(length);
        const std::string name(length, 'a');
        std::vector<PictureServerProtocol::Entry> entries;
        ASSERT_EQ(PictureServerProtocol::ParseListing(*ListingOf(name), "c", "", entries),
                  PictureDownloadFailure::None);
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(
            PictureServerProtocol::StoreFile(*WebRequest::Answered(200, "png"), folder, entries[0].name),
            PictureDownloadFailure::None);
        EXPECT_TRUE(fs::is_regular_file(folder / name));
    }
    // At 255 bytes the temporary name would need 267, so the name is refused although many file
    // systems could hold the file itself.
    for (size_t length : {Files::kMaxAtomicNameBytes + 1, size_t{250}, size_t{255}, size_t{256}}) {
        SCOPED_TRACE(length);
        std::vector<PictureServerProtocol::Entry> entries;
        EXPECT_EQ(PictureServerProtocol::ParseListing(*ListingOf(std::string(length, 'a')), "c", "", entries),
                  PictureDownloadFailure::UnsafeName);
        EXPECT_TRUE(entries.empty());
    }
}

}  // namespace
}  // namespace tv
