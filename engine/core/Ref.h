#pragma once
// Intrusive reference counting. Objects start with one reference; create() functions hand that
// reference to the autorelease pool, which drops it at the end of the frame.

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    /// Adds one reference. Inline, as is the common case of release: every frame's draw list and action pass take
    /// and drop references by the hundred.
    void retain() { ++refCount_; }
    /// Drops one reference; the object is deleted when the last one goes.
    void release() {
        if (refCount_ > 1) {
            --refCount_;
            return;
        }
        releaseLast();
    }
    /// Hands one reference to the current autorelease pool (dropped at the end of the frame).
    Ref* autorelease();
    /// Current number of references.
    [[nodiscard]] unsigned getReferenceCount() const { return refCount_; }

protected:
    Ref();
    virtual ~Ref();

private:
    void releaseLast();

    unsigned refCount_ = 1;
};

/// Builds objects for createAutoreleased; classes whose constructor is not public befriend it.
struct Creation {
    template <class T>
    static T* make() {
        return new T();
    }
};

/// The one creation helper behind every create(): new T, init(args...), autorelease. Null when
/// init fails (the object is released, never deleted by hand).
template <class T, class... Args>
T* createAutoreleased(Args&&... args) {
    T* obj = Creation::make<T>();
    if (!obj->init(static_cast<Args&&>(args)...)) {
        obj->release();
        return nullptr;
    }
    obj->autorelease();
    return obj;
}

/// The same through a named initialiser: createAutoreleased<Sprite>(&Sprite::initWithTexture, tex, rect).
template <class T, class Base, class... Params, class... Args>
T* createAutoreleased(bool (Base::*initialise)(Params...), Args&&... args) {
    T* obj = Creation::make<T>();
    if (!(obj->*initialise)(static_cast<Args&&>(args)...)) {
        obj->release();
        return nullptr;
    }
    obj->autorelease();
    return obj;
}

}  // namespace engine
