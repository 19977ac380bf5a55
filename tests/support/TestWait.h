#pragma once

#include <QtTest>

// The suite's one limit for a wait on something filled asynchronously (table
// rows, charts, pages, dialogs, files): a check waits for its condition with
// the WAIT_ macros below, never a fixed time. The limit only ends a wait that
// failed, so it is generous: room for a debug build on two busy cores with
// shaken delays (core/Shake.h), several times that under the sanitizers.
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

// The limit of a wait for what a step brings about (a page, a dialog, rows).
constexpr int limitMs = 20000 * sanitizerFactor();
// The limit of a wait for long work to end (a report of a day of samples, a
// file of several days read).
constexpr int longWorkMs = 6 * limitMs;

} // namespace TestWait

#define WAIT_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, TestWait::limitMs)
#define WAIT_VERIFY2(expr, message) QTRY_VERIFY2_WITH_TIMEOUT(expr, message, TestWait::limitMs)
#define WAIT_COMPARE(actual, expected)                                                             \
    QTRY_COMPARE_WITH_TIMEOUT(actual, expected, TestWait::limitMs)
