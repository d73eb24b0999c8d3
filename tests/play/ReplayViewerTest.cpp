// The replay viewer on the play screen: a recorded game played again to the same board, score and move
// count; pause and one step; no touch reaches the board; leaving gives back the player's game with nothing
// of it or of the store changed. Pictures of the viewer in English and Japanese.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "GameRecords.h"
#include "ReplayViewer.h"
#include "Status.h"
#include "engine/Director.h"
#include "settings/MenuFixture.h"

namespace {

class ReplayViewerTest : public MenuFixture {
  protected:
    std::string storeBytes() const {
        std::ifstream in(data->getDbPath(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    ReplayViewer* viewer() const { return dynamic_cast<ReplayViewer*>(runningScene()); }
    // Frames until the viewer has played and shown every input.
    void watchToTheEnd() {
        for (int frame = 0;
             frame < 4000 && (!viewer()->isFinished() || viewer()->getChildByTag(Game::TAG_LOCK)); ++frame)
            step(0.05f);
    }
};

TEST_F(ReplayViewerTest, ARecordPlaysToTheGamesBoardAndLeavingChangesNothingOfThePlayersGame) {
    data->setUnitLv(0, 30);
    start();
    playFirstMoves(12);
    ASSERT_TRUE(data->isRecording());
    const rules::GameRecord record = data->getGameRecord();
    const std::vector<CardStruct> board = data->getBoard();
    const cpp_int score = data->getScore();
    const int moves = data->getMoveNum();
    const std::string store = storeBytes();

    data->setUnitLv(0, 31);  // the player's team has moved on since; the record plays with its own
    runScene(ReplayViewer::scene(record));
    step(0);
    ASSERT_NE(viewer(), nullptr);
    game = viewer();  // the player's play screen is gone: the fixture's drags go to the viewer's board
    EXPECT_TRUE(data->isReplaying());
    EXPECT_EQ(data->getMoveNum(), 0);
    stepFor(2, 0.05f);  // the deal
    viewer()->setPaused(true);
    stepFor(3, 0.05f);
    const int pausedAt = data->getMoveNum();
    viewer()->stepOnce();
    stepFor(1, 0.05f);
    EXPECT_EQ(data->getMoveNum(), pausedAt + 1) << "one step while paused";
    dragCell(firstMove().first, firstMove().second);
    stepFor(1, 0.05f);
    EXPECT_EQ(data->getMoveNum(), pausedAt + 1) << "the board takes no touch";

    viewer()->setPaused(false);
    viewer()->setSpeed(ReplayViewer::Speed::Fast);
    stepFor(1, 0.05f);
    EXPECT_FALSE(savePng("replay_viewer_en").empty());
    viewer()->setSpeed(ReplayViewer::Speed::Instant);
    watchToTheEnd();
    EXPECT_TRUE(viewer()->isFinished());
    EXPECT_EQ(data->getMoveNum(), moves);
    EXPECT_EQ(data->getScore(), score);
    const std::vector<CardStruct> replayed = data->getBoard();
    ASSERT_EQ(replayed.size(), board.size());
    EXPECT_TRUE(std::equal(board.begin(), board.end(), replayed.begin()));

    viewer()->leave();
    step(0);
    step(0);
    EXPECT_EQ(runningScene()->getName(), "GameScene");
    EXPECT_FALSE(data->isReplaying());
    EXPECT_EQ(tk::Director::getInstance()->getAnimationSpeed(), tk::AnimationSpeed::NORMAL);
    EXPECT_EQ(data->getMoveNum(), moves);
    EXPECT_EQ(data->getUnitLv(0), 31);
    EXPECT_TRUE(data->isRecording());
    EXPECT_EQ(data->getGameRecord().write(), record.write());
    const std::vector<CardStruct> after = data->getBoard();
    EXPECT_TRUE(std::equal(board.begin(), board.end(), after.begin()));
    EXPECT_EQ(storeBytes(), store) << "nothing was saved during the replay";
}

TEST_F(ReplayViewerTest, TheStatusWindowSaysWhenNoGameIsKeptAndOpensTheViewerOnTheLastOne) {
    openMenu();
    tapButton(Setting::STATUS);
    stepFor(0.5f);
    auto* status = dynamic_cast<Status*>(menu->getChildByTag(Setting::TAG_STATUS));
    ASSERT_NE(status, nullptr);
    tapItem(status->getChildLayer()->getChildByName("replay_last"));
    step(0.1f);
    EXPECT_NE(status->getChildLayer()->getChildByName("replay_note"), nullptr) << "no game kept yet";
    EXPECT_EQ(runningScene(), menu);
    EXPECT_FALSE(savePng("status_replay_buttons_en").empty());

    rules::GameRecord kept;
    kept.team.levels[0] = 1;
    kept.team.slots[0] = 0;
    kept.addMove(5, 0);
    kept.finalScore = 0;
    ASSERT_TRUE(GameRecords::keepFinished(kept));
    tapItem(status->getChildLayer()->getChildByName("replay_last"));
    step(0);
    step(0);
    ASSERT_NE(viewer(), nullptr);
    EXPECT_TRUE(data->isReplaying());
    viewer()->leave();
    step(0);
    EXPECT_FALSE(data->isReplaying());
}

TEST_F(ReplayViewerTest, TheViewerInJapanese) {
    useLanguage(9, "ja");
    start();
    playFirstMoves(3);
    runScene(ReplayViewer::scene(data->getGameRecord()));
    stepFor(3, 0.05f);
    EXPECT_FALSE(savePng("replay_viewer_ja").empty());

    // Nothing the viewer shows of the play screen (cards, read-outs, units, gauge, mission panel, the
    // header's plate) lies under its controls or its progress, with the longest captions.
    std::vector<tk::Rect> ownParts;
    for (tk::Node* control : viewer()->getChildByTag(ReplayViewer::TAG_CONTROLS)->getChildren())
        ownParts.push_back(control->getBoundingBox());
    ownParts.push_back(viewer()->getChildByTag(ReplayViewer::TAG_PROGRESS)->getBoundingBox());
    const float screenWidth = tk::Director::getInstance()->getVisibleSize().width;
    std::function<void(tk::Node*)> visit = [&](tk::Node* node) {
        for (tk::Node* part : node->getChildren()) {
            const int tag = part->getTag();
            if (node == viewer() && (tag == Game::TAG_BACKGROUND || tag >= ReplayViewer::TAG_SHIELD))
                continue;
            const tk::Rect box =
                tk::transformRect({0, 0, part->getContentSize().width, part->getContentSize().height},
                                  part->getNodeToWorldTransform());
            // Layers and menus span the screen: what they hold counts.
            if (box.size.width >= screenWidth || box.size.width <= 0) {
                visit(part);
                continue;
            }
            for (const tk::Rect& own : ownParts)
                EXPECT_FALSE(own.intersectsRect(box))
                    << "tag " << tag << " of " << node->getName() << " at (" << box.origin.x << ", "
                    << box.origin.y << ") " << box.size.width << " x " << box.size.height;
        }
    };
    visit(viewer());
    viewer()->leave();
    step(0);
}

}  // namespace
