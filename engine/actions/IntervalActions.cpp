// Property actions: each captures its start value in startWithTarget and interpolates in update.
#include "engine/actions/IntervalActions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace tk {

namespace {
// Moves a property of a node from the value it has at the start towards a goal. init stores the
// goal, startWithTarget reads the node, and update writes the start plus a share t of the change,
// so startWithTarget has to come before update. Each update is worked out from the stored start
// and not from the previous frame, so rounding errors do not add up. A restart reads the node
// again, and clone passes on the goal without the start value.
uint8_t lerpChannel(int from, int to, float t) {
    // Rounding and clamping happen in int, before the narrowing cast, which would otherwise wrap
    // values outside 0..255. From 0 to 255 at t = 0.5 the result is 127.5, rounded to 128.
    return static_cast<uint8_t>(std::clamp(static_cast<int>(std::lround(from + (to - from) * t)), 0, 255));
}
}  // namespace

bool MoveBy::init(float duration, const Vec2& delta) {
    delta_ = delta;
    return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (target_) target_->setPosition(start_ + delta_ * t);
}

MoveBy* MoveBy::clone() const { return create(getDuration(), delta_); }
MoveBy* MoveBy::reverse() const { return create(getDuration(), -delta_); }

bool MoveTo::init(float duration, const Vec2& position) {
    end_ = position;
    return initWithDuration(duration);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Needs the start_ that the base call has just read. From (10, 0) to (30, 0) the change is
    // (20, 0).
    delta_ = end_ - start_;
}

void MoveTo::update(float t) {
    if (!target_) return;
    // At the end end_ itself is written, because start_ + delta_ may miss it by a float rounding
    // error.
    target_->setPosition(t >= 1 ? end_ : start_ + delta_ * t);
}

MoveTo* MoveTo::clone() const { return create(getDuration(), end_); }

bool ScaleTo::init(float duration, float sx, float sy) {
    endX_ = sx;
    endY_ = sy;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    deltaX_ = endX_ - startX_;
    deltaY_ = endY_ - startY_;
}

void ScaleTo::update(float t) {
    if (target_) target_->setScale(startX_ + deltaX_ * t, startY_ + deltaY_ * t);
}

ScaleTo* ScaleTo::clone() const { return create(getDuration(), endX_, endY_); }

void ScaleBy::startWithTarget(Node* target) {
    // Goes straight to ActionInterval, since ScaleTo's version would take the factors for final
    // scales.
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    // The factor becomes an additive change that ScaleTo::update can use: a start of 2 and a
    // factor of 3 give 2 * 3 - 2 = 4, so the scale ends at 6.
    deltaX_ = startX_ * endX_ - startX_;
    deltaY_ = startY_ * endY_ - startY_;
}

ScaleBy* ScaleBy::clone() const { return create(getDuration(), endX_, endY_); }

ScaleBy* ScaleBy::reverse() const {
    // The inverse factor undoes the scaling, 4 becoming 0.25. A factor of 0 has no inverse and
    // stays 0, which avoids the division.
    return create(getDuration(), endX_ != 0 ? 1 / endX_ : 0, endY_ != 0 ? 1 / endY_ : 0);
}

bool RotateTo::init(float duration, float degrees) {
    end_ = degrees;
    return initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Whole turns are dropped from the start, 730 becoming 10, which looks the same on screen.
    start_ = std::fmod(target->getRotation(), 360.0f);
    delta_ = std::fmod(end_ - start_, 360.0f);
    // fmod keeps the sign, so the difference can lie anywhere between -360 and 360. From 350 to 10
    // it is -340 and becomes 20; from 10 to 350 it is 340 and becomes -20. Exactly 180 either way
    // is left alone.
    if (delta_ > 180) delta_ -= 360;
    if (delta_ < -180) delta_ += 360;
}

void RotateTo::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

RotateTo* RotateTo::clone() const { return create(getDuration(), end_); }

bool RotateBy::init(float duration, float degrees) {
    delta_ = degrees;
    return initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Taken as it stands, without dropping whole turns: from 350, a turn by 20 ends at 370.
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

RotateBy* RotateBy::clone() const { return create(getDuration(), delta_); }
RotateBy* RotateBy::reverse() const { return create(getDuration(), -delta_); }

bool FadeTo::init(float duration, uint8_t opacity) {
    end_ = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_) target_->setOpacity(lerpChannel(start_, end_, t));
}

FadeTo* FadeTo::clone() const { return create(getDuration(), end_); }
// The reverse fades to 0, not back to the opacity the node had before the fade in.
FadeTo* FadeIn::reverse() const { return FadeOut::create(getDuration()); }
FadeTo* FadeOut::reverse() const { return FadeIn::create(getDuration()); }

bool TintTo::init(float duration, const Color3B& color) {
    end_ = color;
    return initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintTo::update(float t) {
    if (!target_) return;
    target_->setColor({lerpChannel(start_.r, end_.r, t), lerpChannel(start_.g, end_.g, t),
                       lerpChannel(start_.b, end_.b, t)});
}

TintTo* TintTo::clone() const { return create(getDuration(), end_); }

bool TintBy::init(float duration, int16_t dr, int16_t dg, int16_t db) {
    dr_ = dr;
    dg_ = dg;
    db_ = db;
    return initWithDuration(duration);
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintBy::update(float t) {
    if (!target_) return;
    // The sum is an int and may leave the channel's range; only the interpolated value is clamped.
    // A start of 200 with a change of 100 reaches 255 at t = 0.55 and stays there.
    target_->setColor({lerpChannel(start_.r, start_.r + dr_, t), lerpChannel(start_.g, start_.g + dg_, t),
                       lerpChannel(start_.b, start_.b + db_, t)});
}

TintBy* TintBy::clone() const { return create(getDuration(), dr_, dg_, db_); }

TintBy* TintBy::reverse() const {
    // Negation promotes to int, so each amount is cast back to int16_t. The reversed action counts
    // from the colour it finds: a channel held at 255 and changed by -100 ends at 155.
    return create(getDuration(), static_cast<int16_t>(-dr_), static_cast<int16_t>(-dg_),
                  static_cast<int16_t>(-db_));
}

}  // namespace tk
