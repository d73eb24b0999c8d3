// The information ticker on a live scene with a header: notices from "addInfo", a second notice of the
// same kind, stacking, expiry, the diamond counter for diamond notices, and the listener's life.
#include <gtest/gtest.h>

#include "DataManager.h"
#include "Game.h"
#include "GameEvents.h"
#include "Header.h"
#include "Information.h"
#include "engine/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "support/GameFixture.h"

using namespace tk;

namespace {

// Checks how notices sent as events appear, stack, age and vanish on a running scene that holds a
// header and a ticker. Each test sends entries through the director's dispatcher, moves time on
// with stepFor, and then reads the ticker's child nodes and entry list. The diamond counter is
// looked up on the scene itself, not under the header. SetUp has to load the package and its
// sprite frames before it builds the nodes.
class InformationTest : public GameFixture<SceneFixture> {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        // A fatal failure here ends SetUp, and GoogleTest then skips the test body, so no test
        // runs with the node pointers still null.
        ASSERT_TRUE(useGeneratedPackage()) << "build the package (target tessark_package) first";
        SpriteFrameCache::getInstance().addSpriteFramesWithFile("images/main1.plist");
        // The diamond counter test expects this amount as the text "120".
        DataManager::getInstance()->setDiamond(120);
        scene = Scene::create();
        header = Header::create();
        scene->addChild(header, Game::TAG_HEADER, Game::TAG_HEADER);
        ticker = Information::create();
        scene->addChild(ticker, Game::TAG_TICKER, Game::TAG_TICKER);
        runScene(scene);
    }

    // The entry lives only for this call and travels as a bare pointer, so a listener must copy
    // what it wants to keep. The tests read the plates right after sending, without a frame
    // between, so the notice has to be taken in during the dispatch.
    static void send(int kind, const std::string& message, float seconds = 2.0f) {
        InfoEntry entry{kind, message, seconds};
        Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(GameEvent::ADD_INFO, &entry);
    }

    // The plates' heights relative to the visible centre and their texts, oldest first.
    std::vector<std::pair<float, std::string>> plates() const {
        std::vector<std::pair<float, std::string>> shown;
        // Measuring from the visible centre keeps the expected heights independent of the visible
        // size and origin.
        const float cy = Director::getInstance()->getVisibleOrigin().y +
                         Director::getInstance()->getVisibleSize().height * 0.5f;
        for (Node* plate : ticker->getChildren()) {
            // A plate with no children, or whose first child is not a label, is still listed, with
            // an empty text.
            auto* text =
                plate->getChildren().empty() ? nullptr : dynamic_cast<Label*>(plate->getChildren()[0]);
            shown.emplace_back(plate->getPositionY() - cy, text ? text->getString() : "");
        }
        return shown;
    }

    using Plates = std::vector<std::pair<float, std::string>>;
    Scene* scene = nullptr;
    Header* header = nullptr;
    Information* ticker = nullptr;
};

TEST_F(InformationTest, ASecondNoticeOfTheSameKindKeepsOnePlateWithTheFirstTextAndRestartsItsTime) {
    EXPECT_GT(Director::getInstance()->quietFor(), 0) << "an empty ticker wakes nobody";
    send(Information::KIND_DIAMOND, "+10 diamonds");
    EXPECT_EQ(Director::getInstance()->quietFor(), 0) << "its entries age every frame";
    stepFor(1.5f);
    send(Information::KIND_DIAMOND, "+20 diamonds");
    EXPECT_EQ(plates(), (Plates{{-250, "+10 diamonds"}}));
    // Without a restart the plate would have gone 2 s after the first notice, so it would be
    // missing here.
    stepFor(1.9f);
    EXPECT_EQ(plates().size(), 1u) << "3.4 s after the first notice, 1.9 s after the second";
    // The second notice is now 2.1 s old, past its 2 s. Had the two times been added up instead,
    // the plate would last 4 s and still show now, at 3.6 s.
    stepFor(0.2f);
    EXPECT_TRUE(plates().empty());
    EXPECT_TRUE(ticker->getEntries().empty());
    EXPECT_GT(Director::getInstance()->quietFor(), 0) << "quiet again once the last entry expired";
}

TEST_F(InformationTest, NoticesOfTwoKindsStackUpwardsAndTheSurvivorMovesDownWhenTheOlderExpires) {
    send(Information::KIND_DIAMOND, "+10 diamonds", 1.0f);
    send(Information::KIND_EXP, "+300 Exp", 2.0f);
    EXPECT_EQ(plates(), (Plates{{-250, "+10 diamonds"}, {-180, "+300 Exp"}}));
    // The 1 s notice has expired and the 2 s one has 0.9 s left, so its plate must drop from -180
    // to -250.
    stepFor(1.1f);
    EXPECT_EQ(plates(), (Plates{{-250, "+300 Exp"}}));
    ASSERT_EQ(ticker->getChildrenCount(), 1u);
    auto* plate = dynamic_cast<Sprite*>(ticker->getChildren()[0]);
    ASSERT_NE(plate, nullptr);
    EXPECT_TRUE(
        plate->isFrameDisplayed(SpriteFrameCache::getInstance().getSpriteFrameByName("window_txt_bg.png")));
    auto* text = dynamic_cast<Label*>(plate->getChildren()[0]);
    EXPECT_FLOAT_EQ(text->getSystemFontSize(), 20);
    EXPECT_EQ(text->getColor(), (Color3B{255, 251, 205}));
}

TEST_F(InformationTest, ADiamondNoticeShowsTheHeadersDiamondCounterAndSlidesItAway) {
    send(Information::KIND_EXP, "+300 Exp");
    EXPECT_EQ(scene->getChildByTag(Header::TAG_DIAMOND_BOX), nullptr) << "an experience notice leaves it";
    send(Information::KIND_DIAMOND, "+10 diamonds");
    Node* box = scene->getChildByTag(Header::TAG_DIAMOND_BOX);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(dynamic_cast<Label*>(box->getChildByTag(Header::TAG_DIAMOND_LABEL))->getString(), "120");
    // The notice itself lasts 2 s, so the counter has to leave the scene well before the notice
    // expires.
    stepFor(0.6f);
    EXPECT_EQ(scene->getChildByTag(Header::TAG_DIAMOND_BOX), nullptr);
}

TEST_F(InformationTest, ListensOnlyWhileOnTheSceneAndIgnoresAnEventWithoutEntry) {
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(GameEvent::ADD_INFO, nullptr);
    EXPECT_TRUE(ticker->getEntries().empty());
    // Removing the ticker drops the scene's reference; this extra one keeps it alive so that its
    // entries can still be read, and the release at the end balances it.
    ticker->retain();
    ticker->removeFromParent();
    EXPECT_FALSE(Director::getInstance()->getEventDispatcher()->hasEventListener(GameEvent::ADD_INFO));
    send(Information::KIND_EXP, "+300 Exp");
    EXPECT_TRUE(ticker->getEntries().empty()) << "with no ticker on screen the notice is not shown";
    ticker->release();
}

}  // namespace
