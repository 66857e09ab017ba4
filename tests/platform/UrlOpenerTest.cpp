/*
 * Checks which addresses may be opened and how they are handed to the system. The same two lists
 * feed the plain check and the desktop opener, whose launcher is replaced by a lambda that records
 * the call, so no browser starts. SpawnDetached is tested apart from that with a real process.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/DesktopUrlOpener.h"
#include "engine/platform/FakeUrlOpener.h"
#include "platform/TempDir.h"

namespace tv {
namespace {
namespace fs = std::filesystem;

// Besides other schemes, the list holds near misses: an empty host, a space or newline in the
// address, httpx, which merely begins like http, and --help, which a launched program could take
// for an option.
const std::vector<std::string> kRefused = {
    "file:///etc/passwd", "javascript:alert(1)", "ftp://example.com/file", "", "https://", "http:///path",
    "https://a b.com", "https://example.com/\n", " https://example.com", "mailto:a@example.com",
    "httpx://example.com", "data:text/html,<b>hi</b>", "JAVASCRIPT:alert(1)", "--help",
};
const std::vector<std::string> kAccepted = {
    "http://example.com", "HTTPS://Example.com/a?b=c", "https://example.com/p?q=1&r=$(id);x#frag",
};

TEST(UrlOpener, OnlyHttpAndHttpsAddressesPass) {
    for (const auto& url : kRefused) EXPECT_FALSE(IUrlOpener::IsOpenable(url)) << url;
    for (const auto& url : kAccepted) EXPECT_TRUE(IUrlOpener::IsOpenable(url)) << url;
}

TEST(UrlOpener, DesktopHandsTheAddressOverAsOneArgumentAndNeverLaunchesRefusedOnes) {
    std::vector<std::pair<std::string, std::vector<std::string>>> launched;
    DesktopUrlOpener opener([&](const std::string& program, const std::vector<std::string>& args) {
        launched.emplace_back(program, args);
        return true;
    });
    for (const auto& url : kRefused) EXPECT_FALSE(opener.OpenURL(url)) << url;
    EXPECT_TRUE(launched.empty());

    // The last accepted address contains an ampersand, a semicolon and a dollar sign with
    // brackets, which a shell would act on. It must arrive unchanged as a single argument.
    const std::string url = kAccepted.back();
    EXPECT_TRUE(opener.OpenURL(url));
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0].first, "xdg-open");
    EXPECT_EQ(launched[0].second, std::vector<std::string>{url});
}

TEST(UrlOpener, FakeRecordsOpenedAndRefusedAddresses) {
    FakeUrlOpener fake;
    EXPECT_TRUE(fake.OpenURL("http://example.com/a"));
    EXPECT_TRUE(fake.OpenURL("https://example.com/b"));
    EXPECT_FALSE(fake.OpenURL("file:///etc/passwd"));
    EXPECT_FALSE(fake.OpenURL("javascript:void(0)"));
    EXPECT_EQ(fake.opened, (std::vector<std::string>{"http://example.com/a", "https://example.com/b"}));
    EXPECT_EQ(fake.refused, (std::vector<std::string>{"file:///etc/passwd", "javascript:void(0)"}));
}

TEST(UrlOpener, SpawnPassesArgumentsWithoutAShell) {
    test::TempDir tmp;
    // A shell would split this into several commands and files.
    const fs::path target = tmp / "a b;touch c&&$(x)";
    ASSERT_TRUE(DesktopUrlOpener::SpawnDetached("touch", {target.string()}));
    // The process runs on its own, so a true result does not mean that touch has finished. The
    // loop waits for the file for up to 500 times 10 ms, about 5 seconds.
    for (int i = 0; i < 500 && !fs::exists(target); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(fs::exists(target));
    // A single entry in the folder shows that the name was not split into several files.
    EXPECT_EQ(std::distance(fs::directory_iterator(tmp.path()), fs::directory_iterator()), 1);

    // A program that does not exist must be reported to the caller through the return value.
    EXPECT_FALSE(DesktopUrlOpener::SpawnDetached("tovanel-no-such-program", {"https://example.com"}));
}

}  // namespace
}  // namespace tv
