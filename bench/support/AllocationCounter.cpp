#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
// Per thread: a frame is the main thread's, and workers (pictures decoded ahead) allocate
// whenever they finish.
thread_local size_t tAllocations = 0;
}  // namespace

namespace bench {
size_t allocationCount() {
    return tAllocations;
}
}  // namespace bench

void* operator new(std::size_t size) {
    ++tAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
