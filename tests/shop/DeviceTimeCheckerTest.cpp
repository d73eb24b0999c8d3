// The device clock check over loopback: the game's server with a fixed clock for the verdicts by
// difference, a stopped server, the network reported down, and a bare HTTP server for answers the game's
// server never gives (a text "st", an HTML page, JSON that is no object).
#include <gtest/gtest.h>
#include <httplib.h>

#include <optional>
#include <thread>

#include "DeviceTimeChecker.h"
#include "ServerAddress.h"
#include "engine/Director.h"
#include "engine/network/HttpClient.h"
#include "engine/support/WallClock.h"
#include "network/LoopbackServer.h"
#include "platform/HostMethodIds.h"
#include "platform/RecordingHost.h"
#include "tessark_config.h"

using tk::platform::HostMethods;
using tk::platform::RecordingHost;

namespace {

// An HTTP server on loopback that answers /ntpjson/ with a fixed body.
class CannedServer {
  public:
    explicit CannedServer(std::string body) {
        http_.Get("/ntpjson/", [body](const httplib::Request&, httplib::Response& response) {
            response.set_content(body, "text/html");
        });
        http_.set_keep_alive_max_count(1);  // one answer per connection: stops at once
        port_ = http_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { http_.listen_after_bind(); });
        while (!http_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~CannedServer() {
        http_.stop();
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

  private:
    httplib::Server http_;
    std::thread thread_;
    int port_ = 0;
};

class DeviceTimeCheckerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        tk::Director::reset();
        HostMethods::instance().clear();
        host = std::make_unique<RecordingHost>(HostMethods::instance(), TESSARK_HOST_CLASS);
        host->answer(tk::platform::host::kIsNetworkConnected, true);
    }
    void TearDown() override {
        tk::WallClock::pin(std::nullopt);
        ServerAddress::set(TESSARK_GAME_SERVER);
        host.reset();
        HostMethods::instance().clear();
        tk::Director::reset();
    }

    // Runs one check against `url` with the device clock at `deviceNow`; the verdict, or nothing when
    // none came within the bound.
    std::optional<DeviceTimeCheckerResult> checkAt(const std::string& url, std::int64_t deviceNow) {
        ServerAddress::set(url);
        tk::WallClock::pin(deviceNow);
        std::optional<DeviceTimeCheckerResult> verdict;
        DeviceTimeChecker::getInstance()->check([&](DeviceTimeCheckerResult result) { verdict = result; });
        stepUntil([&] { return verdict.has_value(); });
        return verdict;
    }

    std::unique_ptr<RecordingHost> host;
};

TEST_F(DeviceTimeCheckerTest, VerdictByTheDifferenceToTheServersTime) {
    LoopbackServer server(1706724309.5);
    ASSERT_TRUE(server.running());
    EXPECT_EQ(checkAt(server.url(), 1706724200), TimeOk);             // 109.5 s
    EXPECT_EQ(checkAt(server.url(), 1706724009), DeviceTimeWarning);  // 300.5 s
    EXPECT_EQ(checkAt(server.url(), 1706724610), DeviceTimeWarning);  // 300.5 s the other way
    EXPECT_EQ(checkAt(server.url() + "/", 1706724400), TimeOk);       // a trailing slash on the address

    LoopbackServer exact(1706724300.0);
    ASSERT_TRUE(exact.running());
    EXPECT_EQ(checkAt(exact.url(), 1706724000), DeviceTimeWarning);  // exactly 300 s
    EXPECT_EQ(checkAt(exact.url(), 1706724001), TimeOk);

    const auto lines = server.log();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.front().find("GET /ntpjson/?1706724200 200"), std::string::npos) << lines.front();
}

TEST_F(DeviceTimeCheckerTest, AnswersThatCannotBeReadOrNoServer) {
    const struct {
        const char* body;
        DeviceTimeCheckerResult expected;
    } cases[] = {
        {R"({"st":"1706724309"})", DeviceTimeWarning},  // a number as text
        {R"({"time":1706724309})", DeviceTimeWarning},  // no "st"
        {"<html><body>Service Unavailable</body></html>", NetworkWarning},
        {"[1706724309]", NetworkWarning},
        {R"({"st":1e999})", NetworkWarning},  // beyond double's range: the reader throws on it
        {"", NetworkWarning},
    };
    for (const auto& c : cases) {
        CannedServer server(c.body);
        EXPECT_EQ(checkAt(server.url(), 1706724309), c.expected) << c.body;
    }

    LoopbackServer stopped;
    ASSERT_TRUE(stopped.running());
    const std::string url = stopped.url();
    stopped.stop();
    EXPECT_EQ(checkAt(url, 1706724309), NetworkWarning);
    EXPECT_EQ(checkAt("http://127.0.0.1:1", 1706724309), NetworkWarning);
}

TEST_F(DeviceTimeCheckerTest, NetworkDownAnswersAtOnceAndSendsNothing) {
    LoopbackServer server;
    ASSERT_TRUE(server.running());
    host->answer(tk::platform::host::kIsNetworkConnected, false);
    ServerAddress::set(server.url());
    std::optional<DeviceTimeCheckerResult> verdict;
    DeviceTimeChecker::getInstance()->check([&](DeviceTimeCheckerResult result) { verdict = result; });
    EXPECT_EQ(verdict, NetworkWarning);  // before check returned
    EXPECT_EQ(tk::HttpClient::getInstance()->pendingCount(), 0u);

    // A request that does reach the server afterwards is the only line of its log.
    host->answer(tk::platform::host::kIsNetworkConnected, true);
    EXPECT_EQ(checkAt(server.url(), 1706724309), TimeOk);
    for (int tries = 0; tries < 200 && server.log().empty(); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(server.log().size(), 1u);
}

TEST_F(DeviceTimeCheckerTest, EveryAnswerGoesToTheLatestContinuation) {
    LoopbackServer server;
    ASSERT_TRUE(server.running());
    ServerAddress::set(server.url());
    tk::WallClock::pin(1706724309);
    int first = 0, second = 0;
    DeviceTimeChecker::getInstance()->check([&](DeviceTimeCheckerResult) { ++first; });
    DeviceTimeChecker::getInstance()->check([&](DeviceTimeCheckerResult) { ++second; });
    ASSERT_TRUE(stepUntil([&] { return second == 2; }));
    EXPECT_EQ(first, 0);
}

}  // namespace
