// Node: the tree, placement and look, lifecycle, and the hand-off of actions, timers and listeners.
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/Director.h"
#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"

namespace tk {

namespace {
// Keeps the scene tree and hands a node's actions, timers and listeners to the director's
// services, with the node itself as the target. A parent holds one reference on each child, and
// children_ stays sorted by z, which both the drawing and the numbering walks depend on. Entering
// and leaving spread down the tree through virtual hooks that flip running_ and resume or pause
// the services; work started on a node that is not running is registered as paused. Placement
// setters only mark the transform dirty, and the matrix is rebuilt at the next read.
const std::string UPDATE_KEY = "__update";
// The increment is not atomic, so nodes have to be created on one thread for serials to stay
// unique.
uint64_t nextSerial = 1;
}  // namespace

Node::Node() : serial_(nextSerial++) {}

Node* Node::create() {
    Node* node = new Node();
    return autoreleaseIfInitialised(node, node->init());
}

Node::~Node() {
    for (Node* child : children_) {
        // The child may outlive this node if someone else holds a reference, so its parent pointer
        // is cleared before the release.
        child->parent_ = nullptr;
        child->release();
    }
    // A node dropped without clean-up must not leave anything pointing at it.
    Director* director = Director::getInstance();
    // Each service is tested for null because a node can be destroyed when the director has none
    // to offer.
    if (auto* actions = director->getActionManager()) actions->removeAllActionsFromTarget(this);
    if (auto* scheduler = director->getScheduler()) scheduler->unscheduleAllForTarget(this);
    if (auto* dispatcher = director->getEventDispatcher()) dispatcher->removeEventListenersForTarget(this);
}

// --- tree ---

void Node::addChild(Node* child) { addChild(child, child ? child->localZOrder_ : 0); }

// A child that already has a parent is ignored, so moving a node means removing it from its old
// parent first. Under a running parent the child gets both enter hooks at once, because the
// parent's own pass through them may already be over.
void Node::addChild(Node* child, int localZOrder) {
    if (!child || child->parent_ || child == this) return;
    child->retain();
    child->parent_ = this;
    insertChild(child, localZOrder);
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) return;
    // The tag is set before the child is attached so that its onEnter can already read it.
    child->setTag(tag);
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child) return;
    child->setName(name);
    addChild(child, localZOrder);
}

// Relies on children_ being sorted and not yet holding the child. upper_bound places it after its
// equals: with z values 0, 0, 5 a new 0 lands at index 2. The caller looks after parent_ and the
// reference count.
void Node::insertChild(Node* child, int localZOrder) {
    child->localZOrder_ = localZOrder;
    child->orderChanged_ = true;
    auto at = std::upper_bound(children_.begin(), children_.end(), localZOrder,
                               [](int z, const Node* node) { return z < node->localZOrder_; });
    children_.insert(at, child);
}

// Looks at direct children only; when several share the tag, the first in drawing order wins.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_)
        if (child->name_ == name) return child;
    return nullptr;
}

// Climbs to the root of the tree; the cast yields null when that root is not a Scene.
Scene* Node::getScene() const {
    const Node* node = this;
    while (node->parent_) node = node->parent_;
    return dynamic_cast<Scene*>(const_cast<Node*>(node));
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) detachChild(static_cast<size_t>(it - children_.begin()), cleanup);
}

// The exit hooks and the clean-up run while the child is still attached, so they can still reach
// the parent and the scene.
void Node::detachChild(size_t index, bool cleanup) {
    Node* child = children_[index];
    // Exit hooks may change the tree: look the child up again before erasing it.
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // The index may be stale by now, or the child already gone from the list; in that case its
    // reference was given up elsewhere and must not be released twice.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    children_.erase(it);
    child->parent_ = nullptr;
    // This may destroy the child, so it comes last.
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

// Takes children from the back and tests the list again each round, since exit hooks can add or
// remove siblings.
void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!children_.empty()) detachChild(children_.size() - 1, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // The parent's reference may be the last one, so this node can be destroyed by the time the
    // call returns.
    if (parent_) parent_->removeChild(this, cleanup);
}

// The parent's reference simply carries over: there is no retain, release or enter/exit hook, so a
// running child keeps running. Passing the z it already has still moves it behind its equals.
void Node::reorderChild(Node* child, int localZOrder) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    children_.erase(it);
    insertChild(child, localZOrder);
}

void Node::setLocalZOrder(int z) {
    if (parent_)
        parent_->reorderChild(this, z);
    else
        localZOrder_ = z;
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    if (auto* dispatcher = getEventDispatcher()) dispatcher->removeEventListenersForTarget(this);
    // Iterates over a copy because cleanup is virtual and an override may change children_.
    std::vector<Node*> snapshot = children_;
    for (Node* child : snapshot) child->cleanup();
}

// --- placement ---

void Node::setPosition(const Vec2& position) {
    position_ = position;
    transformDirty_ = true;
}

void Node::setAnchorPoint(const Vec2& anchor) {
    anchor_ = anchor;
    transformDirty_ = true;
}

Vec2 Node::getAnchorPointInPoints() const {
    return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    // The anchor offset is a fraction of the size, so a new size moves the content box even when
    // the position stays the same.
    transformDirty_ = true;
}

void Node::setScale(float scale) { setScale(scale, scale); }

// The other scale setters end up here, so this is the one place where scale marks the transform
// dirty.
void Node::setScale(float scaleX, float scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    transformDirty_ = true;
}

void Node::setScaleX(float scaleX) { setScale(scaleX, scaleY_); }
void Node::setScaleY(float scaleY) { setScale(scaleX_, scaleY); }

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    transformDirty_ = true;
}

const AffineTransform& Node::getNodeToParentTransform() const {
    if (!transformDirty_) return transform_;
    // Clockwise on screen (y up): (x, y) -> (x cos + y sin, -x sin + y cos).
    double radians = static_cast<double>(rotation_) * std::numbers::pi / 180.0;
    float c = static_cast<float>(std::cos(radians)), s = static_cast<float>(std::sin(radians));
    // Scale is applied first, then rotation. At 90 degrees and scale 1 this gives a = 0, b = -1,
    // so the point (1, 0) turns to (0, -1), clockwise with y up.
    AffineTransform t{c * scaleX_, -s * scaleX_, s * scaleY_, c * scaleY_, 0, 0};
    Vec2 anchor = getAnchorPointInPoints();
    // Chooses the translation that puts the anchor exactly on position_. Size 100 x 50, anchor
    // (0.5, 0.5), scale 2 and position (200, 100) give an anchor of (50, 25), so tx = 200 - 100 =
    // 100 and ty = 100 - 50 = 50.
    t.tx = position_.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = position_.y - (t.b * anchor.x + t.d * anchor.y);
    transform_ = t;
    transformDirty_ = false;
    return transform_;
}

// Walks every ancestor on each call; only the node-to-parent steps are cached, so moving an
// ancestor needs no notice to its descendants.
AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform().after(t);
    return t;
}

Rect Node::getBoundingBox() const {
    // Covers this node's own content box; children that stick out of it do not count.
    return transformRect(Rect(0, 0, contentSize_.width, contentSize_.height), getNodeToParentTransform());
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return convertToNodeSpace(touch->getLocation());
}

// --- look ---

uint8_t Node::getDisplayedOpacity() const {
    // The recursion ends at the first parent that does not cascade. The integer division rounds
    // down: 128 under a parent displayed at 128 gives 16384 / 255 = 64.
    if (!parent_ || !parent_->cascadeOpacity_) return opacity_;
    return static_cast<uint8_t>(opacity_ * parent_->getDisplayedOpacity() / 255);
}

Color3B Node::getDisplayedColor() const {
    // Works like the opacity, channel by channel, but follows its own cascade flag.
    if (!parent_ || !parent_->cascadeColor_) return color_;
    Color3B p = parent_->getDisplayedColor();
    return {static_cast<uint8_t>(color_.r * p.r / 255), static_cast<uint8_t>(color_.g * p.g / 255),
            static_cast<uint8_t>(color_.b * p.b / 255)};
}

// --- drawing ---

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!visible_ || renderer.skips(reach_)) return;
    const bool measuring = renderer.isMeasuring();
    // The order flag is read and cleared only in a measuring pass, so a change made in between
    // survives other passes until it has been reported.
    if (measuring) renderer.enterNode(serial_, std::exchange(orderChanged_, false));
    const AffineTransform toWorld = parentToWorld.after(getNodeToParentTransform());
    // When the node is not composed, or drawComposed returns false, the content is drawn directly
    // below. The call-back must use the transform it is handed, which need not be toWorld.
    if (!composed_ || !renderer.drawComposed(serial_, toWorld, [this, &renderer](const AffineTransform& t) {
            visitContent(renderer, t);
        }))
        visitContent(renderer, toWorld);
    // Pairs with enterNode above, so no return may be added between the two.
    if (measuring) renderer.leaveNode(reach_);
}

void Node::visitContent(Renderer& renderer, const AffineTransform& toWorld) {
    // Both loops share i, which works because children_ is sorted: with z values -1, 0, 3 the
    // first is drawn behind this node and the other two over it.
    size_t i = 0;
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i)
        children_[i]->visit(renderer, toWorld);
    draw(renderer, toWorld);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, toWorld);
}

// Must follow the same order as visitContent. Starting from 0 with children at z -1 and 0, the
// first child gets 0, this node 1 and the second child 2.
void Node::assignDrawOrder(int& counter) {
    size_t i = 0;
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i)
        children_[i]->assignDrawOrder(counter);
    drawOrder_ = counter++;
    for (; i < children_.size(); ++i) children_[i]->assignDrawOrder(counter);
}

// --- lifecycle ---

void Node::onEnter() {
    // Set before the children enter, so that a child added here by one of their hooks is entered
    // by addChild; the running_ test below then keeps it from entering twice.
    running_ = true;
    std::vector<Node*> snapshot = children_;
    for (Node* child : snapshot)
        if (child->parent_ == this && !child->running_) child->onEnter();
    // Comes after the children have entered, so this node's own timers and actions wake up last.
    resume();
}

void Node::onEnterTransitionDidFinish() {
    std::vector<Node*> snapshot = children_;
    for (Node* child : snapshot)
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    // The copy keeps the loop valid if a hook changes children_; the parent test skips children
    // that were moved away meanwhile.
    std::vector<Node*> snapshot = children_;
    for (Node* child : snapshot)
        if (child->parent_ == this) child->onExitTransitionDidStart();
}

void Node::onExit() {
    pause();
    // Cleared before the children leave, so that a node added by one of their exit hooks is not
    // entered.
    running_ = false;
    std::vector<Node*> snapshot = children_;
    for (Node* child : snapshot)
        if (child->parent_ == this && child->running_) child->onExit();
}

// Affects this node alone; descendants are paused through their own onExit.
void Node::pause() {
    getScheduler()->pauseTarget(this);
    getActionManager()->pauseTarget(this);
    getEventDispatcher()->pauseEventListenersForTarget(this);
}

void Node::resume() {
    getScheduler()->resumeTarget(this);
    getActionManager()->resumeTarget(this);
    getEventDispatcher()->resumeEventListenersForTarget(this);
}

// --- actions ---

Action* Node::runAction(Action* action) {
    // An action given to a node that is not running is added paused and starts moving when onEnter
    // calls resume.
    if (action) getActionManager()->addAction(action, this, !running_);
    return action;
}

void Node::stopAction(Action* action) { getActionManager()->removeAction(action); }
void Node::stopActionByTag(int tag) { getActionManager()->removeActionByTag(tag, this); }
void Node::stopAllActionsByTag(int tag) { getActionManager()->removeAllActionsByTag(tag, this); }
void Node::stopAllActions() { getActionManager()->removeAllActionsFromTarget(this); }
Action* Node::getActionByTag(int tag) const { return getActionManager()->getActionByTag(tag, this); }

size_t Node::getNumberOfRunningActions() const {
    return getActionManager()->getNumberOfRunningActionsInTarget(this);
}

// --- timers ---

void Node::scheduleUpdate() {
    // The lambda goes through the virtual update. The shared key limits a node to one such timer,
    // however often this is called.
    getScheduler()->schedulePerFrame([this](float dt) { update(dt); }, this, 0, !running_, UPDATE_KEY);
}

void Node::unscheduleUpdate() { getScheduler()->unschedule(UPDATE_KEY, this); }

void Node::schedule(const std::function<void(float)>& callback, float interval, const std::string& key) {
    // With a delay of 0 the first call comes after one full interval, not at once.
    schedule(callback, interval, Scheduler::REPEAT_FOREVER, 0, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    getScheduler()->schedule(callback, this, interval, repeat, delay, !running_, key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key) {
    // Repeat 0 means a single firing; a delay of 0 lets it fire in the next scheduler update.
    getScheduler()->schedule(callback, this, 0, 0, delay, !running_, key);
}

void Node::scheduleWait(const std::function<void(float)>& callback, float delay, const std::string& key) {
    getScheduler()->scheduleWait(callback, this, delay, !running_, key);
}

void Node::unschedule(const std::string& key) { getScheduler()->unschedule(key, this); }
// Tests only the visible flags up the parent chain; opacity, position and whether the node is
// running play no part.
bool Node::isShownOnScreen() const {
    for (const Node* node = this; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

bool Node::isScheduled(const std::string& key) const { return getScheduler()->isScheduled(key, this); }
void Node::unscheduleAllCallbacks() { getScheduler()->unscheduleAllForTarget(this); }

// The services are fetched from the director on each call and not kept in the node.
Scheduler* Node::getScheduler() const { return Director::getInstance()->getScheduler(); }
ActionManager* Node::getActionManager() const { return Director::getInstance()->getActionManager(); }
EventDispatcher* Node::getEventDispatcher() const { return Director::getInstance()->getEventDispatcher(); }

}  // namespace tk
