// Page layout, dragging, gliding, the wheel and the page indicator.
#include "engine/ui/PageView.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/FocusRing.h"

namespace tk::ui {

namespace {

// The tag lets a glide be stopped without touching other actions on the container.
constexpr int ACTION_GLIDE = 0x5041;  // the container's glide to a page
constexpr int DOT_PIXELS = 18;
constexpr int Z_INDICATOR = 1;
// A drag may pull the first or last page this share of the width beyond its place.
constexpr float OVERSCROLL = 0.25f;

// A white disc with a soft edge, the picture of one indicator dot.
std::shared_ptr<Texture2D> makeDotTexture() {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, DOT_PIXELS, DOT_PIXELS, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) return nullptr;
    const float radius = DOT_PIXELS / 2.0f;
    auto* pixels = static_cast<uint8_t*>(surface->pixels);
    for (int y = 0; y < DOT_PIXELS; ++y) {
        for (int x = 0; x < DOT_PIXELS; ++x) {
            // The distance is taken from the pixel's centre. With radius 9, the corner pixel lies
            // about 12 away and gets coverage 0, while the leftmost pixel of a middle row lies
            // about 8.51 away and gets 0.49, which makes the soft edge.
            const float d = std::hypot(x + 0.5f - radius, y + 0.5f - radius);
            const float coverage = std::clamp(radius - d, 0.0f, 1.0f);
            // Rows are stepped by the surface's pitch, which may be larger than the width times 4.
            uint8_t* p = pixels + y * surface->pitch + x * 4;
            p[0] = p[1] = p[2] = 255;
            p[3] = uint8_t(std::lround(coverage * 255));
        }
    }
    auto texture = Texture2D::createFromSurface(TextureCache::getInstance().getRenderer(), surface);
    SDL_FreeSurface(surface);
    return texture;
}

}  // namespace

bool PageView::init() {
    container_ = Node::create();
    addChild(container_);

    auto* touch = EventListenerTouchOneByOne::create();
    touch->setSwallowTouches(true);
    touch->onTouchBegan = [this](Touch* t, Event*) { return onTouchBegan(t); };
    touch->onTouchMoved = [this](Touch* t, Event*) { onTouchMoved(t); };
    touch->onTouchEnded = [this](Touch* t, Event*) { onTouchEnded(t); };
    // A cancelled touch is treated like a lifted one; otherwise the container could be left
    // standing between two pages.
    touch->onTouchCancelled = [this](Touch* t, Event*) { onTouchEnded(t); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, this);

    auto* wheel = EventListenerMouse::create();
    wheel->onMouseScroll = [this](EventMouse* event) { onMouseScroll(event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(wheel, this);

    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](KeyCode code, Event* event) {
        if (code == KeyCode::KEY_PAGE_UP || code == KeyCode::KEY_PAGE_DOWN) onPageKey(code, event);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

void PageView::setContentSize(const Size& size) {
    Node::setContentSize(size);
    // The size may be set before init has made the container.
    if (container_) layoutPages();
}

void PageView::addPage(Node* page) {
    if (!page) return;
    // pages_ holds plain pointers to the container's children, so the two must change together. A
    // page taken out of the container elsewhere would leave its pointer here.
    pages_.push_back(page);
    container_->addChild(page);
    layoutPages();
}

void PageView::removeAllPages() {
    // The glide is stopped first so that it can't report an arrival in an emptied view. The flags
    // are cleared before layoutPages, which puts the container back only when it is neither
    // gliding nor dragged.
    container_->stopActionByTag(ACTION_GLIDE);
    container_->removeAllChildren();
    pages_.clear();
    currentPage_ = 0;
    scrolling_ = dragging_ = false;
    layoutPages();
}

void PageView::layoutPages() {
    const Size& size = getContentSize();
    for (size_t i = 0; i < pages_.size(); ++i) {
        // With the anchor at the lower left, the position is the page's corner. At a width of 300,
        // page 2 stands at x = 600, and the container at x = -600 brings it into view.
        pages_[i]->setAnchorPoint({0, 0});
        pages_[i]->setContentSize(size);
        pages_[i]->setPosition(float(i) * size.width, 0);
    }
    container_->setContentSize({size.width * float(std::max<size_t>(pages_.size(), 1)), size.height});
    // During a drag or glide the container keeps its place, so adding a page doesn't make it jump.
    if (!scrolling_ && !dragging_) container_->setPosition(pageOffset(currentPage_), 0);
    refreshIndicator();
}

int PageView::clampIndex(int index) const {
    // Without pages the upper bound would be -1, below the lower one, and std::clamp is undefined
    // for that.
    if (pages_.empty()) return 0;
    return std::clamp(index, 0, int(pages_.size()) - 1);
}

void PageView::setCurrentPageIndex(int index) {
    // A glide stopped here never arrives, so its TURNING event isn't reported.
    container_->stopActionByTag(ACTION_GLIDE);
    scrolling_ = false;
    currentPage_ = clampIndex(index);
    container_->setPosition(pageOffset(currentPage_), 0);
    refreshIndicator();
}

void PageView::scrollToPage(int index) {
    if (pages_.empty()) return;
    // The target becomes the current page at once, so the index and the lit dot already show it
    // while the container is still moving.
    currentPage_ = clampIndex(index);
    refreshIndicator();
    // The earlier glide must go before the new one starts, or both would move the container. An
    // interrupted glide has reported HEADING but never reports TURNING.
    container_->stopActionByTag(ACTION_GLIDE);
    scrolling_ = true;
    Action* glide =
        Sequence::create(EaseOut::create(MoveTo::create(SCROLL_TIME, {pageOffset(currentPage_), 0}), 2),
                         CallFunc::create([this] { arrive(); }));
    glide->setTag(ACTION_GLIDE);
    container_->runAction(glide);
    // Reported last, when the fields and the action are in place, so the call-back may itself
    // change page.
    report(EventType::HEADING);
}

bool PageView::isPageInView(int index) const {
    const float width = getContentSize().width;
    // At a width of 300 and a container at -450, page 1 has left = -150 and page 2 has left = 150,
    // so both are in view. Page 0 has left = -450 and is not.
    const float left = container_->getPositionX() - pageOffset(index);
    // A page next to the one at rest only touches the view's edge; a slip of float is no overlap.
    constexpr float OVERLAP = 0.01f;
    return index >= 0 && index < int(pages_.size()) && left < width - OVERLAP && left + width > OVERLAP;
}

void PageView::arrive() {
    // Cleared before the call-back, which may start a new glide; clearing it afterwards would wipe
    // out that glide's flag.
    scrolling_ = false;
    report(EventType::TURNING);
}

void PageView::report(EventType type) {
    if (!pageCallback_) return;
    // The call-back may rebuild or remove the view: keep it alive for the call.
    const RefPtr<PageView> self(this);
    // The copy is what runs, so the call-back may replace pageCallback_ without destroying the
    // function being executed.
    PageCallback callback = pageCallback_;
    callback(this, type);
}

bool PageView::containsWorldPoint(const Vec2& worldPoint) const {
    const Vec2 local = convertToNodeSpace(worldPoint);
    const Size& size = getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(local);
}

bool PageView::onTouchBegan(Touch* touch) {
    if (!touchEnabled_ || pages_.empty() || !isShownOnScreen() || !containsWorldPoint(touch->getLocation()))
        return false;
    // A touch catches a gliding page where it is, and the drag goes on from that spot.
    // currentPage_ stays the page the glide was heading for.
    container_->stopActionByTag(ACTION_GLIDE);
    scrolling_ = false;
    dragging_ = true;
    dragStartX_ = container_->getPositionX();
    return true;
}

void PageView::onTouchMoved(Touch* touch) {
    if (!dragging_) return;
    const float width = getContentSize().width;
    // With three pages of width 300 the container may go from -600 - 75 = -675 up to 75.
    const float lowest = pageOffset(int(pages_.size()) - 1) - width * OVERSCROLL;
    const float highest = width * OVERSCROLL;
    // Measured from the start of the touch, not from the last move, so clamping loses nothing: the
    // container follows again once the finger is back in range.
    const float x = dragStartX_ + touch->getLocation().x - touch->getStartLocation().x;
    container_->setPositionX(std::clamp(x, lowest, highest));
}

void PageView::onTouchEnded(Touch* touch) {
    if (!dragging_) return;
    dragging_ = false;
    // Where the drag left the container, measured from the page it started on.
    const float width = getContentSize().width;
    const float moved = container_->getPositionX() - pageOffset(currentPage_);
    int target = currentPage_;
    // At a width of 300 the threshold is 45. From page 1, resting at -300, a release at -350 turns
    // to page 2 and one at -340 goes back to page 1. A drag turns one page at most, however far it
    // went.
    if (moved < -width * TURN_THRESHOLD) target = currentPage_ + 1;
    if (moved > width * TURN_THRESHOLD) target = currentPage_ - 1;
    // Called even when the page stays the same, because the container still has to glide back.
    // Beyond the first or last page the index is clamped there.
    scrollToPage(target);
}

void PageView::onMouseScroll(EventMouse* event) {
    if (!touchEnabled_ || pages_.empty() || dragging_ || !isShownOnScreen() ||
        !containsWorldPoint(event->getLocation()))
        return;
    // Stopped before the turn is worked out, so a view under the pointer uses up the wheel even on
    // its last page.
    event->stopPropagation();
    // Turning down or to the right shows the next page.
    const float turn = event->getScroll().x - event->getScroll().y;
    if (turn == 0) return;
    // Counts from the page being glided to, so a second notch during a glide goes one page
    // further.
    const int target = clampIndex(currentPage_ + (turn > 0 ? 1 : -1));
    if (target != currentPage_) scrollToPage(target);
}

void PageView::onPageKey(KeyCode code, Event* event) {
    // A key has no position to test against the view, so the active focus ring's scope decides
    // whether it is meant for this one.
    if (!touchEnabled_ || pages_.empty() || dragging_ || !isShownOnScreen() ||
        !FocusRing::isInActiveScope(this))
        return;
    event->stopPropagation();
    const int target = clampIndex(currentPage_ + (code == KeyCode::KEY_PAGE_DOWN ? 1 : -1));
    if (target != currentPage_) scrollToPage(target);
}

void PageView::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    // The clip holds for the pages and the dots alike. It must be popped after every push, so the
    // hidden case returns before it.
    renderer.pushClip({{0, 0}, getContentSize()}, parentToWorld.after(getNodeToParentTransform()));
    Node::visit(renderer, parentToWorld);
    renderer.popClip();
}

// ---- indicator ----

void PageView::setIndicatorEnabled(bool enabled) {
    indicatorEnabled_ = enabled;
    refreshIndicator();
}

void PageView::setIndicatorSelectedIndexColor(const Color3B& color) {
    selectedDotColor_ = color;
    refreshIndicator();
}

void PageView::setIndicatorIndexNodesColor(const Color3B& color) {
    dotColor_ = color;
    refreshIndicator();
}

void PageView::setIndicatorSpaceBetweenIndexNodes(float space) {
    dotSpace_ = space;
    refreshIndicator();
}

void PageView::setIndicatorPosition(const Vec2& position) {
    indicatorPosition_ = position;
    // From now on the default place, which follows the view's size, is no longer used.
    indicatorPositionSet_ = true;
    refreshIndicator();
}

void PageView::refreshIndicator() {
    // Only the difference between the dots there are and the dots wanted is added or removed, so
    // this may be called after any change. Disabling the indicator makes the number 0 and removes
    // them all.
    const size_t wanted = indicatorEnabled_ ? pages_.size() : 0;
    if (wanted > 0 && !dotTexture_) dotTexture_ = makeDotTexture();
    while (dots_.size() > wanted) {
        removeChild(dots_.back());
        dots_.pop_back();
    }
    while (dots_.size() < wanted) {
        // Without a texture the dot falls back to a plain sprite of the same size.
        Sprite* dot = dotTexture_ ? Sprite::createWithTexture(dotTexture_) : Sprite::create();
        if (!dotTexture_) dot->setTextureRect({0, 0, DOT_PIXELS, DOT_PIXELS});
        addChild(dot, Z_INDICATOR);
        dots_.push_back(dot);
    }
    // Also keeps the unsigned size() - 1 below from wrapping round.
    if (dots_.empty()) return;
    const Size& size = getContentSize();
    const Vec2 centre =
        indicatorPositionSet_ ? indicatorPosition_ : Vec2(size.width * 0.5f, size.height * 0.1f);
    // With the default gap of 23 the pitch is 18 + 23 = 41, so three dots around x = 200 stand at
    // 159, 200 and 241.
    const float pitch = DOT_PIXELS + dotSpace_;
    const float first = centre.x - pitch * float(dots_.size() - 1) * 0.5f;
    for (size_t i = 0; i < dots_.size(); ++i) {
        dots_[i]->setPosition(first + pitch * float(i), centre.y);
        dots_[i]->setColor(int(i) == currentPage_ ? selectedDotColor_ : dotColor_);
    }
}

}  // namespace tk::ui
