#pragma once
// Intrusive reference counting. Objects start with one reference; create() functions hand that
// reference to the autorelease pool, which drops it at the end of the frame.

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    /// Adds one reference.
    void retain();
    /// Drops one reference; the object is deleted when the last one goes.
    void release();
    /// Hands one reference to the current autorelease pool (dropped at the end of the frame).
    Ref* autorelease();
    /// Current number of references.
    [[nodiscard]] unsigned getReferenceCount() const { return refCount_; }

protected:
    Ref();
    virtual ~Ref();

private:
    unsigned refCount_ = 1;
};

/// Creation helper for the create() pattern: new T, init(args...), autorelease; null on failure.
template <class T, class... Args>
T* createAutoreleased(Args&&... args) {
    T* obj = new T();
    if (obj->init(static_cast<Args&&>(args)...)) {
        obj->autorelease();
        return obj;
    }
    delete obj;
    return nullptr;
}

}  // namespace engine
