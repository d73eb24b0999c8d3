// Scores the server proves: a submission carries its game's record, the server replays it by the rules and
// ranks the score the replay reaches; every forgery in the table is refused with its reason and ranks
// nothing. The proof itself is also asked directly, as the daily board asks it.
#include <gtest/gtest.h>
#include <httplib.h>
#include <picojson.h>

#include "common/ScoreCeiling.h"
#include "network/LoopbackServer.h"
#include "server/ScoreProof.h"
#include "server/ServerOptions.h"
#include "support/ScriptedGames.h"

using namespace tessark::server;

namespace {

// Plays scripted games, sends their records to a loopback server over HTTP, and looks at the
// status, the reason given and the resulting board. Setup signs up one player and keeps the bearer
// token that submissions, board reads and seed requests carry. The server's settings are fixed
// while it starts, so a fixture that wants other settings must choose them before SetUp runs. The
// plain tests further down call the proof and the option parser directly, with no server.
class ScoreProofTest : public ::testing::Test {
  protected:
    void SetUp() override {
        server = std::make_unique<LoopbackServer>(1706724309.5, [this](ServerConfig& config) {
            // Each test signs up a new account and so hashes a password; the minimum cost keeps
            // that short.
            config.services.passwordCost = PasswordCost::minimum();
            config.services.proveScores = true;
            config.services.handOutSeeds = handOutSeeds;
        });
        ASSERT_TRUE(server->running());
        httplib::Client c = client();
        auto result = c.Post("/v1/players/sign-in", R"({"name":"ada","password":"a long password"})",
                             "application/json");
        ASSERT_TRUE(result);
        ASSERT_EQ(result->status, 201) << result->body;  // the account is made
        picojson::value answer;
        picojson::parse(answer, result->body);
        token = answer.get("token").to_str();
    }
    httplib::Client client() const {
        httplib::Client c("127.0.0.1", server->port());
        c.set_read_timeout(5);
        return c;
    }
    // Status and body of a submission of `body` (JSON).
    std::pair<int, std::string> submit(const std::string& body) {
        auto result = client().Post("/v1/leaderboards/highscore/scores",
                                    {{"Authorization", "Bearer " + token}}, body, "application/json");
        // A request that got no answer becomes status 0, which fails the caller's comparison
        // instead of dereferencing an empty result.
        return result ? std::pair{result->status, result->body} : std::pair{0, std::string()};
    }
    static std::string submission(const std::string& record, std::optional<long long> score) {
        picojson::object body{{"record", picojson::value(record)}};
        // JSON numbers pass through a double here, which is exact up to 2^53. The claim above the
        // ceiling is therefore MAX_SCORE + 2: 2^53 + 1 has no double of its own and would round
        // back to 2^53, the highest allowed score.
        if (score) body["score"] = picojson::value(double(*score));
        return picojson::value(body).serialize();
    }
    std::string top() {
        auto result = client().Get("/v1/leaderboards/highscore/top", {{"Authorization", "Bearer " + token}});
        return result ? result->body : "";
    }

    // The status and seed of a GET /v1/seeds.
    std::pair<int, uint32_t> askSeed() {
        auto result = client().Get("/v1/seeds", {{"Authorization", "Bearer " + token}});
        if (!result) return {0, 0};
        picojson::value answer;
        picojson::parse(answer, result->body);
        // An error answer has no seed, so it comes back as its status with seed 0; callers must
        // check the status first.
        const bool given = answer.is<picojson::object>() && answer.contains("seed");
        return {result->status, given ? uint32_t(answer.get("seed").get<double>()) : 0u};
    }

    // Read by the callback in SetUp as the server starts; changing it later has no effect on that
    // server.
    bool handOutSeeds = false;
    std::unique_ptr<LoopbackServer> server;
    std::string token;
};

class HandedSeedsTest : public ScoreProofTest {
  protected:
    // Set in the constructor because GoogleTest calls SetUp, which starts the server, only after
    // the fixture is built.
    HandedSeedsTest() { handOutSeeds = true; }
};

TEST_F(ScoreProofTest, AServerThatHandsOutNoSeedsSaysSo) { EXPECT_EQ(askSeed().first, 404); }

TEST_F(HandedSeedsTest, OnlyAGameFromASeedHandedToThePlayerRanksAndOnlyOnce) {
    // The player has not asked for a seed yet, so even a correctly played game is refused, for
    // where its seed came from.
    const std::string own = scripted_games::playScripted(12345, 1).record.write();
    const auto refused = submit(submission(own, std::nullopt));
    EXPECT_EQ(refused.first, 422);
    EXPECT_NE(refused.second.find("not handed out"), std::string::npos) << refused.second;

    const auto [status, seed] = askSeed();
    ASSERT_EQ(status, 200);
    const std::string handed = scripted_games::playScripted(seed, 1).record.write();
    EXPECT_EQ(submit(submission(handed, std::nullopt)).first, 200);
    // The very same record was accepted a line earlier; that submission used up its seed.
    EXPECT_EQ(submit(submission(handed, std::nullopt)).first, 422) << "a seed proves one score";
}

TEST_F(ScoreProofTest, AnHonestRecordRanksItsScoreAndEveryForgeryIsRefusedAndRanksNothing) {
    const scripted_games::PlayedGame game = scripted_games::playScripted(20240131, 3);
    const long long score = game.record.finalScore->convert_to<long long>();
    ASSERT_GT(score, 0);
    const std::string honest = game.record.write();

    // Each forgery starts as a fresh copy of the honest game, so its refusal comes from its own
    // change and not from an earlier one.
    rules::GameRecord editedFinal = game.record;
    editedFinal.finalScore = *editedFinal.finalScore + 1000;
    rules::GameRecord editedMoves = game.record;
    editedMoves.finalMoves += 1;
    rules::GameRecord illegal = game.record;
    // The extra move goes in as the third input, so the replay is already under way when it meets
    // it.
    illegal.inputs.insert(illegal.inputs.begin() + 2, {rules::Input::Kind::Move, 0, 24, {}});
    rules::GameRecord overTeam = game.record;
    // This one is refused while the record is read, before a replay, hence the different reason
    // expected in the table.
    overTeam.team.levels[0] = 150;
    rules::GameRecord otherSeed = game.record;
    otherSeed.seed += 1;
    rules::GameRecord cut = game.record;
    // Half the inputs and no final score still write out as whole lines. The other cut record in
    // the table is half the text, which may stop in the middle of a line; both must be told as cut
    // short.
    cut.inputs.resize(cut.inputs.size() / 2);
    cut.finalScore.reset();
    const std::string cutAtLine = cut.write();
    rules::GameRecord aboveCeiling = game.record;
    // 2^60 is 128 times the ceiling, yet the expected reason is the final score that does not
    // match the replay.
    aboveCeiling.finalScore = rules::cpp_int(1) << 60;
    rules::GameRecord outsider = game.record;
    outsider.inputs.insert(outsider.inputs.begin(), {rules::Input::Kind::Skill, 5, 0, {}});
    // Each row holds a request body, the status it must get and a piece of text the answer must
    // contain. Status 400 is for a request with no record text or a claim over the ceiling; 422 is
    // for a record that cannot be read, does not replay or does not match its result.
    const struct {
        const char* forgery;
        std::string body;
        int status;
        const char* says;
    } forged[] = {
        {"an edited score", submission(honest, score + 1), 422, "not the score its game reached"},
        {"an edited final line", submission(editedFinal.write(), std::nullopt), 422, "final score"},
        {"an edited move count", submission(editedMoves.write(), std::nullopt), 422, "final move count"},
        {"a final line above the ceiling", submission(aboveCeiling.write(), std::nullopt), 422,
         "final score"},
        {"a claim above the ceiling", submission(honest, tessark::MAX_SCORE + 2), 400,
         "a score is at most 9007199254740992"},
        {"an illegal move", submission(illegal.write(), std::nullopt), 422, "not legal"},
        {"a team above the caps", submission(overTeam.write(), std::nullopt), 422, "cannot be read"},
        {"another seed under the same inputs", submission(otherSeed.write(), std::nullopt), 422,
         "does not replay"},
        {"a skill of a unit outside the team", submission(outsider.write(), std::nullopt), 422,
         "not in the team"},
        {"a cut record", submission(honest.substr(0, honest.size() / 2), std::nullopt), 422, "cut short"},
        {"a record cut at a line", submission(cutAtLine, std::nullopt), 422, "cut short"},
        {"a damaged record", submission("tessark-record 1\nseed x\n", std::nullopt), 422, "line 2"},
        {"no record", R"({"score":5})", 400, "record of its game"},
        {"a record that is no text", R"({"record":5})", 400, "record of its game"},
    };
    for (const auto& f : forged) {
        const auto [status, body] = submit(f.body);
        EXPECT_EQ(status, f.status) << f.forgery << ": " << body;
        EXPECT_NE(body.find(f.says), std::string::npos) << f.forgery << ": " << body;
    }
    // Must come before the honest submissions below, while an empty board still proves that the
    // refusals stored nothing.
    EXPECT_EQ(top(), "[]") << "no forgery ranked anything";

    EXPECT_EQ(submit(submission(honest, score)).first, 200);
    // With no seeds handed out, the same record may be sent again, and the board below still shows
    // a single row for the player.
    EXPECT_EQ(submit(submission(honest, std::nullopt)).first, 200) << "the replay's score needs no claim";
    // picojson keeps object members in a sorted map, so the text has name, rank and score in that
    // order.
    EXPECT_EQ(top(), R"([{"name":"ada","rank":1,"score":)" + std::to_string(score) + "}]");
}

TEST(ScoreProof, TheOneCeilingIsTwoToTheFiftyThird) {
    EXPECT_EQ(tessark::MAX_SCORE, 9007199254740992);
    EXPECT_EQ(double(tessark::MAX_SCORE), 9007199254740992.0) << "a JSON number holds it exactly";
    // An empty refusal means the score is accepted, so the ceiling itself is still allowed.
    EXPECT_EQ(ceilingRefusal(tessark::MAX_SCORE), "");
    EXPECT_EQ(ceilingRefusal(0), "");
    // The last two values do not fit in 64 bits. Cut down to 64 bits, 2^64 would become 0 and
    // pass, so the comparison has to be made on the big integer.
    for (const rules::cpp_int& above :
         {rules::cpp_int(tessark::MAX_SCORE) + 1, rules::cpp_int(1) << 64, rules::cpp_int(1) << 200})
        EXPECT_EQ(ceilingRefusal(above),
                  "the score its game reached is above the highest a board takes (9007199254740992)");
}

TEST(ScoreProof, AcceptsEveryHonestGame) {
    for (std::uint32_t i = 0; i < 200; ++i) {
        // The first argument cycles through 1, 2 and 3 while the second differs each time, giving
        // 200 separate games.
        const scripted_games::PlayedGame game = scripted_games::playScripted(i % 3 + 1, i);
        const ScoreProof proof =
            proveScore(game.record.write(), game.record.finalScore->convert_to<int64_t>());
        EXPECT_TRUE(proof.proven) << "game " << i << ": " << proof.refusal;
        // The proof's move count comes from its own replay and must agree with the state the
        // scripted game ended in.
        EXPECT_EQ(proof.moves, game.state.moveNum) << "game " << i;
    }
}

}  // namespace

namespace {

TEST(ScoreProofOptions, TheServerProgramProvesScoresUnlessToldToRankBareOnes) {
    std::string error;
    // The two switches have opposite defaults: proving is on until its flag turns it off, handing
    // out seeds is off until its flag turns it on.
    EXPECT_TRUE(tessark::server::parseServerOptions({}, error)->config.services.proveScores);
    EXPECT_FALSE(
        tessark::server::parseServerOptions({"--unproven-scores"}, error)->config.services.proveScores);
    EXPECT_NE(tessark::server::serverUsage().find("--unproven-scores"), std::string::npos);
    EXPECT_FALSE(tessark::server::parseServerOptions({}, error)->config.services.handOutSeeds);
    EXPECT_TRUE(
        tessark::server::parseServerOptions({"--hand-out-seeds"}, error)->config.services.handOutSeeds);
}

}  // namespace
