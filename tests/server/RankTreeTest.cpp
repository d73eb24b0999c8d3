// Ranks from the score tree agree with counting, over each store: random scores across the whole range
// (0, equal ones, up to 2^53), improvements and lower submissions, and the neighbours' ranks.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>

#include "server/Store.h"
#include "server/StoreLocation.h"
#include "server/TestDatabase.h"

using namespace tessark::server;
namespace fs = std::filesystem;

namespace {

// Compares the ranks a store reports with ranks found by plain counting. The same submissions go
// to the store and to a map of each player's best score, and the ranks are then read back through
// scoresAround and topScores. The test runs once for each store kind, and skips itself when that
// kind's database is unavailable.
class RankTreeTest : public ::testing::TestWithParam<StoreKind> {};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Stores, RankTreeTest, ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres),
                         storeKindName);

TEST_P(RankTreeTest, RanksAgreeWithCountingTheBetterScores) {
    TestDatabase database(GetParam());
    if (!database.unavailable().empty()) GTEST_SKIP() << database.unavailable();
    std::string pattern = (fs::temp_directory_path() / "tessark-rank-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    std::string error;
    std::unique_ptr<Store> store = openStore(database.location(), pattern, 4, error);
    ASSERT_TRUE(store) << error;

    // A fixed seed gives the same scores on each run and for each store, so a failure can be
    // repeated.
    std::mt19937_64 random(7);
    const int64_t top = int64_t(1) << 53;
    const std::vector<int64_t> special = {0, 1, top, top - 1, 5, 5, 5};
    std::map<int64_t, int64_t> best;  // player id -> best score
    std::vector<int64_t> players;
    for (int i = 0; i < 120; ++i) players.push_back(*store->createPlayer("p" + std::to_string(i), "", 1));
    for (int round = 0; round < 400; ++round) {
        const int64_t player = players[random() % players.size()];
        // The first seven rounds take the special scores. After that about a third fall in 0 to
        // 49, where ties are common, and the rest spread below 2^53, which itself comes only from
        // the special list.
        const int64_t score = round < int(special.size()) ? special[size_t(round)]
                              : random() % 3 == 0         ? int64_t(random() % 50)
                                                          : int64_t(random() % uint64_t(top));
        const std::optional<int64_t> kept = store->submitScore("highscore", player, score, round);
        ASSERT_TRUE(kept);
        // The -1 lies below the lowest score, so a first submission of 0 counts as a best of 0.
        best[player] = std::max(best.count(player) ? best[player] : -1, score);
        ASSERT_EQ(*kept, best[player]);
    }
    store->submitScore("other", players[0], 1, 1);  // another board's scores count there alone
    for (const auto& [player, score] : best) {
        int64_t better = 0;
        // Equal scores are not counted as better, so ties share a rank: bests of 9, 5, 5 and 1
        // rank 1, 2, 2 and 4.
        for (const auto& [other, otherScore] : best) better += otherScore > score;
        const auto around = store->scoresAround("highscore", player, 5);
        ASSERT_FALSE(around.empty());
        // The player asked about is expected in the first row, ahead of the neighbours.
        EXPECT_EQ(around[0].rank, better + 1) << "score " << score;
        for (const LeaderboardEntry& entry : around) {
            int64_t above = 0;
            for (const auto& [other, otherScore] : best) above += otherScore > entry.score;
            EXPECT_EQ(entry.rank, above + 1) << entry.name;
        }
    }
    const auto topRows = store->topScores("highscore", 100);
    for (const LeaderboardEntry& entry : topRows) {
        int64_t above = 0;
        for (const auto& [other, otherScore] : best) above += otherScore > entry.score;
        EXPECT_EQ(entry.rank, above + 1) << entry.name;
    }
    // The store is closed before its folder is deleted.
    store.reset();
    fs::remove_all(pattern);
}
