// The focus ring: its scope's focusable buttons in reading order, which of the live rings acts (the
// innermost, topmost), Tab and Enter, and the yellow ring it draws round the focused button.
#include "engine/ui/FocusRing.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/KeyboardTouch.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"

namespace tk {

namespace {

// Centres 11 points apart in height count as one row, and 12 points apart as two. Half of this
// value is also the least distance an item must lie ahead to be a target in moveFocusTowards.
constexpr float ROW_TOLERANCE = 12;  // items whose centres differ less in height share a row
constexpr float GAP = 4, WIDTH = 4;
constexpr Color4B RING_COLOR{255, 214, 64, 255};
// A dark edge on both sides of the band: the ring shows on light plates as well as on dark screens.
constexpr Color4B RING_EDGE_COLOR{40, 24, 0, 255};
constexpr float EDGE = 2;

// The list is built on first use, so it doesn't depend on the initialisation order of other
// statics. Its pointers own nothing: onEnter adds a ring and onExit takes it out.
std::vector<FocusRing*>& liveRings() {
    static std::vector<FocusRing*> rings;
    return rings;
}

// Looks at direct children only, which is where attachTo puts a ring.
bool holdsRing(const Node* node) {
    for (const Node* child : node->getChildren())
        if (dynamic_cast<const FocusRing*>(child)) return true;
    return false;
}

// A menu item counts only when its direct parent is an enabled Menu. Visibility isn't tested here,
// because collect has already dropped hidden nodes.
bool isFocusable(const Node* node) {
    if (const auto* item = dynamic_cast<const MenuItem*>(node)) {
        const auto* menu = dynamic_cast<const Menu*>(item->getParent());
        return item->isEnabled() && menu && menu->isEnabled();
    }
    if (const auto* button = dynamic_cast<const ui::Button*>(node)) return button->isEnabled();
    return false;
}

// Walks depth first. A hidden child, or one holding its own ring, is skipped together with
// everything below it. The starting node itself isn't tested, so a scope's own ring doesn't
// exclude the scope.
void collect(const Node* node, std::vector<Node*>& out) {
    for (Node* child : node->getChildren()) {
        if (!child->isVisible() || holdsRing(child)) continue;
        if (isFocusable(child)) out.push_back(child);
        collect(child, out);
    }
}

// The item's box on the screen (design points).
Rect screenBox(const Node* node) {
    // Two opposite corners are converted and put in order with min and abs, so a mirrored node
    // still gives a box of positive size.
    const Size& size = node->getContentSize();
    const Vec2 a = node->convertToWorldSpace(Vec2(0, 0)),
               b = node->convertToWorldSpace(Vec2(size.width, size.height));
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

Vec2 centreOf(const Node* node) {
    const Rect box = screenBox(node);
    return Vec2(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2);
}

// A node counts as its own ancestor, which isActive and isInActiveScope rely on.
bool isAncestor(const Node* ancestor, const Node* node) {
    for (const Node* n = node; n; n = n->getParent())
        if (n == ancestor) return true;
    return false;
}

}  // namespace

// INT_MAX puts the ring above its siblings. With a null scope the ring is still returned, but
// without a parent it never becomes active.
FocusRing* FocusRing::attachTo(Node* scope) {
    FocusRing* ring = create();
    if (ring && scope) scope->addChild(ring, INT_MAX);
    return ring;
}

bool FocusRing::init() {
    if (!Node::init()) return false;
    setName("FocusRing");
    auto* listener = EventListenerKeyboard::create();
    // Only a key the ring used is stopped; others go on to the remaining listeners.
    listener->onKeyPressed = [this](KeyCode code, Event* event) {
        if (handleKey(code)) event->stopPropagation();
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void FocusRing::onEnter() {
    Node::onEnter();
    liveRings().push_back(this);
}

void FocusRing::onExit() {
    auto& rings = liveRings();
    rings.erase(std::remove(rings.begin(), rings.end(), this), rings.end());
    Node::onExit();
}

// Centres are worked out once, before sorting. Items centred at (200, 100) and (50, 106) share a
// row, so x decides and the second comes first. The stable sort leaves items with equal centres in
// tree order.
std::vector<Node*> FocusRing::focusables() const {
    std::vector<Node*> items;
    if (const Node* scope = getParent()) collect(scope, items);
    std::vector<std::pair<Vec2, Node*>> placed;
    for (Node* item : items) placed.emplace_back(centreOf(item), item);
    std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) {
        if (std::abs(a.first.y - b.first.y) >= ROW_TOLERANCE) return a.first.y > b.first.y;
        return a.first.x < b.first.x;
    });
    for (size_t i = 0; i < placed.size(); ++i) items[i] = placed[i].second;
    return items;
}

// The item is looked up afresh on each call, since it may have been hidden, disabled or removed
// since it was focused. focused_ isn't cleared here, so an item that becomes focusable again has
// the focus back.
Node* FocusRing::getFocused() const {
    if (!focused_) return nullptr;
    const std::vector<Node*> items = focusables();
    return std::find(items.begin(), items.end(), focused_.get()) != items.end() ? focused_.get() : nullptr;
}

void FocusRing::moveFocus(int offset) {
    const std::vector<Node*> items = focusables();
    if (items.empty()) {
        focused_ = RefPtr<Node>();
        return;
    }
    const int count = int(items.size());
    // Without a focus the search ends at items.end(). With four items, offset 1 then gives index 0
    // and offset -1 gives index 3.
    const auto at = std::find(items.begin(), items.end(), getFocused());
    int index =
        at == items.end() ? (offset > 0 ? offset - 1 : count + offset) : int(at - items.begin()) + offset;
    // In C++ the remainder of a negative number is negative, hence the second step: with four
    // items, -1 becomes (-1 + 4) % 4 = 3.
    index = ((index % count) + count) % count;
    focused_ = RefPtr<Node>(items[size_t(index)]);
}

void FocusRing::moveFocusTowards(int dx, int dy) {
    const Node* from = getFocused();
    const int onward = dx > 0 || dy < 0 ? 1 : -1;  // right and down go on in reading order
    if (!from) {
        moveFocus(onward);
        return;
    }
    const Vec2 start = centreOf(from);
    Node* best = nullptr;
    float bestScore = 0;
    for (Node* item : focusables()) {
        const Vec2 offset = centreOf(item) - start;
        // Since one of dx and dy is 0, this is the distance in the wanted direction, and the next
        // line gives the distance sideways.
        const float along = offset.x * float(dx) + offset.y * float(dy);
        const float across = std::abs(offset.x * float(dy)) + std::abs(offset.y * float(dx));
        // An item needs to be more than 6 points ahead, so slightly uneven neighbours in a row
        // aren't taken for the next row.
        if (item == from || along <= ROW_TOLERANCE / 2) continue;
        // Straight ahead beats nearer but off to the side.
        const float score = along + 2 * across;
        // Going down, an item 100 below and 30 to the side scores 100 + 2 * 30 = 160 and loses to
        // one 140 straight below. On a tie the item earlier in reading order stays.
        if (!best || score < bestScore) best = item, bestScore = score;
    }
    if (best) {
        focused_ = RefPtr<Node>(best);
    } else {
        moveFocus(onward);
    }
}

bool FocusRing::pressFocused() {
    Node* item = getFocused();
    if (!item) return false;
    // Only the item's centre on the screen is passed on, not the item itself.
    tapWithKeyboard(centreOf(item));
    return true;
}

// The ring is active unless another shown ring rules it out. A ring further out never does, an
// inner one does, and one in an unrelated branch does when it is drawn later.
bool FocusRing::isActive() const {
    const Node* scope = getParent();
    if (!isRunning() || !scope || !isShownOnScreen()) return false;
    for (const FocusRing* other : liveRings()) {
        if (other == this || !other->isShownOnScreen() || !other->getParent()) continue;
        if (isAncestor(scope, other->getParent()) && other->getParent() != scope) return false;  // inner
        const bool related = isAncestor(other->getParent(), scope);
        if (!related && other->getDrawOrder() > getDrawOrder()) return false;  // a window above
    }
    return true;
}

bool FocusRing::isInActiveScope(const Node* node) {
    for (const FocusRing* ring : liveRings())
        if (ring->isActive()) return isAncestor(ring->getParent(), node);
    return true;
}

// Tab and the D-pad are used up by an active ring even when it has no items. Enter and Space
// return false when nothing is focused, so other listeners can still have them.
bool FocusRing::handleKey(KeyCode code) {
    const int dx = code == KeyCode::KEY_PAD_RIGHT ? 1 : code == KeyCode::KEY_PAD_LEFT ? -1 : 0;
    const int dy = code == KeyCode::KEY_PAD_UP ? 1 : code == KeyCode::KEY_PAD_DOWN ? -1 : 0;
    if (dx != 0 || dy != 0) {
        if (!isActive()) return false;
        moveFocusTowards(dx, dy);
        return true;
    }
    if (code != KeyCode::KEY_TAB && code != KeyCode::KEY_BACK_TAB && code != KeyCode::KEY_ENTER &&
        code != KeyCode::KEY_SPACE)
        return false;
    if (!isActive()) return false;
    if (code == KeyCode::KEY_TAB || code == KeyCode::KEY_BACK_TAB) {
        moveFocus(code == KeyCode::KEY_TAB ? 1 : -1);
        return true;
    }
    return pressFocused();
}

void FocusRing::draw(Renderer& renderer, const AffineTransform&) {
    const Node* item = getFocused();
    if (!item || !isActive()) return;
    const Rect box = screenBox(item);
    // The box is already in screen coordinates, so the ring's own transform is ignored and the
    // bars are drawn with the identity.
    const AffineTransform world = AffineTransform::identity();
    // A frame `thickness` wide whose inner edge stands `gap` outside the item's box.
    auto frame = [&](float gap, float thickness, const Color4B& color) {
        // For a box 100 wide with gap 4 and thickness 4, the frame is 100 + 2 * 8 = 116 wide. The
        // bars overlap at the corners, which doesn't show because both colours are opaque.
        const float left = box.origin.x - gap - thickness, bottom = box.origin.y - gap - thickness;
        const float width = box.size.width + 2 * (gap + thickness);
        const float height = box.size.height + 2 * (gap + thickness);
        renderer.fillRect(Rect(left, bottom, width, thickness), world, color);
        renderer.fillRect(Rect(left, bottom + height - thickness, width, thickness), world, color);
        renderer.fillRect(Rect(left, bottom, thickness, height), world, color);
        renderer.fillRect(Rect(left + width - thickness, bottom, thickness, height), world, color);
    };
    // The dark band covers 2 to 10 points outside the box and the yellow one 4 to 8, leaving 2
    // dark points on either side. The dark band has to be drawn first or it would cover the
    // yellow.
    frame(GAP - EDGE, WIDTH + 2 * EDGE, RING_EDGE_COLOR);
    frame(GAP, WIDTH, RING_COLOR);
}

}  // namespace tk
