#pragma once

#include <QLatin1String>
#include <QString>

// The short texts that repeat through a day's samples ("26.4", "---") kept
// once: a sample read keeps the characters of the first sample that held the
// same text rather than a copy of its own. For a heat-stress run of 32,400
// samples of four boards, the copies were a third of the run's memory, and
// their allocations held the threads that read the samples back behind one
// another in the allocator. Each thread has its own pool (the samples are
// read on several at once), bounded; a text shared is an ordinary QString,
// safe to use and copy on any thread.
class SharedTexts
{
public:
    // A sample's value is a few characters; a longer text seldom repeats,
    // and is kept as it is.
    static constexpr int LongestShared = 16;
    // Enough for the values of a day's samples; when full, a pool starts
    // again (the texts kept so far stay with the samples that hold them).
    static constexpr int PoolSize = 8192;

    // `text`, or the equal text this thread kept before.
    static QString shared(const QString &text);
    // The same for characters read from a file's text, from a pool of
    // their own: a text this thread kept before is found without making a
    // string of it first.
    static QString shared(QLatin1String text);
};
