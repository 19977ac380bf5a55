/*
 * Lets a benchmark run this same program again as a child process and read back the last "RESULT"
 * line it prints, split on tabs, with a time limit. It also filters file names by substring and
 * formats figures with fixed decimals.
 */
#include "BenchChildRuns.h"

#include <QCoreApplication>
#include <QProcess>

bool keptByFilters(const QString &name, const QStringList &filters)
{
    // An empty list keeps every name; otherwise the test is a case-sensitive substring match, so
    // "box" keeps "jukebox.drv".
    if (filters.isEmpty())
        return true;
    for (const QString &filter : filters) {
        if (name.contains(filter))
            return true;
    }
    return false;
}

QStringList resultOfChild(const QStringList &arguments, int timeoutMinutes, int fieldCount,
                          QString *failure)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    // The limit is in milliseconds, so 60 minutes waits 3600000 ms.
    const bool ended = child.waitForFinished(timeoutMinutes * 60000);
    if (!ended)
        child.kill();
    // Waits again after the kill so that the output is read and the exit code is taken from a
    // process that has ended.
    child.waitForFinished(-1);
    QStringList fields;
    const QStringList lines = QString::fromLocal8Bit(child.readAllStandardOutput()).split('\n');
    for (const QString &line : lines) {
        // Each match overwrites fields, so only the last RESULT line counts; mid(1) drops the
        // "RESULT" token.
        if (line.startsWith(QLatin1String("RESULT\t")))
            fields = line.split(QLatin1Char('\t')).mid(1);
    }
    if (fields.size() >= fieldCount)
        return fields;
    *failure = ended ? QStringLiteral("failed (exit %1)").arg(child.exitCode())
                     : QStringLiteral("stopped after %1 min").arg(timeoutMinutes);
    return {};
}

QString benchFigure(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}
