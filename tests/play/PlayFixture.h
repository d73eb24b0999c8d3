// Fixture of the play-screen scene tests: the generated package and its atlases, a fresh game state with
// the tutorial over, boards laid out by hand, and drags from cell to cell.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Card.h"
#include "DataManager.h"
#include "Game.h"
#include "engine/render/SpriteFrameCache.h"
#include "support/GameFixture.h"

class PlayFixture : public GameFixture<SceneFixture> {
  protected:
    static constexpr int kQuietEnemyLv = 10;  // an enemy no level-1 weapon can defeat

    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(useGeneratedPackage()) << "build the package (target tessark_package) first";
        for (const char* atlas : {"images/main0.plist", "images/main1.plist", "images/image_en.plist"})
            tk::SpriteFrameCache::getInstance().addSpriteFramesWithFile(atlas);
        resetGame();
    }

    // A new game state (tutorial over) on the 5 x 5 board.
    void resetGame() {
        data = restartGame();
        data->setTutorialState(23);
        data->clearBoard();
    }

    // Every cell holds a strong enemy except the cards given; a move count above 0 resumes the game.
    void setBoard(const std::vector<CardStruct>& cards, int moveNum = 10) {
        data->clearBoard();
        const int n = data->getGrid();
        for (int cell = 0; cell < n * n; ++cell) {
            CardStruct card{CardType::Red, kQuietEnemyLv, cell};
            for (const CardStruct& given : cards)
                if (given.gridNo == cell) card = given;
            data->addCardStruct(cell, card.type, card.lv);
        }
        data->setMoveNum(moveNum);
    }

    Game* start() {
        game = Game::scene();
        runScene(game);
        step(0);  // a replacement scene enters after the clock step: let its first actions run
        return game;
    }

    Card* cardAt(int cell) const {
        return dynamic_cast<Card*>(game->getChildByTag(cell + Game::CARD_TAG_OFFSET));
    }
    int cardCount() const {
        int count = 0;
        for (tk::Node* child : game->getChildren()) count += dynamic_cast<Card*>(child) ? 1 : 0;
        return count;
    }
    bool locked() const { return game->getChildByTag(Game::TAG_LOCK) != nullptr; }
    bool blinking(int cell) const {
        Card* card = cardAt(cell);
        return card && card->getActionByTag(Card::ACTION_BLINK);
    }
    void dragCell(int from, int to) { drag(game->getCardPosition(from), game->getCardPosition(to)); }
    bool played(const std::string& file) const {
        for (const std::string& line : sounds)
            if (line.rfind("effect ", 0) == 0 && line.find("/" + file + " ") != std::string::npos)
                return true;
        return false;
    }

    // After the deal, plays up to `moves` first moves, each shown to its end.
    void playFirstMoves(int moves) {
        stepFor(1.5f, 0.05f);
        for (int i = 0; i < moves; ++i) {
            const auto [from, to] = firstMove();
            if (from < 0) return;
            dragCell(from, to);
            stepFor(0.8f, 0.05f);
        }
    }
    // The first legal move in board order, as a player looking for one would find it.
    std::pair<int, int> firstMove() {
        for (int from : data->getBlinkCardGrids())
            for (int to : data->getMoveGrids(from))
                if (data->isMovingGrid(from, to)) return {from, to};
        return {-1, -1};
    }

    DataManager* data = nullptr;
    Game* game = nullptr;
};
