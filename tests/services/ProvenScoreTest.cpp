// A proven score end to end: a game played to its end on the game's model is kept with its record, the
// game submits it through the desktop plug-in to a server that proves scores, which ranks the score its
// replay reaches; the same record sent with its score edited is refused.
#include <httplib.h>
#include <picojson.h>

#include "GameRecords.h"
#include "NativeCodeLauncher.h"
#include "services/LoopbackServicesFixture.h"
#include "support/ScriptedGames.h"

namespace {

class ProvenScoreTest : public LoopbackServicesFixture {
  protected:
    ProvenScoreTest() { proveScores = true; }
};

TEST_F(ProvenScoreTest, AFinishedGameIsRankedByItsRecordAndAnEditedScoreIsRefused) {
    ASSERT_TRUE(signInFromCloudScreen("ada", "correct horse"));
    std::mt19937 pick{11};
    scripted_games::playToTheEnd(*data, pick);
    ASSERT_TRUE(data->isRecording());
    data->finishGameRecord();  // as the result window does
    std::string error;
    const std::optional<rules::GameRecord> best = GameRecords::best(error);
    ASSERT_TRUE(best) << error;
    const long long score = best->finalScore->convert_to<long long>();
    ASSERT_GT(score, 0);

    NativeCodeLauncher::postHighScore(data->getLeaderboardHighScore());
    ASSERT_TRUE(waitFor([this] { return requestsTo("POST /v1/leaderboards/highscore/scores") == 1; }));
    httplib::Client client("127.0.0.1", server->port());
    const auto signedIn =
        client.Post("/v1/players/sign-in", R"({"name":"eve","password":"secret pass"})", "application/json");
    ASSERT_TRUE(signedIn);
    picojson::value answer;
    picojson::parse(answer, signedIn->body);
    const httplib::Headers eve{{"Authorization", "Bearer " + answer.get("token").to_str()}};
    const auto top = client.Get("/v1/leaderboards/highscore/top", eve);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->body, R"([{"name":"ada","rank":1,"score":)" + std::to_string(score) + "}]");

    picojson::object edited{{"score", picojson::value(double(score + 1))},
                            {"record", picojson::value(best->write())}};
    const auto refused = client.Post("/v1/leaderboards/highscore/scores", eve,
                                     picojson::value(edited).serialize(), "application/json");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 422) << refused->body;
    EXPECT_EQ(client.Get("/v1/leaderboards/highscore/top", eve)->body, top->body)
        << "the forgery ranked nothing";
}

}  // namespace
