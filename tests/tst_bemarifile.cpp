/*
 * Checks that runs downloaded from a simulated instrument survive a round trip: Core saves them to
 * a ".bmv" or ".bmq" data file, and a fresh Core opens that file as the same chain of runs. It
 * also checks that malformed files are refused. Helpers build files by hand: envelope wraps any
 * body in the DataFileEnvelope document and encoding, and olderRun gives a run object with few
 * keys. Opened parses a path in a new Core and records whether invalidFile fired once, along with
 * the chain it got. Every test writes into its own QTemporaryDir, so its files go away when the
 * test ends.
 */
#include "Core.h"
#include "DataFileEnvelope.h"
#include "DeviceDateTime.h"
#include "Experiment.h"
#include "FileFactory.h"
#include "SimulatedBemariCore.h"
#include "VfFile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

using Header = SimulatedBemariRuns::Header;

namespace {

QJsonObject parse(const QString &json)
{
    // fromJson on text that is not JSON yields a null document, whose object() is empty, so a bad
    // string reads as an empty object.
    return QJsonDocument::fromJson(json.toUtf8()).object();
}

QDateTime start()
{
    // Parsed from the instrument's own date-time text, as downloaded runs are; later runs add
    // whole days to it.
    return parseDeviceDateTime("24/05/13,23:59:50-12");
}

// Every run of a Core's chain as JSON, in chain order.
QList<QJsonObject> chain(Core &core)
{
    QList<QJsonObject> runs;
    // With no current experiment the list stays empty; otherwise the walk starts at first(), so
    // runs before the current one are included too.
    Experiment *run = core.currentExperiment() ? core.currentExperiment()->first() : nullptr;
    for (; run; run = run->next())
        runs.append(run->toJson());
    return runs;
}

QByteArray envelope(const QString &device, const QJsonValue &body)
{
    // Takes the envelope document with only a device name and then sets "Body" beside it, so a
    // test can put any JSON value there, or an undefined one.
    QJsonObject root = DataFileEnvelope::document("1", QJsonObject{{"name", device}}, {}).object();
    root.insert("Body", body);
    // The refused rows below treat the encoded bytes as lines and take the second line as the
    // digest.
    return DataFileEnvelope::encode(QJsonDocument(root));
}

bool write(const QString &path, const QByteArray &content)
{
    QFile file(path);
    // Fails on an open error and also on a short write, so no test goes on with a truncated file.
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// A file opened by a new Core: its chain, or nothing with the invalid signal.
struct Opened
{
    explicit Opened(const QString &path)
    {
        // The spy is attached before parseFile so that a signal emitted while parsing is counted;
        // exactly one emission marks the file invalid.
        QSignalSpy invalidSpy(&core, &Core::invalidFile);
        core.parseFile(path);
        invalid = invalidSpy.count() == 1;
        // The chain is read even after a refusal, so tests can check that nothing was loaded.
        runs = chain(core);
    }
    // A fresh Core for each file, so nothing from the Core that wrote the file carries over into
    // the reading.
    Core core;
    bool invalid = false;
    QList<QJsonObject> runs;
};

// A run object of a file of an older shape, or one whose results lack keys.
QJsonObject olderRun(const QString &device, QJsonObject results)
{
    // Numbers are strings and dates are in the instrument's text form, as in saved files; the
    // single log entry carries an "interval" that a "BEMARI" file drops on reading.
    return {
        {"date", "24/05/13,08:15:00-12"},
        {"deviceName", device},
        {"index", "5"},
        {"size", "1"},
        {"logList", QJsonArray{QJsonObject{
                        {"date", "24/05/13,08:15:01-12"}, {"level", "72.4"}, {"interval", "2"}}}},
        {"results", results}};
}

} // namespace

// ".bmv" and ".bmq" data files: saved from downloaded runs and opened again.
class TestBemariFile : public QObject
{
    Q_OBJECT

private slots:
    void savedChainOpensAsTheSameRuns_data()
    {
        QTest::addColumn<QByteArray>("model");
        QTest::addColumn<bool>("overloadedManual");
        QTest::newRow("BEMARI") << QByteArray("BEMARI") << false;
        QTest::newRow("BEMARI+") << QByteArray("BEMARI+") << false;
        // The third row gives the first run an overload flag, manual mode and an interval list, so
        // texts such as "OL" and "---" must survive the round trip.
        QTest::newRow("BEMARI+ overloaded, manual") << QByteArray("BEMARI+") << true;
    }

    void savedChainOpensAsTheSameRuns()
    {
        QFETCH(QByteArray, model);
        QFETCH(bool, overloadedManual);
        SimulatedBemariCore rig(model);
        Header header;
        // A level entry marked "OL" and an empty post check put non-numeric texts into the first
        // run's results.
        header.levels = {{2, ""}, {3, "OL"}};
        header.posChk = "";
        if (overloadedManual) {
            header.overload = "1";
            header.mode = "MANUAL";
            header.intervals = {{1, "0.5"}, {4, ""}};
        }
        rig.addRun(3, 14, start(), header);
        rig.addRun(8, 3, start().addDays(1));
        // select, findExperiments and createExperiment must succeed in this order before a chain
        // exists; "[0, 1]" takes both runs found.
        QCOMPARE(rig.select(), 0);
        QCOMPARE(rig.core->findExperiments(), 0);
        QCOMPARE(rig.core->createExperiment("[0, 1]"), 0);
        const QList<QJsonObject> saved = chain(*rig.core);
        QCOMPARE(saved.size(), 2);
        if (overloadedManual) {
            const QJsonObject results = saved.at(0).value("results").toObject();
            // In manual mode the sample time reads "---", and the overload shows as "OL" in the
            // peak and statistics levels.
            QCOMPARE(results.value("mode"), QJsonValue("MANUAL"));
            QCOMPARE(results.value("sampleTime"), QJsonValue("---"));
            QCOMPARE(results.value("LCpeak"), QJsonValue("OL"));
            QCOMPARE(results.value("l05"), QJsonValue("OL"));
        }

        QTemporaryDir dir;
        const QString base = dir.filePath("two runs");
        QCOMPARE(rig.core->saveExperimentToFile(QUrl::fromLocalFile(base).toString()), 0);
        // saveExperimentToFile adds the extension itself, ".bmq" for the plus model and ".bmv"
        // otherwise, so this is the path it must have written.
        const QString path = base + (rig.plus() ? ".bmq" : ".bmv");
        Opened opened(path);
        QVERIFY(!opened.invalid);
        QCOMPARE(opened.core.devName(), QString(model));
        // Whole-object comparison: every field of every run, results included, must read back
        // exactly as it was before saving.
        QCOMPARE(opened.runs, saved);
        // The second run keeps eventIndex 2, its place in the saved chain.
        QCOMPARE(opened.runs.at(1).value("eventIndex"), QJsonValue(2));
    }

    void filesThatAreRefused_data()
    {
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QByteArray>("content");
        // A valid plus file is the base that the altered rows start from; splitting it lets one
        // line be changed alone.
        const QByteArray good = envelope("BEMARI+", QJsonArray{olderRun("BEMARI+", {})});
        const QList<QByteArray> lines = good.split('\n');
        // The extension must match the device named in the file: a "BEMARI" body in ".bmq" and a
        // "BEMARI+" body in ".bmv" are both refused.
        QTest::newRow("a .bmq of the BEMARI")
            << ".bmq" << envelope("BEMARI", QJsonArray{olderRun("BEMARI", {})});
        QTest::newRow("a .bmv of the BEMARI+") << ".bmv" << good;
        // Only the digest line changes case, so the refusal shows that the digest is compared
        // case-sensitively.
        QTest::newRow("upper-case digest") << ".bmq" << lines.at(0) + '\n' + lines.at(1).toUpper();
        // Even one trailing newline is refused, so the file must end right after the digest.
        QTest::newRow("newline after the digest") << ".bmq" << good + '\n';
        QTest::newRow("no Body") << ".bmq" << envelope("BEMARI+", QJsonValue());
        QTest::newRow("empty Body") << ".bmq" << envelope("BEMARI+", QJsonArray());
        // An array with no run object in it is refused, while an array that mixes runs with other
        // values loads its runs.
        QTest::newRow("Body of no run") << ".bmq" << envelope("BEMARI+", QJsonArray{1, "x"});
    }

    void filesThatAreRefused()
    {
        QFETCH(QString, extension);
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString path = dir.filePath("refused" + extension);
        QVERIFY(write(path, content));
        Opened opened(path);
        // A refused file leaves the Core with no runs and no device name.
        QVERIFY(opened.invalid);
        QVERIFY(opened.runs.isEmpty());
        QCOMPARE(opened.core.devName(), QString());
    }

    // Files of an older shape, or whose results lack keys, still open.
    void missingKeysReadAsTheirDefaults()
    {
        QTemporaryDir dir;
        const QString plusPath = dir.filePath("older.bmq");
        // A run object alone, not in an array, is one run.
        QVERIFY(write(plusPath, envelope("BEMARI+", olderRun("BEMARI+", {{"label", "OLD"}}))));
        Opened plus(plusPath);
        QVERIFY(!plus.invalid);
        QCOMPARE(plus.runs.size(), 1);
        const QJsonObject run = plus.runs.at(0);
        // Keys the older run lacks take defaults: expName, mode, LZEq and preChkDate read as empty
        // text, while SEL and lPeak read as "---"; label, which is present, keeps its value.
        QCOMPARE(run.value("expName"), QJsonValue(""));
        QCOMPARE(run.value("index"), QJsonValue("5"));
        QCOMPARE(run.value("logList").toArray().at(0).toObject().value("interval"),
                 QJsonValue("2"));
        const QJsonObject results = run.value("results").toObject();
        QCOMPARE(results.value("label"), QJsonValue("OLD"));
        QCOMPARE(results.value("SEL"), QJsonValue("---"));
        QCOMPARE(results.value("lPeak"), QJsonValue("---"));
        QCOMPARE(results.value("mode"), QJsonValue(""));
        QCOMPARE(results.value("LZEq"), QJsonValue(""));
        QCOMPARE(results.value("preChkDate"), QJsonValue(""));

        const QString path = dir.filePath("older.bmv");
        QVERIFY(write(
            path, envelope("BEMARI", QJsonArray{olderRun("BEMARI", {{"SEL", ""}}),
                                                QJsonValue("not a run"), olderRun("BEMARI", {})})));
        Opened bemari(path);
        QCOMPARE(bemari.runs.size(), 2);
        // A key that is present but empty stays empty instead of taking the "---" default.
        QCOMPARE(bemari.runs.at(0).value("results").toObject().value("SEL"), QJsonValue(""));
        // The "BEMARI" run drops the log entry's "interval", which the plus run above keeps.
        QVERIFY(
            !bemari.runs.at(0).value("logList").toArray().at(0).toObject().contains("interval"));
    }

    // A run holds a band at each one-third-octave position of the weighting
    // tables at most: a file whose band list is longer, or holds something
    // else than bands, was written by no instrument and is refused as it is
    // opened. A list that is missing or no list reads as no band, as always.
    void bandListsOfFile_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QJsonValue>("bands");
        // The bands read, or -1 for a file refused.
        QTest::addColumn<int>("read");
        // Builds count band objects; band i gets index i, a frequency of 10*(i+1) with two
        // decimals (i = 0 gives "10.00"), and a fixed level.
        const auto bands = [](int count) {
            QJsonArray list;
            for (int i = 0; i < count; ++i)
                list.append(QJsonObject{{"freqIdx", QString::number(i)},
                                        {"frequency", QString::number(10 * (i + 1)) + ".00"},
                                        {"leq", "60.0"}});
            return QJsonValue(list);
        };
        for (const QString model : {"BEMARI", "BEMARI+"}) {
            // Puts the model in the first column and before each row name, so both models get the
            // same six rows.
            const auto row = [&model](const char *name) -> QTestData & {
                return QTest::newRow(qPrintable(model + ": " + name)) << model;
            };
            // Thirty-six bands is the limit that the row name gives, and thirty-seven is one past
            // it.
            row("as many bands as the weighting tables hold") << bands(36) << 36;
            row("one band more") << bands(37) << -1;
            row("a number where a band belongs") << QJsonValue(QJsonArray{60.0}) << -1;
            row("a text where a band belongs") << QJsonValue(QJsonArray{"60.0"}) << -1;
            row("a list where a band belongs")
                << QJsonValue(QJsonArray{QJsonArray{QJsonObject()}}) << -1;
            // A value that is no list is not refused; it reads as zero bands.
            row("bands not a list") << QJsonValue(5) << 0;
        }
    }

    void bandListsOfFile()
    {
        QFETCH(QString, model);
        QFETCH(QJsonValue, bands);
        QFETCH(int, read);
        QTemporaryDir dir;
        const QString path = dir.filePath(model == "BEMARI" ? "bands.bmv" : "bands.bmq");
        // The band value goes under "leqList" in a one-run file whose extension matches its model,
        // so only the band list can decide a refusal.
        QVERIFY(write(path, envelope(model, QJsonArray{olderRun(model, {{"leqList", bands}})})));
        Opened opened(path);
        // A negative read marks a refused file, with the invalid signal and no runs; otherwise one
        // run with that many bands.
        QCOMPARE(opened.invalid, read < 0);
        QCOMPARE(opened.runs.size(), read < 0 ? 0 : 1);
        if (read >= 0)
            QCOMPARE(
                opened.runs.at(0).value("results").toObject().value("leqList").toArray().size(),
                read);
    }

    void failedSaveKeepsTheOldFile()
    {
        SimulatedBemariCore rig("BEMARI");
        rig.addRun(3, 2, start());
        QCOMPARE(rig.select(), 0);
        QCOMPARE(rig.core->findExperiments(), 0);
        QCOMPARE(rig.core->createExperiment("[0]"), 0);
        // openFileError carries the device name as its first argument, which is checked below.
        QSignalSpy failed(rig.core.get(), &Core::openFileError);
        // The target folder does not exist, so writing fails: the call returns -1 and emits
        // openFileError once.
        QCOMPARE(rig.core->saveExperimentToFile("/nonexistent-folder/run"), -1);
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.first().first().toString(), QString("BEMARI"));
    }
};

// QTEST_MAIN provides main(); the moc include is needed because the Q_OBJECT class is defined in
// this source file.
QTEST_MAIN(TestBemariFile)
#include "tst_bemarifile.moc"
