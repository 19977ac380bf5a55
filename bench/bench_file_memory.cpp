// What the files the application saves take to open, show and report, beside
// what the reader estimates before it reads them: every model's longest run
// (32,400 one-second samples; the "KESTRUM 4" with three expansion boards)
// and a chain of four of them, each as the application writes it (indented)
// and the same content compact (no whitespace between its tokens).
//
// `bench_file_memory` alone writes the files into a folder of its own and
// measures them.
// `bench_file_memory --write <folder> [filter...]` writes the files
// ("<model>-<runs>-<layout>.<extension>"); a filter keeps the files whose
// name holds it.
// `bench_file_memory <folder> [--timeout <minutes>] [filter...]` measures
// each file of the folder in a process of its own (so that each peak is its
// own): from the home page of the application's scene (main.qml with a real
// Core, offscreen) it opens the file as a user does, brings up each tab of
// its results page, writes its report with every section from the page, and
// prints a row: the file's size, the size the reader judges (its content
// without the whitespace between tokens), the estimate, the memory resident
// at the home page before, the peak over the whole of it, the need (the peak
// less the start), the estimate over the need, and whether it opened (or
// what the user was told).
// `bench_file_memory --measure <file>` measures one file in this process,
// printing its row as a line "RESULT ...".
// `bench_file_memory --estimate <folder> [filter...]` prints the estimate of
// each file alone, none opened.
#include "BenchChildRuns.h"
#include "BenchDataFiles.h"
#include "BenchModels.h"
#include "BenchReportRuns.h"
#include "BenchScene.h"
#include "Core.h"
#include "Experiment.h"
#include "FileFactory.h"
#include "KestrumReportRun.h"
#include "ProcessMemory.h"
#include "VfFile.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUrl>

#include <memory>

namespace {

constexpr int kChainRuns = 4;

QStringList filtersOf(const QStringList &arguments)
{
    QStringList filters;
    for (int i = 0; i < arguments.size(); ++i) {
        if (arguments.at(i) == QLatin1String("--timeout")) {
            ++i;
            continue;
        }
        if (!arguments.at(i).startsWith(QLatin1String("--")))
            filters.append(arguments.at(i));
    }
    return filters;
}

int writeFiles(const QString &folder, const QStringList &filters, QTextStream &out)
{
    QDir().mkpath(folder);
    const QDir dir(folder);
    for (const BenchModel &model : benchModels()) {
        const QString stem = BenchDataFiles::modelStem(model.productName);
        const auto name = [&](int runs, const char *layout) {
            return QStringLiteral("%1-%2run-%3.%4")
                .arg(stem)
                .arg(runs)
                .arg(QLatin1String(layout))
                .arg(model.extension);
        };
        bool wanted = false;
        for (int runs : {1, kChainRuns}) {
            for (const char *layout : {"indented", "compact"})
                wanted = wanted || keptByFilters(name(runs, layout), filters);
        }
        if (!wanted)
            continue;
        QJsonObject options;
        RunChain run =
            BenchReportRuns::make(model.productName, kBenchLongestRun, QString(), &options);
        if (!run) {
            out << "the " << model.productName << " run was refused\n";
            return 1;
        }
        for (int runs : {1, kChainRuns}) {
            const QString indented = dir.filePath(name(runs, "indented"));
            if (!BenchDataFiles::writeChainStreamed(indented, model.productName, *run, runs, out) ||
                !BenchDataFiles::writeCompactCopy(indented, dir.filePath(name(runs, "compact")),
                                                  out))
                return 1;
        }
    }
    return 0;
}

// The content of the data file at `path` as the reader decodes it, or none
// when the reader would not read it.
QByteArray decodedText(const QString &path)
{
    QFile content(path);
    if (content.size() > VfFile::MaxSize || !content.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray line = content.readLine();
    line.chop(line.endsWith('\n') ? 1 : 0);
    return QByteArray::fromBase64(line);
}

struct Row
{
    QString outcome = QStringLiteral("failed");
    QString told;
    double start = 0;
    double peak = 0;
    double estimate = -1;
    // The size of its content, as the reader judges it.
    double content = -1;
    double seconds = 0;
};

// What the reader estimates the file at `path` to take, and the size of its
// content, in megabytes.
void estimate(const QString &path, Row *row)
{
    std::unique_ptr<VfFile> file(FileFactory::createByExtension(path));
    const QByteArray json = decodedText(path);
    if (file && !json.isEmpty()) {
        const DataFileCensus census = file->census(json);
        row->estimate = census.memoryBytes(file->memoryCosts()) / 1048576.0;
        row->content = census.contentBytes / 1048576.0;
    }
}

int printEstimates(const QString &folder, const QStringList &filters, QTextStream &out)
{
    const QFileInfoList files =
        QDir(folder).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    out << "file\tMB\tcontent MB\testimate MB\n";
    for (const QFileInfo &file : files) {
        if (!benchModelOfFile(file.filePath()) || !keptByFilters(file.fileName(), filters))
            continue;
        Row row;
        estimate(file.filePath(), &row);
        out << file.fileName() << '\t' << benchFigure(file.size() / 1048576.0, 1) << '\t'
            << benchFigure(row.content, 1) << '\t' << benchFigure(row.estimate) << '\n';
    }
    return 0;
}

// Brings up each tab of `page` but the first, waiting for its charts.
void showEveryTab(Frames &frames, QObject *page, const Core &core, const BenchModel &model)
{
    QObject *tabs = page->property("tabBar").value<QObject *>();
    const int tabCount = tabs ? tabs->property("count").toInt() : 0;
    for (int tab = 1; tab < tabCount; ++tab) {
        tabs->setProperty("currentIndex", tab);
        frames.waitFor([&] { return tabShowing(page, core, model, tab); });
    }
    if (tabs)
        tabs->setProperty("currentIndex", 0);
    frames.waitFor([] { return true; });
}

bool writeReport(Core &core, const BenchModel &model, Frames &frames)
{
    QTemporaryDir dir;
    bool finished = false;
    int result = -1;
    QObject::connect(&core, &Core::reportFinished, [&](int code) {
        finished = true;
        result = code;
    });
    core.startReport(KestrumReportRun::optionsText(BenchReportRuns::everySection(
        model.productName, dir.filePath(QStringLiteral("report.pdf")))));
    frames.waitFor([&] { return finished; });
    return result == 0;
}

int measure(const QString &path, QTextStream &out)
{
    const BenchModel *model = benchModelOfFile(path);
    if (!model) {
        out << path << ": no model of the scene benchmarks has that extension\n";
        return 1;
    }
    Row row;
    HomeScene scene;
    if (!scene.open(out))
        return 1;
    Core &core = scene.core;
    Frames &frames = *scene.frames;
    QObject *home = scene.home;
    const bool &refused = scene.refused;
    frames.waitFor([] { return true; });
    row.start = ProcessMemory::statusMegabytes("VmRSS");

    QObject *page = nullptr;
    const auto shown = [&] {
        page = refused ? nullptr : resultsPageShowing(scene.window, core, *model);
        return refused || page;
    };
    ProcessMemory::restartPeak();
    const qint64 begin = frames.now();
    call(home, "openFile", {QUrl::fromLocalFile(path).toString()});
    const qint64 pageAt = frames.waitFor(shown);
    if (refused) {
        row.outcome = QStringLiteral("refused");
        QObject *dialog = findNamed(home, QStringLiteral("invalidFileDialog"));
        if (dialog)
            row.told = dialog->property("informativeText").toString();
    } else if (pageAt >= 0) {
        showEveryTab(frames, page, core, *model);
        row.outcome = writeReport(core, *model, frames) ? QStringLiteral("opened")
                                                        : QStringLiteral("report failed");
    }
    row.seconds = seconds(frames.now() - begin);
    row.peak = ProcessMemory::statusMegabytes("VmHWM");
    // Estimated after the peak is read, so that the text it reads is not in
    // it.
    estimate(path, &row);
    out << "RESULT\t" << row.outcome << '\t' << row.start << '\t' << row.peak << '\t'
        << row.estimate << '\t' << row.seconds << '\t' << row.content << '\t'
        << row.told.simplified() << '\n';
    return row.outcome == QLatin1String("opened") || refused ? 0 : 1;
}

int measureFolder(const QString &folder, int timeoutMinutes, const QStringList &filters,
                  QTextStream &out)
{
    const QFileInfoList files =
        QDir(folder).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    out << "file\tMB\tcontent MB\testimate MB\tstart MB\tpeak MB\tneed MB\testimate/need"
           "\toutcome\ts\ttold\n";
    out.flush();
    int failed = 0;
    for (const QFileInfo &file : files) {
        if (!benchModelOfFile(file.filePath()) || !keptByFilters(file.fileName(), filters))
            continue;
        QString failure;
        const QStringList fields = resultOfChild({QStringLiteral("--measure"), file.filePath()},
                                                 timeoutMinutes, 7, &failure);
        out << file.fileName() << '\t' << benchFigure(file.size() / 1048576.0, 1) << '\t';
        if (fields.isEmpty()) {
            out << failure << '\n';
            out.flush();
            ++failed;
            continue;
        }
        const double start = fields.at(1).toDouble();
        const double peak = fields.at(2).toDouble();
        const double estimate = fields.at(3).toDouble();
        const double need = peak - start;
        out << benchFigure(fields.at(5).toDouble(), 1) << '\t' << benchFigure(estimate) << '\t'
            << benchFigure(start) << '\t' << benchFigure(peak) << '\t' << benchFigure(need) << '\t'
            << benchFigure(estimate / qMax(need, 1.0), 2) << '\t' << fields.at(0) << '\t'
            << benchFigure(fields.at(4).toDouble(), 1) << '\t' << fields.value(6) << '\n';
        out.flush();
    }
    return failed ? 1 : 0;
}

} // namespace

int main(int argc, char *argv[])
{
    const bool write = argc >= 3 && qstrcmp(argv[1], "--write") == 0;
    if (!write) {
        prepareAsTheApplication();
        drawOffscreenUnlessChosen();
    }
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList arguments = app.arguments().mid(1);
    if (write)
        return writeFiles(arguments.at(1), filtersOf(arguments.mid(2)), out);
    if (arguments.size() >= 2 && arguments.at(0) == QLatin1String("--estimate"))
        return printEstimates(arguments.at(1), filtersOf(arguments.mid(2)), out);
    if (arguments.size() >= 2 && arguments.at(0) == QLatin1String("--measure"))
        return measure(arguments.at(1), out);
    if (!arguments.isEmpty() && !arguments.at(0).startsWith(QLatin1String("--"))) {
        const int at = arguments.indexOf(QStringLiteral("--timeout"));
        const int timeout = at > 0 && at + 1 < arguments.size() ? arguments.at(at + 1).toInt() : 60;
        return measureFolder(arguments.at(0), timeout, filtersOf(arguments.mid(1)), out);
    }
    if (arguments.isEmpty()) {
        // Every file written afresh and measured.
        QTemporaryDir folder;
        if (writeFiles(folder.path(), {}, out) != 0)
            return 1;
        return measureFolder(folder.path(), 60, {}, out);
    }
    out << "usage: bench_file_memory --write <folder> [filter...] | <folder> [--timeout "
           "<minutes>] [filter...] | --measure <file> | --estimate <folder> [filter...]\n";
    return 2;
}
