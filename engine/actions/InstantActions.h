// Actions that happen at once: call-backs, removal of the target, show/hide, placement.
#pragma once

#include <functional>

#include "engine/actions/Action.h"
#include "engine/base/Types.h"

namespace tk {

// Wraps a function call or a single change to a node as an action that is over at once. The
// arguments of create are stored by init, and nothing happens to the target until update runs. The
// stored values are also what clone passes to create, so a copy has the same effect but is not
// tied to the original's target.
class CallFunc : public ActionInstant {
  public:
    static CallFunc* create(const std::function<void()>& function) {
        return createAction<CallFunc>(function);
    }
    bool init(const std::function<void()>& function);
    void update(float t) override;
    // The function object is copied with the values it captured, while captured pointers and
    // references still lead to the same objects.
    CallFunc* clone() const override { return create(function_); }
    CallFunc* reverse() const override { return create(function_); }

  private:
    std::function<void()> function_;
};

// Call-back that receives the target node.
class CallFuncN : public ActionInstant {
  public:
    static CallFuncN* create(const std::function<void(Node*)>& function) {
        return createAction<CallFuncN>(function);
    }
    bool init(const std::function<void(Node*)>& function);
    // The node handed over is the current target; without one the function is not called.
    void update(float t) override;
    CallFuncN* clone() const override { return create(function_); }

  private:
    std::function<void(Node*)> function_;
};

// Removes the target from its parent (with clean-up by default).
class RemoveSelf : public ActionInstant {
  public:
    static RemoveSelf* create(bool cleanup = true) { return createAction<RemoveSelf>(cleanup); }
    bool init(bool cleanup);
    void update(float t) override;
    RemoveSelf* clone() const override { return create(cleanup_); }

  private:
    bool cleanup_ = true;
};

class Show : public ActionInstant {
  public:
    static Show* create() { return createAction<Show>(); }
    bool init() { return true; }
    void update(float t) override;
    Show* clone() const override { return create(); }
    // Defined in the source file because Hide is not declared yet at this point. Returning Hide*
    // here would need the complete class, hence the base type.
    ActionInstant* reverse() const override;
};

class Hide : public ActionInstant {
  public:
    static Hide* create() { return createAction<Hide>(); }
    bool init() { return true; }
    void update(float t) override;
    Hide* clone() const override { return create(); }
    ActionInstant* reverse() const override { return Show::create(); }
};

// Sets an absolute position and does not record the old one, so it declares no reverse of its own.
class Place : public ActionInstant {
  public:
    static Place* create(const Vec2& position) { return createAction<Place>(position); }
    bool init(const Vec2& position);
    void update(float t) override;
    Place* clone() const override { return create(position_); }

  private:
    Vec2 position_;
};

}  // namespace tk
