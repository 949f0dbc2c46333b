// Reference counting. An object starts with one reference owned by its creator; create()
// functions hand that reference to the autorelease pool, which drops it at the end of the
// frame, so an object nobody retained by then is destroyed. Not thread-safe: the engine has
// one thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace eng {

class Ref {
  public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++_referenceCount; }
    // Destroys the object when the count reaches zero.
    void release();
    // Schedules one release at the end of the current frame.
    Ref* autorelease();

  protected:
    Ref() = default;
    virtual ~Ref() = default;

  private:
    uint32_t _referenceCount = 1;
};

// The pending releases of the current frame. The director drains it after each frame.
class AutoreleasePool {
  public:
    static AutoreleasePool& shared();
    void add(Ref* object) { _objects.push_back(object); }
    // Releases everything added so far, including objects added by destructors that run
    // during the drain.
    void drain();
    bool contains(const Ref* object) const;
    size_t size() const { return _objects.size(); }

  private:
    std::vector<Ref*> _objects;
    std::vector<Ref*> _draining;
};

// An owning pointer: retains what it holds, releases it when reset or destroyed.
template <class T>
class RefPtr {
  public:
    RefPtr() = default;
    RefPtr(T* p) : _p(p) {  // NOLINT(google-explicit-constructor): reads like a raw pointer
        if (_p) _p->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o._p) {}
    RefPtr(RefPtr&& o) noexcept : _p(std::exchange(o._p, nullptr)) {}
    ~RefPtr() { reset(); }
    RefPtr& operator=(const RefPtr& o) {
        RefPtr(o).swap(*this);
        return *this;
    }
    RefPtr& operator=(RefPtr&& o) noexcept {
        RefPtr(std::move(o)).swap(*this);
        return *this;
    }
    RefPtr& operator=(T* p) {
        RefPtr(p).swap(*this);
        return *this;
    }
    void reset() {
        if (T* p = std::exchange(_p, nullptr)) p->release();
    }
    void swap(RefPtr& o) noexcept { std::swap(_p, o._p); }
    T* get() const { return _p; }
    T* operator->() const { return _p; }
    T& operator*() const { return *_p; }
    explicit operator bool() const { return _p != nullptr; }
    bool operator==(const T* p) const { return _p == p; }

  private:
    T* _p = nullptr;
};

// The two-phase construction every engine and game object follows: construct, then init();
// a failed init yields null. The result belongs to the autorelease pool.
template <class T, class... Args>
T* createAutoreleased(Args&&... initArgs) {
    T* p = new T();
    if (!p->init(std::forward<Args>(initArgs)...)) {
        p->release();
        return nullptr;
    }
    p->autorelease();
    return p;
}

}  // namespace eng
