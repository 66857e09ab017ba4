// The local servers' shared part: a loopback HTTP server on a given or free port, and the
// strict reading of a port on the command line.
#include <gtest/gtest.h>
#include <httplib.h>

#include <string>

#include "LoopbackServer.h"

namespace {

TEST(LoopbackServerTest, ServesOnAFreePortOnlyOnceAndRefusesATakenOne) {
    tvtools::LoopbackServer a;
    a.http().Get("/hello",
                 [](const httplib::Request&, httplib::Response& r) { r.set_content("hi", "text/plain"); });
    const int port = a.Start(0);
    ASSERT_GT(port, 0);
    EXPECT_EQ(a.Start(0), port) << "started already";
    httplib::Client client("127.0.0.1", port);
    auto reply = client.Get("/hello");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->body, "hi");

    tvtools::LoopbackServer b;
    std::string why;
    EXPECT_EQ(b.Start(port, &why), -1);
    EXPECT_EQ(why, "cannot bind 127.0.0.1:" + std::to_string(port));
    EXPECT_EQ(b.port(), -1);
    b.Stop();  // never started: nothing to stop
    a.Stop();
    a.Stop();
    EXPECT_FALSE(client.Get("/hello"));
}

TEST(LoopbackServerTest, APortIsAWholeNumberUpTo65535AndNothingElse) {
    int port = -7;
    for (const char* good : {"0", "8080", "65535"}) EXPECT_TRUE(tvtools::ParsePort(good, port)) << good;
    EXPECT_EQ(port, 65535);
    for (const char* bad : {"", "-1", "+80", " 80", "80 ", "80x", "65536", "99999999999", "0x50"})
        EXPECT_FALSE(tvtools::ParsePort(bad, port)) << bad;
    EXPECT_EQ(port, 65535) << "a refused value leaves the port as it was";
}

}  // namespace
