/*
 * Checks that an advertising id is a version 4 UUID tied to the folder its object is given. A new
 * AdvertisingId object is built for each read, so equal results from one folder show that the id
 * outlives the object that made it.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/platform/AdvertisingId.h"
#include "platform/TempDir.h"

namespace tv {
namespace {
using test::TempDir;

TEST(AdvertisingId, StableInOneFolderDifferentAcrossFolders) {
    TempDir a, b;
    const std::string first = AdvertisingId(a / "data").Get();
    EXPECT_TRUE(AdvertisingId::IsUuidV4(first)) << first;
    EXPECT_EQ(AdvertisingId(a / "data").Get(), first);
    EXPECT_NE(AdvertisingId(b / "data").Get(), first);
}

TEST(AdvertisingId, DamagedFileIsReplacedOnceAndThenKept) {
    TempDir tmp;
    test::WriteText(tmp / AdvertisingId::kFileName, "not-a-uuid\n");
    // This first Get has to replace the unusable text and also save the new id; the second object
    // below returns the same id only if that save took place.
    const std::string id = AdvertisingId(tmp.path()).Get();
    EXPECT_TRUE(AdvertisingId::IsUuidV4(id)) << id;
    EXPECT_EQ(AdvertisingId(tmp.path()).Get(), id);
}

TEST(AdvertisingId, NewIdsAreVersion4AndDistinct) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string id = AdvertisingId::NewUuidV4();
        ASSERT_TRUE(AdvertisingId::IsUuidV4(id)) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 200u);
    EXPECT_FALSE(AdvertisingId::IsUuidV4("1b4e28ba-2fa1-1d2e-883f-0016d3cca427"));  // version 1
    EXPECT_FALSE(AdvertisingId::IsUuidV4("1b4e28ba-2fa1-4d2e-c83f-0016d3cca427"));  // wrong variant
}

}  // namespace
}  // namespace tv
