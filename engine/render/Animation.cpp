// Frame animation and its action.
#include "engine/render/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"

namespace tk {

// Builds frame lists with a delay and a loop count, and plays them on a sprite as a timed action.
// Animate::init takes its duration from the animation, startWithTarget resets the playing state,
// update turns the fraction t into a frame, and stop sets the animation's first frame when
// restoring is on. Clones share one Animation, whose frames are read again at each update.
Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops) {
    auto* animation = new Animation();
    for (SpriteFrame* frame : frames) animation->addSpriteFrame(frame);
    animation->delayPerUnit_ = std::max(0.f, delayPerUnit);
    animation->setLoops(loops);
    animation->autorelease();
    return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (frame) frames_.emplace_back(frame);
}

Animate* Animate::create(Animation* animation) { return createAction<Animate>(animation); }

bool Animate::init(Animation* animation) {
    if (!animation) return false;
    animation_ = RefPtr<Animation>(animation);
    // 4 frames of 0.1 s looped twice give 0.8 s. The value is taken once, here.
    return initWithDuration(animation->getDuration());
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No index matches -1, so the first update sets a frame even after a restart.
    shownIndex_ = -1;
    auto* sprite = dynamic_cast<Sprite*>(target);
    if (sprite && animation_->getRestoreOriginalFrame() && !animation_->getFrames().empty()) {
        originalFrame_ = animation_->getFrames().front();
    }
}

void Animate::stop() {
    if (auto* sprite = dynamic_cast<Sprite*>(getTarget()); sprite && originalFrame_) {
        sprite->setSpriteFrame(originalFrame_.get());
    }
    ActionInterval::stop();
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(getTarget());
    const auto& frames = animation_->getFrames();
    if (!sprite || frames.empty()) return;
    size_t count = frames.size();
    // At least 1, as frames is not empty and setLoops keeps loops above 0, so total - 1 cannot
    // wrap.
    size_t total = count * animation_->getLoops();
    // Frame k is shown from k/total of the way on; the last one stays at t = 1.
    size_t step = std::min(total - 1, size_t(std::floor(double(t) * double(total) + 1e-6)));
    // With 4 frames and 2 loops, t = 0.7 gives step 5 of 8, frame 1 of the second loop.
    int index = int(step % count);
    if (index != shownIndex_) {
        sprite->setSpriteFrame(frames[size_t(index)].get());
        shownIndex_ = index;
    }
}

Animate* Animate::clone() const { return create(animation_.get()); }

}  // namespace tk
