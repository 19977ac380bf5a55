#pragma once

#include <memory>

#ifdef __GLIBC__
#include <malloc.h>
#endif

// Whether a large buffer taken now is a mapping of its own, once the heaps
// have given back their free pages as the application's release does; always
// true where the C library's allocator is not the one in use (under the
// address or the thread sanitizer).
inline bool largeBufferIsMappedApart()
{
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    malloc_trim(0);
    const size_t mapped = mallinfo2().hblks;
    const std::unique_ptr<char[]> buffer(new char[1024 * 1024]);
    // An optimising compiler drops an allocation nothing reads; the empty
    // statement below is said to read the buffer, so the allocation stays.
    asm volatile("" : : "r"(buffer.get()) : "memory");
    return mallinfo2().hblks == mapped + 1;
#else
    return true;
#endif
}
