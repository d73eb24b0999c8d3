// Menu items: a tappable node with an enabled flag and a call-back; MenuItemSprite shows a normal,
// a selected (while the finger is on it) and a disabled node; MenuItemToggle steps through its sub-items.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Node.h"

namespace tk {

class MenuItem : public Node {
  public:
    using Callback = std::function<void(Ref*)>;
    static MenuItem* create(const Callback& callback = nullptr);
    bool initWithCallback(const Callback& callback);

    // Runs the call-back (when enabled).
    virtual void activate();
    // The finger came onto / left the item.
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    void setCallback(const Callback& callback) { callback_ = callback; }
    // The item's content box in world space contains the point.
    bool containsWorldPoint(const Vec2& worldPoint) const;

  protected:
    MenuItem() = default;

  private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

class MenuItemSprite : public MenuItem {
  public:
    static MenuItemSprite* create(Node* normal, Node* selected, const Callback& callback = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled,
                                  const Callback& callback = nullptr);
    bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, const Callback& callback);

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    Node* getNormalImage() const { return normalImage_; }
    Node* getSelectedImage() const { return selectedImage_; }
    Node* getDisabledImage() const { return disabledImage_; }
    // Replaces an image (the item's size follows the normal image).
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);

  protected:
    MenuItemSprite() = default;

  private:
    void replaceImage(Node*& slot, Node* image);
    void updateImagesVisibility();
    Node* normalImage_ = nullptr;
    Node* selectedImage_ = nullptr;
    Node* disabledImage_ = nullptr;
};

// Shows one of its sub-items (its states) at a time; each activation moves on to the next state, wrapping
// after the last, and then runs the call-back, which reads the new index.
class MenuItemToggle : public MenuItem {
  public:
    // Null when no sub-item is given; null entries are skipped.
    static MenuItemToggle* createWithCallback(const Callback& callback, const std::vector<MenuItem*>& items);
    bool initWithItems(const Callback& callback, const std::vector<MenuItem*>& items);

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    // Shows the state (ignored when out of range); the item takes its size.
    void setSelectedIndex(size_t index);
    size_t getSelectedIndex() const { return selectedIndex_; }
    MenuItem* getSelectedItem() const { return subItems_[selectedIndex_]; }
    const std::vector<MenuItem*>& getSubItems() const { return subItems_; }

  protected:
    MenuItemToggle() = default;

  private:
    std::vector<MenuItem*> subItems_;  // children of the item, only the selected one visible
    size_t selectedIndex_ = 0;
};

}  // namespace tk
