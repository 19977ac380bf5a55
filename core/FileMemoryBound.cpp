/*
 * Turns a data file's memory estimate into the reason it is refused, for the user, or an empty
 * text. The estimate is tested first against twenty times the content plus the page and allowance,
 * then against the memory free now. The shorter forms read AvailableMemory themselves.
 */
#include "FileMemoryBound.h"

#include "AvailableMemory.h"
#include "DataFileCensus.h"

#include <cmath>

namespace {

QString megabytes(qint64 bytes)
{
    // Rounds up to whole megabytes, never below 1: 1,500,000 bytes shows as 2, and 0 bytes as 1.
    return QString::number(qMax<qint64>(1, qint64(std::ceil(bytes / 1048576.0))));
}

} // namespace

QString FileMemoryBound::refusal(qint64 memoryBytes, qint64 contentBytes, qint64 availableBytes)
{
    // With 10 MB of content the limit is 200 MB plus PageBytes plus 64 MB; a negative content
    // counts as none.
    if (memoryBytes > TimesContentSize * qMax<qint64>(0, contentBytes) + DataFileCensus::PageBytes +
                          AllowanceBytes) {
        return tr("Opening it would take about %1 MB of memory, more than twenty times the size of "
                  "its data (%2 MB).")
            .arg(megabytes(memoryBytes), megabytes(contentBytes));
    }
    return shortage(memoryBytes, availableBytes);
}

QString FileMemoryBound::shortage(qint64 memoryBytes, qint64 availableBytes)
{
    if (availableBytes >= 0 && memoryBytes > availableBytes) {
        return tr("Opening it would take about %1 MB of memory, more than the %2 MB this "
                  "computer has free now.")
            .arg(megabytes(memoryBytes), megabytes(availableBytes));
    }
    return QString();
}

QString FileMemoryBound::refusal(qint64 memoryBytes, qint64 contentBytes)
{
    return refusal(memoryBytes, contentBytes, AvailableMemory::read().bytes());
}

QString FileMemoryBound::shortage(qint64 memoryBytes)
{
    return shortage(memoryBytes, AvailableMemory::read().bytes());
}
