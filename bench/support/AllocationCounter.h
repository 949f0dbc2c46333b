// Counts heap allocations made by the calling thread, so benchmarks can report allocations per
// iteration. Link AllocationCounter.cpp into a benchmark to replace the global operator new.
#pragma once

#include <cstddef>

namespace bench {
size_t allocationCount();
}
