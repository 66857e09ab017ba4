// The download's data files: the shipped ones read clean, a bad value falls back alone.
#include <gtest/gtest.h>

#include "engine/io/Paths.h"
#include "gallery/DownloadPictButtonTemplate.h"
#include "gallery/PictureServerTuning.h"

namespace tv::test {
namespace {

// Loads both shipped files through the same calls that find them by default, then parses a small
// text with faults in it. The flag is shared by the two loads, so it has to be checked after each.
TEST(PictureServerTuning, ShippedFilesReadCleanAndABadValueFallsBackAlone) {
    Paths paths;
    bool ok = false;
    const PictureServerTuning shipped =
        PictureServerTuning::Load(PictureServerTuning::DefaultFile(paths.AssetDir()), &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(shipped.limits.stallSeconds, 15.0f);
    EXPECT_EQ(shipped.limits.fileMaxBytes, 32 * 1024 * 1024);
    const DownloadPictButtonLook look =
        DownloadPictButtonLook::Load(DownloadPictButtonLook::DefaultFile(paths.AssetDir()), &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(look.size, 260.0f);

    DataLoader::Report report("test");
    // Two of the three values are bad: a negative time and an empty text. Each takes its built-in
    // default and adds one entry to the report, while the valid 4096 beside them is kept.
    const PictureServerTuning t = PictureServerTuning::Parse(
        R"({"limits": {"stallSeconds": -1, "fileMaxBytes": 4096}, "texts": {"failed": ""}})", report);
    EXPECT_EQ(t.limits.stallSeconds, PictureServerLimits{}.stallSeconds);
    EXPECT_EQ(t.limits.fileMaxBytes, 4096);
    EXPECT_EQ(t.texts.failed, PictureDownloadTexts{}.failed);
    EXPECT_EQ(report.skipped.size(), 2u);
}

}  // namespace
}  // namespace tv::test
