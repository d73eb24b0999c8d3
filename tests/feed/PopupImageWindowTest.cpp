// The feed's pop-up picture on a live play scene, with the feed from the game's server on loopback: shown
// once when the scene is built, its tap opens the link, and never over another window.
#include "LumoAdManager.h"
#include "Modal.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "feed/FeedServer.h"
#include "feed/PromoPicture.h"
#include "platform/HostMethodIds.h"
#include "platform/RecordingHost.h"
#include "platform/UrlOpener.h"
#include "play/PlayFixture.h"
#include "tessark_config.h"

using tk::platform::HostMethods;
using tk::platform::HostValue;

namespace {

// The arguments are in another order than the fields: blue(15, 1) is the level 1 card on cell 15,
// stored as {Blue, 1, 15}.
constexpr CardStruct blue(int cell, int lv) { return {CardType::Blue, lv, cell}; }

class PopupImageWindowTest : public PlayFixture {
  protected:
    void SetUp() override {
        PlayFixture::SetUp();
        // The app's version equals the limit in the feed below, which still lets the pop-up show,
        // as the limit is inclusive.
        host.answer(tk::platform::host::kGetVersionName, HostValue{std::string("1.0")});
        host.answer(tk::platform::host::kSendScreen);
        // Opened links are recorded and reported as successful instead of starting a program. The
        // lambda holds this test object, so TearDown puts the old launcher back.
        previousLauncher = tk::platform::setProgramLauncher([this](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return true;
        });
        // Two equal cards leave a move to make. On a board without one the scene opens its
        // continue window, and the pop-up would not appear.
        setBoard({blue(15, 1), blue(20, 1)});
        feed.server().addFeedImage(
            "spring_event.png",
            drawPromoPicture(640, 400, "Hex Runner", "Out now: tap for the store", {52, 94, 140, 255}));
        // The feed and its picture have to be there before start(), because the pop-up is decided
        // on while the play scene is built.
        ASSERT_TRUE(feed.deliver(R"({"popupimage":{"version":1,"ignore_version":1.0,"imageurl":")" +
                                 feed.imageUrl("spring_event.png") +
                                 R"(","androidurl":"https://store.example/spring"}})"));
    }
    void TearDown() override {
        tk::platform::setProgramLauncher(previousLauncher);
        PlayFixture::TearDown();
    }

    // The window is looked up anew on each call, since closing removes it and a kept pointer would
    // dangle. The result is null both when there is no window and when the node is no Modal.
    Modal* window() const { return dynamic_cast<Modal*>(game->getChildByTag(Game::TAG_WINDOW)); }
    // The picture's item in the window, or null.
    tk::MenuItemSprite* picture() const {
        Modal* open = window();
        if (!open) return nullptr;
        for (tk::Node* child : open->getChildLayer()->getChildren())
            if (auto* menu = dynamic_cast<tk::Menu*>(child))
                for (tk::Node* item : menu->getChildren())
                    if (auto* sprite = dynamic_cast<tk::MenuItemSprite*>(item)) return sprite;
        return nullptr;
    }
    std::vector<std::string> screens() const {
        // The names are listed in the order of the calls, so comparing the whole list also catches
        // a screen that was reported twice or too early.
        std::vector<std::string> names;
        for (const auto& call : host.callsOf("sendScreen"))
            names.push_back(std::get<std::string>(call.args[0]));
        return names;
    }

    FeedServer feed;
    tk::platform::RecordingHost host{HostMethods::instance(), TESSARK_HOST_CLASS};
    tk::platform::ProgramLauncher previousLauncher;
    std::vector<std::vector<std::string>> launched;
};

TEST_F(PopupImageWindowTest, ShowsOnceAndItsTapOpensTheLink) {
    start();
    // Half a second lets the window finish appearing before it is looked at and tapped.
    stepFor(0.5f);
    ASSERT_NE(picture(), nullptr);
    EXPECT_EQ(screens(), std::vector<std::string>{"lumopopupimageshow"});
    EXPECT_EQ(picture()->getPosition(), game->getCentre());
    EXPECT_EQ(data->getPopupImageVersion(), 1);
    savePng("feed_popup_window");

    // The picture stands at the centre of the scene, as compared above, so a tap there hits it.
    // The same tap must report the click, open the link and close the window.
    tap(game->getCentre());
    EXPECT_EQ(screens(), (std::vector<std::string>{"lumopopupimageshow", "lumopopupimageclick"}));
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0].back(), "https://store.example/spring");
    stepFor(0.5f);
    EXPECT_EQ(window(), nullptr);

    // The next play scene of the run does not show it again.
    start();
    // The wait gives a second window time to appear. Without it, the check for null could pass too
    // early.
    stepFor(0.5f);
    EXPECT_EQ(window(), nullptr);
}

TEST_F(PopupImageWindowTest, TheCloseButtonLeavesWithoutOpeningTheLink) {
    start();
    stepFor(0.5f);
    Modal* open = window();
    ASSERT_NE(open, nullptr);
    tk::Node* close = open->getChildLayer()->getChildByTag(Modal::CLOSE_BUTTON_TAG);
    ASSERT_NE(close, nullptr);
    ASSERT_FALSE(close->getChildren().empty());
    // The button's position is relative to the node that holds it, so that node converts it to the
    // world position the tap needs.
    tk::Node* button = close->getChildren().front();
    tap(close->convertToWorldSpace(button->getPosition()));
    stepFor(0.5f);
    EXPECT_EQ(window(), nullptr);
    EXPECT_TRUE(launched.empty());
}

TEST_F(PopupImageWindowTest, NeverOverAnotherWindow) {
    // The board set up for the other tests is replaced before the scene is built, so that another
    // window is already there when the pop-up's turn comes.
    setBoard({});  // no card can move: the scene opens its continue window as it is built
    start();
    stepFor(0.5f);
    ASSERT_NE(window(), nullptr);
    EXPECT_EQ(picture(), nullptr);
    EXPECT_EQ(data->getPopupImageVersion(), 0) << "the version waits for a scene where it can show";
}

}  // namespace
