// Delivers touches, keys, the mouse wheel and custom events to registered listeners. Order: fixed priorities
// below 0 (lowest first), then scene-graph listeners by drawing order (drawn last = called first; the
// director's overlay node is drawn after the scene), then fixed priorities above 0. Listeners may be added or
// removed, and nodes removed, from inside any call-back.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "engine/events/Event.h"

namespace tk {

class EventListener;
class EventListenerCustom;
class EventListenerTouchOneByOne;
class Node;
class Touch;

class EventDispatcher {
  public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Priority from the node's place in the drawing order; the listener is paused while the node is not
    // running and is removed when the node is cleaned up.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // `priority` must not be 0 (that level belongs to scene-graph listeners).
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    // A custom listener at fixed priority 1; returns it (owned by the dispatcher).
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                const std::function<void(EventCustom*)>& callback);
    void removeEventListener(EventListener* listener);
    void removeCustomEventListeners(const std::string& eventName);
    void removeEventListenersForTarget(const Node* node, bool recursive = false);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(const Node* node, bool recursive = false);
    void resumeEventListenersForTarget(const Node* node, bool recursive = false);

    // Input entry points; points are in design space.
    void dispatchTouch(TouchPhase phase, int touchId, const Vec2& designPoint);
    void dispatchTouchBegan(int id, const Vec2& p) { dispatchTouch(TouchPhase::BEGAN, id, p); }
    void dispatchTouchMoved(int id, const Vec2& p) { dispatchTouch(TouchPhase::MOVED, id, p); }
    void dispatchTouchEnded(int id, const Vec2& p) { dispatchTouch(TouchPhase::ENDED, id, p); }
    void dispatchTouchCancelled(int id, const Vec2& p) { dispatchTouch(TouchPhase::CANCELLED, id, p); }
    // Cancels every touch in progress (for example when the window loses focus).
    void cancelAllTouches();
    void dispatchKey(KeyCode code, bool pressed);
    // The mouse wheel turned by `scroll` notches with the pointer at `designPoint`.
    void dispatchMouseScroll(const Vec2& designPoint, const Vec2& scroll);
    // Typed text (UTF-8) to the keyboard listeners that take text, topmost first.
    void dispatchText(const std::string& utf8);
    // Reaches every enabled, unpaused listener registered for `eventName`.
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    bool hasEventListener(const std::string& listenerId) const;
    size_t getListenerCount() const { return listeners_.size(); }

  private:
    struct TouchState {
        RefPtr<Touch> touch;
        std::vector<EventListenerTouchOneByOne*> claimedBy;  // in the order they took the touch
    };
    void addListener(EventListener* listener);
    void unregister(EventListener* listener);
    // Registered listeners with this id in calling order, held while the dispatch runs.
    std::vector<RefPtr<EventListener>> snapshot(const std::string& listenerId);
    bool isCallable(const EventListener* listener) const;
    // Registered listeners whose node is `node` (or, recursively, one of its descendants).
    std::vector<EventListener*> listenersOfTarget(const Node* node, bool recursive) const;
    void touchBegan(int touchId, EventTouch& event);
    void endTouch(int touchId);
    void touchFollowUp(int touchId, EventTouch& event);

    // Every registered listener, retained. Dispatch works on retained snapshots, so listeners removed
    // during a call-back stay alive until the dispatch is over.
    std::vector<RefPtr<EventListener>> listeners_;
    std::map<int, TouchState> touches_;
    unsigned long long nextOrder_ = 0;
};

}  // namespace tk
