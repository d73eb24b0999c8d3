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
    // A node puts the listener in the middle group whatever its priority field says. Priority -1
    // gives group 0, a node group 1 and priority 5 group 2.
    if (listener->getSceneGraphNode()) return 1;
    return listener->getFixedPriority() < 0 ? 0 : 2;
}
}  // namespace

EventDispatcher::EventDispatcher() = default;
// Listeners can outlive the dispatcher through other references, so their registered_ and node_
// fields are reset instead of just dropping the list.
EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

void EventDispatcher::addListener(EventListener* listener) {
    listener->registered_ = true;
    listener->order_ = nextOrder_++;
    // The list entry retains the listener, so an autoreleased one stays alive until it is
    // unregistered.
    listeners_.emplace_back(listener);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    // A listener that is already registered is ignored, which keeps it in the list at most once
    // and tied to a single node or priority.
    if (!listener || !node || listener->registered_ || !listener->checkAvailable()) return;
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    // A listener added before its node runs starts paused and stays so until
    // resumeEventListenersForTarget() reaches it.
    listener->paused_ = !node->isRunning();
    addListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    assert(priority != 0 && "fixed priority 0 is reserved for scene-graph listeners");
    // Repeats the test for 0 because assert disappears in builds that define NDEBUG.
    if (!listener || priority == 0 || listener->registered_ || !listener->checkAvailable()) return;
    listener->node_ = nullptr;
    listener->fixedPriority_ = priority;
    listener->paused_ = false;
    addListener(listener);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(
    const std::string& eventName, const std::function<void(EventCustom*)>& callback) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, callback);
    // Priority 1 places the listener after those with a negative priority and those attached to
    // nodes.
    if (listener) addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

void EventDispatcher::unregister(EventListener* listener) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(),
                           [listener](const RefPtr<EventListener>& held) { return held.get() == listener; });
    // Removing a listener that is not in the list does nothing, so repeated removal is harmless.
    if (it == listeners_.end()) return;
    // Taking the reference out of the list first keeps the listener alive while its fields and the
    // touch claims are cleaned up below.
    const RefPtr<EventListener> dropped = std::move(*it);  // released when this returns
    listeners_.erase(it);
    listener->registered_ = false;
    listener->node_ = nullptr;
    // Claims are plain pointers that hold no reference. One left behind would be used by
    // touchFollowUp() after the listener may have been deleted.
    for (auto& [id, state] : touches_) std::erase(state.claimedBy, listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (listener) unregister(listener);
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    // Matches are collected first because unregister() erases from listeners_, which would
    // invalidate the loop over it.
    std::vector<EventListener*> matching;
    for (const RefPtr<EventListener>& listener : listeners_)
        if (listener->getType() == EventListener::Type::CUSTOM && listener->getListenerId() == eventName)
            matching.push_back(listener.get());
    for (EventListener* listener : matching) unregister(listener);
}

std::vector<EventListener*> EventDispatcher::listenersOfTarget(const Node* node, bool recursive) const {
    std::vector<EventListener*> found;
    for (const RefPtr<EventListener>& listener : listeners_) {
        const Node* owner = listener->node_;
        // Climbs from the listener's node towards the root and stops at the wanted node, so owner
        // is non-null afterwards only on a match. Without recursive it checks just the first node.
        // Fixed-priority listeners have no node and never match.
        for (; owner; owner = recursive ? owner->getParent() : nullptr)
            if (owner == node) break;
        if (owner) found.push_back(listener.get());
    }
    return found;
}

void EventDispatcher::removeEventListenersForTarget(const Node* node, bool recursive) {
    for (EventListener* listener : listenersOfTarget(node, recursive)) unregister(listener);
}

void EventDispatcher::removeAllEventListeners() {
    // The copy holds a reference to each listener while unregister() shrinks the real list.
    const std::vector<RefPtr<EventListener>> all = listeners_;
    for (const RefPtr<EventListener>& listener : all) unregister(listener.get());
    // Touches still down are forgotten without a cancelled call; cancelAllTouches() has to run
    // earlier if listeners should hear of it.
    touches_.clear();
}

void EventDispatcher::pauseEventListenersForTarget(const Node* node, bool recursive) {
    for (EventListener* listener : listenersOfTarget(node, recursive)) listener->paused_ = true;
}

void EventDispatcher::resumeEventListenersForTarget(const Node* node, bool recursive) {
    for (EventListener* listener : listenersOfTarget(node, recursive)) listener->paused_ = false;
}

// Paused and disabled listeners count too, as only registration is checked.
bool EventDispatcher::hasEventListener(const std::string& listenerId) const {
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [&](const RefPtr<EventListener>& l) { return l->getListenerId() == listenerId; });
}

// Returns the listeners for one id in calling order. The copies hold references, so call-backs may
// add or remove listeners during a dispatch: added ones miss the current event, and removed ones
// are filtered out by isCallable().
std::vector<RefPtr<EventListener>> EventDispatcher::snapshot(const std::string& listenerId) {
    std::vector<RefPtr<EventListener>> chosen;
    bool sceneGraph = false;
    for (const RefPtr<EventListener>& listener : listeners_) {
        if (listener->getListenerId() != listenerId) continue;
        chosen.push_back(listener);
        sceneGraph = sceneGraph || listener->node_;
    }
    // Draw orders are renumbered at each dispatch that involves a node, since the sort below
    // compares them. With fixed-priority listeners alone the walk through the nodes is skipped.
    if (sceneGraph) {
        // The overlay node is drawn after the scene, so its listeners come first.
        Director* director = Director::getInstance();
        int counter = 0;
        for (Node* root : {static_cast<Node*>(director->getRunningScene()), director->getOverlayNode()})
            if (root) root->assignDrawOrder(counter);
    }
    // Being stable, the sort keeps equal priorities in the order they were registered. Listeners
    // with priorities 5, -1 and 1 plus one on a node are called as -1, node, 1, 5.
    std::stable_sort(chosen.begin(), chosen.end(),
                     [](const RefPtr<EventListener>& a, const RefPtr<EventListener>& b) {
                         int ga = groupOf(a.get()), gb = groupOf(b.get());
                         if (ga != gb) return ga < gb;
                         // The node drawn later lies on top, so it gets the event first.
                         if (ga == 1) return a->node_->getDrawOrder() > b->node_->getDrawOrder();
                         return a->fixedPriority_ < b->fixedPriority_;
                     });
    return chosen;
}

// Asked right before each call and not when the snapshot is taken, because an earlier call-back
// may have removed, disabled or paused this listener or stopped its node.
bool EventDispatcher::isCallable(const EventListener* listener) const {
    if (!listener->registered_ || !listener->enabled_ || listener->paused_) return false;
    return !listener->node_ || listener->node_->isRunning();
}

// BEGAN creates the touch and offers it to the listeners; the other phases go only to those that
// claimed it. Phases for an id that is not in touches_ are ignored.
void EventDispatcher::dispatchTouch(TouchPhase phase, int touchId, const Vec2& designPoint) {
    if (phase == TouchPhase::BEGAN) {
        // A second "began" for a finger still down cancels what the first one started.
        if (auto it = touches_.find(touchId); it != touches_.end())
            dispatchTouch(TouchPhase::CANCELLED, touchId, it->second.touch->getLocation());
        auto* touch = new Touch(touchId, designPoint);
        // The map entry takes over the reference from new, so erasing the entry releases the
        // touch.
        touches_[touchId] = TouchState{RefPtr<Touch>::adopt(touch), {}};
        EventTouch event(phase, touch);
        touchBegan(touchId, event);
        // Looks the id up again because call-backs may have ended this touch or begun another
        // under the same id; comparing the pointers tells them apart. A touch nobody claimed is
        // dropped, so its later moves are ignored.
        auto it = touches_.find(touchId);
        if (it != touches_.end() && it->second.touch.get() == touch && it->second.claimedBy.empty())
            endTouch(touchId);
        return;
    }
    auto it = touches_.find(touchId);
    if (it == touches_.end()) return;
    // This extra reference keeps the touch valid for the event even if a call-back causes its
    // entry to be erased.
    const RefPtr<Touch> touch = it->second.touch;
    touch->moveTo(designPoint);
    EventTouch event(phase, touch.get());
    touchFollowUp(touchId, event);
    // The entry goes only after the listeners have heard of the end, since touchFollowUp() reads
    // the claims from it. A new touch begun under the same id by a call-back is left alone.
    if (phase != TouchPhase::MOVED) {
        it = touches_.find(touchId);
        if (it != touches_.end() && it->second.touch.get() == touch.get()) endTouch(touchId);
    }
}

void EventDispatcher::endTouch(int touchId) {
    auto it = touches_.find(touchId);
    if (it == touches_.end()) return;
    touches_.erase(it);
}

void EventDispatcher::touchBegan(int touchId, EventTouch& event) {
    Touch* touch = event.getTouch();
    const std::vector<RefPtr<EventListener>> listeners = snapshot(EventListenerTouchOneByOne::LISTENER_ID);
    for (const RefPtr<EventListener>& base : listeners) {
        auto* listener = static_cast<EventListenerTouchOneByOne*>(base.get());
        if (!isCallable(listener) || !listener->onTouchBegan) continue;
        bool claimed;
        {
            const RefPtr<Node> node(listener->node_);  // the call-back may remove it
            event.setCurrentTarget(listener->node_);
            claimed = listener->onTouchBegan(touch, &event);
        }
        auto it = touches_.find(touchId);
        if (it == touches_.end() || it->second.touch.get() != touch) break;  // the touch was ended meanwhile
        // A listener that removed itself in its call-back has already been purged from the claims,
        // so adding it now would leave a pointer that nothing cleans up.
        if (claimed && listener->registered_) it->second.claimedBy.push_back(listener);
        // A claim without swallowing lets the next listeners claim the same touch too, so one
        // touch can have several owners. A listener that swallows but returned false doesn't stop
        // the search.
        if ((claimed && listener->isSwallowTouches()) || event.isStopped()) break;
    }
}

void EventDispatcher::touchFollowUp(int touchId, EventTouch& event) {
    auto it = touches_.find(touchId);
    // Copies the claims with references, because a call-back that removes a listener edits
    // claimedBy during the loop. The touch must still be in the map, which dispatchTouch() has
    // checked.
    const std::vector<RefPtr<EventListenerTouchOneByOne>> claimed(it->second.claimedBy.begin(),
                                                                  it->second.claimedBy.end());
    for (const RefPtr<EventListenerTouchOneByOne>& held : claimed) {
        EventListenerTouchOneByOne* listener = held.get();
        // A claimer that is paused misses this phase but keeps its claim, so it can receive later
        // moves once resumed.
        if (!isCallable(listener)) continue;
        const auto& callback = event.getPhase() == TouchPhase::MOVED   ? listener->onTouchMoved
                               : event.getPhase() == TouchPhase::ENDED ? listener->onTouchEnded
                                                                       : listener->onTouchCancelled;
        if (callback) {
            const RefPtr<Node> node(listener->node_);
            event.setCurrentTarget(listener->node_);
            auto call = callback;  // the listener may be dropped by its own call-back
            call(event.getTouch(), &event);
        }
        if (listener->isSwallowTouches() || event.isStopped()) break;
    }
}

void EventDispatcher::cancelAllTouches() {
    // Ids and positions are copied first because each cancellation erases from touches_. Passing
    // the touch's own location keeps it from appearing to move, and an id that a call-back has
    // already ended is skipped by dispatchTouch().
    std::vector<std::pair<int, Vec2>> active;
    for (const auto& [id, state] : touches_) active.emplace_back(id, state.touch->getLocation());
    for (const auto& [id, location] : active) dispatchTouch(TouchPhase::CANCELLED, id, location);
}

void EventDispatcher::dispatchKey(KeyCode code, bool pressed) {
    EventKeyboard event(code, pressed);
    const std::vector<RefPtr<EventListener>> listeners = snapshot(EventListenerKeyboard::LISTENER_ID);
    for (const RefPtr<EventListener>& base : listeners) {
        auto* listener = static_cast<EventListenerKeyboard*>(base.get());
        if (!isCallable(listener)) continue;
        // This is a copy of the function, so it stays valid if the call-back changes or drops its
        // listener.
        auto callback = pressed ? listener->onKeyPressed : listener->onKeyReleased;
        if (!callback) continue;
        const RefPtr<Node> node(listener->node_);
        event.setCurrentTarget(listener->node_);
        callback(code, &event);
        if (event.isStopped()) break;
    }
}

// The pointer position plays no part in choosing listeners: it travels in the event, and each
// listener has to decide whether it is concerned.
void EventDispatcher::dispatchMouseScroll(const Vec2& designPoint, const Vec2& scroll) {
    EventMouse event(designPoint, scroll);
    for (const RefPtr<EventListener>& held : snapshot(EventListenerMouse::LISTENER_ID)) {
        auto* listener = static_cast<EventListenerMouse*>(held.get());
        if (!isCallable(listener)) continue;
        const auto callback = listener->onMouseScroll;  // the listener may be dropped by its own call-back
        const RefPtr<Node> node(listener->node_);
        event.setCurrentTarget(listener->node_);
        callback(&event);
        if (event.isStopped()) break;
    }
}

void EventDispatcher::dispatchText(const std::string& utf8) {
    // Text has no key of its own, so KEY_NONE is used; the event serves to carry the current
    // target and the stop flag.
    EventKeyboard event(KeyCode::KEY_NONE, true);
    for (const RefPtr<EventListener>& held : snapshot(EventListenerKeyboard::LISTENER_ID)) {
        auto* listener = static_cast<EventListenerKeyboard*>(held.get());
        if (!isCallable(listener) || !listener->onTextInput) continue;
        const auto callback = listener->onTextInput;  // the listener may be dropped by its own call-back
        const RefPtr<Node> node(listener->node_);
        event.setCurrentTarget(listener->node_);
        callback(utf8, &event);
        if (event.isStopped()) break;
    }
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    EventCustom event(eventName);
    event.setUserData(userData);
    // The event name itself is the listener id looked up here.
    const std::vector<RefPtr<EventListener>> listeners = snapshot(eventName);
    for (const RefPtr<EventListener>& base : listeners) {
        auto* listener = static_cast<EventListenerCustom*>(base.get());
        // An event named like the id of a touch, key or wheel listener would select those as well,
        // so the type is checked before invoke() is called on the cast pointer.
        if (listener->getType() != EventListener::Type::CUSTOM || !isCallable(listener)) continue;
        const RefPtr<Node> node(listener->node_);
        event.setCurrentTarget(listener->node_);
        listener->invoke(&event);
        if (event.isStopped()) break;
    }
}

}  // namespace tk
