/*
 * Exercises the QUILLON device link against a simulated instrument, checking each call's return
 * code, what the device keeps, which AT commands reach the instrument and whether the busy signal
 * is raised. Each test builds a fresh SimulatedQuillonLink, scripts at most one fault for a
 * command prefix, calls one device method and compares the outcome with its data row. In the
 * single-command tests, 0 is success, -1 an ERROR or refused value, -2 BUSY and -3 silence. The
 * download tables map silence and truncation to -1 instead. Downloads go through downloadFirst,
 * which lists the runs and then clears the command log, so command counts cover only the download
 * itself.
 */
#include "DeviceDateTime.h"
#include "Experiment.h"
#include "RunDownload.h"
#include "SimulatedQuillonLink.h"
#include "models/quillon/QuillonConfig.h"
#include "models/quillon/QuillonResults.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using Fault = SimulatedInstrument::Fault;
using Commands = QList<QByteArray>;

// The "QUILLON" instrument link: service word, sample interval and the header
// sections of a run, against a simulated vibration meter.
class TestQuillonDevice : public QObject
{
    Q_OBJECT

private:
    // Fixed start for every simulated run, in the instrument's own date-time text, read by the
    // same parseDeviceDateTime the device code uses.
    static QDateTime start() { return parseDeviceDateTime("24/05/17,08:30:00-12"); }

    // Lists the runs and downloads the first, as the application does.
    static int downloadFirst(SimulatedQuillonLink &q, std::unique_ptr<Experiment> *run)
    {
        // -99 keeps an empty run list apart from every device code in these tables, which all lie
        // between -3 and 0.
        const QList<QObject *> list = q.device->readExperimentList();
        if (list.isEmpty())
            return -99;
        // Clearing here leaves the listing query out of the commands the tests compare, so the
        // first logged command is the first record request.
        q.instrument().clearCommands();
        Experiment *downloaded = nullptr;
        // The new Experiment comes back through the out pointer; it stays null when no run is
        // kept, and sectionFaults relies on that through bool(run).
        const int result = RunDownload::download(
            q.device.get(), qobject_cast<Experiment *>(list.first()), &downloaded);
        // The list is cleared only after the download, since the download reads the Experiment
        // taken from it.
        q.device->clearExperimentList();
        run->reset(downloaded);
        return result;
    }

private slots:
    // Fault -1 scripts nothing, so the simulator answers with the stored 5. A word below -1 (here
    // -7) marks rows where the device must keep the 5 it read before the fault. The non-numeric
    // reply "x" still succeeds and reads as 0.
    void serviceWord_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("word");
        QTest::newRow("answered") << -1 << QByteArray() << 0 << 5;
        QTest::newRow("not a number reads 0")
            << int(Fault::Reply) << SimulatedInstrument::information("VFSVCCFG", {"x"}) << 0 << 0;
        QTest::newRow("ERROR") << int(Fault::Error) << QByteArray() << -1 << -7;
        QTest::newRow("BUSY") << int(Fault::Busy) << QByteArray() << -2 << -7;
        QTest::newRow("silence") << int(Fault::Silence) << QByteArray() << -3 << -7;
    }

    void serviceWord()
    {
        QFETCH(int, fault);
        QFETCH(QByteArray, reply);
        QFETCH(int, result);
        QFETCH(int, word);
        SimulatedQuillonLink q;
        // The first, unfaulted read caches 5, so the faulted read that follows can show whether a
        // failure leaves the cached word alone.
        q.state->serviceConfig = 5;
        QCOMPARE(q.device->readServiceConfig(), 0);
        if (fault >= 0)
            q.instrument().scriptFault("AT+VFSVCCFG?", Fault(fault), 1, reply);
        // The spy starts after the clean read; no outcome here, BUSY included, may emit busy.
        QSignalSpy busy(q.device.get(), &Device::busy);
        QCOMPARE(q.device->readServiceConfig(), result);
        // For the ERROR row, word -7 is below -1, so 5 is expected.
        QCOMPARE(q.device->serviceConfig(), word < -1 ? 5 : word);
        QCOMPARE(busy.count(), 0);
    }

    // Seconds are shown as minutes:seconds with minutes not capped at 59: 75 gives 01:15, 3599
    // gives 59:59 and 6000 gives 100:00. An empty value succeeds as 00:00. "kept" means a failure
    // leaves the held text unchanged. A reply with no final OK counts as silence (-3).
    void intervalQuery_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("sampleTime");
        const auto interval = [](const QByteArray &text) {
            return "\r\n+VFINTVL: " + text + "\r\n\r\nOK\r\n";
        };
        QTest::newRow("75 s") << interval("75") << 0 << "01:15";
        QTest::newRow("3599 s") << interval("3599") << 0 << "59:59";
        QTest::newRow("6000 s") << interval("6000") << 0 << "100:00";
        QTest::newRow("empty value") << interval("") << 0 << "00:00";
        QTest::newRow("ERROR") << QByteArray("\r\nERROR\r\n") << -1 << "kept";
        QTest::newRow("BUSY") << QByteArray("\r\nBUSY\r\n") << -2 << "kept";
        QTest::newRow("silence") << QByteArray() << -3 << "kept";
        QTest::newRow("no final line") << QByteArray("\r\n+VFINTVL: 75\r\n") << -3 << "kept";
    }

    void intervalQuery()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, result);
        QFETCH(QString, sampleTime);
        SimulatedQuillonLink q;
        // The preset "kept" text lets the failing rows prove that readConfig overwrites nothing.
        auto *held = new QuillonConfig;
        held->setSampleTime("kept");
        q.device->setConfig(held);
        // An empty reply is scripted as silence rather than as an empty Reply.
        q.instrument().scriptFault("AT+VFINTVL?", reply.isEmpty() ? Fault::Silence : Fault::Reply,
                                   1, reply);
        QSignalSpy busy(q.device.get(), &Device::busy);
        QCOMPARE(q.device->readConfig(), result);
        auto *config = qobject_cast<QuillonConfig *>(q.device->config());
        QVERIFY(config);
        QCOMPARE(config->sampleTime(), sampleTime);
        QCOMPARE(busy.count(), 0);
        // Exactly one interval query is sent, whether the read succeeds or fails.
        QCOMPARE(q.instrument().commands(), Commands{"AT+VFINTVL?"});
    }

    // writeInterval turns mm:ss into total seconds: 10:00 gives 600, 00:05 gives 5 and 01:15 gives
    // 75. A +VFINTVL line before OK is still success, but text before ERROR gives -3, not -1. Each
    // refused text returns -1 with no command sent.
    void intervalWrite_data()
    {
        QTest::addColumn<QString>("sampleTime");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("result");
        QTest::addColumn<Commands>("sent");
        QTest::newRow("10:00") << "10:00" << QByteArray() << 0 << Commands{"AT+VFINTVL=600"};
        QTest::newRow("00:05") << "00:05" << QByteArray() << 0 << Commands{"AT+VFINTVL=5"};
        QTest::newRow("echo before OK") << "01:15" << QByteArray("\r\n+VFINTVL: \r\n\r\nOK\r\n")
                                        << 0 << Commands{"AT+VFINTVL=75"};
        QTest::newRow("ERROR") << "01:15" << QByteArray("\r\nERROR\r\n") << -1
                               << Commands{"AT+VFINTVL=75"};
        QTest::newRow("text before ERROR")
            << "01:15" << QByteArray("\r\n+VFINTVL: 75\r\n\r\nERROR\r\n") << -3
            << Commands{"AT+VFINTVL=75"};
        QTest::newRow("BUSY") << "01:15" << QByteArray("\r\nBUSY\r\n") << -2
                              << Commands{"AT+VFINTVL=75"};
        // Zero time, no colon, letters, 60 seconds, empty text, one-digit fields, an embedded line
        // break with a second command, a trailing field and a negative sign are all refused before
        // sending.
        for (const char *refused :
             {"00:00", "5", "ab:cd", "01:60", "", "1:5", "01:15\r\nAT+VFERSMM", "01:15,2", "-1:15"})
            QTest::newRow(QByteArray("refused ") + refused)
                << refused << QByteArray() << -1 << Commands{};
    }

    void intervalWrite()
    {
        QFETCH(QString, sampleTime);
        QFETCH(QByteArray, reply);
        QFETCH(int, result);
        QFETCH(Commands, sent);
        SimulatedQuillonLink q;
        // Only rows with a scripted reply install a fault. The prefix matches whatever seconds
        // follow the "=".
        if (!reply.isEmpty())
            q.instrument().scriptFault("AT+VFINTVL=", Fault::Reply, 1, reply);
        QSignalSpy busy(q.device.get(), &Device::busy);
        QCOMPARE(q.device->writeInterval(sampleTime), result);
        QCOMPARE(q.instrument().commands(), sent);
        QCOMPARE(busy.count(), 0);
    }

    // writeConfig sends the held sample time: "02:30" is 2 × 60 + 30 = 150 seconds, which the
    // simulated state records.
    void writeConfigSendsTheHeldInterval()
    {
        SimulatedQuillonLink q;
        auto *config = new QuillonConfig;
        QCOMPARE(config->fromJson(R"({"productName": "QUILLON", "sampleTime": "02:30"})"), 0);
        q.device->setConfig(config);
        QCOMPARE(q.device->writeConfig(), 0);
        QCOMPARE(q.state->intervalSeconds, 150);
        // A silent instrument is no answer at all.
        q.instrument().scriptFault("AT+VFINTVL=", Fault::Silence);
        QCOMPARE(q.device->writeConfig(), -3);
        // Another model's configuration is not this instrument's.
        q.device->setConfig(new DeviceConfig);
        q.instrument().clearCommands();
        QCOMPARE(q.device->writeConfig(), -1);
        QVERIFY(q.instrument().commands().isEmpty());
    }

    // The default JSON has the product name and an empty sample time. A non-object or unparsable
    // text returns -1 and keeps the current value. An object whose sampleTime is not a string
    // succeeds yet empties it.
    void configJson()
    {
        QuillonConfig config;
        QCOMPARE(config.toJson(), (QJsonObject{{"productName", "QUILLON"}, {"sampleTime", ""}}));
        config.setSampleTime("01:15");
        QCOMPARE(config.fromJson("[1, 2]"), -1);
        QCOMPARE(config.fromJson("not json"), -1);
        QCOMPARE(config.sampleTime(), QString("01:15"));
        QCOMPARE(config.fromJson(R"({"sampleTime": 75})"), 0);
        QCOMPARE(config.sampleTime(), QString());
    }

    // Run 7 with 25 records is fetched in blocks of at most ten (1–10, 11–20, 21–25). Header
    // sections 1 to 5, 7 and 8 are then asked for in order, and section 6 never is.
    void downloadAsksEverySectionButSix()
    {
        SimulatedQuillonLink q;
        q.instrument().addRun(SimulatedQuillonRuns::makeRun(7, 25, start()));
        std::unique_ptr<Experiment> run;
        QCOMPARE(downloadFirst(q, &run), 0);
        QCOMPARE(q.instrument().commands(),
                 (Commands{"AT+VFRDXP=7,1,10", "AT+VFRDXP=7,11,20", "AT+VFRDXP=7,21,25",
                           "AT+VFXPHDR=1,7", "AT+VFXPHDR=2,7", "AT+VFXPHDR=3,7", "AT+VFXPHDR=4,7",
                           "AT+VFXPHDR=5,7", "AT+VFXPHDR=7,7", "AT+VFXPHDR=8,7"}));
        auto *results = qobject_cast<QuillonResults *>(run->results());
        QVERIFY(results);
        QCOMPARE(results->bands(QuillonResults::AxisZ).size(), 5);
        QCOMPARE(results->stopReason(), QString("USER"));
    }

    // Each row faults the first command with the given prefix and expects the result, the total
    // commands sent and the X band count, with -1 when no run is kept.
    void sectionFaults_data()
    {
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<int>("fault");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("sent");
        QTest::addColumn<int>("bands");

        // Records come in three blocks before the sections.
        const QList<int> sections{1, 2, 3, 4, 5};
        for (int i = 0; i < sections.size(); ++i) {
            const QByteArray command = "AT+VFXPHDR=" + QByteArray::number(sections.at(i)) + ",";
            // The download stops at the failing section: section 3 (i = 2) gives 3 + 2 + 1 = 6
            // commands.
            const int sent = 3 + i + 1;
            const QByteArray name = "section " + QByteArray::number(sections.at(i));
            QTest::newRow(name + " ERROR")
                << command << int(Fault::Error) << QByteArray() << -1 << sent << -1;
            QTest::newRow(name + " BUSY")
                << command << int(Fault::Busy) << QByteArray() << -2 << sent << -1;
            QTest::newRow(name + " silence")
                << command << int(Fault::Silence) << QByteArray() << -1 << sent << -1;
            QTest::newRow(name + " truncated")
                << command << int(Fault::Truncate) << QByteArray() << -1 << sent << -1;
            QTest::newRow(name + " too few fields")
                << command << int(Fault::Reply)
                << SimulatedInstrument::information("VFXPHDR",
                                                    {QByteArray::number(sections.at(i)) + ",7,1,2"})
                << -1 << sent << -1;
            QTest::newRow(name + " link dropped")
                << command << int(Fault::DropLink) << QByteArray() << -3 << sent << -1;
        }
        // An ERROR on the band section keeps the run without bands after all ten commands.
        // Silence, BUSY or a band list that disagrees with its count stops at the ninth command.
        const QByteArray bands = "AT+VFXPHDR=7,";
        QTest::newRow("bands ERROR: run kept without bands")
            << bands << int(Fault::Error) << QByteArray() << 0 << 10 << 0;
        QTest::newRow("bands silent")
            << bands << int(Fault::Silence) << QByteArray() << -1 << 9 << -1;
        QTest::newRow("bands BUSY") << bands << int(Fault::Busy) << QByteArray() << -2 << 9 << -1;
        QTest::newRow("bands disagree with their count")
            << bands << int(Fault::Reply)
            << SimulatedInstrument::information("VFXPHDR", {"7,7,2,0,0,6.3,0.1"}) << -1 << 9 << -1;
        // Page 8 is the last request, so every row sends 10 commands. ERROR keeps the run with its
        // 5 bands, while BUSY or a dropped link loses it.
        QTest::newRow("page 8 ERROR: run kept")
            << QByteArray("AT+VFXPHDR=8,") << int(Fault::Error) << QByteArray() << 0 << 10 << 5;
        QTest::newRow("page 8 BUSY: run dropped")
            << QByteArray("AT+VFXPHDR=8,") << int(Fault::Busy) << QByteArray() << -2 << 10 << -1;
        QTest::newRow("page 8 link dropped") << QByteArray("AT+VFXPHDR=8,") << int(Fault::DropLink)
                                             << QByteArray() << -3 << 10 << -1;
    }

    void sectionFaults()
    {
        QFETCH(QByteArray, command);
        QFETCH(int, fault);
        QFETCH(QByteArray, reply);
        QFETCH(int, result);
        QFETCH(int, sent);
        QFETCH(int, bands);
        SimulatedQuillonLink q;
        q.instrument().addRun(SimulatedQuillonRuns::makeRun(7, 25, start()));
        q.instrument().scriptFault(command, Fault(fault), 1, reply);
        QSignalSpy busy(q.device.get(), &Device::busy);
        std::unique_ptr<Experiment> run;
        QCOMPARE(downloadFirst(q, &run), result);
        // The command count shows where the download stopped.
        QCOMPARE(q.instrument().commands().size(), sent);
        // A run is handed back exactly when the result is 0.
        QCOMPARE(bool(run), result == 0);
        if (run) {
            auto *results = qobject_cast<QuillonResults *>(run->results());
            QCOMPARE(results->bands(QuillonResults::AxisX).size(), bands);
            // A kept run still carries section data such as the sensor serial number.
            QCOMPARE(results->sensorSN(), QString("S1234"));
        }
        // Only page 8, read as every model reads it, reports BUSY.
        QCOMPARE(busy.count(), command.startsWith("AT+VFXPHDR=8") && Fault(fault) == Fault::Busy);
    }

    // A band section answered OK without a band line is refused only for a
    // run whose section 1 said it analysed bands: section 1 of 19 or 21
    // fields gives no band analysis, and the default one judges nothing.
    void bandSectionJudgedByWhatWasSent_data()
    {
        QTest::addColumn<int>("section1Fields");
        QTest::addColumn<bool>("bandLines");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("bands");
        // Each field count gets a row with band lines (5 bands, success) and one with a bare OK.
        // The bare OK fails with -1 only for 22 fields and otherwise gives 0 bands.
        for (int fields : {22, 21, 19}) {
            QTest::addRow("%d fields, bands", fields) << fields << true << 0 << 5;
            QTest::addRow("%d fields, no band line", fields)
                << fields << false << (fields == 22 ? -1 : 0) << 0;
        }
    }

    void bandSectionJudgedByWhatWasSent()
    {
        QFETCH(int, section1Fields);
        QFETCH(bool, bandLines);
        QFETCH(int, result);
        QFETCH(int, bands);
        SimulatedQuillonLink q;
        SimulatedQuillonRuns::Header header = SimulatedQuillonRuns::header(7, 25);
        // 19 fields selects the older format, 21 drops band analysis, and 22 sets neither flag.
        header.olderFormat = section1Fields == 19;
        header.withoutBandAnalysis = section1Fields == 21;
        q.instrument().addRun(SimulatedQuillonRuns::makeRun(7, 25, start(), header));
        // The start's and stop's commas part their dates from their times.
        QCOMPARE(SimulatedQuillonRuns::section(1, 7, start(), header).count(',') + 1,
                 section1Fields);
        if (!bandLines)
            q.instrument().scriptFault("AT+VFXPHDR=7,", Fault::BareOk);
        std::unique_ptr<Experiment> run;
        QCOMPARE(downloadFirst(q, &run), result);
        if (run) {
            auto *results = qobject_cast<QuillonResults *>(run->results());
            // Every axis is checked, not only X.
            for (int axis = 0; axis < QuillonResults::AxisCount; ++axis)
                QCOMPARE(results->bands(QuillonResults::Axis(axis)).size(), bands);
        }
    }

    void olderFirmwareFormats()
    {
        SimulatedQuillonLink q;
        // The older format's duration "3725" must reach totalTime as 3725.0, and arep must reach
        // amrGlobal as the text "0.66".
        SimulatedQuillonRuns::Header header = SimulatedQuillonRuns::header(2, 4);
        header.olderFormat = true;
        header.duration = "3725";
        header.arep = "0.66";
        q.instrument().addRun(SimulatedQuillonRuns::makeRun(2, 4, start(), header));
        std::unique_ptr<Experiment> run;
        QCOMPARE(downloadFirst(q, &run), 0);
        const QJsonObject json = run->results()->toJson();
        QCOMPARE(json.value("totalTime").toDouble(), 3725.0);
        QCOMPARE(json.value("amrGlobal").toString(), QString("0.66"));
        // For this older-format run the results report an exposure time of "0" and a "1/1" octave
        // analysis.
        QCOMPARE(json.value("exposeTimeFromExp").toString(), QString("0"));
        QCOMPARE(json.value("octaveAnalysis").toString(), QString("1/1"));
    }
};

// The moc include is needed because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestQuillonDevice)
#include "tst_quillondevice.moc"
