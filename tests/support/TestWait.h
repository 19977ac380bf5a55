#pragma once

#include <QVariant>
#include <QtTest>

#include <functional>

class QProcess;

// The suite's one limit for a wait on something filled asynchronously (table
// rows, charts, pages, dialogs, files): a check waits for its condition with
// the WAIT_ macros below, never a fixed time. The limit only ends a wait that
// failed, so it is generous: room for a debug build on two busy cores with
// shaken delays (core/Shake.h), several times that under the sanitizers.
//
// Long work (a report of a day of samples, a file of days read, an outside
// program) is never given a limit as a whole, which a loaded machine reaches
// however large it is: its wait lasts while the work moves, and the limit
// counts only the time in which nothing moved (WAIT_VERIFY_WHILE_MOVING).
namespace TestWait {

constexpr int sanitizerFactor()
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return 4;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
    return 4;
#else
    return 1;
#endif
#else
    return 1;
#endif
}

// The limit of a wait for what a step brings about (a page, a dialog, rows),
// and of the time long work may stand still.
constexpr int limitMs = 20000 * sanitizerFactor();

// What long work has done so far: a value that changes whenever the work
// moves on (pages written, points fed, the processor time of a program).
using Progress = std::function<QVariant()>;

// Waits until `done` holds while `progress` keeps changing: the limit counts
// from its last change, so only `stillMs` in which nothing moved ends the
// wait. Empty when `done` came to hold; otherwise what the failure says.
QByteArray whileMoving(const std::function<bool()> &done, const Progress &progress,
                       int stillMs = limitMs);

// The progress of work on the process's other threads (a worker saving, reading
// or writing a report, samples read on a thread of their own): it moves while
// they use at least a hundredth of a core, as work does on the busiest machine,
// and stands while they are blocked or idle. Each call gives a progress of its own.
Progress workersProgress();

// The progress of an outside program: the processor time it and its children
// have used, and the output it has given.
//
// A process started detached (its parent gone before it, or in a session of
// its own) has left the program's tree: neither this nor tests/run-watched.sh
// counts its work, and a test waiting for that work would read it as stuck.
// So no test waits for work done by one: the detached processes the tests
// start (one that holds a line, NamesakeTerminal.h) only hold what they hold.
Progress programProgress(const QProcess &program);

// Waits for a started program to end, as long as it moves.
bool programFinished(QProcess &program);

} // namespace TestWait

#define WAIT_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, TestWait::limitMs)
#define WAIT_VERIFY2(expr, message) QTRY_VERIFY2_WITH_TIMEOUT(expr, message, TestWait::limitMs)
#define WAIT_COMPARE(actual, expected)                                                             \
    QTRY_COMPARE_WITH_TIMEOUT(actual, expected, TestWait::limitMs)
// Waits for long work to bring `expr` about while its progress (a
// TestWait::Progress, last) moves.
#define WAIT_VERIFY_WHILE_MOVING(expr, ...)                                                        \
    do {                                                                                           \
        const QByteArray stood = TestWait::whileMoving([&] { return bool(expr); }, __VA_ARGS__);   \
        QVERIFY2(stood.isEmpty(), ("'" #expr "' " + stood).constData());                           \
    } while (false)
