// Events handed to listeners: touch, keyboard, mouse wheel and custom (by name, with user data).
#pragma once

#include <string>

#include "engine/base/Types.h"

namespace tk {

class Node;
class Touch;

class Event {
  public:
    enum class Type { TOUCH, KEYBOARD, MOUSE, CUSTOM };
    explicit Event(Type type) : type_(type) {}
    virtual ~Event() = default;
    Type getType() const { return type_; }
    // Keeps the event from reaching the listeners after the current one.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
    // The node of the listener being called (null for fixed-priority listeners).
    Node* getCurrentTarget() const { return currentTarget_; }
    void setCurrentTarget(Node* target) { currentTarget_ = target; }

  private:
    Type type_;
    bool stopped_ = false;
    Node* currentTarget_ = nullptr;
};

enum class TouchPhase { BEGAN, MOVED, ENDED, CANCELLED };

class EventTouch : public Event {
  public:
    EventTouch(TouchPhase phase, Touch* touch) : Event(Type::TOUCH), phase_(phase), touch_(touch) {}
    TouchPhase getPhase() const { return phase_; }
    Touch* getTouch() const { return touch_; }

  private:
    TouchPhase phase_;
    Touch* touch_;
};

class EventKeyboard : public Event {
  public:
    // The back key has code 6; on the desktop Escape and Backspace arrive as KEY_BACK.
    enum class KeyCode {
        KEY_NONE = 0,
        KEY_BACK = 6,
        KEY_TAB = 8,
        KEY_ENTER = 9,
        KEY_SPACE = 10,
        KEY_LEFT_ARROW = 11,
        KEY_RIGHT_ARROW = 12,
        KEY_UP_ARROW = 13,
        KEY_DOWN_ARROW = 14,
        KEY_F11 = 15,
        KEY_ESCAPE = 16,
        KEY_BACKSPACE = 17,
        KEY_BACK_TAB = 18,  // Shift-Tab
        KEY_F1 = 19,
        KEY_F2 = 20,
        KEY_W = 21,
        KEY_S = 22,
        KEY_Q = 23,
        KEY_A = 24,
        KEY_E = 25,
        KEY_D = 26,
        // Text editing: caret to the start or end, the character after the caret, and the edit commands
        // (Ctrl+A, Ctrl+C, Ctrl+X, Ctrl+V).
        KEY_HOME = 27,
        KEY_END = 28,
        KEY_DELETE = 29,
        KEY_SELECT_ALL = 30,
        KEY_COPY = 31,
        KEY_CUT = 32,
        KEY_PASTE = 33,
        // Page Up / Page Down, and a game controller's shoulder buttons.
        KEY_PAGE_UP = 34,
        KEY_PAGE_DOWN = 35,
        // Ctrl+plus and Ctrl+minus: a larger or smaller window.
        KEY_ZOOM_IN = 36,
        KEY_ZOOM_OUT = 37,
        // A game controller's D-pad (or left stick), its Start and its Back (select) buttons; its A and B
        // arrive as KEY_ENTER and KEY_BACK.
        KEY_PAD_UP = 38,
        KEY_PAD_DOWN = 39,
        KEY_PAD_LEFT = 40,
        KEY_PAD_RIGHT = 41,
        KEY_PAD_START = 42,
        KEY_PAD_SELECT = 43,
    };
    EventKeyboard(KeyCode code, bool pressed) : Event(Type::KEYBOARD), code_(code), pressed_(pressed) {}
    KeyCode getKeyCode() const { return code_; }
    bool isPressed() const { return pressed_; }

  private:
    KeyCode code_;
    bool pressed_;
};
using KeyCode = EventKeyboard::KeyCode;

// The mouse wheel turned while the pointer stood at `location` (design space). `scroll` is in wheel
// notches: y > 0 away from the user, x > 0 to the right.
class EventMouse : public Event {
  public:
    EventMouse(const Vec2& location, const Vec2& scroll)
        : Event(Type::MOUSE), location_(location), scroll_(scroll) {}
    Vec2 getLocation() const { return location_; }
    Vec2 getScroll() const { return scroll_; }

  private:
    Vec2 location_;
    Vec2 scroll_;
};

class EventCustom : public Event {
  public:
    explicit EventCustom(const std::string& name) : Event(Type::CUSTOM), name_(name) {}
    const std::string& getEventName() const { return name_; }
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

  private:
    std::string name_;
    void* userData_ = nullptr;
};

}  // namespace tk
