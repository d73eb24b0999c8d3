// Holds one reference to an engine object for as long as the holder lives: retains on taking the object
// (and on every copy), releases when dropped. The one way to keep a node alive past the current call —
// across a call-back that may remove it, or until a host or timer call-back has been served:
//     RefPtr<Game> game(this);
//     host.ask([game] { if (game->isRunning()) game->update(); });
#pragma once

#include <utility>

namespace tk {

template <class T>
class RefPtr {
  public:
    RefPtr() = default;
    explicit RefPtr(T* object) : object_(object) {
        if (object_) object_->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    RefPtr& operator=(RefPtr other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }
    // Takes over the creator's reference of an object just made with `new` (no extra retain).
    static RefPtr adopt(T* created) {
        RefPtr held;
        held.object_ = created;
        return held;
    }
    ~RefPtr() {
        if (object_) object_->release();
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    void reset() { *this = RefPtr(); }

  private:
    T* object_ = nullptr;
};

}  // namespace tk
