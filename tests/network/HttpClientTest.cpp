// The engine's HTTP client against the real server on loopback: answers arrive on the main thread when
// the clock steps, failures are reported as such, the body cap, and dropped requests.
#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "engine/Director.h"
#include "engine/network/HttpClient.h"
#include "network/LoopbackServer.h"

using tk::HttpClient;
using tk::HttpRequest;
using tk::HttpResponse;

namespace {

// Sends requests through the engine's shared HTTP client to a loopback server and checks what its
// callbacks receive. Answers are handed over while the director runs frames, so a test sends,
// steps the clock with stepUntil() and then looks at what the callback stored. The director is
// reset before and after a test, which also cancels requests still pending, and the client's body
// cap is put back because the client outlives the test.
class HttpClientTest : public ::testing::Test {
  protected:
    void SetUp() override { tk::Director::reset(); }
    void TearDown() override {
        // Done here as well as in the test that lowers the cap, since a failed ASSERT leaves that
        // test before its own restore.
        client->setMaxBodyBytes(HttpClient::DEFAULT_MAX_BODY_BYTES);
        tk::Director::reset();
    }

    // Sends a GET and waits (bounded) for its answer.
    std::optional<HttpResponse> fetch(const std::string& url) {
        std::optional<HttpResponse> answer;
        client->send({url, "GET", {"Content-Type: application/json; charset=utf-8"}, ""},
                     [&answer](const HttpResponse& response) { answer = response; });
        // Sleeping alone would not do: the callback runs inside a frame, so the wait has to step
        // the director.
        stepUntil([&] { return answer.has_value(); });
        return answer;
    }

    HttpClient* client = HttpClient::getInstance();
};

TEST_F(HttpClientTest, AnswersArriveOnTheMainThreadOnlyWhenTheClockSteps) {
    LoopbackServer server;
    ASSERT_TRUE(server.running());
    std::optional<HttpResponse> answer;
    // Starts as the id of no thread, so the comparison below fails unless the callback has really
    // run on this one.
    std::thread::id calledOn;
    client->send({server.url() + "/ntpjson/?1706724200"}, [&](const HttpResponse& response) {
        answer = response;
        calledOn = std::this_thread::get_id();
    });
    // The answer is in long before this, but nothing is delivered without a frame.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(answer);
    // A request counts as pending until its answer is delivered, not merely until it has come in.
    EXPECT_EQ(client->pendingCount(), 1u);
    ASSERT_TRUE(stepUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(calledOn, std::this_thread::get_id());
    EXPECT_TRUE(answer->succeeded);
    EXPECT_EQ(answer->status, 200);
    // The server's clock is fixed at 1706724309.5 by default, hence the exact text with three
    // decimals.
    EXPECT_EQ(answer->body, "{\"st\":1706724309.500}");
    EXPECT_EQ(client->pendingCount(), 0u);
}

TEST_F(HttpClientTest, FailuresAreReportedAsNotSucceeded) {
    LoopbackServer server;
    ASSERT_TRUE(server.running());
    auto missing = fetch(server.url() + "/no/such/path");
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->succeeded);
    EXPECT_EQ(missing->status, 404);

    // The answer {"st":1706724309.500} has 21 bytes, well over a cap of 8.
    client->setMaxBodyBytes(8);
    auto tooLong = fetch(server.url() + "/ntpjson/?1");
    ASSERT_TRUE(tooLong);
    EXPECT_FALSE(tooLong->succeeded);
    EXPECT_NE(tooLong->error.find("larger than 8 bytes"), std::string::npos) << tooLong->error;
    // With the shared cap back at its default, the failure that follows can come from the
    // request's own bound alone.
    client->setMaxBodyBytes(HttpClient::DEFAULT_MAX_BODY_BYTES);

    // A bound of the request's own applies to it alone.
    std::optional<HttpResponse> bounded;
    HttpRequest small;
    small.url = server.url() + "/ntpjson/?1";
    small.maxBodyBytes = 8;
    client->send(small, [&bounded](const HttpResponse& response) { bounded = response; });
    ASSERT_TRUE(stepUntil([&] { return bounded.has_value(); }));
    EXPECT_FALSE(bounded->succeeded);
    EXPECT_NE(bounded->error.find("larger than 8 bytes"), std::string::npos) << bounded->error;
    // The same address now succeeds without a bound, so the 8 bytes did not stick to the client.
    auto unbounded = fetch(server.url() + "/ntpjson/?1");
    ASSERT_TRUE(unbounded);
    EXPECT_TRUE(unbounded->succeeded);

    // Once the server is stopped nobody listens on its port; with no HTTP answer there is no
    // status to report, so it is 0 and the error text tells why.
    const std::string gone = server.url();
    server.stop();
    auto refused = fetch(gone + "/ntpjson/?1");
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->succeeded);
    EXPECT_EQ(refused->status, 0);
    EXPECT_FALSE(refused->error.empty());

    // Even a request that cannot go out as HTTP gets its callback, with a failure and an empty
    // body; otherwise fetch() would time out.
    for (const char* url : {"file:///etc/hostname", "not a url"}) {
        auto refusedScheme = fetch(url);
        ASSERT_TRUE(refusedScheme) << url;
        EXPECT_FALSE(refusedScheme->succeeded) << url;
        EXPECT_TRUE(refusedScheme->body.empty()) << url;
    }
}

TEST_F(HttpClientTest, ARequestWhoseOwnerHasGoneOrThatWasCancelledIsDroppedUncalled) {
    LoopbackServer server;
    ASSERT_TRUE(server.running());
    int ownedCalls = 0, cancelledCalls = 0, laterCalls = 0;
    auto owner = std::make_shared<int>(0);
    client->send(
        {server.url() + "/ntpjson/?1"}, [&](const HttpResponse&) { ++ownedCalls; }, owner);
    // Lets go of the owner right after sending. The request still runs down to a pending count of
    // 0, but its callback must not be called.
    owner.reset();
    ASSERT_TRUE(stepUntil([&] { return client->pendingCount() == 0; }));
    EXPECT_EQ(ownedCalls, 0);

    client->send({server.url() + "/ntpjson/?2"}, [&](const HttpResponse&) { ++cancelledCalls; });
    tk::Director::reset();  // a reset cancels what the ended scenes asked for
    EXPECT_EQ(client->pendingCount(), 0u);
    // The later request acts as a marker: by the time it has answered, frames have run in which a
    // wrongly kept callback could have fired.
    client->send({server.url() + "/ntpjson/?3"}, [&](const HttpResponse&) { ++laterCalls; });
    ASSERT_TRUE(stepUntil([&] { return laterCalls == 1; }));
    EXPECT_EQ(cancelledCalls, 0);
}

TEST_F(HttpClientTest, ManyRequestsAtOnceAllAnswer) {
    LoopbackServer server;
    ASSERT_TRUE(server.running());
    int answered = 0;
    for (int i = 0; i < 20; ++i)
        client->send({server.url() + "/ntpjson/?" + std::to_string(i)},
                     [&](const HttpResponse& response) { answered += response.succeeded; });
    ASSERT_TRUE(stepUntil([&] { return answered == 20; }));
}

}  // namespace
