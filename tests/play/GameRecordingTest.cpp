// The record of a game played on the play screen: kept with the save (a restart in mid-game goes on
// recording, with the game's chance where it was), kept in the data folder when the game is over, and
// replayed by the rules to the board, score and move count the game ended with.
#include <fstream>

#include "GameRecords.h"
#include "PlayFixture.h"
#include "platform/GameServicesPlugin.h"
#include "rules/Replay.h"
#include "support/RecordingGameServices.h"

namespace {

using GameRecordingTest = PlayFixture;

TEST_F(GameRecordingTest, AGameResumedAfterARestartIsKeptWhenOverAndReplaysToItsEnd) {
    data->setUnitLv(0, 30);
    start();
    playFirstMoves(10);
    ASSERT_TRUE(data->isRecording());
    EXPECT_EQ(data->getGameRecord().inputs.size(), 10u);

    data = restartGame();  // the app starts again over the saved game
    ASSERT_TRUE(data->isRecording()) << "the saved record replays to the saved board";
    start();
    playFirstMoves(10);
    ASSERT_EQ(data->getMoveNum(), 20);
    game->showResult();  // the player takes the score home

    std::string error;
    const std::optional<rules::GameRecord> kept = GameRecords::recent(0, error);
    ASSERT_TRUE(kept) << error;
    EXPECT_EQ(kept->finalScore, data->getScore());
    EXPECT_EQ(kept->finalMoves, 20);
    ASSERT_TRUE(GameRecords::best(error)) << error;
    rules::Replay replay(*kept);
    ASSERT_TRUE(replay.playAll()) << replay.error();
    EXPECT_EQ(replay.state().score, data->getScore());
    EXPECT_EQ(replay.state().moveNum, data->getMoveNum());
    EXPECT_EQ(replay.state().skillGauge, data->getSkillGauge());
    const std::vector<CardStruct> board = data->getBoard();
    ASSERT_EQ(replay.state().board.size(), board.size());
    EXPECT_TRUE(std::equal(board.begin(), board.end(), replay.state().board.begin()));
}

TEST_F(GameRecordingTest, ANewHighScoreIsSubmittedWithTheRecordOfItsGame) {
    RecordingGameServices services;
    tk::platform::GameServicesPlugin::install(&services);
    start();
    playFirstMoves(8);
    ASSERT_TRUE(data->isHighScore());
    game->showResult();
    const std::string expected = "submit highscore " + data->getScore().str() + " with record";
    EXPECT_NE(std::find(services.requests.begin(), services.requests.end(), expected),
              services.requests.end());
    tk::platform::GameServicesPlugin::install(nullptr);
}

TEST_F(GameRecordingTest, TheLastTwentyAreKeptAndAnUnreadableOneIsRefusedWithItsReason) {
    rules::GameRecord record;
    record.team.levels[0] = 1;
    record.team.slots[0] = 0;
    for (int game = 1; game <= 22; ++game) {
        record.finalScore = game == 5 ? 1000 : game;
        ASSERT_TRUE(GameRecords::keepFinished(record));
    }
    EXPECT_EQ(GameRecords::recentCount(), GameRecords::RECENT_COUNT);
    std::string error;
    EXPECT_EQ(GameRecords::recent(0, error)->finalScore, 22);
    EXPECT_EQ(GameRecords::recent(19, error)->finalScore, 3);
    EXPECT_EQ(GameRecords::best(error)->finalScore, 1000);

    std::ofstream(dataDir + "records/best.record") << "tessark-record 1\nseed 1\ngrid 5\nteam 1 0";
    EXPECT_FALSE(GameRecords::best(error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
    EXPECT_NE(error.find("cut short"), std::string::npos) << error;
}

}  // namespace
