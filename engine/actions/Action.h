// Action bases: Action (tagged, stepped by the action manager), FiniteTimeAction (has a duration),
// ActionInterval (the base game actions derive from: update(t) with t from 0 to 1) and ActionInstant.
#pragma once

#include "engine/base/Ref.h"

namespace tk {

class Node;

class Action : public Ref {
  public:
    static constexpr int INVALID_TAG = -1;

    // A fresh copy, not started.
    virtual Action* clone() const = 0;
    // The action that undoes this one, not started; null when there is no natural reverse.
    virtual Action* reverse() const { return nullptr; }
    virtual bool isDone() const { return true; }
    // Never done by itself (an endless repeat): speeding time up does not end it.
    virtual bool isEndless() const { return false; }
    virtual void startWithTarget(Node* target);
    // Called once when the action ends or is stopped; the action forgets its target.
    virtual void stop();
    // Advances by dt seconds.
    virtual void step(float dt) {}
    // Seconds during which stepping this running action changes nothing on its target (a wait); 0 when
    // the next step may.
    virtual double quietFor() const { return 0; }
    // Applies progress t (0 to 1).
    virtual void update(float t) {}

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    // Feedback the player must see (a refusal): the action takes its whole length even while actions are
    // instant.
    void setKeepsItsTime(bool keeps) { keepsItsTime_ = keeps; }
    bool keepsItsTime() const { return keepsItsTime_; }

  protected:
    Action() = default;
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;

  private:
    int tag_ = INVALID_TAG;
    bool keepsItsTime_ = false;
};

class FiniteTimeAction : public Action {
  public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override { return nullptr; }
    // quietFor, counted from `local` seconds into this action.
    virtual double quietFrom(double local) const { return 0; }

  protected:
    float duration_ = 0;
};

class ActionInterval : public FiniteTimeAction {
  public:
    bool initWithDuration(float duration);
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    // Seconds since start.
    double getElapsed() const { return elapsed_; }
    double quietFor() const override { return quietFrom(elapsed_); }
    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override { return nullptr; }

  private:
    double elapsed_ = 0;
    bool firstTick_ = true;
};

class ActionInstant : public FiniteTimeAction {
  public:
    bool isDone() const override { return done_; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override { return nullptr; }

  private:
    bool done_ = false;
};

// Fills in create() for action classes whose init takes the arguments of create().
template <class T, class... Args>
T* createAction(Args&&... args) {
    T* action = new T();
    return autoreleaseIfInitialised(action, action->init(static_cast<Args&&>(args)...));
}

}  // namespace tk
