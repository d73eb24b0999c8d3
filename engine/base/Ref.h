// Reference counting for engine objects: retain/release, and the autorelease pool the director drains
// after every frame. Objects start with one reference owned by whoever created them.
#pragma once

#include <cstddef>
#include <vector>

namespace tk {

class Ref {
  public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    void retain();
    // Drops one reference; the object is deleted when none is left.
    void release();
    // Hands the creator's reference to the pool, which releases it when it is drained.
    Ref* autorelease();
    unsigned getReferenceCount() const { return refCount_; }

  protected:
    Ref() = default;

  private:
    unsigned refCount_ = 1;
};

class AutoreleasePool {
  public:
    static AutoreleasePool& getInstance();
    void addObject(Ref* object);
    // Releases every object handed in so far (objects released here may add new ones: they wait).
    void clear();
    bool contains(const Ref* object) const;
    size_t size() const { return objects_.size(); }

  private:
    std::vector<Ref*> objects_;
};

// The usual factory tail: autoreleases `object` when `initialised`, deletes it otherwise.
template <class T>
T* autoreleaseIfInitialised(T* object, bool initialised) {
    if (!initialised) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace tk

// Defines `static T* create()` that constructs, runs init() and autoreleases (null when init fails).
#define TK_CREATE_FUNC(T)                                              \
    static T* create() {                                               \
        T* object = new T();                                           \
        return ::tk::autoreleaseIfInitialised(object, object->init()); \
    }
