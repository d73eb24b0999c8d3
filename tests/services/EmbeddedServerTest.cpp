// The server inside the game serves the player's account alone: the game reaches it through its socket,
// another account on the machine (nobody) can neither sign in nor read or replace the saved game, a request
// under a name that is not the server's own (DNS rebinding) is refused, and the data folder stays private.
#include <gtest/gtest.h>
#include <httplib.h>
#include <picojson.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

#include "EmbeddedServer.h"
#include "engine/Director.h"
#include "engine/network/HttpClient.h"
#include "engine/support/FileUtils.h"
#include "network/LoopbackServer.h"

namespace fs = std::filesystem;
using tessark::EmbeddedServer;

namespace {

constexpr const char* kSavedGame = R"({"name":"tessark","data":"c2F2ZWQgYnkgdGhlIHBsYXllcg=="})";

class EmbeddedServerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tessark-embedded-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        // The temporary folder itself is reachable by any account; the game's data folder is made in it.
        fs::permissions(root, fs::perms::owner_all | fs::perms::others_exec | fs::perms::group_exec);
        dataDir = (root / "data").string() + "/";
    }
    void TearDown() override {
        server.reset();
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    void start() {
        std::string error;
        server = EmbeddedServer::start(dataDir, error);
        ASSERT_TRUE(server) << error;
    }
    // A client of the socket that names the server as given, or as another Host.
    httplib::Client client() const {
        httplib::Client socketClient(server->socketPath(), 80);
        socketClient.set_address_family(AF_UNIX);
        socketClient.set_connection_timeout(2);
        socketClient.set_read_timeout(2);
        socketClient.set_default_headers({{"Host", EmbeddedServer::HOST_NAME}});
        return socketClient;
    }
    // The player signs in by name and stores a saved game; the session token.
    std::string playerSaves() {
        auto signedIn = client().Post("/v1/players/sign-in", R"({"name":"ada"})", "application/json");
        if (!signedIn || signedIn->status / 100 != 2) return {};
        picojson::value answer;
        picojson::parse(answer, signedIn->body);
        const std::string token = answer.get("token").to_str();
        auto saved = client().Post("/v1/saved-game", {{"Authorization", "Bearer " + token}}, kSavedGame,
                                   "application/json");
        EXPECT_TRUE(saved && saved->status == 200);
        return token;
    }
    std::string savedGame(const std::string& token) {
        auto answer = client().Get("/v1/saved-game", {{"Authorization", "Bearer " + token}});
        return answer && answer->status == 200 ? answer->body : "(no answer)";
    }
    // Runs `command` through the shell as the account nobody; its exit status.
    static int asNobody(const std::string& command) {
        const std::string line = "setpriv --reuid=65534 --regid=65534 --clear-groups sh -c '" + command + "'";
        const int status = std::system(line.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path root;
    std::string dataDir;
    std::unique_ptr<EmbeddedServer> server;
};

// The TCP ports this process listens on, as another account finds them in /proc/net/tcp and tcp6.
std::vector<std::string> listeningTcpPortsOfThisProcess() {
    std::set<std::string> sockets;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        const std::string target = fs::read_symlink(entry.path(), ec).string();
        if (target.rfind("socket:[", 0) == 0) sockets.insert(target.substr(8, target.size() - 9));
    }
    std::vector<std::string> ports;
    for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        std::ifstream in(table);
        std::string line;
        std::getline(in, line);
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout, inode;
            fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >> timeout >>
                inode;
            if (state == "0A" && sockets.count(inode)) ports.push_back(local);
        }
    }
    return ports;
}

mode_t modeOf(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

TEST_F(EmbeddedServerTest, TheGameReachesItThroughItsSocketAndNoTcpPortIsOpen) {
    tk::FileUtils::getInstance()->createDirectory(dataDir);
    start();
    EXPECT_EQ(server->baseUrl(), "http://tessark.invalid");
    EXPECT_EQ(server->socketPath(), dataDir + "server.sock");
    EXPECT_EQ(modeOf(dataDir), 0700u);
    EXPECT_EQ(modeOf(server->socketPath()), 0600u);
    EXPECT_EQ(modeOf(dataDir + "server.log"), 0600u);
    EXPECT_EQ(listeningTcpPortsOfThisProcess(), std::vector<std::string>{});

    // The game's own client, routed to the socket.
    tk::Director::reset();
    tk::HttpClient* http = tk::HttpClient::getInstance();
    http->setUnixSocket(server->baseUrl(), server->socketPath());
    std::optional<tk::HttpResponse> answer;
    tk::HttpRequest request;
    request.url = server->baseUrl() + "/ntpjson/?1";
    http->send(request, [&answer](const tk::HttpResponse& response) { answer = response; });
    ASSERT_TRUE(stepUntil([&] { return answer.has_value(); }));
    http->setUnixSocket({}, {});
    tk::Director::reset();
    EXPECT_TRUE(answer->succeeded) << answer->error;
    EXPECT_NE(answer->body.find("\"st\":"), std::string::npos);

    server.reset();
    EXPECT_FALSE(fs::exists(dataDir + "server.sock")) << "the socket goes with the server";
}

TEST_F(EmbeddedServerTest, ADataFolderTooDeepForASocketAddressStillServes) {
    dataDir = (root / std::string(60, 'd') / std::string(60, 'e')).string() + "/";
    ASSERT_TRUE(tk::FileUtils::getInstance()->createDirectory(dataDir));
    start();
    EXPECT_EQ(server->socketPath().rfind("/proc/self/fd/", 0), 0u) << server->socketPath();
    EXPECT_TRUE(fs::exists(dataDir + "server.sock"));
    auto answer = client().Get("/ntpjson/?1");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
}

TEST_F(EmbeddedServerTest, ARequestUnderAnotherNameIsRefused) {
    start();
    ASSERT_FALSE(playerSaves().empty());
    for (const char* host :
         {"attacker.example", "127.0.0.1", "localhost", "tessark.invalid.attacker.example"}) {
        httplib::Client rebound = client();
        rebound.set_default_headers({{"Host", host}});
        auto time = rebound.Get("/ntpjson/?1");
        ASSERT_TRUE(time) << host << ": " << httplib::to_string(time.error());
        EXPECT_EQ(time->status, 421) << host;
        // The refusal comes before the body is read: the client may not get to write all of it.
        auto signIn = rebound.Post("/v1/players/sign-in", R"({"name":"ada"})", "application/json");
        if (signIn) {
            EXPECT_EQ(signIn->status, 421) << host;
        }
    }
    auto own = client().Get("/ntpjson/?1");
    ASSERT_TRUE(own);
    EXPECT_EQ(own->status, 200);
}

// The reproduction: another account found the port, signed in as the player and replaced the saved game.
TEST_F(EmbeddedServerTest, AnotherAccountCanNeitherSignInNorReadOrReplaceTheSave) {
    if (::geteuid() != 0) GTEST_SKIP() << "acting as a second account needs root (to become nobody)";
    for (const bool folderOfTheGame : {true, false}) {
        SCOPED_TRACE(folderOfTheGame ? "a data folder the game made"
                                     : "a data folder open to all, not the game's");
        if (!folderOfTheGame) {
            server.reset();
            fs::remove_all(dataDir);
            fs::create_directories(dataDir);
            fs::permissions(dataDir, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
        } else {
            tk::FileUtils::getInstance()->createDirectory(dataDir);
        }
        start();
        const std::string token = playerSaves();
        ASSERT_FALSE(token.empty());
        const std::string curl = "curl -s -o /dev/null --max-time 3 --unix-socket " + server->socketPath() +
                                 " http://tessark.invalid";
        EXPECT_EQ(asNobody(curl + "/v1/players/sign-in -d {\"name\":\"ada\"}"), 7)
            << "not refused at the socket";
        EXPECT_EQ(asNobody(curl + "/v1/saved-game -d {\"name\":\"tessark\",\"data\":\"YQ==\"}"), 7)
            << "not refused at the socket";
        EXPECT_NE(asNobody("cat " + dataDir + "tessark-server.sqlite > /dev/null 2>&1"), 0)
            << "read the database";
        EXPECT_NE(asNobody("cat " + dataDir + "server.log > /dev/null 2>&1"), 0) << "read the log";
        EXPECT_EQ(asNobody("true"), 0) << "the second account could not run at all";
        EXPECT_NE(savedGame(token).find("c2F2ZWQgYnkgdGhlIHBsYXllcg=="), std::string::npos);
    }
}

}  // namespace
