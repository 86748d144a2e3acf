/*
 * Keeps large freed buffers for reuse and gives idle heap memory back to the system. Give appends
 * at the back of one queue and Take searches it from there, while the size limit and Age remove
 * from the front, the oldest end. A mutex guards the queue, its byte total and the scene count.
 * Buffers dropped from the store are destroyed after it is unlocked, so other threads do not wait
 * for the frees.
 */
#include "engine/base/Memory.h"

#include <algorithm>
#include <deque>
#include <fstream>
#include <mutex>

#include <unistd.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace pc {

namespace {

struct KeptBuffer {
    std::vector<uint8_t> bytes;
    /// The scene change count when it was given back.
    uint64_t givenAt;
};

struct BufferStore {
    std::mutex mutex;
    /// Oldest first.
    std::deque<KeptBuffer> kept;
    // Equals the sum of the sizes in kept, so each insertion or removal must adjust it under the
    // same lock.
    size_t keptBytes = 0;
    uint64_t sceneChanges = 0;
};

BufferStore& Store() {
    static BufferStore store;
    return store;
}

// The buffers leave the store under the lock and are freed after it.
std::vector<KeptBuffer> TakeOutIf(BufferStore& store, auto&& condition) {
    std::vector<KeptBuffer> out;
    // Stopping at the first buffer that fails the test is enough for Age, as givenAt never
    // decreases from front to back.
    while (!store.kept.empty() && condition(store.kept.front())) {
        store.keptBytes -= store.kept.front().bytes.size();
        out.push_back(std::move(store.kept.front()));
        store.kept.pop_front();
    }
    return out;
}

} // namespace

void ReleaseFreeMemory() {
    ReusableBuffers::Age();
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

int64_t ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    int64_t size = 0, resident = 0;
    if (!(statm >> size >> resident)) {
        return 0;
    }
    // The second field counts pages: 1000 pages of 4096 bytes make 4000 kB.
    return resident * sysconf(_SC_PAGESIZE) / 1024;
}

std::vector<uint8_t> ReusableBuffers::Take(size_t bytes, Contents contents) {
    if (bytes >= kMinBytes) {
        BufferStore& store = Store();
        std::unique_lock lock(store.mutex);
        // Newest first: the likeliest to be resident still.
        auto found =
            std::find_if(store.kept.rbegin(), store.kept.rend(),
                         [&](const KeptBuffer& kept) { return kept.bytes.size() == bytes; });
        if (found != store.kept.rend()) {
            std::vector<uint8_t> buffer = std::move(found->bytes);
            // A reverse iterator's base points one element past it, so it is advanced first to
            // erase the buffer just emptied.
            store.kept.erase(std::next(found).base());
            store.keptBytes -= bytes;
            lock.unlock();
            if (contents == Contents::Zero) {
                std::fill(buffer.begin(), buffer.end(), uint8_t{0});
            }
            return buffer;
        }
    }
    return std::vector<uint8_t>(bytes);
}

void ReusableBuffers::Give(std::vector<uint8_t>&& buffer) {
    std::vector<uint8_t> given = std::move(buffer);
    buffer.clear();
    // A buffer above the whole limit would push out every other one and then itself.
    if (given.size() < kMinBytes || given.size() > kMaxKeptBytes) {
        return;
    }
    BufferStore& store = Store();
    std::vector<KeptBuffer> dropped;
    {
        std::lock_guard lock(store.mutex);
        const size_t size = given.size();
        store.kept.push_back({std::move(given), store.sceneChanges});
        store.keptBytes += size;
        // The newcomer fits the limit alone, so the loop ends before reaching it.
        dropped =
            TakeOutIf(store, [&](const KeptBuffer&) { return store.keptBytes > kMaxKeptBytes; });
    }
}

size_t ReusableBuffers::KeptBytes() {
    BufferStore& store = Store();
    std::lock_guard lock(store.mutex);
    return store.keptBytes;
}

void ReusableBuffers::Clear() {
    BufferStore& store = Store();
    // Declared before the lock, so it is destroyed after the lock is released.
    std::vector<KeptBuffer> dropped;
    std::lock_guard lock(store.mutex);
    dropped = TakeOutIf(store, [](const KeptBuffer&) { return true; });
}

void ReusableBuffers::Age() {
    BufferStore& store = Store();
    std::vector<KeptBuffer> dropped;
    std::lock_guard lock(store.mutex);
    ++store.sceneChanges;
    // A buffer given at count 5 survives the change to 6 and goes at 7.
    dropped = TakeOutIf(
        store, [&](const KeptBuffer& kept) { return kept.givenAt + 2 <= store.sceneChanges; });
}

} // namespace pc
