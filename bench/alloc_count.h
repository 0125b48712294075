// Heap allocations of the whole process, counted by replacing operator new.
#pragma once

#include <cstdint>

namespace bench {

// Every operator new since the program started.
std::uint64_t allocations();

}  // namespace bench
