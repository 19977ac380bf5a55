// The largest data file there is: a "KESTRUM 4" run of three expansion boards
// and 32,400 one-second samples (about 84 MB). Prints the time of each step
// of its save (the file's bytes, then the write; both at once; and both at
// once with each sample made into JSON as it is written, as the application
// saves a downloaded run) and of its reading (the read, the envelope's check and
// decoding, both at once as the application reads, of which the measure of
// its texts, the runs rebuilt), best of three; then the time to refuse the
// same file with a run label of 10 MB.
#include "DataFileEnvelope.h"
#include "Device.h"
#include "Experiment.h"
#include "FileFactory.h"
#include "JsonTextLength.h"
#include "KestrumReportRun.h"
#include "Log.h"
#include "SimulatedKestrumRuns.h"
#include "VfFile.h"
#include "WholeFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

constexpr int kSamples = 32400;
constexpr int kRepeats = 3;

// The best wall-clock seconds of `kRepeats` runs of `step`.
double best(const std::function<void()> &step)
{
    double fastest = 1e9;
    for (int i = 0; i < kRepeats; ++i) {
        QElapsedTimer clock;
        clock.start();
        step();
        fastest = std::min(fastest, clock.nsecsElapsed() / 1e9);
    }
    return fastest;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    SimulatedKestrumRuns::Header header;
    header.sampleSeconds = 1;
    header.expansionBoards = 3;
    const SimulatedInstrument::Run texts = SimulatedKestrumRuns::makeKestrum4Run(
        1, kSamples, QDateTime(QDate(2026, 3, 2), QTime(8, 0)), header);
    std::unique_ptr<Experiment> run(KestrumReportRun::make(QStringLiteral("KESTRUM 4"), texts));
    if (!run) {
        out << "the run was refused\n";
        return 1;
    }
    Device device;
    device.setProductName(QStringLiteral("KESTRUM 4"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("day.ks4"));

    QByteArray content;
    const double encoded = best([&] {
        content = DataFileEnvelope::encode(
            DataFileEnvelope::document(QStringLiteral("bench"), device.toJson(), {run->toJson()}));
    });
    const double written = best([&] { WholeFile::write(path, content); });
    // As the application saves: the bytes written as they are made.
    const QJsonDocument document =
        DataFileEnvelope::document(QStringLiteral("bench"), device.toJson(), {run->toJson()});
    const double streamed = best([&] {
        WholeFile::write(path, [&](const WholeFile::PartWriter &write) {
            DataFileEnvelope::writeParts(document, QString(), {}, write);
        });
    });
    // As the application saves a downloaded run: its samples made into JSON
    // a chunk at a time as the text is written.
    const QList<Log *> logs = run->logs();
    const QJsonDocument outline =
        DataFileEnvelope::document(QStringLiteral("bench"), device.toJson(), {run->summaryJson()});
    const double sampled = best([&] {
        std::vector<JsonText::Elements> samples;
        samples.push_back(
            {logs.size(), [&logs](int i) { return QJsonValue(logs.at(i)->toJson()); }});
        WholeFile::write(path, [&](const WholeFile::PartWriter &write) {
            DataFileEnvelope::writeParts(outline, Experiment::samplesKey(), std::move(samples),
                                         write);
        });
    });
    QByteArray read;
    const double readSeconds = best([&] {
        std::unique_ptr<VfFile> file(FileFactory::createByExtension(path));
        file->openForReading();
        read = file->readContent();
    });
    if (read != content) {
        out << "the file written as it is made differs\n";
        return 1;
    }
    QJsonObject root;
    const double decoded = best([&] { DataFileEnvelope::decode(read, root); });
    const double readDecoded = best([&] {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        DataFileEnvelope::decode(file, VfFile::MaxSize, root);
    });
    const QByteArray json = document.toJson();
    const double measured =
        best([&] { JsonTextLength::exceeds(json, DataFileEnvelope::MaxTextLength); });
    std::unique_ptr<VfFile> typed;
    const double rebuilt = best([&] {
        typed.reset(FileFactory::createByExtension(path));
        Experiment *runs = typed->parseDocument(root);
        if (runs)
            runs->deleteChain();
    });
    // The same file with a label of 10 MB: refused as it is read.
    QJsonObject labelled = document.object();
    QJsonArray body = labelled.value(QStringLiteral("Body")).toArray();
    QJsonObject first = body.at(0).toObject();
    first.insert(QStringLiteral("label"), QString(10 << 20, QLatin1Char('L')));
    body.replace(0, first);
    labelled.insert(QStringLiteral("Body"), body);
    const QString labelledPath = dir.filePath(QStringLiteral("label.ks4"));
    WholeFile::write(labelledPath, DataFileEnvelope::encode(QJsonDocument(labelled)));
    bool refused = false;
    const double refusal = best([&] {
        QFile file(labelledPath);
        file.open(QIODevice::ReadOnly);
        refused = DataFileEnvelope::decode(file, VfFile::MaxSize, root) != DataFileEnvelope::Ok;
    });
    if (!refused) {
        out << "the file with a label of 10 MB was taken\n";
        return 1;
    }
    out << QStringLiteral("%1 samples, three boards: %2 MB\n")
               .arg(kSamples)
               .arg(content.size() / 1e6, 0, 'f', 1);
    out << QStringLiteral("  file bytes made:  %1 s\n").arg(encoded, 0, 'f', 3);
    out << QStringLiteral("  written whole:    %1 s\n").arg(written, 0, 'f', 3);
    out << QStringLiteral("  made and written: %1 s (as it is made)\n").arg(streamed, 0, 'f', 3);
    out << QStringLiteral("  samples made too: %1 s (as a downloaded run is saved)\n")
               .arg(sampled, 0, 'f', 3);
    out << QStringLiteral("  read:             %1 s\n").arg(readSeconds, 0, 'f', 3);
    out << QStringLiteral("  checked, decoded: %1 s\n").arg(decoded, 0, 'f', 3);
    out << QStringLiteral("  read, decoded:    %1 s (both, as it is read)\n")
               .arg(readDecoded, 0, 'f', 3);
    out << QStringLiteral("  texts measured:   %1 s (of the decoding)\n").arg(measured, 0, 'f', 3);
    out << QStringLiteral("  runs rebuilt:     %1 s\n").arg(rebuilt, 0, 'f', 3);
    out << QStringLiteral("  10 MB label:      %1 s to refuse the file\n").arg(refusal, 0, 'f', 3);
    return 0;
}
