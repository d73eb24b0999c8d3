// A horizontal pager: pages the size of the view side by side on an inner container, clipped to the view.
// A drag, a mouse-wheel turn or Page Up / Page Down (in the topmost window) moves to the neighbouring page,
// scrollToPage glides to any page; the start of every glide and every arrival on a page report a page event.
// An optional indicator shows one dot per page, the current one in its own colour.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/events/Event.h"
#include "engine/scene/Node.h"

namespace tk {

class EventListenerMouse;
class EventMouse;
class EventListenerTouchOneByOne;
class Sprite;
class Texture2D;

namespace ui {

class PageView : public Node {
  public:
    // HEADING: a glide to the current page began (what it shows can be made ready); TURNING: it arrived.
    enum class EventType { HEADING, TURNING };
    using PageCallback = std::function<void(Ref*, EventType)>;

    // Seconds of a glide to a page.
    static constexpr float SCROLL_TIME = 0.3f;
    // A drag farther than this share of the page width turns the page.
    static constexpr float TURN_THRESHOLD = 0.15f;

    TK_CREATE_FUNC(PageView)
    bool init() override;

    // The view's size is also the size of every page.
    void setContentSize(const Size& size) override;

    // Appends a page; it is sized to the view and placed after the others.
    void addPage(Node* page);
    void removeAllPages();
    size_t getPageCount() const { return pages_.size(); }
    const std::vector<Node*>& getPages() const { return pages_; }
    Node* getInnerContainer() const { return container_; }

    // The page the view shows or glides to.
    int getCurrentPageIndex() const { return currentPage_; }
    // Shows the page at once, without a page event; the index is clamped to the pages there are.
    void setCurrentPageIndex(int index);
    // Glides to the page (clamped), reporting HEADING as it starts and TURNING when it arrives.
    void scrollToPage(int index);
    bool isScrolling() const { return scrolling_; }
    // Whether any of the page lies in the view now: one page at rest, at most two while moving.
    bool isPageInView(int index) const;

    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }
    void addEventListener(const PageCallback& callback) { pageCallback_ = callback; }

    void setIndicatorEnabled(bool enabled);
    bool isIndicatorEnabled() const { return indicatorEnabled_; }
    void setIndicatorSelectedIndexColor(const Color3B& color);
    void setIndicatorIndexNodesColor(const Color3B& color);
    // Gap between the edges of two neighbouring dots.
    void setIndicatorSpaceBetweenIndexNodes(float space);
    // Centre of the row of dots in the view's space (default: centred, a tenth of the height up).
    void setIndicatorPosition(const Vec2& position);
    // The dots, one per page, left to right.
    const std::vector<Sprite*>& getIndicatorNodes() const { return dots_; }

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

  protected:
    PageView() = default;

  private:
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void onMouseScroll(EventMouse* event);
    void onPageKey(KeyCode code, Event* event);
    bool containsWorldPoint(const Vec2& worldPoint) const;
    float pageOffset(int index) const { return -float(index) * getContentSize().width; }
    int clampIndex(int index) const;
    void layoutPages();
    void arrive();
    void report(EventType type);
    void refreshIndicator();

    Node* container_ = nullptr;
    std::vector<Node*> pages_;
    int currentPage_ = 0;
    bool scrolling_ = false;
    bool dragging_ = false;
    bool touchEnabled_ = true;
    float dragStartX_ = 0;
    PageCallback pageCallback_;

    bool indicatorEnabled_ = false;
    bool indicatorPositionSet_ = false;
    Vec2 indicatorPosition_;
    Color3B selectedDotColor_{100, 100, 255};
    Color3B dotColor_ = Color3B::WHITE;
    float dotSpace_ = 23;
    std::shared_ptr<Texture2D> dotTexture_;
    std::vector<Sprite*> dots_;
};

}  // namespace ui
}  // namespace tk
