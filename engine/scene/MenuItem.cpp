// Menu items, the three-image sprite item and the toggle.
#include "engine/scene/MenuItem.h"

#include "engine/base/RefPtr.h"

namespace tk {

// Items hold a call-back and the enabled and selected states, which a menu drives through
// selected, unselected and activate. The sprite item turns each state change into a choice among
// up to three child images, of which one is visible. The toggle holds several items as children,
// shows one of them, forwards the highlight to it and steps to the next on activation before its
// own call-back runs.
MenuItem* MenuItem::create(const Callback& callback) {
    auto* item = new MenuItem();
    return autoreleaseIfInitialised(item, item->initWithCallback(callback));
}

bool MenuItem::initWithCallback(const Callback& callback) {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    callback_ = callback;
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The call-back may replace the scene or remove this item: keep it alive for the call.
    const RefPtr<MenuItem> self(this);
    // The copy keeps the function and its captures alive even if callback_ is reassigned during
    // the call.
    Callback callback = callback_;
    callback(this);
}

bool MenuItem::containsWorldPoint(const Vec2& worldPoint) const {
    // In the item's own space the area is a plain rectangle from (0, 0), wherever the item stands
    // in the scene.
    Vec2 local = convertToNodeSpace(worldPoint);
    const Size& size = getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(local);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, const Callback& callback) {
    return create(normal, selected, nullptr, callback);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled,
                                       const Callback& callback) {
    auto* item = new MenuItemSprite();
    return autoreleaseIfInitialised(item, item->initWithNormalSprite(normal, selected, disabled, callback));
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled,
                                          const Callback& callback) {
    // The normal image is required because the other states fall back on it and the item takes its
    // size from it; the other two may be null.
    if (!normal || !initWithCallback(callback)) return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    // Setting the same node again must not remove it, since removal could release the image about
    // to be added.
    if (slot == image) return;
    if (slot) removeChild(slot, true);
    slot = image;
    if (image) {
        image->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        image->setPosition(Vec2::ZERO);
        addChild(image);
    }
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(normalImage_, image);
    // Only the normal image sets the size, so the touch area stays the same when another state's
    // image is shown.
    if (normalImage_) setContentSize(normalImage_->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) { replaceImage(selectedImage_, image); }
void MenuItemSprite::setDisabledImage(Node* image) { replaceImage(disabledImage_, image); }

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
    // The state's own image when there is one, else the normal image.
    Node* shown = normalImage_;
    // Disabled takes precedence over selected: an item that is both, without a disabled image,
    // shows the normal one and not the selected one.
    if (!isEnabled() && disabledImage_)
        shown = disabledImage_;
    else if (isEnabled() && isSelected() && selectedImage_)
        shown = selectedImage_;
    for (Node* image : {normalImage_, selectedImage_, disabledImage_})
        if (image) image->setVisible(image == shown);
}

MenuItemToggle* MenuItemToggle::createWithCallback(const Callback& callback,
                                                   const std::vector<MenuItem*>& items) {
    auto* toggle = new MenuItemToggle();
    return autoreleaseIfInitialised(toggle, toggle->initWithItems(callback, items));
}

bool MenuItemToggle::initWithItems(const Callback& callback, const std::vector<MenuItem*>& items) {
    if (!initWithCallback(callback)) return false;
    for (MenuItem* item : items) {
        if (!item) continue;
        subItems_.push_back(item);
        addChild(item);
    }
    // An empty toggle is refused: setSelectedIndex would have no current item, and activate would
    // take a remainder by zero.
    if (subItems_.empty()) return false;
    setSelectedIndex(0);
    return true;
}

void MenuItemToggle::setSelectedIndex(size_t index) {
    if (index >= subItems_.size()) return;
    // The highlight is taken off before the index changes, while getSelectedItem still gives the
    // old item.
    getSelectedItem()->unselected();
    selectedIndex_ = index;
    MenuItem* shown = getSelectedItem();
    const Size& size = shown->getContentSize();
    // The toggle takes the size of the shown item, and the items are centred in it: for 100 x 40
    // they stand at (50, 20).
    setContentSize(size);
    for (MenuItem* item : subItems_) {
        item->setVisible(item == shown);
        item->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        item->setPosition(size.width * 0.5f, size.height * 0.5f);
    }
}

void MenuItemToggle::activate() {
    if (!isEnabled()) return;
    // Wraps round at the end: with three items, index 2 leads to (2 + 1) % 3 = 0. The step comes
    // before the call-back, which therefore finds the new index, and it happens even when no
    // call-back is set. The sub-items' own call-backs are not run.
    setSelectedIndex((selectedIndex_ + 1) % subItems_.size());
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    getSelectedItem()->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    getSelectedItem()->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    // The hidden items are set as well, so that whichever is shown next matches the toggle's
    // state.
    for (MenuItem* item : subItems_) item->setEnabled(enabled);
}

}  // namespace tk
