// A push button: normal, pressed and disabled images (files or atlas frames), an optional zoom while
// pressed, and touch call-backs. A disabled or invisible button shows its disabled image and takes no touch.
// Inside a scroll view it takes no touch where the view clips it, and a press that the view turns into a
// scroll ends as cancelled.
#pragma once

#include <functional>
#include <string>

#include "engine/events/Event.h"
#include "engine/scene/Node.h"

namespace tk {

class EventListenerTouchOneByOne;
class Sprite;

namespace ui {

enum class TextureResType { LOCAL, PLIST };

class Button : public Node {
  public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    using TouchCallback = std::function<void(Ref*, TouchEventType)>;
    using ClickCallback = std::function<void(Ref*)>;

    // Empty pressed / disabled names reuse the normal image. Null when the normal image is missing.
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "", TextureResType type = TextureResType::LOCAL);
    using Node::init;  // the overload without arguments stays callable, not hidden
    bool init(const std::string& normal, const std::string& pressed, const std::string& disabled,
              TextureResType type);

    void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);

    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    bool isHighlighted() const { return highlighted_; }
    // Grows the images by the zoom scale (default 0.1 = 110 %) while pressed.
    void setPressedActionEnabled(bool enabled) { zoomOnPress_ = enabled; }
    bool isPressedActionEnabled() const { return zoomOnPress_; }
    void setZoomScale(float scale) { zoomScale_ = scale; }
    float getZoomScale() const { return zoomScale_; }
    void setSwallowTouches(bool swallow);

    void addTouchEventListener(const TouchCallback& callback) { touchCallback_ = callback; }
    // Called when a touch that began on the button ends on it.
    void addClickEventListener(const ClickCallback& callback) { clickCallback_ = callback; }

    Sprite* getRendererNormal() const { return normal_; }
    Sprite* getRendererClicked() const { return pressed_; }
    Sprite* getRendererDisabled() const { return disabled_; }

    // The touch point (design space) is on the button's box.
    bool hitTest(const Vec2& worldPoint) const;

    void onExit() override;

  protected:
    Button() = default;

  private:
    Sprite* replaceImage(Sprite* old, const std::string& name, TextureResType type);
    void layoutImages();
    void setHighlighted(bool highlighted);
    void updateImages();
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void onTouchCancelled();
    void notify(TouchEventType type);
    // Reports a phase of the tracked touch to the enclosing scroll view; true when the view has it now.
    bool reportToInterceptor(TouchPhase phase, Touch* touch);

    Sprite* normal_ = nullptr;
    Sprite* pressed_ = nullptr;
    Sprite* disabled_ = nullptr;
    EventListenerTouchOneByOne* listener_ = nullptr;
    bool enabled_ = true;
    bool highlighted_ = false;
    bool zoomOnPress_ = false;
    Touch* tracked_ = nullptr;  // the touch this button took, until it ends
    bool intercepted_ = false;  // the enclosing scroll view took the tracked touch over
    float zoomScale_ = 0.1f;
    TouchCallback touchCallback_;
    ClickCallback clickCallback_;
};

}  // namespace ui
}  // namespace tk
