/*
 * Drives Core end to end against simulated pumps and checks every step against exact commands,
 * JSON values and signal counts. Each test builds its pumps and a fresh Core with search or
 * connectPump, publishing the pumps' port paths through VALTRIX_EXTRA_PORTS before Core is
 * created. Core is then driven through device selection, run listing, download, save and file
 * parsing. The results are read back as the JSON chain of Experiment objects that the pages
 * consume. cleanup tears down the Core, then the pumps and the variable, so each test starts from
 * nothing.
 */
#include "Core.h"
#include "DataFileEnvelope.h"
#include "Device.h"
#include "Experiment.h"
#include "Interface.h"
#include "SimulatedInstrument.h"
#include "SimulatedModels.h"
#include "SimulatedTolvarRuns.h"
#include "TestIdle.h"
#include "VfFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

// Needed so Fault can be a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(SimulatedInstrument::Fault)

namespace {

using Fault = SimulatedInstrument::Fault;

// Used for Core's string JSON; text that fails to parse gives an empty object, so comparisons fail
// rather than crash.
QJsonObject parse(const QString &json)
{
    return QJsonDocument::fromJson(json.toUtf8()).object();
}

// Run i starts i days after a fixed morning at a fixed UTC−3 offset, so each listed run has a
// distinct start that the tests can recompute.
QDateTime runStart(int index)
{
    return QDateTime(QDate(2024, 5, 17), QTime(7, 0), Qt::OffsetFromUTC, -3 * 3600).addDays(index);
}

} // namespace

// The air-sampling pumps driven through Core against simulated pumps, as the
// pages drive them: search, run list, download, save and reopen.
class TestTolvarCore : public QObject
{
    Q_OBJECT

private:
    // Owned here and kept alive across the Core's lifetime; search appends, so several calls in
    // one test accumulate pumps.
    std::vector<std::unique_ptr<SimulatedInstrument>> m_pumps;
    // Replaced wholesale when a test needs a clean Core, which also destroys the previous one.
    std::unique_ptr<Core> m_core;

    // The first pump created; in tests built with connectPump it is the only one.
    SimulatedInstrument &pump() { return *m_pumps.front(); }

    // Simulated pumps of the given models, each holding `runs` runs of
    // `records` samples (indexes 1, 2, ...), found by a fresh Core.
    void search(const QList<QByteArray> &models, int runs = 3, int records = 25)
    {
        // Port paths are gathered in model order, which is the order the device list is expected
        // to report.
        QStringList ports;
        for (const QByteArray &model : models) {
            m_pumps.emplace_back(new SimulatedInstrument);
            // A QVERIFY failure here returns from this helper only; the calling test still records
            // the failure.
            QVERIFY(installSimulatedModel(*m_pumps.back(), model));
            for (int index = 1; index <= runs; ++index)
                addSimulatedRun(*m_pumps.back(), index, records, runStart(index));
            ports.append(m_pumps.back()->portPath());
        }
        // The variable must be set before Core is built and searches, or the simulated ports would
        // not be offered to it.
        qputenv("VALTRIX_EXTRA_PORTS", ports.join(':').toLocal8Bit());
        m_core.reset(new Core);
        m_core->findDevices();
    }

    // One pump of `model`, selected and its runs listed.
    bool connectPump(const QByteArray &model, int runs = 3, int records = 25)
    {
        search({model}, runs, records);
        // Clearing here means later command checks see nothing from the search itself.
        pump().clearCommands();
        // createDevice and findExperiments both report success as 0; any other value makes this
        // helper return false.
        if (m_core->createDevice(0) != 0)
            return false;
        m_core->currentDevice()->interface()->setIdleTimeout(TestIdle::SilencedLinkMs);
        return m_core->findExperiments() == 0;
    }

    // Unpacks the QVariant holding the listed run objects, in listing order.
    QList<QObject *> listed() const { return m_core->experimentList().value<QList<QObject *>>(); }

    // Current run as QML sees it, parsed back from Core's JSON string.
    QJsonObject experiment() const { return parse(m_core->experiment()); }

    // The JSON of every run of the current chain, head first.
    QList<QJsonObject> chainJson()
    {
        QList<QJsonObject> runs;
        Experiment *current = m_core->currentExperiment();
        // An empty list when nothing is downloaded; otherwise follows next() from the head until
        // it runs out.
        for (Experiment *run = current ? current->first() : nullptr; run; run = run->next())
            runs.append(run->toJson());
        return runs;
    }

    // Shared data rows so the model-parametrised tests run once per pump model.
    static void models()
    {
        QTest::addColumn<QByteArray>("model");
        QTest::newRow("TOLVAR 3 PLUS") << QByteArray("TOLVAR 3 PLUS");
        QTest::newRow("TOLVAR 4") << QByteArray("TOLVAR 4");
    }

    // Sets the flow and backpressure fields of run `index`'s records.
    void setSamples(int index, const QList<QPair<QByteArray, QByteArray>> &values)
    {
        // The run must exist; on failure the helper stops before touching records.
        SimulatedInstrument::Run *run = pump().run(index);
        QVERIFY(run);
        // Keeps only as many records as values given, so values must not outnumber the run's
        // records.
        run->records = run->records.mid(0, values.size());
        for (int i = 0; i < values.size(); ++i) {
            // Records are comma-separated; field 5 is set to the flow value and field 7 to the
            // backpressure value.
            QList<QByteArray> fields = run->records.at(i).split(',');
            fields[5] = values.at(i).first;
            fields[7] = values.at(i).second;
            run->records[i] = fields.join(',');
        }
        // Rewrites the count in the list entry so the listing reports the new size; this relies on
        // the run having been made with 25 records, which is the default.
        run->listEntry.replace(",25,", "," + QByteArray::number(values.size()) + ",");
    }

private slots:
    // Runs after each test function; the Core is destroyed before the pumps it was talking to.
    void cleanup()
    {
        m_core.reset();
        m_pumps.clear();
        qunsetenv("VALTRIX_EXTRA_PORTS");
    }

    void searchFindsBothPumps()
    {
        search({"TOLVAR 3 PLUS", "TOLVAR 4"});
        // Devices are expected in port order, hence names are compared as an ordered list.
        const QList<QObject *> found = m_core->deviceList().value<QList<QObject *>>();
        QCOMPARE(found.size(), 2);
        QStringList names;
        for (QObject *device : found)
            names.append(device->property("productName").toString());
        QCOMPARE(names, (QStringList{"TOLVAR 3 PLUS", "TOLVAR 4"}));
        for (int i = 0; i < 2; ++i) {
            m_pumps.at(size_t(i))->clearCommands();
            // Each index of the device list can be selected in turn on the same Core.
            QCOMPARE(m_core->createDevice(i), 0);
            QCOMPARE(m_core->devName(), names.at(i));
            // A pump has no service word to read.
            QVERIFY(m_pumps.at(size_t(i))->commands().isEmpty());
        }
    }

    void downloadsAChainOfTwoRuns_data() { models(); }

    void downloadsAChainOfTwoRuns()
    {
        QFETCH(QByteArray, model);
        QVERIFY(connectPump(model));
        const QList<QObject *> runs = listed();
        QCOMPARE(runs.size(), 3);
        // The third listed entry is run 3, carrying its record count, name, start and a status
        // that only the TOLVAR 4 reports as 1.
        QCOMPARE(runs.at(2)->property("index").toInt(), 3);
        QCOMPARE(runs.at(2)->property("size").toInt(), 25);
        QCOMPARE(runs.at(2)->property("exp_Name").toString(), QString("PUMP RUN 3"));
        QCOMPARE(runs.at(2)->property("dateTime").toDateTime(), runStart(3));
        QCOMPARE(runs.at(2)->property("status").toInt(), model == "TOLVAR 4" ? 1 : 0);

        pump().clearCommands();
        QSignalSpy progress(m_core.get(), &Core::progressBarUpdated);
        QSignalSpy updated(m_core.get(), &Core::experimentUpdated);
        // Positions 0 and 2 of the list, i.e. runs 1 and 3; one experimentUpdated for the head is
        // expected after the whole chain is read.
        QCOMPARE(m_core->createExperiment("[0, 2]"), 0);
        QCOMPARE(updated.count(), 1);
        QCOMPARE(updated.first().first().toInt(), int(Experiment::Head));
        QVERIFY(progress.count() >= 6);
        QCOMPARE(progress.last().first().toDouble(), 100.0);
        // Records are fetched in pages of at most ten (1–10, 11–20, 21–25), then the run's header,
        // run by run in selection order.
        const QList<QByteArray> expected{
            "AT+VFRDXP=1,1,10", "AT+VFRDXP=1,11,20", "AT+VFRDXP=1,21,25", "AT+VFXPHDR=1,1",
            "AT+VFRDXP=3,1,10", "AT+VFRDXP=3,11,20", "AT+VFRDXP=3,21,25", "AT+VFXPHDR=1,3"};
        QCOMPARE(pump().commands(), expected);

        const QList<QJsonObject> chain = chainJson();
        QCOMPARE(chain.size(), 2);
        const QJsonObject tail = chain.at(1);
        QCOMPARE(tail.value("index"), QJsonValue("3"));
        QCOMPARE(tail.value("deviceName"), QJsonValue(QString(model)));
        // The tail records the list position it was picked from (2), not its run index (3).
        QCOMPARE(tail.value("eventIndex"), QJsonValue(2));
        const QJsonArray samples = tail.value("logList").toArray();
        QCOMPARE(samples.size(), 25);
        const QJsonObject last = samples.at(24).toObject();
        QCOMPARE(last.value("Flow").toDouble(), SimulatedTolvarRuns::sampleFlow(25));
        // The pump reports backpressure in tenths, so the stored value is the raw one divided by
        // 10.
        QCOMPARE(last.value("BackPressure").toDouble(),
                 SimulatedTolvarRuns::sampleBackPressure(25) / 10.0);
        QCOMPARE(last.value("date").toString(),
                 runStart(3).addSecs(24 * 60).toString("yy/MM/dd,hh:mm:ss") + "-12");

        const QJsonObject results = tail.value("results").toObject();
        const SimulatedTolvarRuns::Header header;
        QCOMPARE(results.value("label"), QJsonValue(QString(header.label)));
        QCOMPARE(results.value("samplerTypeLabel"), QJsonValue(QString(header.samplerType)));
        QCOMPARE(results.value("flowSet"), QJsonValue(2.0));
        QCOMPARE(results.value("backpressure"), QJsonValue(2.4));
        QCOMPARE(results.value("timeSet"), QJsonValue("08:00:00"));
        QCOMPARE(results.value("pause"), QJsonValue("300"));
        QCOMPARE(results.value("startTime"), QJsonValue("24/05/20,07:00:00-12"));
        // 25 samples a minute apart, the pause, and the last sample's minute.
        QCOMPARE(results.value("durationStr"), QJsonValue("00:30:00"));
        QCOMPARE(results.contains("expStatus"), model == "TOLVAR 4");
        // min starts at 10 as a ceiling, so this assumes every simulated flow is below 10.
        double max = 0, min = 10, sum = 0;
        for (int number = 1; number <= 25; ++number) {
            const double flow = SimulatedTolvarRuns::sampleFlow(number);
            max = qMax(max, flow);
            min = qMin(min, flow);
            sum += flow;
        }
        QCOMPARE(results.value("flowMax").toDouble(), max);
        QCOMPARE(results.value("flowMin").toDouble(), min);
        QCOMPARE(results.value("flowAvg").toDouble(), sum / 25);
        // The current run is the head; what QML reads is its JSON.
        QCOMPARE(experiment(), chain.at(0));
        // Only header page 1 is requested and no service configuration is read or written during a
        // download.
        QVERIFY(pump().commandsStartingWith("AT+VFXPHDR=8,").isEmpty());
        QVERIFY(pump().commandsStartingWith("AT+VFSVCCFG").isEmpty());
    }

    void statisticsOverTheDownloadedSamples()
    {
        // One run only, whose records are then rewritten to three samples.
        QVERIFY(connectPump("TOLVAR 4", 1));
        setSamples(1, {{"1.0", "125"}, {"3.0", "100"}, {"2.0", "150"}});
        // Listing again picks up the size rewritten by setSamples before the download.
        QVERIFY(m_core->findExperiments() == 0);
        QCOMPARE(m_core->createExperiment("[0]"), 0);
        const QJsonObject json = experiment();
        // Raw 125 is stored as 12.5.
        QCOMPARE(json.value("logList").toArray().at(0).toObject().value("BackPressure"),
                 QJsonValue(12.5));
        const QJsonObject results = json.value("results").toObject();
        // Flows 1, 3, 2 give max 3, min 1, average 2; backpressures 12.5, 10, 15 give max 15, min
        // 10, average 12.5.
        QCOMPARE(results.value("flowMax"), QJsonValue(3.0));
        QCOMPARE(results.value("flowMin"), QJsonValue(1.0));
        QCOMPARE(results.value("flowAvg"), QJsonValue(2.0));
        QCOMPARE(results.value("backpressureMax"), QJsonValue(15.0));
        QCOMPARE(results.value("backpressureMin"), QJsonValue(10.0));
        QCOMPARE(results.value("backpressureAvg"), QJsonValue(12.5));
    }

    void failedRunKeepsTheRunsBefore_data()
    {
        // prefix picks the command that misbehaves, reply is used only by Fault::Reply, result is
        // createExperiment's expected return and busy the expected deviceBusy count.
        QTest::addColumn<QByteArray>("prefix");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("busy");
        // Run 3's header, so run 1 has already been downloaded whole when the fault hits.
        const QByteArray header = "AT+VFXPHDR=1,3";
        QTest::newRow("header ERROR") << header << Fault::Error << QByteArray() << -1 << 0;
        // A busy pump is the only case that returns −2 and emits deviceBusy once.
        QTest::newRow("header BUSY") << header << Fault::Busy << QByteArray() << -2 << 1;
        QTest::newRow("header silence") << header << Fault::Silence << QByteArray() << -1 << 0;
        QTest::newRow("header cut short") << header << Fault::Truncate << QByteArray() << -1 << 0;
        // A header reply with too few fields is refused.
        QTest::newRow("short header page")
            << header << Fault::Reply
            << QByteArray("\r\n+VFXPHDR: 1,3,\"AREA 2\",\"CASSETTE\",60\r\n\r\nOK\r\n") << -1 << 0;
        // A header reply labelled page 2 when page 1 was asked is refused.
        QTest::newRow("header page 2")
            << header << Fault::Reply
            << QByteArray("\r\n+VFXPHDR: 2,3,a,b,c,d,e,f,g,h,i,j,k,l,m,n,o,p,q,r,s\r\n\r\nOK\r\n")
            << -1 << 0;
        QTest::newRow("records ERROR")
            << QByteArray("AT+VFRDXP=3,11") << Fault::Error << QByteArray() << -1 << 0;
        QTest::newRow("short record")
            << QByteArray("AT+VFRDXP=3,11") << Fault::Reply
            << QByteArray("\r\n+VFRDXP: 3,11,0,\"24/05/20,07:10:00-12\",2.0\r\n\r\nOK\r\n") << -1
            << 0;
        // A dropped link returns −3 whether it happens at the header or at the records.
        QTest::newRow("link lost at the header")
            << header << Fault::DropLink << QByteArray() << -3 << 0;
        QTest::newRow("link lost at the records")
            << QByteArray("AT+VFRDXP=3,") << Fault::DropLink << QByteArray() << -3 << 0;
    }

    void failedRunKeepsTheRunsBefore()
    {
        QFETCH(QByteArray, prefix);
        QFETCH(Fault, fault);
        QFETCH(QByteArray, reply);
        QFETCH(int, result);
        QFETCH(int, busy);
        QVERIFY(connectPump("TOLVAR 3 PLUS"));
        // Scripts the given fault on the first command starting with prefix.
        pump().scriptFault(prefix, fault, 1, reply);
        QSignalSpy busySignals(m_core.get(), &Core::deviceBusy);
        QSignalSpy disconnected(m_core.get(), &Core::deviceDisconnected);
        QSignalSpy updated(m_core.get(), &Core::experimentUpdated);
        QCOMPARE(m_core->createExperiment("[0, 2]"), result);
        QCOMPARE(busySignals.count(), busy);
        QCOMPARE(disconnected.count(), result == -3 ? 1 : 0);
        // A lost link emits deviceDisconnected and clears both the device and the current
        // experiment, so nothing of the chain remains.
        if (result == -3) {
            QVERIFY(!m_core->currentDevice());
            QVERIFY(!m_core->currentExperiment());
            return;
        }
        // The first run stays, whole, and the pages are told; the failed one
        // is not in the chain.
        QCOMPARE(updated.count(), 1);
        const QList<QJsonObject> chain = chainJson();
        QCOMPARE(chain.size(), 1);
        QCOMPARE(chain.first().value("index"), QJsonValue("1"));
        QCOMPARE(chain.first().value("logList").toArray().size(), 25);
        // The pump still answers.
        QCOMPARE(m_core->createExperiment("[2]"), 0);
    }

    void savedChainReopensWhole_data() { models(); }

    void savedChainReopensWhole()
    {
        QFETCH(QByteArray, model);
        QVERIFY(connectPump(model));
        // Selected in reverse list order, so the head is run 3 and the tail run 1.
        QCOMPARE(m_core->createExperiment("[2, 0]"), 0);
        const QList<QJsonObject> downloaded = chainJson();
        QTemporaryDir dir;
        // The model decides the file extension that saveExperimentToFile appends to the name it is
        // given.
        const QString extension = model == "TOLVAR 4" ? ".tl4" : ".tlv";
        QCOMPARE(m_core->saveExperimentToFile(dir.filePath("pumps")), 0);
        const QString path = dir.filePath("pumps" + extension);
        QVERIFY(QFile::exists(path));

        // A new Core has no device, so the model name must come from the file alone.
        m_core.reset(new Core);
        QSignalSpy refused(m_core.get(), &Core::invalidFile);
        QSignalSpy updated(m_core.get(), &Core::experimentUpdated);
        // Given as a file URL; refusedFiles passes a plain path, so both forms reach the parser.
        m_core->parseFile(QUrl::fromLocalFile(path).toString());
        QCOMPARE(refused.count(), 0);
        QCOMPARE(updated.count(), 1);
        QCOMPARE(m_core->devName(), QString(model));
        const QList<QJsonObject> reopened = chainJson();
        QCOMPARE(reopened.size(), 2);
        QCOMPARE(reopened.at(0).value("index"), QJsonValue("3"));
        // The reopened chain must match the downloaded JSON field for field and in the same order.
        QCOMPARE(reopened, downloaded);
        QCOMPARE(reopened.at(1).value("results").toObject().value("pause"), QJsonValue("300"));
    }

    void refusedFiles_data()
    {
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("deviceName");
        QTest::addColumn<QJsonValue>("body");
        QTest::addColumn<bool>("tamper");
        // A minimal run; each row differs from an accepted file in a single way.
        const QJsonObject run{{"deviceName", "TOLVAR 4"}, {"index", "1"}, {"size", "0"}};
        QTest::newRow("a TOLVAR 4 file as .tlv")
            << ".tlv"
            << "TOLVAR 4" << QJsonValue(QJsonArray{run}) << false;
        QTest::newRow("a TOLVAR 3 PLUS file as .tl4")
            << ".tl4"
            << "TOLVAR 3 PLUS" << QJsonValue(QJsonArray{run}) << false;
        // The model name is matched case-sensitively.
        QTest::newRow("model name in lower case")
            << ".tl4"
            << "tolvar 4" << QJsonValue(QJsonArray{run}) << false;
        // The body is a single run object, which the reader accepts elsewhere, so only the altered
        // byte is at fault here.
        QTest::newRow("tampered digest") << ".tl4"
                                         << "TOLVAR 4" << QJsonValue(run) << true;
        QTest::newRow("Body a text") << ".tl4"
                                     << "TOLVAR 4" << QJsonValue("run") << false;
        QTest::newRow("Body missing") << ".tlv"
                                      << "TOLVAR 3 PLUS" << QJsonValue() << false;
        QTest::newRow("Body without a run")
            << ".tlv"
            << "TOLVAR 3 PLUS" << QJsonValue(QJsonArray{1, "x"}) << false;
    }

    void refusedFiles()
    {
        QFETCH(QString, extension);
        QFETCH(QString, deviceName);
        QFETCH(QJsonValue, body);
        QFETCH(bool, tamper);
        // The same Info layout as a saved file, with the model name under Info.Device.name.
        QJsonObject root{
            {"Info", QJsonObject{{"Sw", "1"}, {"Device", QJsonObject{{"name", deviceName}}}}}};
        if (!body.isUndefined())
            root.insert("Body", body);
        QByteArray content = DataFileEnvelope::encode(QJsonDocument(root));
        if (tamper)
            content[10] = content.at(10) == 'A' ? 'B' : 'A';
        QTemporaryDir dir;
        const QString path = dir.filePath("run" + extension);
        QCOMPARE(VfFile::write(path, content), 0);

        // A fresh Core, so a refusal must leave no device or experiment behind.
        m_core.reset(new Core);
        QSignalSpy refused(m_core.get(), &Core::invalidFile);
        QSignalSpy updated(m_core.get(), &Core::experimentUpdated);
        m_core->parseFile(path);
        QCOMPARE(refused.count(), 1);
        QCOMPARE(updated.count(), 0);
        QVERIFY(!m_core->currentExperiment());
        QVERIFY(!m_core->currentDevice());
    }

    void fileReaderTakesOlderAndOddValues()
    {
        // No Flow key, a numeric VBatt and a null BackPressure, to test how odd sample values are
        // read.
        const QJsonObject sample{{"date", "24/05/17,08:00:00-12"},
                                 {"Temperature", 23.5},
                                 {"BackPressure", QJsonValue()},
                                 {"VBatt", 4.05}};
        // Uses the key pauseTime rather than pause, and mixes numbers, strings and nulls across
        // the result fields.
        const QJsonObject results{{"pauseTime", "600"},   {"vbatStart", 3.5},
                                  {"vbatStop", 4100},     {"flowSet", QJsonValue()},
                                  {"flowVolume", "12.5"}, {"expStatus", "2"}};
        const QJsonObject run{{"deviceName", "TOLVAR 4"},
                              {"index", 7},
                              {"size", "1"},
                              {"logList", QJsonArray{sample}},
                              {"results", results}};
        // Info carries no Sw entry and Body is a single run rather than an array; the file is
        // still read.
        const QJsonObject root{
            {"Info", QJsonObject{{"Device", QJsonObject{{"name", "TOLVAR 4"}, {"SN", "77"}}}}},
            {"Body", run}};
        QTemporaryDir dir;
        const QString path = dir.filePath("older.tl4");
        QCOMPARE(VfFile::write(path, DataFileEnvelope::encode(QJsonDocument(root))), 0);
        m_core.reset(new Core);
        m_core->parseFile(path);
        const QJsonObject json = experiment();
        // An index written as a number reads as 0.
        QCOMPARE(json.value("index"), QJsonValue("0"));
        const QJsonObject read = json.value("logList").toArray().at(0).toObject();
        // A missing Flow reads as 0.0, while a null BackPressure stays null and a numeric VBatt
        // reads as an empty string.
        QCOMPARE(read.value("Flow"), QJsonValue(0.0));
        QCOMPARE(read.value("Temperature"), QJsonValue(23.5));
        QVERIFY(read.value("BackPressure").isNull());
        QCOMPARE(read.value("VBatt"), QJsonValue(""));
        const QJsonObject readResults = json.value("results").toObject();
        // pauseTime is read into pause; 600 s gives a pauseStr of 00:10:00.
        QCOMPARE(readResults.value("pause"), QJsonValue("600"));
        QCOMPARE(readResults.value("pauseStr"), QJsonValue("00:10:00"));
        // A fractional vbatStart reads as 0 while the whole number 4100 is kept, and a numeric
        // string flowVolume reads as 0.0.
        QCOMPARE(readResults.value("vbatStart"), QJsonValue(0));
        QCOMPARE(readResults.value("vbatStop"), QJsonValue(4100));
        QVERIFY(readResults.value("flowSet").isNull());
        QCOMPARE(readResults.value("flowVolume"), QJsonValue(0.0));
        QCOMPARE(readResults.value("expStatus"), QJsonValue("2"));
        // The statistics follow the one sample.
        QCOMPARE(readResults.value("flowMax"), QJsonValue(0.0));
        // The only backpressure is null, so its average stays null instead of becoming 0.
        QVERIFY(readResults.value("backpressureAvg").isNull());
    }
};

// Builds a main that runs the tests under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestTolvarCore)
#include "tst_tolvarcore.moc"
