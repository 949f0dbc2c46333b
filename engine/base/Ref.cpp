#include "engine/base/Ref.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace eng {

void Ref::release() {
    if (!ENG_CHECK(_referenceCount > 0, "release of an object that is already dead")) return;
    if (--_referenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::shared().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::shared() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::drain() {
    // Destructors may autorelease more objects; keep going until nothing is pending.
    while (!_objects.empty()) {
        _draining.swap(_objects);
        for (Ref* r : _draining)
            r->release();
        _draining.clear();
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

}  // namespace eng
