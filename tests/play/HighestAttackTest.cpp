// The status window's "Highest Attack" after play with strong enemies on the board: only weapons' attack is
// recorded, however strong the enemies whose values the cards show.
#include "Status.h"
#include "play/PlayFixture.h"

using namespace tk;

namespace {

class HighestAttackTest : public PlayFixture {};

TEST_F(HighestAttackTest, IsTheBestWeaponsAttackNotAnEnemysValue) {
    const struct {
        int enemyLv, weaponLv;
        const char* shown;
    } cases[] = {{kQuietEnemyLv, 3, "150"}, {9, 7, "350"}, {20, 1, "50"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "enemies lv " << c.enemyLv << ", weapon lv " << c.weaponLv);
        resetGame();
        data->clearBoard();
        const int n = data->getGrid();
        for (int cell = 0; cell < n * n; ++cell)
            data->addCardStruct(cell, cell == 12 ? CardType::Blue : CardType::Red,
                                cell == 12 ? c.weaponLv : c.enemyLv);
        data->setMoveNum(10);
        start();
        step(0.1f);
        EXPECT_EQ(Status::rowValue(4), c.shown);
    }
}

}  // namespace
