#pragma once

#include <QCoreApplication>
#include <QString>

// How much memory a data file may take once read, shown and reported: beside
// what any file's page and report take (DataFileCensus::PageBytes) and a
// fixed allowance, at most twenty times the size of its content (its JSON
// text without the whitespace between tokens, so that the same data laid out
// another way gets the same verdict: a file the application saved, indented,
// holds three to five times its content, and its samples take up to a dozen
// times their content), and no more than the process can take
// (AvailableMemory). A file whose estimate (DataFileCensus) is past either is
// refused before that memory is spent: no file the reader accepts ends the
// application for lack of memory. A file's runs and lists cost their objects
// whatever they hold, so a file of millions of runs or elements holding next
// to nothing (a few bytes each) would take fifty times its size and more.
class FileMemoryBound
{
    Q_DECLARE_TR_FUNCTIONS(FileMemoryBound)

public:
    static constexpr int TimesContentSize = 20;
    static constexpr qint64 AllowanceBytes = qint64(64) << 20;

    // Why a file whose content of `contentBytes` would take `memoryBytes`
    // (its page and report included) is refused, for the user, or an empty
    // text when it is not. A negative `availableBytes` tells nothing of the
    // machine.
    static QString refusal(qint64 memoryBytes, qint64 contentBytes, qint64 availableBytes);
    // The same against what the process can take now.
    static QString refusal(qint64 memoryBytes, qint64 contentBytes);
    // Why taking `memoryBytes` more is refused for want of memory (more than
    // `availableBytes`, or than the process can take now), or an empty text.
    static QString shortage(qint64 memoryBytes, qint64 availableBytes);
    static QString shortage(qint64 memoryBytes);
};
