// The one window toolkit: a dark veil that swallows every touch, a tiled background, and a child layer that
// pops in with the window and the caller's contents and squashes out on close.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Scene.h"

namespace tk {
class Layer;
}

namespace tk {
class Label;
namespace ui {
class Button;
}
}  // namespace tk

class Modal : public tk::LayerColor {
  public:
    static constexpr int CLOSE_BUTTON_TAG = 10000;

    TK_CREATE_FUNC(Modal)
    bool init() override;

    // A window of `size` centred on the visible area, with or without a close button.
    virtual void createWindow(const tk::Size& size, bool closeButton);
    virtual void createWindow(const tk::Size& size, const tk::Vec2& position, bool closeButton);

    // The contents; null once a closing window has squashed them away (it lingers 0.2 s more).
    tk::Layer* getChildLayer() const { return childLayer; }
    // Replaces the child layer (and its contents) with a new empty one that does not pop in.
    void initLayer();
    // Adds a title above the window named "win" (the text is shown as given); the title's label, null
    // without a window.
    tk::Label* setTitle(const std::string& text);
    void setVisibleCloseBtn(bool visible);
    void setTapClose(bool enabled) { tapClose = enabled; }
    void setCloseSE(bool enabled) { closeSE = enabled; }
    // Opacity and colour apply to windows built afterwards.
    void setWindowOpacity(int opacity) { windowOpacity = opacity; }
    void setWindowColor(const tk::Color3B& color) { windowColor = color; }
    void setCloseCallback(const std::function<void()>& callback) { closeCallback = callback; }
    bool getCloseOkFlg() const { return closeOkFlg; }
    // Open and still: neither popping in (its contents animate) nor closing.
    bool isSettled() const;
    // A wide button on the contents with `caption` centred and, when given, the atlas frame `icon` at its
    // left end; the image alone takes `tint`. Taps while the window is closing do nothing.
    tk::ui::Button* addWideButton(tk::Label* caption, const tk::Vec2& position, const std::string& icon,
                                  const std::function<void()>& onTap,
                                  const tk::Color3B& tint = tk::Color3B::WHITE);
    // Closes once: click sound, the callback when `runCallback`, squash animation, removal after 0.3 s.
    void close(bool runCallback);

    // The windows among `parent`'s children: whether any is open, and the topmost one that may be closed
    // (null when none may), in drawing order. The back key closes that one.
    struct OpenWindows {
        bool any = false;
        Modal* top = nullptr;
    };
    static OpenWindows openOn(tk::Node* parent);
    // The back key over `parent`: closes the topmost window when it has a close button and has settled
    // (one without is a step the player answers with its own buttons). False when no window is open there,
    // so that the screen itself may go back.
    static bool backKeyOn(tk::Node* parent);
    bool hasCloseButton() const;

  protected:
    Modal() = default;

  private:
    void addBackground();
    void addChildLayer(bool popIn);
    void closeOnTapOutside(const tk::Vec2& location);

    tk::Layer* childLayer = nullptr;
    std::function<void()> closeCallback;
    bool closeOkFlg = true;
    bool tapClose = true;
    int windowOpacity = 200;
    tk::Color3B windowColor{114, 165, 180};
    bool closeSE = true;
};
