// Game records: written and read back, refused with a reason when damaged, and replayed by the rules to the
// same board, score, move count and gauge as the game that made them.
#include <gtest/gtest.h>

#include "rules/GameRecord.h"
#include "rules/Replay.h"
#include "support/ScriptedGames.h"

namespace {

using rules::GameRecord;
using scripted_games::PlayedGame;
using scripted_games::playScripted;

TEST(GameRecordTest, ARecordWrittenReadsBackAndReplaysToTheSameGame) {
    // The last seed is the largest 32-bit value. Its second argument wraps around to 4294967290,
    // as unsigned arithmetic allows.
    for (std::uint32_t seed : {1u, 20240131u, 4294967295u}) {
        const PlayedGame game = playScripted(seed, seed * 7 + 1);
        std::string error;
        const std::optional<GameRecord> read = GameRecord::parse(game.record.write(), error);
        ASSERT_TRUE(read) << error;
        EXPECT_EQ(read->write(), game.record.write());
        // The replay gets the record read from text, not the one in memory, so anything lost in
        // writing or parsing would show as a different game.
        rules::Replay replay(*read);
        ASSERT_TRUE(replay.playAll()) << replay.error();
        EXPECT_EQ(replay.state().score, game.state.score);
        EXPECT_EQ(replay.state().moveNum, game.state.moveNum);
        EXPECT_EQ(replay.state().skillGauge, game.state.skillGauge);
        // The sizes must agree before the loop, which indexes both boards with one counter.
        ASSERT_EQ(replay.state().board.size(), game.state.board.size());
        for (std::size_t i = 0; i < game.state.board.size(); ++i)
            EXPECT_TRUE(replay.state().board[i] == game.state.board[i]) << "seed " << seed << " card " << i;
        // Guards against a script that ends after a few moves, where equal results would prove
        // little.
        EXPECT_GT(game.state.moveNum, 20);
    }
}

TEST(GameRecordTest, AnUnreadableRecordIsRefusedSayingWhereAndWhy) {
    const std::string good = "tessark-record 1\nseed 7\ngrid 5\nteam 1 0 0 0 0 0 0 slots 0 -1 -1\nm 5 0\n";
    std::string error;
    // If the sound text were refused itself, the refusals below would say nothing about the
    // damage.
    ASSERT_TRUE(GameRecord::parse(good, error)) << error;
    // Several cases sit just past a limit: seed 4294967296 is one more than 32 bits hold, and cell
    // 25 is one past the last cell, 24, of a 5 x 5 board. Cutting three characters leaves the
    // final line as "m 5" without its line end.
    const struct {
        std::string text;
        std::string says;
    } cases[] = {
        {"", "cut short"},
        {good.substr(0, good.size() - 3), "cut short"},
        {"tessark-record 2\nseed 7\n", "version 2"},
        {"hello\n", "not a game record"},
        {"tessark-record 1\nseed 7\ngrid 5\n", "no team"},
        {"tessark-record 1\nseed -1\ngrid 5\nteam 1 0 0 0 0 0 0 slots 0 -1 -1\n", "line 2"},
        {"tessark-record 1\nseed 4294967296\ngrid 5\nteam 1 0 0 0 0 0 0 slots 0 -1 -1\n", "line 2"},
        {"tessark-record 1\nseed 7\ngrid 9\nteam 1 0 0 0 0 0 0 slots 0 -1 -1\n", "line 3"},
        {"tessark-record 1\nseed 7\ngrid 5\nteam 101 0 0 0 0 0 0 slots 0 -1 -1\n", "line 4"},
        {"tessark-record 1\nseed 7\ngrid 5\nteam 1 0 0 0 0 0 0 slots 3 -1 -1\n", "line 4"},  // not owned
        {"tessark-record 1\nseed 7\ngrid 5\nteam 1 0 0 0 0 0 0 slots 0 0 -1\n", "line 4"},   // twice
        {good + "m 5 25\n", "line 6"},
        {good + "m 5  0\n", "line 6"},
        {good + "m +5 0\n", "line 6"},
        {good + "c 4\n", "line 6"},
        {good + "s 7\n", "line 6"},
        {good + "x 1\n", "unknown line"},
        {good + "final 10 1\nm 5 0\n", "nothing may follow"},
        {good + "final -3 1\n", "line 6"},
        {good + "final 090 1\n", "line 6"},  // found by the fuzz target: read as octal, it threw
        {good + std::string(GameRecord::MAX_BYTES, 'm'), "larger than"},
    };
    for (const auto& c : cases) {
        // A message left from the case before could otherwise satisfy the search below.
        error.clear();
        EXPECT_FALSE(GameRecord::parse(c.text, error)) << c.text.substr(0, 80);
        EXPECT_NE(error.find(c.says), std::string::npos) << error << " / " << c.text.substr(0, 80);
    }
}

TEST(GameRecordTest, AReplayStopsAtTheFirstInputTheRulesRefuse) {
    const PlayedGame game = playScripted(99, 5, 60);
    // Neighbouring cells differ by at most n + 1, which is 7 on a 6 x 6 board, so a move from 0 to
    // 24 is never legal.
    const struct {
        std::string name;
        rules::Input input;
        std::string says;
    } forged[] = {
        {"an illegal move", {rules::Input::Kind::Move, 0, 24, {}}, "not legal"},
        {"a skill of a unit outside the team", {rules::Input::Kind::Skill, 4, 0, {}}, "not in the team"},
        {"a continue while moves are left", {rules::Input::Kind::Continue, 6, 0, {}}, "move is left"},
    };
    for (const auto& f : forged) {
        // A fresh copy for each case keeps the forged inputs from piling up.
        GameRecord record = game.record;
        // Three genuine inputs run before the forged one, and the refused input itself isn't
        // counted, hence the 3 expected from inputsPlayed().
        record.inputs.insert(record.inputs.begin() + 3, f.input);
        rules::Replay replay(record);
        EXPECT_FALSE(replay.playAll()) << f.name;
        EXPECT_EQ(replay.inputsPlayed(), 3u) << f.name;
        EXPECT_NE(replay.error().find(f.says), std::string::npos) << f.name << ": " << replay.error();
    }
}

}  // namespace
