// The log never stops the game: a stderr nobody reads and a sink that fails are dropped,
// and the lines after them still go where they can.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "support/ChildProcess.h"

namespace tv {
namespace {

TEST(LogTest, FailingStderrAndFailingSinkAreDroppedWithoutStoppingTheGame) {
    TOVANEL_IN_CHILD(
        [] {
            // stderr a pipe whose reader is gone; SIGPIPE ignored, as the program does.
            ::signal(SIGPIPE, SIG_IGN);
            int p[2];
            ASSERT_EQ(::pipe(p), 0);
            ::close(p[0]);
            ASSERT_GE(::dup2(p[1], 2), 0);
            int throwing = 0;
            Log::SetSink([&](LogLevel, std::string_view) {
                ++throwing;
                throw std::runtime_error("sink is gone");
            });
            Log::Info("Dot died");  // neither the pipe nor the sink may end the game here
            Log::Info("again");
            EXPECT_EQ(throwing, 1) << "a failing sink is dropped after its first failure";
            std::vector<std::string> lines;
            Log::SetSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
            Log::Info("still logging");
            EXPECT_EQ(lines, std::vector<std::string>{"still logging"});
            Log::SetSink(nullptr);
        },
        10);
}

}  // namespace
}  // namespace tv
