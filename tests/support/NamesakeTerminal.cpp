#include "NamesakeTerminal.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

enum class Step
{
    Ready,
    Fork,
    Namespace,
    Private,
    Mount,
    Terminal,
    Unlock,
    Open
};

const char *stepText(Step step)
{
    switch (step) {
    case Step::Ready:
        return "ready";
    case Step::Fork:
        return "fork";
    case Step::Namespace:
        return "a mount namespace of its own (unshare)";
    case Step::Private:
        return "keeping its mounts to itself";
    case Step::Mount:
        return "a devpts instance of its own";
    case Step::Terminal:
        return "a pseudo-terminal of the number";
    case Step::Unlock:
        return "unlocking it";
    case Step::Open:
        return "opening it";
    }
    return "?";
}

// What the holder says once it holds its terminal, or where it failed.
struct Report
{
    pid_t pid = 0;
    Step step = Step::Fork;
    int error = 0;
};

void say(int channel, Step step, int error)
{
    const Report report{::getpid(), step, error};
    (void)!::write(channel, &report, sizeof report);
}

[[noreturn]] void fail(int channel, Step step, int error = errno)
{
    say(channel, step, error);
    ::_exit(1);
}

// Closes every descriptor above the standard ones but `a` and `b`: the holder
// must hold no line of this process's.
void closeAllBut(int a, int b)
{
    const unsigned low = unsigned(std::min(a, b));
    const unsigned high = unsigned(std::max(a, b));
    if (low > 3)
        ::close_range(3, low - 1, 0);
    if (high > low + 1)
        ::close_range(low + 1, high - 1, 0);
    ::close_range(high + 1, UINT_MAX, 0);
}

// In a forked child of a process with threads: system calls alone. Says
// where it failed, or holds its terminal until `hold` ends.
[[noreturn]] void holdNamesake(int number, const char *node, int channel, int hold)
{
    closeAllBut(channel, hold);
    // A user namespace gives the right to mount to any user where the
    // machine allows them; root may do without one.
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 && ::unshare(CLONE_NEWNS) != 0)
        fail(channel, Step::Namespace);
    // Nothing mounted here may reach the machine's own /dev/pts.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        fail(channel, Step::Private);
    if (::mount("devpts", "/dev/pts", "devpts", 0, "newinstance,ptmxmode=0666") != 0)
        fail(channel, Step::Mount);
    // A fresh instance numbers its terminals from 0: each one opened until
    // the number is kept, so that the next is not given it.
    int master = -1;
    int got = -1;
    while (got < number) {
        master = ::open("/dev/pts/ptmx", O_RDWR | O_NOCTTY);
        if (master < 0 || ::ioctl(master, TIOCGPTN, &got) != 0)
            fail(channel, Step::Terminal);
    }
    if (got != number)
        fail(channel, Step::Terminal, 0);
    int unlocked = 0;
    if (::ioctl(master, TIOCSPTLCK, &unlocked) != 0)
        fail(channel, Step::Unlock);
    if (::open(node, O_RDWR | O_NOCTTY) < 0)
        fail(channel, Step::Open);
    say(channel, Step::Ready, 0);
    ::close(channel);
    char byte;
    ssize_t read;
    do {
        read = ::read(hold, &byte, 1);
    } while (read < 0 && errno == EINTR);
    ::_exit(0);
}

} // namespace

NamesakeTerminal::NamesakeTerminal(int number)
{
    // Built before the fork: the child of a process with threads may not
    // allocate.
    char node[32];
    std::snprintf(node, sizeof node, "/dev/pts/%d", number);
    int channel[2];
    int hold[2];
    if (::pipe2(channel, O_CLOEXEC) != 0) {
        m_failure = "no pipe";
        return;
    }
    if (::pipe2(hold, O_CLOEXEC) != 0) {
        ::close(channel[0]);
        ::close(channel[1]);
        m_failure = "no pipe";
        return;
    }
    const pid_t starter = ::fork();
    if (starter == 0) {
        const pid_t holder = ::fork();
        if (holder == 0)
            holdNamesake(number, node, channel[1], hold[0]);
        if (holder < 0)
            say(channel[1], Step::Fork, errno);
        ::_exit(0);
    }
    ::close(channel[1]);
    ::close(hold[0]);
    m_hold = hold[1];
    if (starter > 0)
        ::waitpid(starter, nullptr, 0);
    Report report;
    const ssize_t got = starter > 0 ? ::read(channel[0], &report, sizeof report) : -1;
    ::close(channel[0]);
    if (got == ssize_t(sizeof report) && report.step == Step::Ready) {
        m_pid = report.pid;
        return;
    }
    if (got != ssize_t(sizeof report)) {
        m_failure = starter > 0 ? "the holder ended without a word" : "fork failed";
        return;
    }
    m_failure = QByteArray(stepText(report.step)) + " failed";
    if (report.error != 0)
        m_failure += ": " + QByteArray(std::strerror(report.error));
}

NamesakeTerminal::~NamesakeTerminal()
{
    // The holder reads the end of its pipe and ends.
    if (m_hold >= 0)
        ::close(m_hold);
}
