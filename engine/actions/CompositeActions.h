// Actions built from others: Sequence (one after another), Spawn (together), Repeat (n times) and
// RepeatForever. Members are owned (retained) by the composite; null members are skipped.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

namespace tk {

// Groups actions so that the group is itself an interval action and can be nested in another. The
// factories hand their arguments to createAction, and the members are held through RefPtr.
// Sequence, Spawn and Repeat are driven by update with a progress value and keep their own record
// of which members or rounds are done. RepeatForever has no end to measure progress against, so it
// overrides step, which receives elapsed time instead.
class Sequence : public ActionInterval {
  public:
    // Sequence::create(a, b, c) or, in the usual style, Sequence::create(a, b, c, nullptr).
    template <class... Actions>
    static Sequence* create(Actions... actions) {
        // The cast gives the arguments one common type, so different action classes and a closing
        // nullptr fit in the same list. create(a, b, nullptr) hands on three entries, the last one
        // null.
        return createWithList({static_cast<FiniteTimeAction*>(actions)...});
    }
    static Sequence* createWithList(std::initializer_list<FiniteTimeAction*> actions) {
        return createWithVector(std::vector<FiniteTimeAction*>(actions));
    }
    static Sequence* createWithVector(const std::vector<FiniteTimeAction*>& actions) {
        return createAction<Sequence>(actions);
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Sequence* clone() const override;
    Sequence* reverse() const override;
    double quietFrom(double local) const override;

  private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    // Members of 1, 2 and 0.5 seconds have the starts 0, 1 and 3.
    std::vector<double> starts_;  // start of each member, in seconds from the start of the sequence
    size_t current_ = 0;          // first member not yet finished
    // Kept beside current_ because the index alone cannot tell a member that is running from one
    // that is still to be started.
    bool currentStarted_ = false;
};

class Spawn : public ActionInterval {
  public:
    template <class... Actions>
    static Spawn* create(Actions... actions) {
        return createWithVector({static_cast<FiniteTimeAction*>(actions)...});
    }
    static Spawn* createWithVector(const std::vector<FiniteTimeAction*>& actions) {
        return createAction<Spawn>(actions);
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Spawn* clone() const override;
    Spawn* reverse() const override;
    double quietFrom(double local) const override;

  private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    // One flag for each member, since members running together may end at different times.
    std::vector<bool> finished_;
};

class Repeat : public ActionInterval {
  public:
    static Repeat* create(FiniteTimeAction* action, unsigned times) {
        return createAction<Repeat>(action, times);
    }
    bool init(FiniteTimeAction* action, unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Repeat* clone() const override;
    Repeat* reverse() const override;
    double quietFrom(double local) const override;

  private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 0;
    unsigned completed_ = 0;
};

class RepeatForever : public ActionInterval {
  public:
    static RepeatForever* create(ActionInterval* action) { return createAction<RepeatForever>(action); }
    bool init(ActionInterval* action);
    // It never reports itself done, so it has to be stopped from outside.
    bool isDone() const override { return false; }
    bool isEndless() const override { return true; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    double quietFor() const override;
    // The pointer is borrowed: inner_ keeps its reference, and a caller that holds on to the
    // action longer needs a reference of its own.
    ActionInterval* getInnerAction() const { return inner_.get(); }

  private:
    RefPtr<ActionInterval> inner_;
};

}  // namespace tk
