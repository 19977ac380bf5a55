// Whether a data file opens or is refused, never crashes, whatever the memory
// the process may take: each model's files (runs of 100, 4,095, 4,096 and
// 32,400 samples, chains of 1, 4 and 36 of them, but the "KESTRUM 4" chain of
// 36 day-long runs, larger than any data file may be) and shapes no
// instrument writes but the reader accepts, each opened through Core in a
// process of its own held to address spaces stepped from one it is refused
// at to one it opens at (LimitedOpening).
//
// `bench_file_limits --write <folder> [filter...]` writes the files; a filter
// keeps the files whose name holds it.
// `bench_file_limits <folder> [filter...]` opens each file of the folder and
// prints a row: its size, the reader's estimate, the address space and the
// resident memory its opening took with no limit, and the outcome at each
// limit (in MB above what the process held before the opening).
// `bench_file_limits` alone writes every file into a folder of its own and
// opens each.
#include "BenchChildRuns.h"
#include "BenchDataFiles.h"
#include "BenchModels.h"
#include "LimitedOpening.h"
#include "ShapedDataFile.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

constexpr qint64 kMegabyte = 1 << 20;

struct NamedShape
{
    QString name;
    ShapedDataFile file;
};

QString extensionOf(const QString &model)
{
    for (const BenchModel &each : benchModels()) {
        if (each.productName == model)
            return each.extension;
    }
    return QString();
}

QList<NamedShape> shapes()
{
    QList<NamedShape> all;
    for (const BenchModel &model : benchModels()) {
        for (int samples : {100, 4095, 4096, 32400}) {
            for (int runs : {1, 4, 36}) {
                // Some 2.9 GB, larger than any data file may be
                // (VfFile::MaxSize): refused unread for its size alone.
                if (model.productName == QLatin1String("KESTRUM 4") && samples == 32400 &&
                    runs == 36)
                    continue;
                ShapedDataFile file;
                file.model = model.productName;
                file.samples = samples;
                file.runs = runs;
                all.append({QStringLiteral("%1-%2x%3")
                                .arg(BenchDataFiles::modelStem(model.productName))
                                .arg(samples)
                                .arg(runs),
                            file});
            }
        }
    }
    const auto shaped = [&all](const QString &name, const QString &model, int samples, int runs,
                               const std::function<void(ShapedDataFile &)> &shape) {
        ShapedDataFile file;
        file.model = model;
        file.samples = samples;
        file.runs = runs;
        shape(file);
        all.append({name, file});
    };
    shaped("dravo2-32400x1-blanks300m", "DRAVO 2", 32400, 1,
           [](ShapedDataFile &file) { file.blankTail = 300 << 20; });
    shaped("kestrum4-32400x4-nul", "KESTRUM 4", 32400, 4,
           [](ShapedDataFile &file) { file.documentMember = QString(QChar(0)); });
    shaped("dravo2-32400x4-nul", "DRAVO 2", 32400, 4,
           [](ShapedDataFile &file) { file.documentMember = QString(QChar(0)); });
    QJsonArray nested;
    for (int i = 0; i < 20; ++i)
        nested.append(QJsonArray{0});
    shaped("kestrum4-32400x1-nested", "KESTRUM 4", 32400, 1,
           [nested](ShapedDataFile &file) { file.sampleMember = nested; });
    shaped("dravo2-32400x1-nested", "DRAVO 2", 32400, 1,
           [nested](ShapedDataFile &file) { file.sampleMember = nested; });
    QJsonObject keys;
    for (int i = 0; i < 20; ++i)
        keys.insert(QStringLiteral("k%1").arg(i), 0);
    shaped("kestrum4-32400x1-keys", "KESTRUM 4", 32400, 1,
           [keys](ShapedDataFile &file) { file.sampleMember = keys; });
    shaped("dravo2-32400x1-keys", "DRAVO 2", 32400, 1,
           [keys](ShapedDataFile &file) { file.sampleMember = keys; });
    // Thirty-six one-hour runs, as saved and compact.
    shaped("kestrum4-3600x36", "KESTRUM 4", 3600, 36, [](ShapedDataFile &) {});
    shaped("kestrum4-3600x36-compact", "KESTRUM 4", 3600, 36,
           [](ShapedDataFile &file) { file.compact = true; });
    return all;
}

int writeFiles(const QString &folder, const QStringList &filters, QTextStream &out)
{
    QDir().mkpath(folder);
    for (const NamedShape &shape : shapes()) {
        const QString name = shape.name + QLatin1Char('.') + extensionOf(shape.file.model);
        if (!keptByFilters(name, filters))
            continue;
        const QString path = QDir(folder).filePath(name);
        if (!shape.file.write(path)) {
            out << "could not write " << name << '\n';
            return 1;
        }
        out << "wrote " << name << " (" << QFileInfo(path).size() / kMegabyte << " MB)\n";
        out.flush();
    }
    return 0;
}

QString megabytes(qint64 bytes)
{
    return bytes < 0 ? QStringLiteral("-") : benchFigure(bytes / double(kMegabyte));
}

QString brief(const LimitedOpening::Outcome &outcome)
{
    if (outcome.outcome != QLatin1String("refused"))
        return outcome.outcome;
    qint64 memory = 0;
    qint64 free = 0;
    if (LimitedOpening::toldFigures(outcome.told, &memory, &free))
        return QStringLiteral("refused (%1 > %2 free)").arg(megabytes(memory), megabytes(free));
    return QStringLiteral("refused (%1)").arg(outcome.told);
}

int openFolder(const QString &folder, const QStringList &filters, QTextStream &out)
{
    const QFileInfoList files =
        QDir(folder).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    out << "file\tMB\testimate MB\tresident need MB\taddress space need MB\toutcome at each "
           "address-space limit (MB above what the process held before)\n";
    out.flush();
    int failed = 0;
    for (const QFileInfo &file : files) {
        if (!benchModelOfFile(file.filePath()) || !keptByFilters(file.fileName(), filters))
            continue;
        const LimitedOpening::Outcome free = LimitedOpening::open(file.filePath(), -1);
        out << file.fileName() << '\t' << benchFigure(file.size() / double(kMegabyte), 1) << '\t'
            << megabytes(free.estimate) << '\t' << megabytes(free.residentNeed) << '\t'
            << megabytes(free.addressSpaceNeed) << '\t' << "none: " << brief(free);
        out.flush();
        bool crashed = !free.ended();
        if (LimitedOpening::limitsHold()) {
            const QList<LimitedOpening::Step> steps =
                LimitedOpening::stepped(file.filePath(), free.addressSpaceNeed);
            for (const LimitedOpening::Step &step : steps) {
                out << "; " << megabytes(step.limitBytes) << ": " << brief(step.outcome);
                crashed = crashed || !step.outcome.ended();
            }
        }
        out << '\n';
        out.flush();
        failed += crashed ? 1 : 0;
    }
    return failed ? 1 : 0;
}

} // namespace

int main(int argc, char *argv[])
{
    int code = 0;
    if (LimitedOpening::runChild(argc, argv, &code))
        return code;
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.size() >= 2 && arguments.at(0) == QLatin1String("--write"))
        return writeFiles(arguments.at(1), arguments.mid(2), out);
    if (!arguments.isEmpty() && !arguments.at(0).startsWith(QLatin1String("--")))
        return openFolder(arguments.at(0), arguments.mid(1), out);
    if (arguments.isEmpty()) {
        QTemporaryDir folder;
        if (writeFiles(folder.path(), {}, out) != 0)
            return 1;
        return openFolder(folder.path(), {}, out);
    }
    out << "usage: bench_file_limits --write <folder> [filter...] | <folder> [filter...]\n";
    return 2;
}
