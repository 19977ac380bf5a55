#include "Core.h"
#include "CoreRig.h"
#include "DataFileEnvelope.h"
#include "Experiment.h"
#include "Log.h"
#include "ModelRegistry.h"
#include "RecordBlocks.h"
#include "RecordTally.h"
#include "SimulatedInstrument.h"
#include "VfSamples.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using Fault = SimulatedInstrument::Fault;
using Numbering = SimulatedInstrument::RecordNumbering;

Q_DECLARE_METATYPE(Fault)
Q_DECLARE_METATYPE(Numbering)

namespace {

// The faults of a block and what the download says of them (a run of ten
// records, one block).
struct BlockFault
{
    const char *name;
    Fault fault;
    const char *told;
    int samples;
};

const BlockFault kBlockFaults[] = {
    {"a record missing", Fault::DropRecord, "9 of 10 records arrived", 9},
    {"one record of ten", Fault::LoneRecord, "1 of 10 records arrived", 1},
    {"a record twice", Fault::RepeatRecord, "10 of 10 records arrived, 1 repeated", 10},
    {"two records swapped", Fault::SwapRecords, "10 of 10 records arrived, 1 out of order", 10},
    {"two records on one line", Fault::GlueRecords, "9 of 10 records arrived", 9},
};

// What field 1 of the records holds, as the rows name it: their numbers,
// nothing, or what some instruments put there instead.
struct NumberingName
{
    Numbering numbering;
    const char *name;
};

const NumberingName kNumberings[] = {
    {Numbering::Numbered, "numbered"},
    {Numbering::None, "without numbers"},
    {Numbering::One, "\"1\" in every record"},
    {Numbering::BlockCount, "a count in each block"},
    {Numbering::RunIndex, "the run's index in every record"},
};

// A sample of a record number (none when `number` is empty), a time (none
// when `second` is negative) and a value.
class TimedSample : public Log
{
public:
    TimedSample(const QString &number, int second, const QString &value)
        : m_value(value)
    {
        readRecordNumber({QString(), number});
        if (second >= 0)
            setRegisterDate(QDateTime(QDate(2021, 10, 29), QTime(8, 0).addSecs(second),
                                      Qt::OffsetFromUTC, -3 * 3600));
    }
    QJsonObject toJson() override { return {{"value", m_value}}; }

private:
    QString m_value;
};

QJsonObject shownRun(Core &core)
{
    return QJsonDocument::fromJson(core.experiment().toUtf8()).object();
}

int shownSamples(Core &core)
{
    return qobject_cast<VfSamples *>(core.samples())->count();
}

QJsonArray samplesOf(const QJsonObject &run)
{
    return run.value(Experiment::samplesKey()).toArray();
}

// Saves the run shown as a file of its model in `dir`, and reads the run
// back: as the file holds it, and as the file opens again.
struct SavedRun
{
    QJsonObject held;
    QJsonObject reopened;
};

SavedRun saveAndReopen(Core &core, const QByteArray &model, const QTemporaryDir &dir)
{
    const QString path =
        dir.filePath("run" + ModelRegistry::instance().byProductName(model)->extension);
    SavedRun saved;
    QJsonObject document;
    QFile file(path);
    if (core.saveExperimentToFile(path) != 0 || !file.open(QIODevice::ReadOnly) ||
        DataFileEnvelope::decode(file.readAll(), document) != DataFileEnvelope::Ok)
        return saved;
    saved.held = document.value("Body").toArray().first().toObject();
    QSignalSpy invalid(&core, &Core::invalidFile);
    core.parseFile(path);
    if (invalid.isEmpty())
        saved.reopened = shownRun(core);
    return saved;
}

// `record` given the instrument date-time of `other`: a record of the
// other's time with content of its own.
QByteArray withTimeOf(const QByteArray &record, const QByteArray &other)
{
    static const QRegularExpression dateTime(R"(\d\d/\d\d/\d\d,\d\d:\d\d:\d\d[+-]\d\d)");
    const QRegularExpressionMatch own = dateTime.match(QString::fromLatin1(record));
    const QRegularExpressionMatch others = dateTime.match(QString::fromLatin1(other));
    if (!own.hasMatch() || !others.hasMatch())
        return QByteArray();
    QByteArray twin = record;
    return twin.replace(own.capturedStart(), own.capturedLength(), others.captured().toLatin1());
}

} // namespace

// Blocks of records that an instrument answers OK but faulty, over a
// pseudo-terminal, for every model: the download keeps what arrived, a
// record that came twice once, and names the run that came back short,
// repeated or out of order, with how many of how many records, for its
// closing message and for the run's page.
class TestRecordBlocks : public QObject
{
    Q_OBJECT

private slots:
    void faultyBlockIsTold_data()
    {
        QTest::addColumn<QByteArray>("model");
        // The block that is faulty (none for an empty command).
        QTest::addColumn<QByteArray>("block");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("told");
        QTest::addColumn<int>("samples");
        QTest::addColumn<int>("result");
        QTest::addColumn<Numbering>("numbering");
        for (const QString &model : CoreRig::models()) {
            const QByteArray product = model.toLatin1();
            // A clean download is whole whatever field 1 of its records
            // holds.
            for (const NumberingName &numbering : kNumberings)
                QTest::addRow("%s, %s, whole", product.constData(), numbering.name)
                    << product << QByteArray() << Fault::Error << QString() << 10 << 0
                    << numbering.numbering;
            for (const BlockFault &row : kBlockFaults) {
                // A "RUMO" sample spans several lines: after two glued
                // together the lines cannot be read as samples, and the
                // run is refused (the download fails, and says so).
                const bool refused = product == "RUMO" && row.fault == Fault::GlueRecords;
                QTest::addRow("%s, %s", product.constData(), row.name)
                    << product << QByteArray("AT+VFRDXP=2,1,10") << row.fault
                    << QString(refused ? "" : row.told) << row.samples << (refused ? -1 : 0)
                    << Numbering::Numbered;
            }
        }
    }

    void faultyBlockIsTold()
    {
        QFETCH(QByteArray, model);
        QFETCH(QByteArray, block);
        QFETCH(Fault, fault);
        QFETCH(QString, told);
        QFETCH(int, samples);
        QFETCH(int, result);
        QFETCH(Numbering, numbering);
        // Runs of 20 and 10 records; the second one's block is faulty.
        CoreRig rig(model, 20);
        QVERIFY2(rig.isReady(), rig.failure());
        QVERIFY(rig.core().runShortfall().isEmpty());
        rig.instrument().setRecordNumbering(numbering);
        if (!block.isEmpty())
            rig.instrument().scriptFault(block, fault);
        QSignalSpy shortfalls(&rig.core(), &Core::downloadShortfall);
        QSignalSpy shown(&rig.core(), &Core::experimentUpdated);
        QCOMPARE(rig.core().createExperiment("[0, 1]"), result);
        QCOMPARE(shown.count(), 1);
        QCOMPARE(rig.core().runShortfall(), QString());
        if (result != 0) {
            QCOMPARE(shortfalls.count(), 0);
            QVERIFY(!rig.core().currentExperiment()->next());
            return;
        }
        rig.core().nextExp();
        QCOMPARE(rig.core().currentExperiment()->logs().size(), samples);
        QCOMPARE(rig.core().runShortfall(), told);
        if (told.isEmpty()) {
            QCOMPARE(shortfalls.count(), 0);
            return;
        }
        QCOMPARE(shortfalls.count(), 1);
        // The second run, by its place in the run list, for the page to
        // name it as its list does.
        QCOMPARE(shortfalls.first().at(0).toString(), QString());
        const QVariantList runs = shortfalls.first().at(1).toList();
        QCOMPARE(runs.size(), 1);
        QCOMPARE(runs.first().toMap(), (QVariantMap{{"entry", 1}, {"faults", told}}));
    }

    // Faults of two blocks of one run, each of a kind, are told together
    // as they are: a repeat hides no lost record, glued records are one
    // lost, a late one is no lost one.
    void faultMixesAreToldAsTheyAre_data()
    {
        QTest::addColumn<QByteArray>("model");
        QTest::addColumn<Fault>("first");
        QTest::addColumn<Fault>("second");
        QTest::addColumn<QString>("told");
        QTest::addColumn<Numbering>("numbering");
        struct Mix
        {
            const char *name;
            Fault first;
            Fault second;
            const char *told;
            // Told when field 1 holds no numbers asked for; null: the same.
            const char *toldWithoutNumbers;
            // Tried with every numbering of field 1 (a repeat and a swap,
            // which records without numbers are compared for by their
            // times, and a clock set back); else with numbers alone.
            bool everyNumbering;
        };
        const Mix mixes[] = {
            {"lost and repeated", Fault::DropRecord, Fault::RepeatRecord,
             "19 of 20 records arrived, 1 repeated", nullptr, false},
            {"lost and late", Fault::DropRecord, Fault::SwapRecords,
             "19 of 20 records arrived, 1 out of order", nullptr, false},
            {"repeated and late", Fault::RepeatRecord, Fault::SwapRecords,
             "20 of 20 records arrived, 1 repeated, 1 out of order", nullptr, true},
            {"glued and repeated", Fault::GlueRecords, Fault::RepeatRecord,
             "19 of 20 records arrived, 1 repeated", nullptr, false},
            {"alone and lost", Fault::LoneRecord, Fault::DropRecord, "10 of 20 records arrived",
             nullptr, false},
            // Records that come in the order of their numbers are in order,
            // whatever their times; without numbers, the record of the
            // first one's time and readings is taken for it.
            {"a clock set back and late", Fault::ClockSetBack, Fault::SwapRecords,
             "20 of 20 records arrived, 1 out of order",
             "19 of 20 records arrived, 1 repeated, 1 out of order", true},
        };
        // Field 1 of the records holds their numbers, or else something that
        // is no number asked for in the second block. A count from 1 in each
        // block is what the first block asked for, and counts there as the
        // records' numbers, unless a record sent twice takes it past them.
        const struct
        {
            Numbering numbering;
            const char *name;
            bool numberedFirstBlock;
        } numberings[] = {
            {Numbering::Numbered, "", true},
            {Numbering::One, ", \"1\" in every record", false},
            {Numbering::BlockCount, ", a count in each block", true},
            {Numbering::RunIndex, ", the run's index in every record", false},
        };
        for (const QString &model : CoreRig::models()) {
            const QByteArray product = model.toLatin1();
            for (const auto &numbering : numberings) {
                for (const Mix &mix : mixes) {
                    // Glued "RUMO" samples are refused (faultyBlockIsTold).
                    if (product == "RUMO" && mix.first == Fault::GlueRecords)
                        continue;
                    if (numbering.numbering != Numbering::Numbered && !mix.everyNumbering)
                        continue;
                    const bool toldAsNumbered =
                        numbering.numberedFirstBlock || !mix.toldWithoutNumbers;
                    QTest::addRow("%s%s, %s", product.constData(), numbering.name, mix.name)
                        << product << mix.first << mix.second
                        << QString(toldAsNumbered ? mix.told : mix.toldWithoutNumbers)
                        << numbering.numbering;
                }
            }
        }
    }

    void faultMixesAreToldAsTheyAre()
    {
        QFETCH(QByteArray, model);
        QFETCH(Fault, first);
        QFETCH(Fault, second);
        QFETCH(QString, told);
        QFETCH(Numbering, numbering);
        CoreRig rig(model, 20);
        QVERIFY2(rig.isReady(), rig.failure());
        rig.instrument().setRecordNumbering(numbering);
        rig.instrument().scriptFault("AT+VFRDXP=1,1,10", first);
        rig.instrument().scriptFault("AT+VFRDXP=1,11,20", second);
        QSignalSpy shortfalls(&rig.core(), &Core::downloadShortfall);
        QCOMPARE(rig.core().createExperiment("[0]"), 0);
        QCOMPARE(rig.core().runShortfall(), told);
        QCOMPARE(shortfalls.count(), 1);
        QCOMPARE(shortfalls.first().at(1).toList(),
                 (QVariantList{QVariantMap{{"entry", 0}, {"faults", told}}}));
    }

    // A relay that repeats a record of every model's download: the run holds
    // the record once, as the clean download of the run does, in the samples
    // its pages read, in its results, in its saved file and in that file
    // opened again, and the download tells the repeat. A record of the same
    // time with other content is no repeat: it is kept, and told as a record
    // more than were asked for. A record is known by its number: one that
    // carries an earlier one's time and readings under a number of its own
    // (an instrument whose clock was set back, its readings steady) is a
    // record of its own, kept, and the download is whole. Records that come
    // without their numbers, or with something else in their place ("1",
    // a count from 1 in each block, the run's index), are known by their
    // times and contents. The faulty block is the second one, whose numbers
    // none of those are.
    void repeatedRecordIsKeptOnce_data()
    {
        QTest::addColumn<QByteArray>("model");
        // The block's fault; Reply: a record of the second one's time
        // with content of its own comes before the third.
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<Numbering>("numbering");
        QTest::addColumn<QString>("told");
        QTest::addColumn<int>("samples");
        for (const QString &model : CoreRig::models()) {
            const QByteArray product = model.toLatin1();
            for (const NumberingName &numbering : kNumberings) {
                const bool numbered = numbering.numbering == Numbering::Numbered;
                QTest::addRow("%s, %s, the second record twice", product.constData(),
                              numbering.name)
                    << product << Fault::RepeatRecord << numbering.numbering
                    << "20 of 20 records arrived, 1 repeated" << 20;
                QTest::addRow("%s, %s, another record of its time", product.constData(),
                              numbering.name)
                    << product << Fault::Reply << numbering.numbering
                    << "21 records arrived for the 20 asked for" << 21;
                QTest::addRow("%s, %s, the third record with the first's time and readings",
                              product.constData(), numbering.name)
                    << product << Fault::ClockSetBack << numbering.numbering
                    << (numbered ? QString() : "19 of 20 records arrived, 1 repeated")
                    << (numbered ? 20 : 19);
            }
        }
    }

    void repeatedRecordIsKeptOnce()
    {
        QFETCH(QByteArray, model);
        QFETCH(Fault, fault);
        QFETCH(Numbering, numbering);
        QFETCH(QString, told);
        QFETCH(int, samples);
        CoreRig rig(model, 20);
        QVERIFY2(rig.isReady(), rig.failure());
        Core &core = rig.core();
        QCOMPARE(core.createExperiment("[0]"), 0);
        const QJsonObject clean = shownRun(core);
        QCOMPARE(samplesOf(clean).size(), 20);

        // The second block: records 11 to 20, from the sample at 10.
        const QByteArray block = "AT+VFRDXP=1,11,20";
        const int at = 10;
        rig.instrument().setRecordNumbering(numbering);
        if (fault == Fault::Reply) {
            QList<QByteArray> records = rig.instrument().run(1)->records.mid(at, 10);
            const QByteArray twin = withTimeOf(records.at(2), records.at(1));
            QVERIFY(!twin.isEmpty());
            records.insert(2, twin);
            rig.instrument().scriptFault(block, Fault::Reply, 1,
                                         rig.instrument().recordsReply(records));
        } else {
            rig.instrument().scriptFault(block, fault);
        }
        QSignalSpy shortfalls(&core, &Core::downloadShortfall);
        QCOMPARE(core.createExperiment("[0]"), 0);
        QCOMPARE(core.runShortfall(), told);
        if (told.isEmpty()) {
            QCOMPARE(shortfalls.count(), 0);
        } else {
            QCOMPARE(shortfalls.count(), 1);
            QCOMPARE(shortfalls.first().at(1).toList(),
                     (QVariantList{QVariantMap{{"entry", 0}, {"faults", told}}}));
        }

        // The samples the pages read, and the run's JSON: its samples and
        // its results (some of which its samples give).
        const QJsonObject shown = shownRun(core);
        QJsonArray kept = samplesOf(shown);
        QCOMPARE(kept.size(), samples);
        QCOMPARE(shownSamples(core), samples);
        QJsonArray cleanSamples = samplesOf(clean);
        if (fault == Fault::RepeatRecord) {
            QCOMPARE(shown, clean);
        } else if (fault == Fault::Reply) {
            // Kept beside the record of its time.
            QVERIFY(kept.at(at + 2) != kept.at(at + 1));
            kept.removeAt(at + 2);
            QCOMPARE(kept, cleanSamples);
        } else if (numbering == Numbering::Numbered) {
            // The third record, as the instrument sent it, beside the others.
            QCOMPARE(kept.at(at + 2), cleanSamples.at(at));
            kept.removeAt(at + 2);
            cleanSamples.removeAt(at + 2);
            QCOMPARE(kept, cleanSamples);
        } else {
            // Taken for the first one again.
            cleanSamples.removeAt(at + 2);
            QCOMPARE(kept, cleanSamples);
        }

        QTemporaryDir dir;
        const SavedRun saved = saveAndReopen(core, model, dir);
        QCOMPARE(samplesOf(saved.held), samplesOf(shown));
        QCOMPARE(saved.reopened, shown);
    }

    // Samples are compared by their record numbers: one that comes again
    // the same is repeated, one of a lower number than another before it is
    // out of order, wherever it comes, whatever their times; samples of one
    // number that differ are neither. A record's field 1 is its number only
    // where its block's reply carries the numbers that block asked for.
    // Samples without a number are compared by their times in the same way,
    // with every sample before them; samples without either are only
    // counted. A repeat is no record that arrived.
    void tallyComparesSamples_data()
    {
        // Each sample as "[#field1 ]second value" (a second of -1: no time);
        // "|" ends a block. Each block asks for the next three records.
        QTest::addColumn<QStringList>("samples");
        QTest::addColumn<int>("repeated");
        QTest::addColumn<int>("outOfOrder");
        QTest::addColumn<QString>("text");
        QTest::newRow("in order") << QStringList{"0 a", "1 b", "2 c"} << 0 << 0 << QString();
        QTest::newRow("one second, two samples") << QStringList{"0 a", "1 b", "1 c", "2 d"} << 0
                                                 << 0 << "4 records arrived for the 3 asked for";
        QTest::newRow("no time") << QStringList{"0 a", "-1 b", "1 c"} << 0 << 0 << QString();
        QTest::newRow("a block twice") << QStringList{"0 a", "1 b", "0 a", "1 b"} << 2 << 0
                                       << "2 of 3 records arrived, 2 repeated";
        QTest::newRow("one lost, one repeated")
            << QStringList{"0 a", "2 c", "2 c"} << 1 << 0 << "2 of 3 records arrived, 1 repeated";
        QTest::newRow("an early one late") << QStringList{"0 a", "2 c", "1 b"} << 0 << 1
                                           << "3 of 3 records arrived, 1 out of order";
        QTest::newRow("the same time, another value") << QStringList{"0 a", "1 b", "0 x"} << 0 << 1
                                                      << "3 of 3 records arrived, 1 out of order";
        QTest::newRow("numbered, in order")
            << QStringList{"#1 0 a", "#2 1 b", "#3 2 c"} << 0 << 0 << QString();
        QTest::newRow("numbered, the first's time and value again")
            << QStringList{"#1 0 a", "#2 1 b", "#3 0 a"} << 0 << 0 << QString();
        QTest::newRow("numbered, a number twice")
            << QStringList{"#1 0 a", "#2 1 b", "#2 1 b", "#3 2 c"} << 1 << 0
            << "3 of 3 records arrived, 1 repeated";
        QTest::newRow("numbered, a block twice")
            << QStringList{"#1 0 a", "#2 1 b", "#1 0 a", "#2 1 b"} << 2 << 0
            << "2 of 3 records arrived, 2 repeated";
        QTest::newRow("numbered, a number twice, another value")
            << QStringList{"#1 0 a", "#2 1 b", "#2 1 x", "#3 2 c"} << 0 << 0
            << "4 records arrived for the 3 asked for";
        QTest::newRow("numbered, a lower number late")
            << QStringList{"#1 0 a", "#3 1 c", "#2 2 b"} << 0 << 1
            << "3 of 3 records arrived, 1 out of order";

        // Field 1 over two blocks, as four kinds of instrument fill it: the
        // records' numbers, "1", a count in each block and the run's index
        // (2). A clean run is whole; a swap is told, by the numbers where
        // they are the records' own, else by the times; a record of the
        // first one's time and value is a record of its own under its own
        // number, and taken for the first one without.
        const QStringList numbered{"#1 0 a", "#2 1 b", "#3 2 c", "|"};
        QTest::newRow("numbered, two blocks")
            << numbered + QStringList{"#4 3 d", "#5 4 e", "#6 5 f"} << 0 << 0 << QString();
        QTest::newRow("numbered, two swapped")
            << numbered + QStringList{"#4 3 d", "#6 5 f", "#5 4 e"} << 0 << 1
            << "6 of 6 records arrived, 1 out of order";
        QTest::newRow("numbered, a clock set back")
            << numbered + QStringList{"#4 3 d", "#5 4 e", "#6 0 a"} << 0 << 0 << QString();
        QTest::newRow("numbered, the first block in place of the second")
            << numbered + QStringList{"#1 0 a", "#2 1 b", "#3 2 c"} << 3 << 0
            << "3 of 6 records arrived, 3 repeated";
        const QStringList ones{"#1 0 a", "#1 1 b", "#1 2 c", "|"};
        QTest::newRow("\"1\" in every record")
            << ones + QStringList{"#1 3 d", "#1 4 e", "#1 5 f"} << 0 << 0 << QString();
        QTest::newRow("\"1\" in every record, two swapped")
            << ones + QStringList{"#1 3 d", "#1 5 f", "#1 4 e"} << 0 << 1
            << "6 of 6 records arrived, 1 out of order";
        QTest::newRow("\"1\" in every record, a clock set back")
            << ones + QStringList{"#1 3 d", "#1 4 e", "#1 0 a"} << 1 << 0
            << "5 of 6 records arrived, 1 repeated";
        const QStringList counted{"#1 0 a", "#2 1 b", "#3 2 c", "|"};
        QTest::newRow("a count in each block")
            << counted + QStringList{"#1 3 d", "#2 4 e", "#3 5 f"} << 0 << 0 << QString();
        QTest::newRow("a count in each block, two swapped")
            << counted + QStringList{"#1 3 d", "#2 5 f", "#3 4 e"} << 0 << 1
            << "6 of 6 records arrived, 1 out of order";
        QTest::newRow("a count in each block, a clock set back")
            << counted + QStringList{"#1 3 d", "#2 4 e", "#3 0 a"} << 1 << 0
            << "5 of 6 records arrived, 1 repeated";
        QTest::newRow("a count in each block, a record twice in the first")
            << QStringList{"#1 0 a", "#2 1 b", "#3 1 b", "#4 2 c",
                           "|",      "#1 3 d", "#2 4 e", "#3 5 f"}
            << 1 << 0 << "6 of 6 records arrived, 1 repeated";
        const QStringList indexed{"#2 0 a", "#2 1 b", "#2 2 c", "|"};
        QTest::newRow("the run's index in every record")
            << indexed + QStringList{"#2 3 d", "#2 4 e", "#2 5 f"} << 0 << 0 << QString();
        QTest::newRow("the run's index in every record, two swapped")
            << indexed + QStringList{"#2 3 d", "#2 5 f", "#2 4 e"} << 0 << 1
            << "6 of 6 records arrived, 1 out of order";
        QTest::newRow("the run's index in every record, a clock set back")
            << indexed + QStringList{"#2 3 d", "#2 4 e", "#2 0 a"} << 1 << 0
            << "5 of 6 records arrived, 1 repeated";
    }

    void tallyComparesSamples()
    {
        QFETCH(QStringList, samples);
        QFETCH(int, repeated);
        QFETCH(int, outOfOrder);
        QFETCH(QString, text);
        // The samples as a download reads them: each block of them asked
        // for the next three records.
        QList<Log *> logs;
        RecordBlocks blocks;
        int blocksMade = 0;
        int blockBegins = 0;
        const auto endBlock = [&] {
            const int first = 3 * blocksMade++ + 1;
            blocks.add(first, first + 2, logs.size() - blockBegins);
            blockBegins = logs.size();
        };
        for (QString sample : samples) {
            if (sample == "|") {
                endBlock();
                continue;
            }
            QString number;
            if (sample.startsWith('#')) {
                number = sample.section(' ', 0, 0).mid(1);
                sample = sample.section(' ', 1);
            }
            logs.append(
                new TimedSample(number, sample.section(' ', 0, 0).toInt(), sample.section(' ', 1)));
        }
        endBlock();
        blocks.keepNumbersAsked(logs);
        Experiment run;
        run.setSize(3 * blocksMade);
        run.setLogs(logs);
        const RecordTally tally = RecordTally::of(run);
        QCOMPARE(tally.asked, run.size());
        QCOMPARE(tally.arrived, samples.size() - blocksMade + 1 - repeated);
        QCOMPARE(tally.repeated, repeated);
        QCOMPARE(tally.outOfOrder, outOfOrder);
        QCOMPARE(tally.text(), text);
    }
};

QTEST_GUILESS_MAIN(TestRecordBlocks)
#include "tst_recordblocks.moc"
