// The daily board's proof by the rules: a whole try of the day's deal is worth the score its moves make;
// a record of another seed or team, with a continue or a team change, cut short, played on past its end, or
// with its final score edited is refused, saying why; and on a real server the proven try is ranked and the
// edited one is not.
#include <gtest/gtest.h>
#include <httplib.h>

#include "daily/DailyStandIn.h"
#include "daily/DailyTry.h"
#include "network/LoopbackServer.h"
#include "server/DailyReplay.h"
#include "server/ScoreProof.h"

using namespace tessark::server;

namespace {

const DailyDeal kDeal{"2027-01-05", 3735928559u, {{4, 30}, {0, 12}, {6, 55}}};

}  // namespace

TEST(DailyReplayTest, AWholeTryOfTheDaysDealIsWorthItsScoreAndNothingElseIs) {
    const rules::GameRecord honest = playDailyTry(kDeal);
    ASSERT_GT(honest.inputs.size(), 3u);
    const DailyProof proof = proveDailyRecord(honest.write(), kDeal);
    ASSERT_TRUE(proof.score) << proof.refusal;
    EXPECT_EQ(rules::cpp_int(*proof.score), *honest.finalScore);

    struct Forgery {
        const char* what;
        rules::GameRecord record;
        const char* refusal;
    };
    std::vector<Forgery> forgeries;
    auto forge = [&](const char* what, const char* refusal, auto change) {
        rules::GameRecord record = honest;
        change(record);
        forgeries.push_back({what, record, refusal});
    };
    forge("edited score", "final score", [](rules::GameRecord& r) { *r.finalScore += 1000; });
    forge("a score above the ceiling", "final score",
          [](rules::GameRecord& r) { r.finalScore = rules::cpp_int(1) << 60; });
    forge("another day's seed", "seed", [](rules::GameRecord& r) { r.seed += 1; });
    forge("a stronger team", "team", [](rules::GameRecord& r) { r.team.levels[4] += 1; });
    forge("another board size", "5 x 5", [](rules::GameRecord& r) {
        r.grid = 4;
        r.inputs.clear();
        r.finalScore.reset();
    });
    forge("a continue", "no continue", [](rules::GameRecord& r) { r.addContinue(6); });
    forge("a team change", "cannot change", [](rules::GameRecord& r) {
        rules::Team stronger = r.team;
        stronger.levels[6] = 100;
        r.inputs.insert(r.inputs.begin() + 1, {rules::Input::Kind::Team, 0, 0, stronger});
    });
    forge("cut short", "not over", [](rules::GameRecord& r) {
        r.inputs.resize(r.inputs.size() / 2);
        r.finalScore.reset();
    });
    forge("played past its end", "after the game was over",
          [](rules::GameRecord& r) { r.inputs.push_back(r.inputs.back()); });
    for (const Forgery& forgery : forgeries) {
        const DailyProof refused = proveDailyRecord(forgery.record.write(), kDeal);
        EXPECT_FALSE(refused.score) << forgery.what;
        EXPECT_NE(refused.refusal.find(forgery.refusal), std::string::npos)
            << forgery.what << ": " << refused.refusal;
    }
    EXPECT_FALSE(proveDailyRecord("tessark-record 1\nseed x\n", kDeal).score);
    EXPECT_FALSE(proveDailyRecord(honest.write().substr(0, 40), kDeal).score) << "a cut record";
}

// What the rules refuse, both boards refuse in the same words: the daily terms only add to them.
TEST(DailyReplayTest, ARefusalOfTheRulesReadsAsTheLeaderboardsOne) {
    const rules::GameRecord honest = playDailyTry(kDeal);
    rules::GameRecord edited = honest, illegal = honest, cut = honest;
    *edited.finalScore += 1;
    illegal.inputs.insert(illegal.inputs.begin() + 1, {rules::Input::Kind::Move, 0, 24, {}});
    cut.inputs.resize(cut.inputs.size() / 2);
    for (const std::string& text : {edited.write(), illegal.write(), cut.write(),
                                    honest.write().substr(0, 40), honest.write() + "m 0 1\n"}) {
        const DailyProof daily = proveDailyRecord(text, kDeal);
        const ScoreProof board = proveScore(text, std::nullopt);
        EXPECT_FALSE(daily.score);
        EXPECT_FALSE(board.proven);
        EXPECT_EQ(daily.refusal, board.refusal);
    }
}

TEST(DailyReplayTest, ARealServerRanksTheProvenTryAndNotTheEditedOne) {
    LoopbackServer server(
        1799119234, [](ServerConfig& config) { config.services.passwordCost = PasswordCost::minimum(); });
    ASSERT_TRUE(server.running());
    httplib::Client client("127.0.0.1", server.port());
    auto deal = client.Get("/v1/daily");
    ASSERT_TRUE(deal);
    // The day's deal as the server made it (its secret is the server's own).
    const DailyDeal today = dealOf(deal->body);
    ASSERT_EQ(today.team.size(), 3u);
    const rules::GameRecord record = playDailyTry(today);
    rules::GameRecord edited = record;
    *edited.finalScore *= 10;

    EXPECT_EQ(signInAndSubmit(server.port(), "eve", "2027-01-05", edited.write()), 422);
    EXPECT_EQ(signInAndSubmit(server.port(), "ada", "2027-01-05", record.write()), 200);
    auto top = client.Get("/v1/daily/today/top");
    ASSERT_TRUE(top);
    EXPECT_EQ(top->body, R"([{"name":"ada","rank":1,"score":)" + record.finalScore->str() + "}]");
}
