// Actions that change one property of their target over a duration: move, scale, rotate, fade, tint,
// and the plain delay.
#pragma once

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Types.h"

namespace tk {

// Declares the actions that animate a single node property, plus a delay that only lets time pass.
// The absolute kinds keep a final value, and the relative kinds keep a change applied to whatever
// the node has when the action starts. Two classes share code across that divide: MoveTo fills in
// the change that MoveBy uses, and ScaleBy keeps factors in the fields where ScaleTo has final
// scales. A clone is built from the settings alone, so it must be started before it is updated.
class MoveBy : public ActionInterval {
  public:
    static MoveBy* create(float duration, const Vec2& delta) { return createAction<MoveBy>(duration, delta); }
    bool init(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;
    MoveBy* reverse() const override;

  protected:
    // Protected because MoveTo works out delta_ anew at each start. In a plain MoveBy, delta_ is
    // fixed by init and only start_ changes.
    Vec2 delta_, start_;
};

class MoveTo : public MoveBy {
  public:
    static MoveTo* create(float duration, const Vec2& position) {
        return createAction<MoveTo>(duration, position);
    }
    bool init(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveTo* clone() const override;
    // The way back depends on a position known only once the move has started, so there is no
    // reverse and callers must expect null. The inherited version would return a MoveBy built from
    // whatever delta_ holds at the time.
    MoveTo* reverse() const override { return nullptr; }

  private:
    Vec2 end_;
};

class ScaleTo : public ActionInterval {
  public:
    // One value serves both axes, so the node ends with equal x and y scales.
    static ScaleTo* create(float duration, float scale) {
        return createAction<ScaleTo>(duration, scale, scale);
    }
    static ScaleTo* create(float duration, float sx, float sy) {
        return createAction<ScaleTo>(duration, sx, sy);
    }
    bool init(float duration, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;

  protected:
    // The end values are final scales here but factors in ScaleBy. The start and delta values mean
    // nothing until startWithTarget has set them.
    float endX_ = 1, endY_ = 1, startX_ = 1, startY_ = 1, deltaX_ = 0, deltaY_ = 0;
};

// Multiplies the scale at start by the factors.
class ScaleBy : public ScaleTo {
  public:
    // There is no init in this class: ScaleTo::init stores the factors in endX_ and endY_, and
    // startWithTarget below gives them their different meaning.
    static ScaleBy* create(float duration, float scale) {
        return createAction<ScaleBy>(duration, scale, scale);
    }
    static ScaleBy* create(float duration, float sx, float sy) {
        return createAction<ScaleBy>(duration, sx, sy);
    }
    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;
};

// Turns the shorter way to the given angle (degrees, clockwise).
class RotateTo : public ActionInterval {
  public:
    static RotateTo* create(float duration, float degrees) {
        return createAction<RotateTo>(duration, degrees);
    }
    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;

  private:
    // end_ stays as given. Once started, start_ is less than a full turn in either direction and
    // delta_ lies within -180..180.
    float end_ = 0, start_ = 0, delta_ = 0;
};

// Turns by a signed angle without looking for a shorter way: 720 makes two full turns, and -90 a
// quarter turn back.
class RotateBy : public ActionInterval {
  public:
    static RotateBy* create(float duration, float degrees) {
        return createAction<RotateBy>(duration, degrees);
    }
    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

  private:
    float delta_ = 0, start_ = 0;
};

class FadeTo : public ActionInterval {
  public:
    static FadeTo* create(float duration, uint8_t opacity) { return createAction<FadeTo>(duration, opacity); }
    bool init(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;

  protected:
    // No difference is stored, since it can be negative and would not fit in uint8_t; lerpChannel
    // works it out in int.
    uint8_t end_ = 255, start_ = 255;
};

// Starts from the opacity the node has, not from 0, so a node already at 255 shows no change. Set
// the opacity to 0 first for a full fade.
class FadeIn : public FadeTo {
  public:
    static FadeIn* create(float duration) { return createAction<FadeIn>(duration); }
    bool init(float duration) { return FadeTo::init(duration, 255); }
    FadeIn* clone() const override { return create(getDuration()); }
    // FadeOut is declared further down, so the return type is the shared base and the body is in
    // the source file.
    FadeTo* reverse() const override;
};

// Changes the opacity only. The action itself neither hides the node nor removes it from its
// parent when it ends.
class FadeOut : public FadeTo {
  public:
    static FadeOut* create(float duration) { return createAction<FadeOut>(duration); }
    bool init(float duration) { return FadeTo::init(duration, 0); }
    FadeOut* clone() const override { return create(getDuration()); }
    FadeTo* reverse() const override;
};

class TintTo : public ActionInterval {
  public:
    static TintTo* create(float duration, const Color3B& color) {
        return createAction<TintTo>(duration, color);
    }
    // Packs the channels into a Color3B and uses the overload above, so both forms reach the same
    // init.
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b) {
        return create(duration, Color3B(r, g, b));
    }
    bool init(float duration, const Color3B& color);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override;

  private:
    Color3B end_, start_;
};

// Adds signed amounts to each channel (the result is clamped to 0..255).
class TintBy : public ActionInterval {
  public:
    static TintBy* create(float duration, int16_t dr, int16_t dg, int16_t db) {
        return createAction<TintBy>(duration, dr, dg, db);
    }
    bool init(float duration, int16_t dr, int16_t dg, int16_t db);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintBy* clone() const override;
    TintBy* reverse() const override;

  private:
    // Signed and wider than a channel, because a change may be anything from -255 to 255.
    int16_t dr_ = 0, dg_ = 0, db_ = 0;
    Color3B start_;
};

// Has no update of its own and leaves the target alone; in a Sequence it puts a pause between two
// members. Waiting is the same in both directions, so reverse is a plain copy.
class DelayTime : public ActionInterval {
  public:
    static DelayTime* create(float duration) { return createAction<DelayTime>(duration); }
    bool init(float duration) { return initWithDuration(duration); }
    DelayTime* clone() const override { return create(getDuration()); }
    DelayTime* reverse() const override { return create(getDuration()); }
    // The whole remainder of the delay is quiet. With a duration of 2 and local at 0.5 the result
    // is 1.5, and past the end it is 0, not negative.
    double quietFrom(double local) const override { return std::max(0.0, double(getDuration()) - local); }
};

}  // namespace tk
