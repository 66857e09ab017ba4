// A picture's state file under faults: a file the game may not read, a path that is not a
// file at all, a second malformed file, a full disk. Progress already on disk must survive
// each, and the level must never hang on it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>

#include "colouring/Colorizer.h"
#include "engine/io/Files.h"
#include "engine/io/SaveStatus.h"
#include "support/ChildProcess.h"

namespace tv {
namespace {

namespace fs = std::filesystem;

class PictureStateFaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tovanel-picfault-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
        Colorizer::SetStateFolder(dir);
        SaveStatus::Global().Reset();
    }
    void TearDown() override {
        Colorizer::ClearSavedStates();
        SaveStatus::Global().Reset();
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }

    // Two stages over four colours; the player's progress is on the first stage.
    static Colorizer MakePicture() {
        Colorizer c;
        c.name = "Owl";
        c.myIndex = 3;
        for (int i = 0; i < 4; ++i)
            c.colorInds.emplace_back(i, Color{0.2f * static_cast<float>(i), 0, 0, 1}, false, false);
        for (int s = 0; s < 2; ++s) {
            ColorizerStage st;
            st.indexes = {2 * s, 2 * s + 1};
            c.stages.push_back(st);
        }
        return c;
    }
    static std::string SavedProgress() {
        Colorizer c = MakePicture();
        c.stages[0].stagePassed = true;
        c.colorInds[0].done = c.colorInds[1].done = true;
        return c.StateXmlText();
    }
    // What a level does at its end: the next stage passed, its colours collected, saved.
    static void FinishNextStage(Colorizer& c) {
        c.stages[1].stagePassed = true;
        c.colorInds[2].done = c.colorInds[3].done = true;
        c.SaveStateToXml();
    }
    std::vector<std::string> Named(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& n : Files::List(dir).value_or(std::vector<std::string>{}))
            if (n.rfind(prefix, 0) == 0) out.push_back(n);
        return out;
    }
    fs::path StateFile() const { return dir / "Colorizer_Owl.xml"; }

    fs::path dir;
};

TEST_F(PictureStateFaultTest, UnreadableStateFileIsNeverOverwritten) {
    struct Case {
        const char* name;
        bool unreadableAtLoad;  // else it turns unreadable between the level's start and its end
    };
    for (const Case c :
         {Case{"unreadable when the level starts", true}, Case{"unreadable by the level's end", false}}) {
        SCOPED_TRACE(c.name);
        const std::string saved = SavedProgress();
        ASSERT_TRUE(Files::Write(StateFile(), saved));
        test::GiveToUnprivileged(dir);
        TOVANEL_IN_CHILD(
            [&] {
                test::DropPrivilegesInChild();
                SaveStatus::Global().Reset();
                if (c.unreadableAtLoad) ASSERT_EQ(::chmod(StateFile().c_str(), 0), 0);
                Colorizer level = MakePicture();
                level.LoadStateFromXml();
                if (c.unreadableAtLoad) {
                    // The level runs on the authored state...
                    EXPECT_FALSE(level.stages[0].stagePassed);
                } else {
                    EXPECT_TRUE(level.stages[0].stagePassed);
                    ASSERT_EQ(::chmod(StateFile().c_str(), 0), 0);
                }
                FinishNextStage(level);
                // ...and its end leaves the file alone, telling the player once.
                EXPECT_TRUE(SaveStatus::Global().TakeNotice());
                EXPECT_FALSE(SaveStatus::Global().TakeNotice());
                EXPECT_EQ(SaveStatus::Global().FailingItems(),
                          std::vector<std::string>{StateFile().string()});
                FinishNextStage(level);  // a second save is refused as well
                ASSERT_EQ(::chmod(StateFile().c_str(), 0644), 0);
                if (c.unreadableAtLoad) {
                    // Readable again, the copy that could not read it still keeps off it.
                    FinishNextStage(level);
                }
            },
            20);
        EXPECT_EQ(Files::ReadText(StateFile()).value_or(""), saved);
        EXPECT_TRUE(Named("Colorizer_Owl.xml.").empty());
        Colorizer next = MakePicture();
        next.LoadStateFromXml();
        EXPECT_TRUE(next.stages[0].stagePassed);
        EXPECT_TRUE(next.colorInds[1].done);
    }
}

TEST_F(PictureStateFaultTest, NonRegularStatePathIsSetAsideWithoutBlocking) {
    const struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        fs::file_type kept;
    } cases[] = {
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, fs::file_type::fifo},
        {"a folder", [](const fs::path& p) { ASSERT_TRUE(Files::Write(p / "inside.txt", "kept")); },
         fs::file_type::directory},
        {"a link to a device", [](const fs::path& p) { fs::create_symlink("/dev/null", p); },
         fs::file_type::symlink},
    };
    for (const Case& c : cases) {
        for (bool loadFirst : {true, false}) {
            SCOPED_TRACE(std::string(c.name) +
                         (loadFirst ? ", loaded then saved" : ", saved without a load"));
            for (const std::string& n : Files::List(dir).value_or(std::vector<std::string>{}))
                fs::remove_all(dir / n);
            c.make(StateFile());
            // In a child: a load that blocks on the path fails the test instead of hanging it.
            TOVANEL_IN_CHILD(
                [&] {
                    Colorizer level = MakePicture();
                    if (loadFirst) {
                        level.LoadStateFromXml();
                        EXPECT_FALSE(level.stages[0].stagePassed);
                    }
                    FinishNextStage(level);
                    EXPECT_FALSE(SaveStatus::Global().Failing());
                },
                10);
            // Saved as a plain file, which reads back...
            ASSERT_EQ(fs::symlink_status(StateFile()).type(), fs::file_type::regular);
            Colorizer next = MakePicture();
            next.LoadStateFromXml();
            EXPECT_TRUE(next.stages[1].stagePassed);
            // ...and what was in the way is kept, as it was, under a name of its own.
            const std::vector<std::string> aside = Named("Colorizer_Owl.xml.not-a-file-");
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_EQ(fs::symlink_status(dir / aside[0]).type(), c.kept);
            if (c.kept == fs::file_type::directory)
                EXPECT_EQ(Files::ReadText(dir / aside[0] / "inside.txt"), "kept");
        }
    }
}

TEST_F(PictureStateFaultTest, SetAsideCopiesNeverReplaceOneAnother) {
    // Three bad files in a row, well within one second: each keeps its own copy.
    const std::string bad[] = {"<Colorizer", "<Colorizer name=\"Owl\"/>", "not xml at all"};
    TOVANEL_IN_CHILD(
        [&] {
            for (const std::string& text : bad) {
                ASSERT_TRUE(Files::Write(StateFile(), text));
                Colorizer c = MakePicture();
                c.LoadStateFromXml();
            }
            ASSERT_EQ(::mkfifo(StateFile().c_str(), 0644), 0);
            MakePicture().LoadStateFromXml();
            fs::create_directory(StateFile());
            MakePicture().LoadStateFromXml();
        },
        10);

    const std::vector<std::string> malformed = Named("Colorizer_Owl.xml.malformed-");
    ASSERT_EQ(malformed.size(), 3u);
    std::vector<std::string> texts;
    for (const std::string& n : malformed) texts.push_back(Files::ReadText(dir / n).value_or(""));
    std::sort(texts.begin(), texts.end());
    std::vector<std::string> expected(std::begin(bad), std::end(bad));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(texts, expected);
    EXPECT_EQ(Named("Colorizer_Owl.xml.not-a-file-").size(), 2u);
    EXPECT_FALSE(Files::Exists(StateFile()));
}

TEST_F(PictureStateFaultTest, FailedWriteIsRetriedUntilTheDiskHasRoom) {
    const std::string saved = SavedProgress();
    ASSERT_TRUE(Files::Write(StateFile(), saved));
    TOVANEL_IN_CHILD(
        [&] {
            if (!test::MountSmallDiskInChild(dir, 64 * 1024))
                test::SkipChild("no small tmpfs can be mounted here to fill up");
            ASSERT_TRUE(Files::Write(StateFile(), saved));
            Colorizer level = MakePicture();
            level.LoadStateFromXml();
            const fs::path filler = test::FillDisk(dir);
            FinishNextStage(level);
            // The old file is whole, the new progress held, the player told.
            EXPECT_EQ(Files::ReadText(StateFile()).value_or(""), saved);
            EXPECT_TRUE(SaveStatus::Global().TakeNotice());
            EXPECT_EQ(SaveStatus::Global().RetryNow(), 1u);
            ASSERT_TRUE(Files::DeleteFile(filler));
            EXPECT_EQ(SaveStatus::Global().RetryNow(), 0u);
            Colorizer next = MakePicture();
            next.LoadStateFromXml();
            EXPECT_TRUE(next.stages[1].stagePassed);
            EXPECT_TRUE(next.colorInds[3].done);
            EXPECT_EQ(Named(".Colorizer_Owl.xml.tmp-").size(), 0u);
        },
        20);
}

}  // namespace
}  // namespace tv
