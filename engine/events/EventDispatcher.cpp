// Event dispatch: listener registry, calling order, one-by-one touch claims, keys and custom events.
#include "engine/events/EventDispatcher.h"

#include <algorithm>
#include <cassert>

#include "engine/Director.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/scene/Scene.h"

namespace tk {

namespace {
// Calling-order group: fixed below 0, scene graph, fixed above 0.
int groupOf(const EventListener* listener) {
    if (listener->getSceneGraphNode()) return 1;
    return listener->getFixedPriority() < 0 ? 0 : 2;
}

// Keeps a listener's node alive while its call-back runs (the call-back may remove it).
class NodeGuard {
  public:
    explicit NodeGuard(Node* node) : node_(node) {
        if (node_) node_->retain();
    }
    ~NodeGuard() {
        if (node_) node_->release();
    }
    NodeGuard(const NodeGuard&) = delete;
    NodeGuard& operator=(const NodeGuard&) = delete;

  private:
    Node* node_;
};
}  // namespace

EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

void EventDispatcher::addListener(EventListener* listener) {
    listener->retain();
    listener->registered_ = true;
    listener->order_ = nextOrder_++;
    listeners_.push_back(listener);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node || listener->registered_ || !listener->checkAvailable()) return;
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    listener->paused_ = !node->isRunning();
    addListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    assert(priority != 0 && "fixed priority 0 is reserved for scene-graph listeners");
    if (!listener || priority == 0 || listener->registered_ || !listener->checkAvailable()) return;
    listener->node_ = nullptr;
    listener->fixedPriority_ = priority;
    listener->paused_ = false;
    addListener(listener);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(
    const std::string& eventName, const std::function<void(EventCustom*)>& callback) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, callback);
    if (listener) addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

void EventDispatcher::unregister(EventListener* listener) {
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) return;
    listeners_.erase(it);
    listener->registered_ = false;
    listener->node_ = nullptr;
    for (auto& [id, state] : touches_) std::erase(state.claimedBy, listener);
    listener->release();
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (listener) unregister(listener);
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    std::vector<EventListener*> matching;
    for (EventListener* listener : listeners_)
        if (listener->getType() == EventListener::Type::CUSTOM && listener->getListenerId() == eventName)
            matching.push_back(listener);
    for (EventListener* listener : matching) unregister(listener);
}

std::vector<EventListener*> EventDispatcher::listenersOfTarget(const Node* node, bool recursive) const {
    std::vector<EventListener*> found;
    for (EventListener* listener : listeners_) {
        const Node* owner = listener->node_;
        for (; owner; owner = recursive ? owner->getParent() : nullptr)
            if (owner == node) break;
        if (owner) found.push_back(listener);
    }
    return found;
}

void EventDispatcher::removeEventListenersForTarget(const Node* node, bool recursive) {
    for (EventListener* listener : listenersOfTarget(node, recursive)) unregister(listener);
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<EventListener*> all = listeners_;
    for (EventListener* listener : all) unregister(listener);
    for (auto& [id, state] : touches_) state.touch->release();
    touches_.clear();
}

void EventDispatcher::pauseEventListenersForTarget(const Node* node, bool recursive) {
    for (EventListener* listener : listenersOfTarget(node, recursive)) listener->paused_ = true;
}

void EventDispatcher::resumeEventListenersForTarget(const Node* node, bool recursive) {
    for (EventListener* listener : listenersOfTarget(node, recursive)) listener->paused_ = false;
}

bool EventDispatcher::hasEventListener(const std::string& listenerId) const {
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [&](const EventListener* l) { return l->getListenerId() == listenerId; });
}

std::vector<EventListener*> EventDispatcher::snapshot(const std::string& listenerId) {
    std::vector<EventListener*> chosen;
    bool sceneGraph = false;
    for (EventListener* listener : listeners_) {
        if (listener->getListenerId() != listenerId) continue;
        chosen.push_back(listener);
        sceneGraph = sceneGraph || listener->node_;
    }
    if (sceneGraph) {
        // The overlay node is drawn after the scene, so its listeners come first.
        Director* director = Director::getInstance();
        int counter = 0;
        for (Node* root : {static_cast<Node*>(director->getRunningScene()), director->getOverlayNode()})
            if (root) root->assignDrawOrder(counter);
    }
    std::stable_sort(chosen.begin(), chosen.end(), [](const EventListener* a, const EventListener* b) {
        int ga = groupOf(a), gb = groupOf(b);
        if (ga != gb) return ga < gb;
        if (ga == 1) return a->node_->getDrawOrder() > b->node_->getDrawOrder();
        return a->fixedPriority_ < b->fixedPriority_;
    });
    for (EventListener* listener : chosen) listener->retain();
    return chosen;
}

void EventDispatcher::releaseSnapshot(const std::vector<EventListener*>& listeners) {
    for (EventListener* listener : listeners) listener->release();
}

bool EventDispatcher::isCallable(const EventListener* listener) const {
    if (!listener->registered_ || !listener->enabled_ || listener->paused_) return false;
    return !listener->node_ || listener->node_->isRunning();
}

void EventDispatcher::dispatchTouch(TouchPhase phase, int touchId, const Vec2& designPoint) {
    if (phase == TouchPhase::BEGAN) {
        // A second "began" for a finger still down cancels what the first one started.
        if (auto it = touches_.find(touchId); it != touches_.end())
            dispatchTouch(TouchPhase::CANCELLED, touchId, it->second.touch->getLocation());
        auto* touch = new Touch(touchId, designPoint);
        touches_[touchId] = TouchState{touch, {}};
        EventTouch event(phase, touch);
        touchBegan(touchId, event);
        auto it = touches_.find(touchId);
        if (it != touches_.end() && it->second.touch == touch && it->second.claimedBy.empty())
            endTouch(touchId);
        return;
    }
    auto it = touches_.find(touchId);
    if (it == touches_.end()) return;
    Touch* touch = it->second.touch;
    touch->retain();
    touch->moveTo(designPoint);
    EventTouch event(phase, touch);
    touchFollowUp(touchId, event);
    if (phase != TouchPhase::MOVED) {
        it = touches_.find(touchId);
        if (it != touches_.end() && it->second.touch == touch) endTouch(touchId);
    }
    touch->release();
}

void EventDispatcher::endTouch(int touchId) {
    auto it = touches_.find(touchId);
    if (it == touches_.end()) return;
    it->second.touch->release();
    touches_.erase(it);
}

void EventDispatcher::touchBegan(int touchId, EventTouch& event) {
    Touch* touch = event.getTouch();
    std::vector<EventListener*> listeners = snapshot(EventListenerTouchOneByOne::LISTENER_ID);
    for (EventListener* base : listeners) {
        auto* listener = static_cast<EventListenerTouchOneByOne*>(base);
        if (!isCallable(listener) || !listener->onTouchBegan) continue;
        bool claimed;
        {
            NodeGuard guard(listener->node_);
            event.setCurrentTarget(listener->node_);
            claimed = listener->onTouchBegan(touch, &event);
        }
        auto it = touches_.find(touchId);
        if (it == touches_.end() || it->second.touch != touch) break;  // the touch was ended meanwhile
        if (claimed && listener->registered_) it->second.claimedBy.push_back(listener);
        if ((claimed && listener->isSwallowTouches()) || event.isStopped()) break;
    }
    releaseSnapshot(listeners);
}

void EventDispatcher::touchFollowUp(int touchId, EventTouch& event) {
    auto it = touches_.find(touchId);
    std::vector<EventListener*> claimed(it->second.claimedBy.begin(), it->second.claimedBy.end());
    for (EventListener* listener : claimed) listener->retain();
    for (EventListener* base : claimed) {
        auto* listener = static_cast<EventListenerTouchOneByOne*>(base);
        if (!isCallable(listener)) continue;
        const auto& callback = event.getPhase() == TouchPhase::MOVED   ? listener->onTouchMoved
                               : event.getPhase() == TouchPhase::ENDED ? listener->onTouchEnded
                                                                       : listener->onTouchCancelled;
        if (callback) {
            NodeGuard guard(listener->node_);
            event.setCurrentTarget(listener->node_);
            auto call = callback;  // the listener may be dropped by its own call-back
            call(event.getTouch(), &event);
        }
        if (listener->isSwallowTouches() || event.isStopped()) break;
    }
    releaseSnapshot(claimed);
}

void EventDispatcher::cancelAllTouches() {
    std::vector<std::pair<int, Vec2>> active;
    for (const auto& [id, state] : touches_) active.emplace_back(id, state.touch->getLocation());
    for (const auto& [id, location] : active) dispatchTouch(TouchPhase::CANCELLED, id, location);
}

void EventDispatcher::dispatchKey(KeyCode code, bool pressed) {
    EventKeyboard event(code, pressed);
    std::vector<EventListener*> listeners = snapshot(EventListenerKeyboard::LISTENER_ID);
    for (EventListener* base : listeners) {
        auto* listener = static_cast<EventListenerKeyboard*>(base);
        if (!isCallable(listener)) continue;
        auto callback = pressed ? listener->onKeyPressed : listener->onKeyReleased;
        if (!callback) continue;
        NodeGuard guard(listener->node_);
        event.setCurrentTarget(listener->node_);
        callback(code, &event);
        if (event.isStopped()) break;
    }
    releaseSnapshot(listeners);
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    EventCustom event(eventName);
    event.setUserData(userData);
    std::vector<EventListener*> listeners = snapshot(eventName);
    for (EventListener* base : listeners) {
        auto* listener = static_cast<EventListenerCustom*>(base);
        if (listener->getType() != EventListener::Type::CUSTOM || !isCallable(listener)) continue;
        NodeGuard guard(listener->node_);
        event.setCurrentTarget(listener->node_);
        listener->invoke(&event);
        if (event.isStopped()) break;
    }
    releaseSnapshot(listeners);
}

}  // namespace tk
