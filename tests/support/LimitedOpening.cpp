/*
 * Runs the same program as both parent and child to open one data file under an address-space cap.
 * open() starts this executable again with the file and the limit in its environment; the child's
 * main reaches runChild, which sees the file variable and runs openAsTheApplication. That child
 * caps RLIMIT_AS, opens the file through Core, waits for fileReadFinished and prints one
 * tab-separated RESULT line. open() reads that line back into an Outcome, and stepped() calls
 * open() again and again, raising the limit from the figures each refusal tells.
 */
#include "LimitedOpening.h"

#include "Core.h"
#include "DataFileStream.h"
#include "FileFactory.h"
#include "StartUp.h"
#include "VfFile.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTextStream>

#include <memory>

#include <sys/resource.h>

namespace {

constexpr qint64 kMegabyte = 1 << 20;
// These variables carry the file and the limit from open() to the child; runChild treats a process
// as a child when the file variable is set.
const char kFileVariable[] = "VALTRIX_LIMITED_FILE";
const char kLimitVariable[] = "VALTRIX_LIMITED_BYTES";

// A line of /proc/self/status ("VmSize", "VmPeak", "VmRSS", "VmHWM") in bytes.
qint64 statusBytes(const QByteArray &name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray &line : lines) {
        // For "VmRSS:   12345 kB", the text after the colon is trimmed, its first space-separated
        // field 12345 is taken, and it is multiplied by 1024 to give 12641280 bytes; an unreadable
        // file or a missing line gives -1.
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

// The peak resident memory (VmHWM) started again from what is resident now.
void restartResidentPeak()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

// What the reader estimates the data file at `path` to take, read as the
// reader reads it; -1 when it does not read it.
qint64 estimateOf(const QString &path)
{
    std::unique_ptr<VfFile> file(FileFactory::createByExtension(path));
    QFile content(path);
    if (!file || !content.open(QIODevice::ReadOnly))
        return -1;
    // The file is read up to VfFile::MaxSize, and an estimate is made only when the read marks the
    // line plain.
    const DataFileStream::Line line = DataFileStream::read(content, VfFile::MaxSize);
    return line.plain ? file->contentMemory(line.decoded) : -1;
}

int openAsTheApplication(int argc, char **argv)
{
    StartUp::prepareProcess();
    QApplication application(argc, argv);
    const QString path = qEnvironmentVariable(kFileVariable);
    bool limited = false;
    // A limit that is not a number, or a negative one such as open() passes for none, leaves the
    // child unlimited.
    const qint64 limit = qEnvironmentVariable(kLimitVariable).toLongLong(&limited);
    limited = limited && limit >= 0;
    Core core;
    QEventLoop loop;
    // The connection is made before startParseFile so that loop.exec() below returns once the read
    // has finished.
    QObject::connect(&core, &Core::fileReadFinished, &loop, &QEventLoop::quit);
    const qint64 heldBefore = statusBytes("VmSize");
    const qint64 peakBefore = statusBytes("VmPeak");
    const qint64 residentBefore = statusBytes("VmRSS");
    if (limited) {
        // The cap is what the process held before plus the limit, as both the soft and the hard
        // value: 300 MB held and a 16 MB limit give 316 MB.
        const rlimit held{rlim_t(heldBefore + limit), rlim_t(heldBefore + limit)};
        setrlimit(RLIMIT_AS, &held);
    }
    restartResidentPeak();
    // open() reports this exit code as "exit 3".
    if (core.startParseFile(path) != 0)
        return 3;
    loop.exec();
    const qint64 peak = statusBytes("VmPeak");
    // The resident need is measured from the peak restarted just before the opening, less what was
    // resident before it.
    const qint64 residentNeed = statusBytes("VmHWM") - residentBefore;
    // A peak no higher than the one before the opening is not the opening's.
    const qint64 addressSpaceNeed = peak > peakBefore ? peak - heldBefore : -1;
    // A current experiment means the file opened; with no experiment, an empty reason gives
    // "invalid" and any other reason gives "refused".
    const QString outcome = core.currentExperiment()             ? QStringLiteral("opened")
                            : core.invalidFileReason().isEmpty() ? QStringLiteral("invalid")
                                                                 : QStringLiteral("refused");
    // simplified() turns tabs and line breaks into single spaces, so the text cannot break the one
    // tab-separated RESULT line.
    const QString told = core.invalidFileReason().simplified();
    // Estimated once the peaks are read, with no limit left to reach.
    const qint64 estimate = limited ? -1 : estimateOf(path);
    QTextStream(stdout) << "RESULT\t" << outcome << '\t' << addressSpaceNeed << '\t' << residentNeed
                        << '\t' << estimate << '\t' << told << '\n';
    return 0;
}

} // namespace

namespace LimitedOpening {

bool Outcome::ended() const
{
    // "invalid", "killed", "exit N" and "no outcome" all give false.
    return outcome == QLatin1String("opened") || outcome == QLatin1String("refused");
}

bool limitsHold()
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
    return false;
#else
    return true;
#endif
#else
    return true;
#endif
}

bool runChild(int argc, char **argv, int *code)
{
    if (!qEnvironmentVariableIsSet(kFileVariable))
        return false;
    *code = openAsTheApplication(argc, argv);
    return true;
}

Outcome open(const QString &path, qint64 limitBytes)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kFileVariable, path);
    environment.insert(kLimitVariable, QString::number(limitBytes));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The child gets no arguments; it finds its work in the environment. ForwardedErrorChannel
    // above passes its stderr through, while stdout is kept here to be read.
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    child.waitForFinished(-1);
    Outcome outcome;
    if (child.exitStatus() != QProcess::NormalExit) {
        outcome.outcome = QStringLiteral("killed");
        return outcome;
    }
    if (child.exitCode() != 0) {
        outcome.outcome = QStringLiteral("exit %1").arg(child.exitCode());
        return outcome;
    }
    const QStringList lines = QString::fromLocal8Bit(child.readAllStandardOutput()).split('\n');
    // Other output lines are skipped; if several RESULT lines come, the last one wins.
    for (const QString &line : lines) {
        if (!line.startsWith(QLatin1String("RESULT\t")))
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        outcome.outcome = fields.value(1);
        outcome.addressSpaceNeed = fields.value(2).toLongLong();
        outcome.residentNeed = fields.value(3).toLongLong();
        outcome.estimate = fields.value(4).toLongLong();
        outcome.told = fields.value(5);
    }
    // The child exited normally with 0 but printed no RESULT line.
    if (outcome.outcome.isEmpty())
        outcome.outcome = QStringLiteral("no outcome");
    return outcome;
}

} // namespace LimitedOpening

namespace LimitedOpening {

bool toldFigures(const QString &told, qint64 *memoryBytes, qint64 *freeBytes)
{
    static const QRegularExpression figures(
        QStringLiteral("about (\\d+) MB of memory, more than the (\\d+) MB"));
    const QRegularExpressionMatch match = figures.match(told);
    if (!match.hasMatch())
        return false;
    *memoryBytes = match.captured(1).toLongLong() * kMegabyte;
    *freeBytes = match.captured(2).toLongLong() * kMegabyte;
    return true;
}

QList<Step> stepped(const QString &path, qint64 addressSpaceNeed)
{
    QList<Step> steps;
    const auto step = [&](qint64 limit) {
        steps.append({limit, open(path, limit)});
        return steps.last().outcome;
    };
    qint64 limit = 16 * kMegabyte;
    Outcome last = step(limit);
    // A refusal at 16 MB jumps straight to the unlimited need, but only when that need is higher.
    if (last.outcome == QLatin1String("refused") && addressSpaceNeed > limit) {
        limit = addressSpaceNeed;
        last = step(limit);
    }
    // The figures are told in whole megabytes, rounded up: two more make up
    // for them.
    for (int tries = 0; tries < 8 && last.outcome == QLatin1String("refused"); ++tries) {
        qint64 memory = 0;
        qint64 free = 0;
        if (!toldFigures(last.told, &memory, &free))
            return steps;
        // With a limit of 16 MB and a refusal telling 40 MB against 25 MB free, the next limit is
        // 16 + 15 + 2 = 33 MB.
        limit += memory - free + 2 * kMegabyte;
        last = step(limit);
    }
    // Eight refusals in a row, or an outcome other than a refusal, ends the search without the two
    // steps around the limit.
    if (last.outcome != QLatin1String("opened"))
        return steps;
    const qint64 opened = limit;
    // If the file opened at 33 MB, the two extra steps are 29 MB and 41.25 MB; only their appended
    // outcomes are kept.
    step(opened - 4 * kMegabyte);
    step(opened * 5 / 4);
    return steps;
}

} // namespace LimitedOpening
