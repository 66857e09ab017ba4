/*
 * Drives the picture lint with small SVG bodies and looks for fragments of the expected messages
 * in the errors or warnings it reports. A table holds one drawing for each fault that must fail
 * the lint, and two further tests hold drawings that must pass, one of them with warnings. The
 * last test runs the built command-line tool as a child process and checks both its exit code and
 * what it prints.
 */
#include <gtest/gtest.h>

#include "PictureFolder.h"

namespace tvpic {
namespace {

using test::AnySays;
using test::Joined;
using test::PictureFolder;

// Covers the whole 1080 x 1350 drawing, so a shape laid over it leaves no gap that could raise an
// error of its own. Its fill is the first colour, which is why a shape added after it carries
// number 2.
constexpr const char* kSky = "<rect id='sky' x='0' y='0' width='1080' height='1350' fill='#9ED8F0'/>";

TEST(PictureLintTest, EachFaultFailsTheBuildNamingTheArea) {
    // The field colours is the count the stages take. It has to match the colours in the body, or
    // the row also fails for the reason the last row tests on purpose: 3 in the stages against 1
    // in the drawing.
    const struct {
        const char* what;
        std::string body;
        int colours;
        const char* settings;
        std::vector<std::string> says;
    } cases[] = {
        {"an area too small to tap",
         std::string(kSky) + "<circle id='speck' cx='540' cy='600' r='5' fill='#FFD166'/>",
         2,
         "{}",
         {"1_Test.svg:", "area \"speck\"", "too small to tap", "at full zoom on 1080x1920 (needs 48)"}},
        {"a number that does not fit",
         std::string(kSky) + "<circle id='pebble' cx='540' cy='600' r='20' fill='#FFD166'/>",
         2,
         "{\"minNumberSize\": 40}",
         {"area \"pebble\"", "its number 2 does not fit"}},
        {"an area cut in two",
         "<rect id='field' x='0' y='0' width='1080' height='1350' fill='#7CC47F'/>"
         "<rect id='river' x='500' y='0' width='80' height='1350' fill='#3E86C4'/>",
         2,
         "{}",
         {"area \"field\"", "falls apart into 2 pieces"}},
        {"an area hidden under others",
         std::string(kSky) + "<rect id='under' x='100' y='100' width='50' height='50' fill='#FFD166'/>"
                             "<rect id='over' x='80' y='80' width='200' height='200' fill='#EF6F5E'/>",
         3,
         "{}",
         {"area \"under\"", "is hidden"}},
        {"a gap wider than the outline",
         "<path id='frame' fill='#7CC47F' fill-rule='evenodd' d='M0,0 L1080,0 L1080,1350 L0,1350 Z "
         "M100,100 L980,100 L980,1250 L100,1250 Z'/>"
         "<rect id='left' x='100' y='100' width='430' height='1150' fill='#FFD166'/>"
         "<rect id='right' x='550' y='100' width='430' height='1150' fill='#EF6F5E'/>",
         3,
         "{}",
         {"a gap of", "wider than the outline stroke", "\"frame\", \"left\", \"right\""}},
        {"two colours too alike",
         std::string(kSky) + "<rect id='a' x='100' y='100' width='300' height='300' fill='#FF0000'/>"
                             "<rect id='b' x='500' y='100' width='300' height='300' fill='#FA0505'/>",
         3,
         "{}",
         {"colours 2 (#FF0000) and 3 (#FA0505) are too alike: CIEDE2000"}},
        {"a colour without an area",
         std::string(kSky) +
             "<rect id='a' x='100' y='100' width='300' height='300' fill='#FF0000' data-colour='2'/>",
         3,
         "{}",
         {"colour 1 (number 2) has no area"}},
        {"stages and drawing that disagree",
         kSky,
         3,
         "{}",
         {"1_Test.json: the stages take 3 colours but 1_Test.svg has 1"}},
    };
    for (const auto& c : cases) {
        PictureFolder f(c.body, c.colours, c.settings);
        // Starts as the opposite of the expected result, so the check below passes only if Lint
        // really wrote it.
        bool ok = true;
        const BuildRun::Report r = f.Lint(&ok);
        EXPECT_FALSE(ok) << c.what;
        EXPECT_TRUE(AnySays(r.errors, c.says)) << c.what << ":\n" << Joined(r.errors);
    }
}

// The left area ends at 100 + 438 = 538 and the right one starts at 541. The right one ends at 541
// + 439 = 980, exactly on the edge of the frame's hole, so the strip of 3 is the only uncovered
// part. The failing row above leaves 550 - 530 = 20.
TEST(PictureLintTest, AGapUnderTheOutlineAndSharedEdgesAreFine) {
    // Two areas 3 units apart: the 4-unit outline along their edges closes the gap.
    PictureFolder f(
        "<path id='frame' fill='#7CC47F' fill-rule='evenodd' d='M0,0 L1080,0 L1080,1350 L0,1350 Z "
        "M100,100 L980,100 L980,1250 L100,1250 Z'/>"
        "<rect id='left' x='100' y='100' width='438' height='1150' fill='#FFD166'/>"
        "<rect id='right' x='541' y='100' width='439' height='1150' fill='#EF6F5E'/>",
        3);
    bool ok = false;
    const BuildRun::Report r = f.Lint(&ok);
    EXPECT_TRUE(ok) << Joined(r.errors);
}

// Both counts lie below their guide ranges, yet ok must still come back true: these limits advise
// and do not stop a build.
TEST(PictureLintTest, CountsOutsideTheGuideAreWarningsOnly) {
    PictureFolder f(
        std::string(kSky) + "<rect id='sun' x='100' y='100' width='300' height='300' fill='#FFD166'/>", 2);
    bool ok = false;
    const BuildRun::Report r = f.Lint(&ok);
    EXPECT_TRUE(ok) << Joined(r.errors);
    EXPECT_TRUE(AnySays(r.warnings, {"2 areas; a picture reads best with 30-90"})) << Joined(r.warnings);
    EXPECT_TRUE(AnySays(r.warnings, {"2 colours; aim for 8-16"})) << Joined(r.warnings);
}

TEST(PictureLintTest, TheBrokenFixtureFailsTheToolWithAClearMessage) {
    // The real program on the fixture folder kept in the tests: it must say what is wrong and fail.
    const std::string cmd = std::string("ASAN_OPTIONS=detect_leaks=0 ") + TOVANEL_PICTUREBUILD + " lint " +
                            TOVANEL_PICTURES_FIXTURES + "/broken 2>&1";
    // popen reads only standard output, so the command joins the error stream to it with 2>&1. The
    // shell that popen starts also handles the leading ASAN_OPTIONS setting, which keeps a leak
    // report from changing the tool's exit code.
    FILE* pipe = ::popen(cmd.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buf[512];
    while (size_t n = std::fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
    // pclose gives a wait status, not an exit code, hence the two macros. A tool that crashes does
    // not pass as one that refused the pictures, since only a normal exit with 1 counts.
    const int status = ::pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << out;
    EXPECT_NE(out.find("picturebuild: error: 1_Broken.svg:5: area \"crumb\": too small to tap"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("the pictures must not ship like this"), std::string::npos) << out;
}

}  // namespace
}  // namespace tvpic
