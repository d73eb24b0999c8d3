// The help layer: background, close button, series tab, title, the page view of the current series and
// the arrows that follow its pages.
#include "Help.h"

#include <vector>

#include "AudioManager.h"
#include "Modal.h"
#include "TranslateManager.h"
#include "engine/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/PageView.h"

using namespace tk;

namespace {

const char* const CLICK = "se/click.mp3";
// The page view lies under the controls, which stay tappable above it.
constexpr int Z_PAGES = 0;
constexpr int Z_CONTROLS = 1;
constexpr Color3B PANEL_COLOR{114, 165, 180};

// Gives null when the sprite frame is missing; addCloseButton() then adds no button.
MenuItemSprite* frameItem(const char* frame, const MenuItem::Callback& onTap) {
    Sprite* image = Sprite::createWithSpriteFrameName(frame);
    return image ? MenuItemSprite::create(image, nullptr, onTap) : nullptr;
}

}  // namespace

std::string Help::pageKey(const std::string& series, int page) { return series + "_" + std::to_string(page); }

// Loading and dropping a picture both go through this name, so fillPage(), emptyPage() and
// releasePictures() agree on the cache key. Pages count from 0: with the locale "ja", page 4 of
// the units gives "help/help_unit_4_ja.png", while page 3 gives "help/help_unit_3.png".
std::string Help::pagePicture(const std::string& series, int page) {
    if (series == UNIT_SERIES && page == UNIT_PAGES - 1)
        return "help/" + pageKey(series, page) + "_" + TranslateManager::getInstance()->getLocale() + ".png";
    return "help/" + pageKey(series, page) + ".png";
}

// A name other than PUZZLE_SERIES counts as the units and gives 5.
int Help::pageCount(const std::string& series) { return series == PUZZLE_SERIES ? PUZZLE_PAGES : UNIT_PAGES; }

bool Help::init() {
    if (!Layer::init()) return false;
    Director* director = Director::getInstance();
    const Vec2 origin = director->getVisibleOrigin();
    const Size visible = director->getVisibleSize();
    // The background, tab, title, arrows and pages are placed by this point, so it has to be set
    // before they are made.
    centre = Vec2(origin.x + visible.width * 0.5f, origin.y + visible.height * 0.5f);
    addBackground();
    addCloseButton();
    addSeriesTab();
    addTitle();
    showPageView(PUZZLE_SERIES);
    addArrows();
    addArrowKeys();
    // showPageView() ran before the arrows existed, so its own call to arrowVisible() passed them
    // over; this one hides the left arrow on the first page.
    arrowVisible();
    scheduleUpdate();
    tk::FocusRing::attachTo(this);  // keys and a controller among the help's buttons
    return true;
}

// The left and right arrow keys turn the pages as the arrows on screen do, unless a window (the keys
// overlay, the options) stands over the help.
void Help::addArrowKeys() {
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](KeyCode code, Event* event) {
        if (code != KeyCode::KEY_LEFT_ARROW && code != KeyCode::KEY_RIGHT_ARROW) return;
        if (getParent() && Modal::openOn(getParent()).any) return;
        // Stopped only when the key is used here: other keys, and arrows pressed under a window,
        // have returned above and go on to other listeners. At either end of a series the key is
        // still taken, though turnBy() then does nothing.
        event->stopPropagation();
        turnBy(code == KeyCode::KEY_LEFT_ARROW ? -1 : 1);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

void Help::addBackground() {
    if (auto* veil = LayerColor::create(Color4B(70, 70, 70, 200))) addChild(veil, Z_PAGES);
    auto texture = TextureCache::getInstance().addImage("images/window_bg2.png");
    if (!texture) return;
    texture->setRepeat(true);
    const Director* director = Director::getInstance();
    const Vec2 origin = director->getVisibleOrigin();
    const Size visible = director->getVisibleSize();
    Sprite* tiles = Sprite::createWithTexture(texture);
    // Centred on the visible area, this size reaches from 0 to the same margin beyond the far
    // side: with an origin x of 20 and a visible width of 700, the 740 wide sprite sits at 370 and
    // covers 0 to 740. Where it exceeds the picture, the repeat set above tiles it.
    tiles->setTextureRect({0, 0, 2 * origin.x + visible.width, 2 * origin.y + visible.height});
    tiles->setPosition(centre);
    addChild(tiles, Z_PAGES);
}

void Help::addCloseButton() {
    auto* close = frameItem("window_x.png", [this](Ref*) {
        AudioManager::getInstance()->playSE(CLICK);
        // Last in the callback, since leaving the parent may free this layer. onExit() drops the
        // pictures on the way out.
        removeFromParent();
    });
    if (!close) return;
    const Director* director = Director::getInstance();
    close->setPosition(director->getVisibleOrigin().x + director->getVisibleSize().width - 70,
                       director->getVisibleSize().height / 2 + 400);
    addChild(Menu::create(close), Z_CONTROLS);
}

void Help::addSeriesTab() {
    MenuItemSprite* puzzle = frameItem("help_tab_bg_0.png", nullptr);
    MenuItemSprite* units = frameItem("help_tab_bg_1.png", nullptr);
    auto* tab = MenuItemToggle::createWithCallback(
        [this](Ref*) {
            // Must come before the flag flips: releasePictures() finds its file names through
            // currentSeries(), so afterwards it would name the new series and leave the old one's
            // pictures in the cache.
            releasePictures();
            unitSeries = !unitSeries;
            // Must come after the flip: the argument sets only the number of pages, while
            // fillPage() asks currentSeries() which texts and pictures go on them.
            showPageView(unitSeries ? UNIT_SERIES : PUZZLE_SERIES);
            AudioManager::getInstance()->playSE(CLICK);
        },
        {puzzle, units});
    if (!tab) return;
    tab->setName(TAB_NAME);
    tab->setPosition(centre.x, centre.y + 340);
    addChild(Menu::create(tab), Z_CONTROLS);
}

void Help::addTitle() {
    if (Label* title = TranslateManager::getInstance()->getLabel("Help", 40)) {
        title->setPosition(centre.x, centre.y + 400);
        addChild(title, Z_CONTROLS);
    }
}

void Help::addArrows() {
    const Director* director = Director::getInstance();
    const float left = director->getVisibleOrigin().x + 30;
    const float right = director->getVisibleOrigin().x + director->getVisibleSize().width - 30;
    // The side is also the step handed to turnBy(): -1 mirrors the picture, stands at the left
    // edge and goes back a page. A side whose picture is missing keeps its null pointer, which
    // arrowVisible() checks.
    for (int side : {-1, 1}) {
        Sprite* image = Sprite::createWithSpriteFrameName("customize_arrow.png");
        if (!image) continue;
        image->setFlippedX(side < 0);
        auto* arrow = MenuItemSprite::create(image, nullptr, [this, side](Ref*) { turnBy(side); });
        arrow->setPosition(side < 0 ? left : right, centre.y - 320);
        addChild(Menu::create(arrow), Z_CONTROLS);
        (side < 0 ? leftArrow : rightArrow) = arrow;
    }
}

void Help::turnBy(int pages) {
    if (!pageView) return;
    const int target = pageView->getCurrentPageIndex() + pages;
    // A step past either end is dropped, not wrapped round: on page 4 of the 5 unit pages, +1
    // gives 5 and nothing moves.
    if (target < 0 || target >= int(pageView->getPageCount())) return;
    pageView->scrollToPage(target);
}

void Help::showPageView(const std::string& series) {
    if (pageView) pageView->removeFromParent();
    pageView = ui::PageView::create();
    pageView->setName(PAGE_VIEW_NAME);
    pageView->setContentSize(Director::getInstance()->getWinSize());
    pageView->setTouchEnabled(true);
    pageView->setIndicatorEnabled(true);
    pageView->setIndicatorSelectedIndexColor(Color3B::BLACK);
    pageView->setIndicatorSpaceBetweenIndexNodes(5);
    // Dragging and the arrow buttons both end up here, so turnBy() need not update the arrows
    // itself.
    pageView->addEventListener([this](Ref*, ui::PageView::EventType) { arrowVisible(); });
    // The pages start as bare frames; fillPagesInView() adds the contents to those in view.
    for (int i = 0; i < pageCount(series); ++i) pageView->addPage(makePage());
    addChild(pageView, Z_PAGES);
    arrowVisible();
    fillPagesInView();
}

std::string Help::currentSeries() const { return unitSeries ? UNIT_SERIES : PUZZLE_SERIES; }

void Help::update(float) { fillPagesInView(); }

void Help::fillPagesInView() {
    if (!pageView) return;
    const std::vector<Node*>& pages = pageView->getPages();
    for (int i = 0; i < int(pages.size()); ++i) {
        Node* page = pages[size_t(i)];
        // Either child is enough, so a page that has a text but no picture file is not filled
        // again on every frame.
        const bool filled = page->getChildByName(PICTURE_NAME) || page->getChildByName(TEXT_NAME);
        const bool inView = pageView->isPageInView(i);
        if (inView && !filled) fillPage(page, i);
        if (!inView && filled) emptyPage(page, i);
    }
}

void Help::fillPage(Node* page, int index) const {
    const std::string series = currentSeries();
    // The text first, then the picture over it.
    if (Label* text = TranslateManager::getInstance()->getTLabel(pageKey(series, index), 26)) {
        text->setName(TEXT_NAME);
        text->setWidth(300);
        text->setPosition(centre.x - 120, centre.y - 120);
        page->addChild(text);
    }
    if (Sprite* picture = Sprite::create(pagePicture(series, index))) {
        picture->setName(PICTURE_NAME);
        picture->setPosition(centre);
        page->addChild(picture);
    }
}

void Help::emptyPage(Node* page, int index) const {
    if (Node* text = page->getChildByName(TEXT_NAME)) text->removeFromParent();
    if (Node* picture = page->getChildByName(PICTURE_NAME)) picture->removeFromParent();
    // The sprite is gone by now, but the cache holds the texture under its file name until this
    // call. The name is right only while the series is the one the page was filled for, which
    // holds because the tab replaces the whole page view when it switches.
    TextureCache::getInstance().removeTextureForKey(pagePicture(currentSeries(), index));
}

void Help::releasePictures() {
    const std::string series = currentSeries();
    // Goes through every page of the series, so no record is needed of which ones are filled.
    for (int i = 0; i < pageCount(series); ++i)
        TextureCache::getInstance().removeTextureForKey(pagePicture(series, i));
}

void Help::onExit() {
    releasePictures();
    Layer::onExit();
}

Node* Help::makePage() const {
    Node* content = Node::create();
    Sprite* panel = Sprite::create();
    panel->setTextureRect({0, 0, 768, 300});
    panel->setColor(PANEL_COLOR);
    panel->setOpacity(200);
    panel->setName("win");
    panel->setPosition(centre.x, centre.y - 130);
    content->addChild(panel);
    // The panel is 300 high around centre.y - 130, so it spans from +20 down to -280; the two
    // edges at +10 and -270 each lie 10 inside it. Move or resize the panel and these must follow.
    for (float y : {centre.y + 10, centre.y - 270}) {
        if (Sprite* edge = Sprite::createWithSpriteFrameName("window_waku.png")) {
            edge->setPosition(centre.x, y);
            content->addChild(edge);
        }
    }
    return content;
}

// Of 5 pages, index 0 hides the left arrow and index 4 the right one, since 4 < 4 fails. The
// arrows may still be null, as showPageView() calls this before addArrows() has run.
void Help::arrowVisible() {
    if (!pageView) return;
    const int page = pageView->getCurrentPageIndex();
    if (leftArrow) leftArrow->setVisible(page > 0);
    if (rightArrow) rightArrow->setVisible(page < int(pageView->getPageCount()) - 1);
}
