#pragma once

#include <QCoreApplication>
#include <QString>

// How much memory a data file may take once read, shown and reported: at most
// ten times its size, beside a fixed allowance (what any file's page and
// report take), and no more than the machine can give. A file whose estimate
// (DataFileCensus) is past either is refused before that memory is spent:
// no file the reader accepts ends the application for lack of memory. A
// file's runs and lists cost their objects whatever they hold, so a file of
// millions of runs or elements holding next to nothing (a few bytes each)
// would take fifty times its size and more.
class FileMemoryBound
{
    Q_DECLARE_TR_FUNCTIONS(FileMemoryBound)

public:
    static constexpr int TimesFileSize = 10;
    static constexpr qint64 AllowanceBytes = qint64(64) << 20;

    // Why a file of `fileBytes` whose content would take `memoryBytes` is
    // refused, for the user, or an empty text when it is not. A negative
    // `availableBytes` tells nothing of the machine.
    static QString refusal(qint64 memoryBytes, qint64 fileBytes, qint64 availableBytes);
    // The same against what the machine can give now.
    static QString refusal(qint64 memoryBytes, qint64 fileBytes);

    // The memory the process may still take: what the system has available
    // (free, or given back by its caches), within the process's limits of
    // address space and data; -1 when none of them can be read.
    static qint64 availableBytes();
};
