// A seeded game deals the same cards however many screens are opened between its moves: the menu (whose
// ad shuffle draws from the feed's own source), its windows, the unit screen, and back to the board.
#include "LumoAdManager.h"
#include "Unit.h"
#include "engine/support/Random.h"
#include "settings/MenuFixture.h"

namespace {

class OneChanceTest : public MenuFixture {
  protected:
    // Plays `moves` first legal moves on the play screen.
    void play(int moves) {
        start();
        stepFor(1.5f);
        for (int i = 0; i < moves; ++i) {
            const auto [from, to] = firstMove();
            if (from < 0) return;
            dragCell(from, to);
            stepFor(0.8f);
        }
    }
    void visitEveryScreen() {
        openMenu();
        stepFor(0.5f);
        for (int button : {Setting::STATUS, Setting::MISSIONS, Setting::HELP, Setting::LANGUAGE}) {
            tapButton(button);
            stepFor(0.5f);
            pressBack();
            stepFor(0.5f);
        }
        runScene(Unit::scene());
        stepFor(0.5f);
        openMenu();
        stepFor(0.5f);
    }
    std::vector<CardStruct> seededGame(bool screensBetween) {
        resetGame();
        tk::Random::seedShared(77);
        play(6);
        if (screensBetween) visitEveryScreen();
        play(6);
        return data->getBoard();
    }
};

TEST_F(OneChanceTest, ScreensOpenedBetweenMovesChangeNoDeal) {
    const char* feed = R"({"lumoad":[{"imageurl1":"http://x/a.png","urlschemes":"a"},)"
                       R"({"imageurl1":"http://x/b.png","urlschemes":"b"},)"
                       R"({"imageurl1":"http://x/c.png","urlschemes":"c"}]})";
    ASSERT_TRUE(LumoAdManager::getInstance()->readInfo(feed));
    const std::vector<CardStruct> plain = seededGame(false);
    const std::vector<CardStruct> visited = seededGame(true);
    EXPECT_GE(data->getMoveNum(), 12);
    ASSERT_EQ(plain.size(), visited.size());
    for (std::size_t i = 0; i < plain.size(); ++i)
        EXPECT_TRUE(plain[i].type == visited[i].type && plain[i].lv == visited[i].lv &&
                    plain[i].gridNo == visited[i].gridNo)
            << "card " << i << " on cell " << plain[i].gridNo;
}

}  // namespace
