// The game's submission of the day's try as the signed-in player of the desktop game services, against a
// real server on loopback: an honest record is counted with its rank, a second try is not, and without a
// signed-in player nothing is sent; the outcome of every answer the server gives.
#include <httplib.h>

#include "DailyBoardClient.h"
#include "daily/DailyTry.h"
#include "engine/network/HttpClient.h"
#include "platform/HostMethodIds.h"
#include "services/LoopbackServicesFixture.h"
#include "support/TestHost.h"

namespace {

// Runs DailyBoardClient against the live server of the base fixture. This class adds the test
// host, which answers whether the network is up, so a test can take the device offline while the
// server keeps running.
class DailySubmitTest : public LoopbackServicesFixture {
  protected:
    void SetUp() override {
        LoopbackServicesFixture::SetUp();
        host = makeTestHost();
        host->answer(tk::platform::host::kIsNetworkConnected, true);
    }
    // Undoes SetUp in reverse order: the host goes first, then the fixture it was set up on top
    // of.
    void TearDown() override {
        host.reset();
        LoopbackServicesFixture::TearDown();
    }
    // Submits and waits (bounded) for the outcome.
    DailySubmission submit(const std::string& day, const std::string& record) {
        DailySubmission outcome;
        bool done = false;
        client.submit(day, record, [&](const DailySubmission& answer) {
            outcome = answer;
            done = true;
        });
        // A timeout is recorded as a failure and the outcome keeps its default. ASSERT_TRUE would
        // not compile here, since it needs a function returning void.
        EXPECT_TRUE(waitFor([&] { return done; }));
        return outcome;
    }

    TestHost host;
    DailyBoardClient client;
};

}  // namespace

TEST_F(DailySubmitTest, TheSignedInPlayersTryIsCountedOnce) {
    httplib::Client http("127.0.0.1", server->port());
    auto answer = http.Get("/v1/daily");
    ASSERT_TRUE(answer);
    const tessark::server::DailyDeal deal = dealOf(answer->body);
    const rules::GameRecord record = playDailyTry(deal);

    // The network is reported as up, so the missing player alone decides this outcome. The check
    // has to come before the sign-in below.
    EXPECT_EQ(submit(deal.day, record.write()).outcome, DailySubmission::Outcome::NotSignedIn);
    ASSERT_TRUE(signInFromCloudScreen("ada", "correct horse"));
    // The record turned away a moment ago is accepted now: an attempt without a player does not
    // use up the day's one try.
    const DailySubmission counted = submit(deal.day, record.write());
    ASSERT_EQ(counted.outcome, DailySubmission::Outcome::Counted) << counted.detail;
    EXPECT_EQ(rules::cpp_int(counted.score), *record.finalScore);
    EXPECT_EQ(counted.rank, 1);
    EXPECT_EQ(submit(deal.day, record.write()).outcome, DailySubmission::Outcome::AlreadyCounted);

    // The submission just answered with AlreadyCounted now gives Unreachable, so the lost network
    // decides before any answer of the server can.
    host->answer(tk::platform::host::kIsNetworkConnected, false);
    EXPECT_EQ(submit(deal.day, record.write()).outcome, DailySubmission::Outcome::Unreachable);
}

// Feeds made-up answers straight to readSubmission, without a server. The status alone is not
// enough: a 409 is AlreadyCounted unless its body says "taken":true, which makes it Refused, and a
// 200 with a negative score counts as Unreachable.
TEST(DailySubmissionTest, EveryAnswerHasItsOutcome) {
    using Outcome = DailySubmission::Outcome;
    struct Case {
        long status;
        const char* body;
        Outcome outcome;
    };
    for (const Case& c : {Case{200, R"({"score":540,"rank":3})", Outcome::Counted},
                          Case{200, R"({"score":-1,"rank":3})", Outcome::Unreachable},
                          Case{401, R"({"error":"sign in first"})", Outcome::NotSignedIn},
                          Case{409, R"({"error":"already"})", Outcome::AlreadyCounted},
                          Case{409, R"({"error":"taken","taken":true})", Outcome::Refused},
                          Case{410, R"({"error":"closed"})", Outcome::Closed},
                          Case{422, R"({"error":"the record was refused: input 3"})", Outcome::Refused},
                          Case{503, "", Outcome::Unreachable}, Case{0, "", Outcome::Unreachable}}) {
        tk::HttpResponse response;
        response.status = c.status;
        response.succeeded = c.status == 200;
        response.body = c.body;
        EXPECT_EQ(DailyBoardClient::readSubmission(response).outcome, c.outcome) << c.status << " " << c.body;
    }
    // The error text is 500 characters long, so the limit on detail is really exercised.
    tk::HttpResponse refused{false, 422, R"({"error":")" + std::string(500, 'x') + R"("})", ""};
    EXPECT_LE(DailyBoardClient::readSubmission(refused).detail.size(), 203u)
        << "a server's text is cut short";
}
