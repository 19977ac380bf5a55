/*
 * Rounds a buffer's byte span inward to whole pages and asks the Linux kernel, through madvise, to
 * fault those pages in ahead of writing or to drop them; on other platforms neither call touches
 * memory.
 */
#include "MemoryPages.h"

#include <QtGlobal>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#include <unistd.h>
#endif

void MemoryPages::makePresent(char *data, qint64 size)
{
#ifdef Q_OS_LINUX
    static const quintptr page = quintptr(sysconf(_SC_PAGESIZE));
    // Begin rounds up and end rounds down, so only pages wholly inside the span are advised; with
    // 4096-byte pages, data at 4100 and size 10000 give 8192 to 12288.
    const quintptr begin = (quintptr(data) + page - 1) / page * page;
    const quintptr end = quintptr(data + size) / page * page;
#ifdef MADV_POPULATE_WRITE
    // A kernel without it refuses the call, and the pages fault as before.
    if (end > begin)
        madvise(reinterpret_cast<void *>(begin), end - begin, MADV_POPULATE_WRITE);
#endif
#else
    Q_UNUSED(data)
    Q_UNUSED(size)
#endif
}

int MemoryPages::giveBack(char *text, int from, int to)
{
#ifdef Q_OS_LINUX
    static const quintptr page = quintptr(sysconf(_SC_PAGESIZE));
    const quintptr begin = (quintptr(text + from) + page - 1) / page * page;
    const quintptr end = quintptr(text + to) / page * page;
    // No whole page fits: from is returned so the next call starts from the same byte.
    if (end <= begin)
        return from;
    madvise(reinterpret_cast<void *>(begin), end - begin, MADV_DONTNEED);
    return int(end - quintptr(text));
#else
    Q_UNUSED(text)
    Q_UNUSED(from)
    return to;
#endif
}
