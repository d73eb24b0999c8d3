// The windows and layers the settings menu opens: the language window and a language change in the
// middle of a game, the status window and its shared picture, and the help pages.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Help.h"
#include "KeysOverlay.h"
#include "SelectLanguage.h"
#include "Status.h"
#include "TranslateManager.h"
#include "Utils.h"
#include "engine/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/FontRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/PageView.h"
#include "settings/MenuFixture.h"

using namespace tk;

namespace {

// Opens the windows of the settings menu by taps and checks them through the node tree, the state
// manager, the recorded host calls and, for the shared picture, single pixels. The helpers open a
// fresh menu, press one of its buttons and return the window found under its tag, which is null
// when nothing opened, so a test asserts it before use. Labels are found by the text they show or
// by their place. Page turns and pop-ins take time, so positions and page numbers are read after
// the frames have been stepped.
class MenuWindowsTest : public MenuFixture {
  protected:
    // The four row items of the language window, top to bottom.
    std::vector<MenuItemSprite*> languageRows(Modal* window) const {
        std::vector<MenuItemSprite*> rows;
        for (const SelectLanguage::Row& row : SelectLanguage::ROWS) {
            Label* caption = labelShowing(row.caption, window);
            // A row item is two levels above its caption. A caption that is not found leaves a
            // null in the list, which keeps the indexes in line with ROWS.
            rows.push_back(caption ? dynamic_cast<MenuItemSprite*>(caption->getParent()->getParent())
                                   : nullptr);
        }
        return rows;
    }
    Status* openStatus() {
        openMenu();
        tapButton(Setting::STATUS);
        stepFor(0.3f);
        return dynamic_cast<Status*>(menu->getChildByTag(Setting::TAG_STATUS));
    }
    Help* openHelp() {
        openMenu();
        tapButton(Setting::HELP);
        step(0);
        return dynamic_cast<Help*>(menu->getChildByTag(Setting::TAG_HELP));
    }
    // Half a second lets a page turn come to rest, after which the page index and the arrows are
    // final.
    void settle() { stepFor(0.5f, 0.05f); }
};

TEST_F(MenuWindowsTest, TheCurrentLanguageIsCheckedAndCannotBeChosenAgain) {
    data->setLanguageType(9);
    openMenu();
    tapButton(Setting::LANGUAGE);
    Modal* window = openWindow();
    ASSERT_NE(dynamic_cast<SelectLanguage*>(window), nullptr);
    EXPECT_NE(labelShowing("Language", window), nullptr);
    const std::vector<MenuItemSprite*> rows = languageRows(window);
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        ASSERT_NE(rows[k], nullptr);
        // The rows stand 80 apart: y is 632, 552, 472 and 392 for k from 0 to 3.
        EXPECT_EQ(rows[k]->getPosition(), centre() + Vec2(0, 120 - 80 * k));
        // Row 2 is the one of language type 9, set at the start.
        const bool current = k == 2;
        EXPECT_EQ(rows[k]->isEnabled(), !current);
        auto* image = dynamic_cast<Sprite*>(rows[k]->getNormalImage());
        EXPECT_EQ(image->isFrameDisplayed(
                      SpriteFrameCache::getInstance().getSpriteFrameByName("window_button_check.png")),
                  current);
    }
    // Choosing a language leaves for the loading scene, so a menu that is still running shows that
    // the tap did nothing.
    tapItem(rows[2]);
    step(0);
    EXPECT_EQ(runningScene(), menu) << "the current language's row does nothing";

    data->setLanguageType(5);  // none of the four: nothing is checked
    openMenu();
    tapButton(Setting::LANGUAGE);
    for (MenuItemSprite* row : languageRows(openWindow())) EXPECT_TRUE(row->isEnabled());
}

TEST_F(MenuWindowsTest, InEnglishTheLanguageWindowLetsTheCjkFaceGoOnceItsNamesAreDrawn) {
    data->setLanguageType(0);
    TranslateManager::getInstance()->load();
    openMenu();
    const size_t before = FontRegistry::getInstance().openFontCount();
    tapButton(Setting::LANGUAGE);
    Modal* window = openWindow();
    ASSERT_NE(window, nullptr);
    stepFor(0.3f);
    for (const SelectLanguage::Row& row : SelectLanguage::ROWS) {
        Label* caption = labelShowing(row.caption, window);
        ASSERT_NE(caption, nullptr) << row.caption;
        // The width shows that the captions were really drawn, so closing the face before that
        // would fail here.
        EXPECT_GT(caption->getContentSize().width, 20) << row.caption;
    }
    EXPECT_EQ(FontRegistry::getInstance().openFontCount(), before) << "the CJK face is closed again";
}

TEST_F(MenuWindowsTest, ChoosingKoreanRestartsThroughLoadingAndTheGameGoesOnInKorean) {
    setBoard({{CardType::Blue, 3, 7}, {CardType::Yellow, 2, 12}}, 42);
    const std::vector<CardStruct> before = data->getBoard();
    openMenu();
    tapButton(Setting::LANGUAGE);
    Modal* window = openWindow();
    // Row 3 is Korean, type 8. Type and locale change within the tap, before a further frame is
    // stepped.
    tapItem(languageRows(window)[3]);
    EXPECT_EQ(data->getLanguageType(), 8);
    EXPECT_EQ(TranslateManager::getInstance()->getLocale(), "ko");
    step(0);  // loading
    step(0);  // loading hands over to the play scene
    step(0);
    auto* game = dynamic_cast<Game*>(runningScene());
    ASSERT_NE(game, nullptr);
    auto& frames = SpriteFrameCache::getInstance();
    EXPECT_TRUE(frames.isSpriteFramesWithFileLoaded("images/image_ko.plist"));
    EXPECT_FALSE(frames.isSpriteFramesWithFileLoaded("images/image_en.plist"));

    // The expected word is read straight from the Korean table, then load brings back the table of
    // the chosen language. This makes the expected word independent of the language the game has
    // chosen.
    TranslateManager::getInstance()->loadFile("plist/strings_ko.plist");
    const std::string korean = TranslateManager::getInstance()->getString("score");
    TranslateManager::getInstance()->load();
    EXPECT_NE(korean, "score");
    EXPECT_NE(labelShowing(korean, game), nullptr) << "the play screen's texts are Korean";

    EXPECT_EQ(data->getMoveNum(), 42) << "the game in progress survives";
    const std::vector<CardStruct> after = data->getBoard();
    // The loop indexes both boards by the first one's size, so unequal sizes must end the test
    // here.
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(after[i].gridNo, before[i].gridNo);
        EXPECT_EQ(after[i].lv, before[i].lv);
        EXPECT_EQ(after[i].type, before[i].type);
    }
}

TEST_F(MenuWindowsTest, StatusOfAFreshPlayerIsReadOnce) {
    Status* status = openStatus();
    ASSERT_NE(status, nullptr);
    TranslateManager* strings = TranslateManager::getInstance();
    // One entry for each row, in row order; a row added to Status needs one here too, as the loop
    // runs to ROW_COUNT.
    const std::vector<std::string> expected = {"0", "0", "0", "0", "0", "0", "0", "1", "0"};
    for (int i = 0; i < Status::ROW_COUNT; ++i) {
        SCOPED_TRACE(i);
        // Rows go down by 60 from y 752, so row 7, the one that starts at 1, stands at 332.
        const float y = 512 + 240 - 60 * i;
        Label* caption = labelShowing(strings->getString("status_" + std::to_string(i)), status);
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->getPosition(), Vec2(384 - 270, y));
        EXPECT_EQ(Status::rowValue(i), expected[i]);
        bool shown = false;
        // The value is found by its place, because eight of the nine rows read 0 and a search by
        // text could hit the wrong row.
        for (Node* child : status->getChildLayer()->getChildren()) {
            auto* value = dynamic_cast<Label*>(child);
            if (value && value->getPosition() == Vec2(384 + 210, y))
                shown = value->getString() == expected[i];
        }
        EXPECT_TRUE(shown);
    }
    data->setPlayNum(12);
    data->addScore(900);
    step(0.1f);
    EXPECT_EQ(labelShowing("12", status), nullptr) << "read once, when the window opened";
    EXPECT_EQ(labelShowing(Utils::formatNumber(cpp_int(900)), status), nullptr);
}

// The pixel at (x, y) of a PNG, y down.
Color4B pngPixel(const std::string& path, int x, int y) {
    SDL_Surface* png = IMG_Load(path.c_str());
    // An image that cannot be loaded gives a fully clear black pixel.
    if (!png) return {0, 0, 0, 0};
    // This format lies in memory as red, green, blue, alpha on a little-endian machine, which is
    // the order the bytes are read in below.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(png);
    // Rows are pitch bytes apart, which can be more than 4 times the width. x and y are not
    // checked and must lie inside the picture.
    const auto* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
    const Color4B pixel(p[0], p[1], p[2], p[3]);
    SDL_FreeSurface(rgba);
    return pixel;
}

// Sum of the differences of the three colour channels, from 0 to 765; alpha is left out. (10, 20,
// 30) and (13, 16, 30) are 3 + 4 + 0 = 7 apart.
int distance(Color4B a, Color4B b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

// The colour a PNG pixel shows over black.
Color4B overBlack(Color4B c) { return Color4B(c.r * c.a / 255, c.g * c.a / 255, c.b * c.a / 255, 255); }

TEST_F(MenuWindowsTest, TheSharedStatusPictureShowsTheListWithoutTheButtons) {
    // Alone on a black screen, so that the screen and the picture show the same window.
    Scene* scene = Scene::create();
    runScene(scene);
    Status* status = Status::create();
    scene->addChild(status, Setting::TAG_STATUS, Setting::TAG_STATUS);
    status->createLayer();
    stepFor(0.3f);
    Node* share = status->getChildLayer()->getChildByName(Status::SHARE_BUTTON_NAME);
    ASSERT_NE(share, nullptr);
    // A point on the share button's body below the picture's title plate.
    const Vec2 onButton = share->getPosition() + Vec2(-60, -22);
    const Color4B withButton = pixelAt(onButton);
    share->setVisible(false);
    // A step follows each change of visibility, so that the screen has been drawn with it before a
    // pixel is read or a tap is made.
    step(0);
    const Color4B withoutButton = pixelAt(onButton);
    share->setVisible(true);
    step(0);
    ASSERT_GT(distance(withButton, withoutButton), 60) << "the button stands out from what lies under it";

    tapItem(share);
    EXPECT_TRUE(share->isVisible()) << "shown again after the picture";
    EXPECT_TRUE(status->getChildLayer()->getChildByTag(Modal::CLOSE_BUTTON_TAG)->isVisible());
    const std::string path = writablePath() + "screenshot.png";
    std::filesystem::copy_file(path, std::string(TESSARK_TEST_OUTPUT) + "/status_shared_picture.png",
                               std::filesystem::copy_options::overwrite_existing);
    const auto shares = host->callsOf("openShareDialog");
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(std::get<std::string>(shares[0].args.at(0)),
              TranslateManager::getInstance()->getString("share_text2"));
    EXPECT_EQ(std::get<std::string>(shares[0].args.at(1)), path);
    const auto screens = host->callsOf("sendScreen");
    ASSERT_FALSE(screens.empty());
    EXPECT_EQ(std::get<std::string>(screens.back().args.at(0)), "status_screenshot");

    SDL_Surface* picture = IMG_Load(path.c_str());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 600);
    EXPECT_EQ(picture->h, 870);
    SDL_FreeSurface(picture);
    // Screen (x, y) lands at (x - 100 + 10, y - 130 + 70) of the picture, counted from its bottom.
    auto inPicture = [&](Vec2 screen) {
        // The picture has clear parts while the screen is opaque, so its pixel is laid over black
        // first. Rows of a PNG count from the top: screen (584, 752), the first value, is column
        // 494 and 692 from the bottom, hence row 869 - 692 = 177.
        return overBlack(pngPixel(path, int(screen.x) - 90, 870 - 1 - (int(screen.y) - 60)));
    };
    // Blending onto a clear picture rounds a little differently from blending onto the screen.
    const Color4B shared = inPicture(onButton);
    EXPECT_LT(distance(shared, withoutButton), 45) << "no share button in the picture";
    // A limit alone could let a half-covered pixel pass; the colour must also be more than twice
    // as close to the bare window as to the button.
    EXPECT_GT(distance(shared, withButton), 2 * distance(shared, withoutButton));
    const Vec2 firstValue(384 + 200, 512 + 240);
    EXPECT_LT(distance(inPicture(firstValue), pixelAt(firstValue)), 30) << "the list is there";
    // Read raw, since overBlack makes each pixel opaque.
    EXPECT_EQ(pngPixel(path, 2, 2).a, 0) << "outside the list and title the picture is clear";
}

TEST_F(MenuWindowsTest, HelpOpensOnThePuzzleSeriesAndItsArrowsFollowThePage) {
    Help* help = openHelp();
    ASSERT_NE(help, nullptr);
    ui::PageView* pages = help->getPageView();
    EXPECT_EQ(pages->getPageCount(), 10u);
    EXPECT_EQ(pages->getCurrentPageIndex(), 0);
    EXPECT_FALSE(help->getLeftArrow()->isVisible());
    EXPECT_TRUE(help->getRightArrow()->isVisible());
    EXPECT_EQ(pages->getIndicatorNodes().size(), 10u);
    EXPECT_EQ(pages->getIndicatorNodes()[0]->getColor(), Color3B::BLACK);
    const std::string firstText = TranslateManager::getInstance()->getString("help_puzzle_0");
    EXPECT_NE(labelShowing(firstText, pages), nullptr);

    tapItem(help->getRightArrow());
    settle();
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);
    EXPECT_TRUE(help->getLeftArrow()->isVisible());
    // A drag of 300 to the left does what the right arrow does: one page on, from 1 to 2.
    drag({600, 400}, {300, 400});
    settle();
    EXPECT_EQ(pages->getCurrentPageIndex(), 2);
    pages->scrollToPage(9);
    settle();
    EXPECT_TRUE(help->getLeftArrow()->isVisible());
    EXPECT_FALSE(help->getRightArrow()->isVisible()) << "only the left arrow on the last page";
    tapItem(help->getLeftArrow());
    settle();
    EXPECT_EQ(pages->getCurrentPageIndex(), 8);
    EXPECT_EQ(runningScene(), menu) << "the drags never reached the menu below";
    EXPECT_EQ(menu->getChildByTag(Setting::TAG_WINDOW), nullptr);
}

// The arrow keys turn the help's pages as the arrows on screen do, and stop at the first and last page.
TEST_F(MenuWindowsTest, TheArrowKeysTurnTheHelpPages) {
    Help* help = openHelp();
    ASSERT_NE(help, nullptr);
    ui::PageView* pages = help->getPageView();
    // Each entry is a key and the page expected after it, so the order matters: from page 0 the
    // list checks the stop at the start, two pages on, two back and the stop again.
    const struct {
        KeyCode key;
        int page;
    } presses[] = {{KeyCode::KEY_LEFT_ARROW, 0}, {KeyCode::KEY_RIGHT_ARROW, 1}, {KeyCode::KEY_RIGHT_ARROW, 2},
                   {KeyCode::KEY_LEFT_ARROW, 1}, {KeyCode::KEY_LEFT_ARROW, 0},  {KeyCode::KEY_LEFT_ARROW, 0}};
    for (const auto& press : presses) {
        pressKey(press.key);
        settle();
        EXPECT_EQ(pages->getCurrentPageIndex(), press.page);
    }
    pages->scrollToPage(9);
    settle();
    pressKey(KeyCode::KEY_RIGHT_ARROW);
    settle();
    EXPECT_EQ(pages->getCurrentPageIndex(), 9);
    EXPECT_EQ(runningScene(), menu);
}

// With the keys overlay open over the help, the arrow keys leave the pages beneath as they are.
TEST_F(MenuWindowsTest, TheArrowKeysTurnNoHelpPageUnderTheKeysOverlay) {
    Help* help = openHelp();
    ASSERT_NE(help, nullptr);
    ui::PageView* pages = help->getPageView();
    // The same call opens the overlay and, further down, closes it; the lookup by tag after each
    // one makes sure which state was reached.
    KeysOverlay::toggle(menu);
    settle();
    ASSERT_NE(menu->getChildByTag(KeysOverlay::TAG), nullptr);
    pressKey(KeyCode::KEY_RIGHT_ARROW);
    settle();
    EXPECT_EQ(pages->getCurrentPageIndex(), 0);
    savePng("help_under_keys_overlay");
    KeysOverlay::toggle(menu);
    settle();
    ASSERT_EQ(menu->getChildByTag(KeysOverlay::TAG), nullptr);
    pressKey(KeyCode::KEY_RIGHT_ARROW);
    settle();
    EXPECT_EQ(pages->getCurrentPageIndex(), 1) << "once it is closed, they turn them again";
}

TEST_F(MenuWindowsTest, UnitSeriesHasFivePagesTheLastInTheCurrentLanguage) {
    data->setLanguageType(8);
    TranslateManager::getInstance()->load();
    Help* help = openHelp();
    ASSERT_NE(help, nullptr);
    tapItem(findByName(Help::TAB_NAME, help));
    EXPECT_TRUE(help->isUnitSeries());
    // The view is asked for after the tap on the tab, as a change of series makes a new one and an
    // older pointer would be stale.
    ui::PageView* pages = help->getPageView();
    ASSERT_EQ(pages->getPageCount(), 5u);
    EXPECT_EQ(pages->getCurrentPageIndex(), 0);
    // Among the pages asked for here the last unit page alone carries the locale in its file name;
    // the other two names stay the same in Korean.
    EXPECT_EQ(Help::pagePicture(Help::UNIT_SERIES, 4), "help/help_unit_4_ko.png");
    EXPECT_EQ(Help::pagePicture(Help::UNIT_SERIES, 3), "help/help_unit_3.png");
    EXPECT_EQ(Help::pagePicture(Help::PUZZLE_SERIES, 9), "help/help_puzzle_9.png");
    pages->scrollToPage(4);
    settle();
    const auto korean = TextureCache::getInstance().getTextureForKey("help/help_unit_4_ko.png");
    ASSERT_NE(korean, nullptr) << "the fifth page shows the Korean picture";
    bool onPage = false;
    // A cached texture does not prove it is on screen, so a sprite of the fifth page has to hold
    // the very same object.
    for (Node* child : pages->getPages()[4]->getChildren()) {
        auto* sprite = dynamic_cast<Sprite*>(child);
        onPage = onPage || (sprite && sprite->getTexture() == korean);
    }
    EXPECT_TRUE(onPage);

    tapItem(findByName(Help::TAB_NAME, help));
    EXPECT_FALSE(help->isUnitSeries());
    EXPECT_EQ(help->getPageView()->getPageCount(), 10u);

    // The close item is found by its height, y 912, and the first match wins.
    Node* close = nullptr;
    for (Node* child : help->getChildren())
        if (auto* menuNode = dynamic_cast<Menu*>(child))
            for (Node* item : menuNode->getChildren())
                if (item->getPositionY() == 512 + 400 && !close) close = item;
    ASSERT_NE(close, nullptr);
    tapItem(close);
    EXPECT_EQ(menu->getChildByTag(Setting::TAG_HELP), nullptr);
}

TEST_F(MenuWindowsTest, HelpPagesHoldPictureAndTextOnlyWhileInViewAndLetThemGoWhenClosed) {
    Help* help = openHelp();
    ASSERT_NE(help, nullptr);
    // Pages with their picture (of the page view shown: a series change makes a new one), each also with
    // its text, and the help pictures the texture cache holds.
    auto pictured = [&] {
        const ui::PageView* pages = help->getPageView();
        std::vector<int> shown;
        for (size_t i = 0; i < pages->getPageCount(); ++i) {
            Node* page = pages->getPages()[i];
            // Picture and text must come and go together, so this is checked on each call and not
            // just at the listed steps.
            EXPECT_EQ(page->getChildByName(Help::PICTURE_NAME) != nullptr,
                      page->getChildByName(Help::TEXT_NAME) != nullptr)
                << "page " << i;
            if (page->getChildByName(Help::PICTURE_NAME)) shown.push_back(int(i));
        }
        return shown;
    };
    auto cached = [] {
        std::vector<std::string> held;
        // Both series are asked for, so a picture left over after a change of series shows up.
        for (const char* series : {Help::PUZZLE_SERIES, Help::UNIT_SERIES})
            for (int i = 0; i < Help::pageCount(series); ++i)
                if (TextureCache::getInstance().getTextureForKey(Help::pagePicture(series, i)))
                    held.push_back(Help::pagePicture(series, i));
        return held;
    };
    EXPECT_EQ(pictured(), std::vector<int>{0});
    // A drag under way shows the next page with its picture; the page it leaves lets its own go.
    touchBegin({600, 400});
    // A move of 40 brings the edge of page 1 into view while page 0 has not left it, so both hold
    // a picture.
    touchMove({560, 400});
    step(1.0f / 60);
    EXPECT_EQ(pictured(), (std::vector<int>{0, 1}));
    touchMove({300, 400});
    touchEnd({300, 400});
    settle();
    EXPECT_EQ(pictured(), std::vector<int>{1});
    tapItem(help->getRightArrow());
    settle();
    EXPECT_EQ(pictured(), std::vector<int>{2});
    // A glide over several pages: each page has its picture on every frame it is in view, and no more
    // than two pages hold one at a time.
    const std::weak_ptr<Texture2D> first =
        TextureCache::getInstance().getTextureForKey(Help::pagePicture(Help::PUZZLE_SERIES, 2));
    // first holds page 2's picture weakly, so the test itself does not keep the texture alive and
    // can see it freed.
    help->getPageView()->scrollToPage(9);
    // 30 frames of 1/60 are half a second; the checks are made on each, as a page could lack its
    // picture for a single frame.
    for (int frame = 0; frame < 30; ++frame) {
        step(1.0f / 60);
        const std::vector<int> shown = pictured();
        EXPECT_LE(shown.size(), 2u) << "frame " << frame;
        for (int i = 0; i < 10; ++i)
            if (help->getPageView()->isPageInView(i)) {
                EXPECT_NE(std::find(shown.begin(), shown.end(), i), shown.end()) << "page " << i;
            }
    }
    settle();
    EXPECT_EQ(pictured(), std::vector<int>{9});
    EXPECT_TRUE(first.expired()) << "a picture out of view is freed";
    EXPECT_EQ(cached(), std::vector<std::string>{"help/help_puzzle_9.png"});

    tapItem(findByName(Help::TAB_NAME, help));
    EXPECT_EQ(pictured(), std::vector<int>{0});
    EXPECT_EQ(cached(), std::vector<std::string>{"help/help_unit_0.png"});
    // No step follows: the pictures must be gone as soon as the help leaves the tree.
    help->removeFromParent();
    EXPECT_TRUE(cached().empty()) << "a closed help holds no picture";
}

}  // namespace
