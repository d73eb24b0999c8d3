// Instant actions: each does its one thing in update(1).
#include "engine/actions/InstantActions.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace tk {

bool CallFunc::init(const std::function<void()>& function) {
    function_ = function;
    return true;
}

void CallFunc::update(float t) {
    if (!function_) return;
    // The call-back may stop this action (and drop the last reference to it): call a copy.
    const RefPtr<CallFunc> self(this);
    std::function<void()> function = function_;
    function();
}

bool CallFuncN::init(const std::function<void(Node*)>& function) {
    function_ = function;
    return true;
}

void CallFuncN::update(float t) {
    if (!function_ || !target_) return;
    const RefPtr<CallFuncN> self(this);
    std::function<void(Node*)> function = function_;
    function(target_);
}

bool RemoveSelf::init(bool cleanup) {
    cleanup_ = cleanup;
    return true;
}

void RemoveSelf::update(float t) {
    if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

void Show::update(float t) {
    if (target_) target_->setVisible(true);
}

ActionInstant* Show::reverse() const { return Hide::create(); }

void Hide::update(float t) {
    if (target_) target_->setVisible(false);
}

bool Place::init(const Vec2& position) {
    position_ = position;
    return true;
}

void Place::update(float t) {
    if (target_) target_->setPosition(position_);
}

}  // namespace tk
