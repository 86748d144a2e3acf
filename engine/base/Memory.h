#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pc {

/// Hands the heap's free pages back to the system, at a scene change. The C library's allocator
/// keeps what is freed for later use, so without this a run's resident memory only ever follows
/// its highest mark, never what it holds. The large buffers kept for reuse (ReusableBuffers) are
/// aged first: those no scene has asked for since the change before last go back too.
void ReleaseFreeMemory();

/// The process's resident memory now, in kB; 0 when it cannot be read.
int64_t ResidentKb();

/// Large byte buffers (picture pixels) that are freed and asked for again at the same sizes a
/// moment later: a level's textures go at a scene change and the next level's, of the same
/// sizes, come at once. A buffer given back is kept, its pages resident, for the next request of
/// its exact size, which then costs no fresh pages from the system. What is kept is bounded (the
/// oldest go first) and aged at each ReleaseFreeMemory. Safe from any thread.
class ReusableBuffers {
public:
    /// Buffers below this are left to the allocator.
    static constexpr size_t kMinBytes = 256 * 1024;
    /// At most this much is kept at once.
    static constexpr size_t kMaxKeptBytes = 20 * 1024 * 1024;

    enum class Contents {
        Zero, ///< every byte 0
        Any,  ///< whatever the buffer held: for a caller that writes every byte
    };

    /// A buffer of exactly `bytes` bytes: a kept one of that size if there is one.
    static std::vector<uint8_t> Take(size_t bytes, Contents contents);
    /// Keeps the buffer for a later Take of its size (a small one is just freed).
    static void Give(std::vector<uint8_t>&& buffer);
    /// The bytes kept now.
    static size_t KeptBytes();
    /// Frees every kept buffer.
    static void Clear();
    /// One scene change: frees the buffers kept since before the previous one and not taken.
    static void Age();
};

} // namespace pc
