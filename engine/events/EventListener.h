// Listeners the event dispatcher calls: one-by-one touch, keyboard, mouse wheel and custom (by event name).
// A listener is registered once; clone() gives a fresh copy with the same call-backs.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/events/Event.h"
#include "engine/events/Touch.h"

namespace tk {

class EventDispatcher;
class Node;
class Touch;

class EventListener : public Ref {
  public:
    enum class Type { TOUCH_ONE_BY_ONE, KEYBOARD, MOUSE, CUSTOM };

    // True when the listener has what it needs to be registered.
    virtual bool checkAvailable() = 0;
    virtual EventListener* clone() = 0;

    Type getType() const { return type_; }
    // Touch and keyboard listeners have fixed ids; custom listeners use the event name.
    const std::string& getListenerId() const { return listenerId_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool isRegistered() const { return registered_; }
    bool isPaused() const { return paused_; }
    // The node whose drawing order gives the priority, or null for a fixed priority.
    Node* getSceneGraphNode() const { return node_; }
    int getFixedPriority() const { return fixedPriority_; }

  protected:
    EventListener() = default;
    bool init(Type type, const std::string& listenerId);

  private:
    friend class EventDispatcher;
    Type type_ = Type::CUSTOM;
    std::string listenerId_;
    bool enabled_ = true;
    bool registered_ = false;
    bool paused_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    unsigned long long order_ = 0;  // order of registration, ties among equal priorities
};

class EventListenerTouchOneByOne : public EventListener {
  public:
    static const std::string LISTENER_ID;
    static EventListenerTouchOneByOne* create();
    bool init();

    // Answers whether this listener takes the touch; only a taken touch sends it moved/ended/cancelled.
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    // A swallowing listener that takes a touch keeps it from the listeners below.
    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

    bool checkAvailable() override { return static_cast<bool>(onTouchBegan); }
    EventListenerTouchOneByOne* clone() override;

  protected:
    EventListenerTouchOneByOne() = default;
    // Copies call-backs and the swallow flag into `copy`.
    void copyInto(EventListenerTouchOneByOne& copy) const;

  private:
    bool swallow_ = false;
};

class EventListenerKeyboard : public EventListener {
  public:
    static const std::string LISTENER_ID;
    static EventListenerKeyboard* create();
    bool init();

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;
    // Typed text (UTF-8), while the director's text input is on.
    std::function<void(const std::string&, Event*)> onTextInput;

    bool checkAvailable() override { return onKeyPressed || onKeyReleased || onTextInput; }
    EventListenerKeyboard* clone() override;

  protected:
    EventListenerKeyboard() = default;
};

// The wheel; a listener that handles the turn stops the event's propagation.
class EventListenerMouse : public EventListener {
  public:
    static const std::string LISTENER_ID;
    static EventListenerMouse* create();
    bool init();

    std::function<void(EventMouse*)> onMouseScroll;

    bool checkAvailable() override { return static_cast<bool>(onMouseScroll); }
    EventListenerMouse* clone() override;

  protected:
    EventListenerMouse() = default;
};

class EventListenerCustom : public EventListener {
  public:
    static EventListenerCustom* create(const std::string& eventName,
                                       const std::function<void(EventCustom*)>& callback);
    bool init(const std::string& eventName, const std::function<void(EventCustom*)>& callback);

    bool checkAvailable() override { return static_cast<bool>(callback_); }
    EventListenerCustom* clone() override;
    void invoke(EventCustom* event) const { callback_(event); }

  protected:
    EventListenerCustom() = default;

  private:
    std::function<void(EventCustom*)> callback_;
};

}  // namespace tk
