// Easing wrappers: run an interval action with its progress reshaped by a curve.
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

namespace tk {

class ActionEase : public ActionInterval {
  public:
    bool init(ActionInterval* inner);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return inner_.get(); }

  protected:
    virtual float ease(float t) const = 0;
    RefPtr<ActionInterval> inner_;
};

// An ease shaped by a rate (the exponent of the curve).
class EaseRateAction : public ActionEase {
  public:
    bool init(ActionInterval* inner, float rate);

  protected:
    float rate_ = 2;
};

// t^rate: slow start.
class EaseIn : public EaseRateAction {
  public:
    static EaseIn* create(ActionInterval* inner, float rate) { return createAction<EaseIn>(inner, rate); }
    EaseIn* clone() const override;

  protected:
    float ease(float t) const override;
};

// t^(1/rate): slow end.
class EaseOut : public EaseRateAction {
  public:
    static EaseOut* create(ActionInterval* inner, float rate) { return createAction<EaseOut>(inner, rate); }
    EaseOut* clone() const override;

  protected:
    float ease(float t) const override;
};

// Overshoots the end a little and settles back.
class EaseBackOut : public ActionEase {
  public:
    static EaseBackOut* create(ActionInterval* inner) { return createAction<EaseBackOut>(inner); }
    EaseBackOut* clone() const override;

  protected:
    float ease(float t) const override;
};

class EaseSineInOut : public ActionEase {
  public:
    static EaseSineInOut* create(ActionInterval* inner) { return createAction<EaseSineInOut>(inner); }
    EaseSineInOut* clone() const override;

  protected:
    float ease(float t) const override;
};

}  // namespace tk
