#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
// Whether the allocator gave `buffer` a mapping of its own: it marks such a
// block in the size word before it (IS_MMAPPED), which tells this buffer's
// case whatever other threads map or let go of meanwhile.
inline bool isMappedApart(const char *buffer)
{
    constexpr size_t kMappedBit = 0x2;
    return (reinterpret_cast<const size_t *>(buffer)[-1] & kMappedBit) != 0;
}
#endif

// Whether a large buffer taken now is a mapping of its own, once the heaps
// have given back their free pages as the application's release does; always
// true where the C library's allocator is not the one in use (under the
// address or the thread sanitizer).
inline bool largeBufferIsMappedApart()
{
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    malloc_trim(0);
    constexpr size_t kBufferBytes = 1024 * 1024;
    // A free block of the heap as large as the buffer serves it before a
    // mapping would, whatever the threshold: such blocks, left by earlier
    // work, are taken and held until none is left, at most as many as the
    // heap's free bytes make.
    const size_t freeBytes = mallinfo2().fordblks;
    std::vector<std::unique_ptr<char[]>> taken;
    for (size_t takenBytes = 0; takenBytes <= freeBytes; takenBytes += kBufferBytes) {
        taken.emplace_back(new char[kBufferBytes]);
        // An optimising compiler drops an allocation nothing reads; the empty
        // statement below is said to read the buffer, so the allocation stays.
        asm volatile("" : : "r"(taken.back().get()) : "memory");
        if (isMappedApart(taken.back().get()))
            return true;
    }
    return false;
#else
    return true;
#endif
}
