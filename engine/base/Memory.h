#pragma once

#include <cstdint>

namespace pc {

/// Hands the heap's free pages back to the system. The C library's allocator keeps what is
/// freed for later use, so without this a run's resident memory only ever follows its highest
/// mark, never what it holds.
void ReleaseFreeMemory();

/// The process's resident memory now, in kB; 0 when it cannot be read.
int64_t ResidentKb();

} // namespace pc
