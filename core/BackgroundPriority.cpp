#include "BackgroundPriority.h"

#include <QtGlobal>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace {

// Low enough that a busy worker leaves the GUI thread about nine tenths of a
// shared core, not so low that other programs' work starves it.
constexpr int kBackgroundNice = 10;

} // namespace

void BackgroundPriority::lowerCurrentThread()
{
#ifdef Q_OS_LINUX
    // Linux keeps a nice value per thread: this one's own id changes only it.
    const auto thread = static_cast<id_t>(syscall(SYS_gettid));
    const int current = getpriority(PRIO_PROCESS, thread);
    if (current < kBackgroundNice)
        setpriority(PRIO_PROCESS, thread, kBackgroundNice);
#endif
}
