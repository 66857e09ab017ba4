// The local picture server: sign-in against its accounts, listing by category, files by
// opaque id, and what it refuses.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "PictureServer.h"

namespace tvpics {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Creates missing parent folders and replaces an existing file. Binary mode keeps the byte count
// exact for the length checks, and the unnamed stream closes at the end of the statement, so the
// file is complete before a server reads it.
void Write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// Gives each test its own folder of pictures, a running server with one account and a client
// connected to it. Tests that need other options or a restart replace the server and the client
// themselves but keep the folder.
class PictureServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The random part keeps test processes that run side by side out of each other's folders.
        root =
            fs::temp_directory_path() / ("tovanel-pictureserver-" + std::to_string(std::random_device{}()));
        Write(root / "tovanel_wabA_Owl" / "OwlTexAndr.unity3d", std::string(3000, 'a'));
        Write(root / "tovanel_wabA_Owl" / "owl_colored.png", "png bytes");
        // A half-written temporary file and, below, a link to a file outside the category are
        // planted here. Neither may be listed, and the link must not be served either.
        Write(root / "tovanel_wabA_Owl" / ".OwlTexAndr.unity3d.tmp-abc123", "half");
        Write(root / "secret.txt", "outside every category");
        fs::create_symlink(root / "secret.txt", root / "tovanel_wabA_Owl" / "link.png");
        Write(root / "tovanel_wt_Owl" / "Owl_area_1.png", "area one");
        // The last option is the sending rate in bytes per second, 0 here and 40000 in the paced
        // test.
        server = std::make_unique<PictureServer>(
            PictureServerOptions{root, {{"tovanel_qa", "qa.team@tovanel.games", "Qa-pass-14char"}}, 0, {}, 0});
        // A fatal failure here makes gtest skip the test body, so no test talks to a server that
        // did not start.
        ASSERT_GT(server->Start(), 0);
        client = std::make_unique<httplib::Client>("127.0.0.1", server->port());
    }
    void TearDown() override {
        // The client goes first, then the server, and the files last, when nothing can be serving
        // them any more.
        client.reset();
        server.reset();
        fs::remove_all(root);
    }

    // Returns the token, or an empty string when sign-in is refused or no reply comes; status is
    // then the HTTP code or 0. The password goes into the form body unescaped, so pass only
    // characters that form encoding leaves alone. The %40 in the address stands for @.
    std::string SignIn(const std::string& password = "Qa-pass-14char", int* status = nullptr) {
        auto res = client->Post("/api/v1/auth/",
                                "username=tovanel_qa&email=qa.team%40tovanel.games&password=" + password,
                                "application/x-www-form-urlencoded");
        if (status) *status = res ? res->status : 0;
        if (!res || res->status != 200) return {};
        return json::parse(res->body).at("token").get<std::string>();
    }
    httplib::Result Get(const std::string& path, const std::string& authorization) {
        httplib::Headers h;
        // An empty string sends no header at all, which is a different case from a header without
        // a token, such as "Token ".
        if (!authorization.empty()) h.emplace("Authorization", authorization);
        return client->Get(path.c_str(), h);
    }
    // Any reply other than 200 yields a null JSON value, so a caller can tell a refusal from an
    // empty listing. The category goes into the query as it stands and must already be
    // percent-encoded where needed.
    json List(const std::string& category, const std::string& authorization) {
        auto res = Get("/api/v1/storage?game_name=tovanel_white_levels&category=" + category, authorization);
        EXPECT_TRUE(res);
        return res && res->status == 200 ? json::parse(res->body) : json();
    }

    fs::path root;
    std::unique_ptr<PictureServer> server;
    std::unique_ptr<httplib::Client> client;
};

TEST_F(PictureServerTest, SignsInListsAndServesWithTheTokenBareOrQuoted) {
    const std::string token = SignIn();
    ASSERT_EQ(token.size(), 64u);
    // Both spellings of the header must give the same listing and the same file.
    for (const std::string& authorization : {"Token " + token, "Token \"" + token + "\""}) {
        SCOPED_TRACE(authorization);
        const json listing = List("tovanel_wabA_Owl", authorization);
        ASSERT_TRUE(listing.contains("result"));
        const json& result = listing["result"];
        ASSERT_EQ(result.size(), 2u) << "no hidden file, no link: " << listing.dump();
        // Directory order is not defined by the file system library, so the listing needs an order
        // of its own for these positions to hold. Here the capital O comes before the small o, as
        // in byte order.
        EXPECT_EQ(result[0]["name"], "OwlTexAndr.unity3d");
        EXPECT_EQ(result[1]["name"], "owl_colored.png");
        const std::string id = result[0]["id"];
        // The id follows from category and file name alone, so other tests can work it out without
        // asking for a listing first.
        EXPECT_EQ(id, PictureServer::FileId("tovanel_wabA_Owl", "OwlTexAndr.unity3d"));
        EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << "an opaque id, not a path";
        auto file = Get("/api/v1/storage/" + id, authorization);
        ASSERT_TRUE(file);
        EXPECT_EQ(file->status, 200);
        EXPECT_EQ(file->get_header_value("Content-Length"), "3000");
        EXPECT_EQ(file->body, std::string(3000, 'a'));
    }
    EXPECT_EQ(List("tovanel_wt_Owl", "Token " + token)["result"][0]["name"], "Owl_area_1.png");
    // An unknown category is not an error: it answers 200 with an empty list. A 404 would make
    // List return null and fail this comparison.
    EXPECT_EQ(List("tovanel_wabA_Nobody", "Token " + token), json::parse("{\"result\": []}"));
}

TEST_F(PictureServerTest, TokensAreRandomAndLiveAsLongAsTheServer) {
    const std::string first = SignIn(), second = SignIn();
    EXPECT_NE(first, second);
    const std::string id = PictureServer::FileId("tovanel_wt_Owl", "Owl_area_1.png");
    // An id is good before its category was listed in this run, and across runs.
    EXPECT_EQ(Get("/api/v1/storage/" + id, "Token " + first)->status, 200);
    // Only the server is replaced; the folder and the account stay the same. Whatever differs
    // afterwards was held by the earlier server, namely its tokens, while the file id keeps
    // working.
    server->Stop();
    server = std::make_unique<PictureServer>(
        PictureServerOptions{root, {{"tovanel_qa", "qa.team@tovanel.games", "Qa-pass-14char"}}, 0, {}, 0});
    ASSERT_GT(server->Start(), 0);
    // The new server may listen on another port, so the old client cannot be reused.
    client = std::make_unique<httplib::Client>("127.0.0.1", server->port());
    EXPECT_EQ(Get("/api/v1/storage/" + id, "Token " + first)->status, 401) << "tokens of an earlier run";
    EXPECT_EQ(Get("/api/v1/storage/" + id, "Token " + SignIn())->status, 200);
}

TEST_F(PictureServerTest, RefusesWhatItShouldNotServe) {
    int status = 0;
    EXPECT_EQ(SignIn("wrong-password", &status), "");
    EXPECT_EQ(status, 401);
    // Holds the whole header value with its prefix, unlike the bare tokens in the other tests.
    const std::string token = "Token " + SignIn();
    struct Case {
        std::string path;
        std::string authorization;
        int status;
    };
    const std::string id = PictureServer::FileId("tovanel_wabA_Owl", "owl_colored.png");
    // The expected codes fall into three groups: 401 without a valid token, 400 for a category
    // that is not a plain name, and 404 for an unknown game or id. The text ..%2F decodes to ../
    // on the server. The ids for the link and for the file outside are computed as for a real
    // file, so knowing how ids are made must not be enough to fetch them.
    const std::vector<Case> cases = {
        {"/api/v1/storage?game_name=tovanel_white_levels&category=tovanel_wabA_Owl", "", 401},
        {"/api/v1/storage?game_name=tovanel_white_levels&category=tovanel_wabA_Owl", "Token ", 401},
        {"/api/v1/storage?game_name=tovanel_white_levels&category=tovanel_wabA_Owl", "Token nope", 401},
        {"/api/v1/storage?game_name=tovanel_white_levels&category=tovanel_wabA_Owl", "Bearer x", 401},
        {"/api/v1/storage/" + id, "", 401},
        {"/api/v1/storage?game_name=other_game&category=tovanel_wabA_Owl", token, 404},
        {"/api/v1/storage?game_name=tovanel_white_levels&category=..", token, 400},
        {"/api/v1/storage?game_name=tovanel_white_levels&category=..%2Ftovanel_wabA_Owl", token, 400},
        {"/api/v1/storage?game_name=tovanel_white_levels&category=%2Fetc", token, 400},
        {"/api/v1/storage/" + PictureServer::FileId("tovanel_wabA_Owl", "link.png"), token, 404},
        {"/api/v1/storage/" + PictureServer::FileId("", "secret.txt"), token, 404},
        {"/api/v1/storage/0000000000000000", token, 404},
        {"/api/v1/storage/..%2Fsecret.txt", token, 404},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " with '" + c.authorization + "'");
        auto res = Get(c.path, c.authorization);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, c.status);
        // Checked for every row, so the outside file's text may not slip into an error reply
        // either.
        EXPECT_EQ(res->body.find("outside every category"), std::string::npos);
    }
}

TEST_F(PictureServerTest, APacedServerSendsEveryByteNoFasterThanItsRate) {
    // The different ending shows that the last, shorter part arrives and in the right place: the
    // body is 30003 bytes in all.
    Write(root / "tovanel_wabA_Owl" / "OwlTexAndr.unity3d", std::string(30000, 'b') + "end");
    server->Stop();
    PictureServerOptions paced{root, {{"tovanel_qa", "qa.team@tovanel.games", "Qa-pass-14char"}}, 0, {}, 40000};
    server = std::make_unique<PictureServer>(paced);
    ASSERT_GT(server->Start(), 0);
    client = std::make_unique<httplib::Client>("127.0.0.1", server->port());
    const std::string token = "Token " + SignIn();
    const std::string id = PictureServer::FileId("tovanel_wabA_Owl", "OwlTexAndr.unity3d");
    // Timing starts after sign-in, so only the download counts. At 40000 bytes per second, 30003
    // bytes take about 0.75 s, and the lower bound of 0.7 leaves a little room.
    const auto t0 = std::chrono::steady_clock::now();
    auto file = Get("/api/v1/storage/" + id, token);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    ASSERT_TRUE(file);
    EXPECT_EQ(file->status, 200);
    EXPECT_EQ(file->body, std::string(30000, 'b') + "end");
    // 30 KB at 40 KB/s: the last chunk leaves three quarters of a second after the first.
    EXPECT_GE(seconds, 0.7);
    // The generous upper bound catches a transfer that stalls without failing on a slow machine.
    EXPECT_LT(seconds, 5.0);
}

// Needs no fixture, because accounts are loaded without a running server.
TEST(PictureServerAccounts, LoadsOnlyCompleteAccounts) {
    const fs::path file =
        fs::temp_directory_path() / ("tovanel-accounts-" + std::to_string(std::random_device{}()));
    Write(file, R"({"accounts": [{"username": "u", "email": "e@x", "password": "p"}]})");
    auto ok = PictureServer::LoadAccounts(file);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->at(0).email, "e@x");
    // The bad files are, in order, an account without a password, a list at the top level, text
    // that is not JSON, and an empty password. The last shows that a member must hold something,
    // not merely be present.
    for (const char* bad : {R"({"accounts": [{"username": "u", "email": "e@x"}]})", "[]", "not json",
                            R"({"accounts": [{"username": "u", "email": "e@x", "password": ""}]})"}) {
        // Each round overwrites the same file, so a single removal at the end is enough.
        Write(file, bad);
        std::string error;
        EXPECT_FALSE(PictureServer::LoadAccounts(file, &error)) << bad;
        EXPECT_FALSE(error.empty());
    }
    fs::remove(file);
}

}  // namespace
}  // namespace tvpics
