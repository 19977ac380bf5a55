/*
 * Drives a simulated instrument through Core the way the pages do and checks each reply. The
 * checks cover device creation, reading and writing the configuration, and downloading a run's
 * records and header pages. Each slot builds a fresh SimulatedInstrument with the model installed,
 * optionally adds runs, and selects it in a new Core through connectMonitor. It then scripts
 * faults on chosen commands and compares the exact command list sent, the result codes, the
 * signals emitted and the JSON Core keeps afterwards. The codes seen are -1 for an ERROR reply, -2
 * for BUSY and -3 for silence, truncation or a dropped link.
 */
#include "Core.h"
#include "Device.h"
#include "SimulatedInstrument.h"
#include "SimulatedKestrum.h"
#include "SimulatedKestrumRuns.h"
#include "SimulatedModels.h"
#include "SimulatedSelection.h"
#include "TestIdle.h"
#include "models/kestrum/KestrumDevice.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using Fault = SimulatedInstrument::Fault;

namespace {

// Yields an empty object when the text is not JSON or is a JSON array, so an empty result also
// stands for "Core holds nothing".
QJsonObject parse(const QString &json)
{
    return QJsonDocument::fromJson(json.toUtf8()).object();
}

// Prefixes the unit with U+00B0, the degree sign, as Core writes units in its configuration and
// results.
QString degrees(const char *unit)
{
    return QChar(0x00B0) + QString::fromLatin1(unit);
}

// Builds the compact JSON that sndConfiguration takes, with the model name fixed and the caller
// choosing unit and sample time.
QString configurationText(const QString &unity, const QString &sampleTime)
{
    const QJsonObject json{
        {"productName", "KESTRUM 2"}, {"unity", unity}, {"sampleTime", sampleTime}};
    return QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact));
}

// Fixed start with a UTC offset of -3 h; the "-12" suffix in expected timestamps is that offset
// counted in quarter hours (-3 × 4).
QDateTime start()
{
    return QDateTime(QDate(2021, 6, 15), QTime(8, 30), Qt::OffsetFromUTC, -3 * 3600);
}

} // namespace

// A "KESTRUM 2" driven through Core, as the pages drive it.
class TestKestrum2Core : public QObject
{
    Q_OBJECT

private:
    // Recreated by each connectMonitor call and released in cleanup after m_core.
    std::unique_ptr<SimulatedInstrument> m_instrument;
    std::unique_ptr<Core> m_core;
    // Simulated model state read back from the instrument, so writes can be checked against the
    // unit and interval the instrument now holds.
    SimulatedKestrum *m_state = nullptr;

    // A simulated "KESTRUM 2" with `runs` runs of `records` samples (memory
    // indexes 7, 8 ...), selected in Core.
    bool connectMonitor(int runs = 0, int records = 25)
    {
        // A fresh instrument per call, so no scripted fault, run or command log carries over from
        // an earlier slot.
        m_instrument.reset(new SimulatedInstrument);
        if (!installSimulatedModel(*m_instrument, "KESTRUM 2"))
            return false;
        // Taken only after the model is installed, since it reads the state that installation sets
        // up.
        m_state = SimulatedKestrum::of(m_instrument.get());
        // Run i gets memory index 7 + i and starts i days after start(), so two runs give indexes
        // 7 and 8.
        for (int i = 0; i < runs; ++i)
            m_instrument->addRun(
                SimulatedKestrumRuns::makeKestrum2Run(7 + i, records, start().addDays(i)));
        // Core is created after the runs exist, so the device it builds on selection sees them.
        m_core.reset(new Core);
        return selectSimulatedInstrument(*m_core, *m_instrument, "KESTRUM 2");
    }

    static QList<QObject *> objects(const QVariant &list) { return list.value<QList<QObject *>>(); }

    QJsonObject experiment() const { return parse(m_core->experiment()); }

private slots:
    // Core goes first so it is never left holding an instrument that has already been destroyed.
    void cleanup()
    {
        m_core.reset();
        m_instrument.reset();
    }

    // Selecting the model must send the service-word query and nothing else, and the schedule-list
    // calls must fail with -1 without sending a command.
    void createDeviceReadsTheServiceWord()
    {
        QVERIFY(connectMonitor());
        QCOMPARE(m_instrument->commands(), QList<QByteArray>{"AT+VFSVCCFG?"});
        auto *device = qobject_cast<KestrumDevice *>(m_core->currentDevice());
        QVERIFY(device);
        QCOMPARE(device->serviceConfig(), 12);
        QCOMPARE(m_core->acquireScheduleList(), -1);
        QCOMPARE(m_core->sndScheduleList(R"({"scheduleList":[]})"), -1);
        // Still one command: both refused schedule-list calls stayed off the line.
        QCOMPARE(m_instrument->commands().size(), 1);
    }

    // Reading sends three queries, but writing sends only the unit and the interval; the sample
    // time travels as minutes:seconds, so 30 s is "00:30".
    void configurationRoundTrip()
    {
        QVERIFY(connectMonitor());
        m_instrument->clearCommands();
        QSignalSpy configured(m_core.get(), &Core::configurationUpdated);
        // The configurationUpdated signal is emitted once per successful read.
        QCOMPARE(m_core->acquireConfiguration(), 0);
        QCOMPARE(configured.count(), 1);
        QCOMPARE(m_instrument->commands(),
                 (QList<QByteArray>{"AT+VFUNIT?", "AT+VFINTVL?", "AT+VFCTF?"}));
        QCOMPARE(parse(m_core->configuration()), (QJsonObject{{"productName", "KESTRUM 2"},
                                                              {"unity", degrees("C")},
                                                              {"sampleTime", "01:00"}}));

        m_instrument->clearCommands();
        QCOMPARE(m_core->sndConfiguration(configurationText(degrees("F"), "00:30")), 0);
        QCOMPARE(m_instrument->commands(), (QList<QByteArray>{"AT+VFUNIT=\"F\"", "AT+VFINTVL=30"}));
        QCOMPARE(m_state->unit, QByteArray("F"));
        QCOMPARE(m_state->intervalSeconds, 30);

        // An interval the instrument reports past an hour goes back as it came.
        m_state->intervalSeconds = 4500;
        // 4500 s is 75 minutes, read back as "75:00" and not wrapped into hours; sending that same
        // text must write 4500 again.
        QCOMPARE(m_core->acquireConfiguration(), 0);
        const QString readBack = m_core->configuration();
        QCOMPARE(parse(readBack).value("sampleTime").toString(), QString("75:00"));
        m_instrument->clearCommands();
        QCOMPARE(m_core->sndConfiguration(readBack), 0);
        QCOMPARE(m_instrument->commands().last(), QByteArray("AT+VFINTVL=4500"));
    }

    // Each row is text that must be refused before any command goes out: no fields, a zero
    // interval, an unknown unit, a unit with a quote and a line break, and an interval with no
    // minutes:seconds form.
    void unusableConfigurationSendsNothing_data()
    {
        QTest::addColumn<QString>("json");
        QTest::newRow("empty object") << QString("{}");
        QTest::newRow("00:00") << configurationText(degrees("C"), "00:00");
        QTest::newRow("°K") << configurationText(degrees("K"), "00:30");
        QTest::newRow("quote in the unit")
            << configurationText(degrees("C\"\r\nAT+VFERSMM"), "00:30");
        QTest::newRow("interval without seconds") << configurationText(degrees("C"), "30");
    }

    // A refusal returns -1, emits configurationError once, sends nothing, and leaves both Core's
    // held configuration and the instrument's unit as they were.
    void unusableConfigurationSendsNothing()
    {
        QFETCH(QString, json);
        QVERIFY(connectMonitor());
        // The configuration is read first, so there is a held value to compare after the refusal.
        QCOMPARE(m_core->acquireConfiguration(), 0);
        const QString held = m_core->configuration();
        m_instrument->clearCommands();
        QSignalSpy refused(m_core.get(), &Core::configurationError);
        QCOMPARE(m_core->sndConfiguration(json), -1);
        QCOMPARE(refused.count(), 1);
        QVERIFY(m_instrument->commands().isEmpty());
        QCOMPARE(m_core->configuration(), held);
        QCOMPARE(m_state->unit, QByteArray("C"));
    }

    // Rows pair a query or a write with one fault and the code it must give: ERROR -1, BUSY -2,
    // silence or truncation -3.
    void configurationFaults_data()
    {
        QTest::addColumn<bool>("write");
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<int>("fault");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("result");
        // For queries, text before ERROR is still read as ERROR and gives -1; for writes the same
        // reply gives -3.
        for (const char *query : {"AT+VFUNIT?", "AT+VFINTVL?"}) {
            const QByteArray name(query);
            QTest::newRow(name + " ERROR")
                << false << name << int(Fault::Error) << QByteArray() << -1;
            QTest::newRow(name + " BUSY")
                << false << name << int(Fault::Busy) << QByteArray() << -2;
            QTest::newRow(name + " silence")
                << false << name << int(Fault::Silence) << QByteArray() << -3;
            QTest::newRow(name + " truncated")
                << false << name << int(Fault::Truncate) << QByteArray() << -3;
            QTest::newRow(name + " text before ERROR")
                << false << name << int(Fault::Reply) << QByteArray("X\r\nERROR\r\n") << -1;
        }
        for (const char *write : {"AT+VFUNIT=", "AT+VFINTVL="}) {
            const QByteArray name(write);
            QTest::newRow(name + " ERROR")
                << true << name << int(Fault::Error) << QByteArray() << -1;
            QTest::newRow(name + " BUSY") << true << name << int(Fault::Busy) << QByteArray() << -2;
            QTest::newRow(name + " silence")
                << true << name << int(Fault::Silence) << QByteArray() << -3;
            QTest::newRow(name + " truncated")
                << true << name << int(Fault::Truncate) << QByteArray() << -3;
            // Only a whole reply of ERROR or BUSY tells a write that way.
            QTest::newRow(name + " text before ERROR")
                << true << name << int(Fault::Reply) << QByteArray("X\r\nERROR\r\n") << -3;
            QTest::newRow(name + " text before BUSY")
                << true << name << int(Fault::Reply) << QByteArray("X\r\nBUSY\r\n") << -3;
        }
    }

    // One scripted fault per row, applied either to a configuration read or to writing °F with a
    // 30 s interval.
    void configurationFaults()
    {
        QFETCH(bool, write);
        QFETCH(QByteArray, command);
        QFETCH(int, fault);
        QFETCH(QByteArray, reply);
        QFETCH(int, result);
        QVERIFY(connectMonitor());
        QCOMPARE(m_core->acquireConfiguration(), 0);
        const QString held = m_core->configuration();
        m_instrument->clearCommands();
        // The fault fires once on the first command that starts with the given text; the reply is
        // used only by the Reply rows.
        m_instrument->scriptFault(command, Fault(fault), 1, reply);
        QSignalSpy busy(m_core.get(), &Core::deviceBusy);
        const int code = write ? m_core->sndConfiguration(configurationText(degrees("F"), "00:30"))
                               : m_core->acquireConfiguration();
        QCOMPARE(code, result);
        // These exchanges leave naming BUSY to the pages.
        QCOMPARE(busy.count(), 0);
        const QList<QByteArray> commands = m_instrument->commands();
        // A failed unit exchange is the last one: the interval is not asked.
        if (command.startsWith("AT+VFUNIT"))
            QVERIFY(!commands.contains(write ? "AT+VFINTVL=30" : "AT+VFINTVL?"));
        // Only a failed read is checked to keep the earlier configuration; a failed write may
        // already have changed it.
        if (!write)
            QCOMPARE(m_core->configuration(), held);
        // No configuration fault drops the device: its name is still reported.
        QCOMPARE(m_core->devName(), QString("KESTRUM 2"));
    }

    // Downloads run 7 with 25 samples, with dashes put into one header field and one sample field.
    void downloadOfOneRun()
    {
        QVERIFY(connectMonitor(1, 25));
        SimulatedInstrument::Run *run = m_instrument->run(7);
        // Page-one fields come back as sampleTime 60, pauseTime 00:00:00 and unit °C; 3725 s shows
        // as duration 01:02:05 (3600 + 120 + 5).
        run->pages[1] = "1,7,60,0,3725,C";
        run->pages[2] = SimulatedKestrumRuns::replaceField(run->pages[2], 3, "---");
        // The fifth sample's field 6 is dashed and must reach its log entry as the text "---".
        run->records[4] = SimulatedKestrumRuns::replaceField(run->records[4], 6, "---");
        QCOMPARE(m_core->findExperiments(), 0);
        QSignalSpy progress(m_core.get(), &Core::progressBarUpdated);
        QSignalSpy chain(m_core.get(), &Core::experimentUpdated);
        m_instrument->clearCommands();
        // "[0]" picks the first run findExperiments found, which has memory index 7; records are
        // read in blocks of at most 10 (1–10, 11–20, 21–25), then header pages 1, 2, 3 and 8.
        QCOMPARE(m_core->createExperiment("[0]"), 0);
        QCOMPARE(m_instrument->commands(),
                 (QList<QByteArray>{"AT+VFRDXP=7,1,10", "AT+VFRDXP=7,11,20", "AT+VFRDXP=7,21,25",
                                    "AT+VFXPHDR=1,7", "AT+VFXPHDR=2,7", "AT+VFXPHDR=3,7",
                                    "AT+VFXPHDR=8,7"}));
        QCOMPARE(progress.last().first().toDouble(), 100.0);
        QCOMPARE(chain.count(), 1);
        // experimentUpdated is emitted once, carrying -3.
        QCOMPARE(chain.first().first().toInt(), -3);

        const QJsonObject json = experiment();
        QCOMPARE(json.value("index"), QJsonValue("7"));
        QCOMPARE(json.value("size"), QJsonValue("25"));
        QCOMPARE(json.value("deviceName"), QJsonValue("KESTRUM 2"));
        QCOMPARE(json.value("eventIndex"), QJsonValue(1));
        QCOMPARE(json.value("date"), QJsonValue("21/06/15,08:30:00-12"));
        const QJsonArray logs = json.value("logList").toArray();
        QCOMPARE(logs.size(), 25);
        const QJsonObject last = logs.at(24).toObject();
        // Sample 25 at 60 s steps is 24 minutes after the 08:30 start, so it is stamped 08:54:00.
        QCOMPARE(last.value("date"), QJsonValue("21/06/15,08:54:00-12"));
        QCOMPARE(last.value("wetTemperature").toString(),
                 QString(SimulatedKestrumRuns::readingText(25, 0, SimulatedKestrumRuns::Wet)));
        QCOMPARE(last.value("IBUTGe").toString(), QString(SimulatedKestrumRuns::readingText(
                                                      25, 0, SimulatedKestrumRuns::WbgtOutdoor)));
        QCOMPARE(logs.at(4).toObject().value("dryTemperature"), QJsonValue("---"));

        const QJsonObject results = json.value("results").toObject();
        QCOMPARE(results.value("sampleTime"), QJsonValue(60));
        QCOMPARE(results.value("pauseTime"), QJsonValue("00:00:00"));
        QCOMPARE(results.value("duration"), QJsonValue("01:02:05"));
        QCOMPARE(results.value("unity"), QJsonValue(degrees("C")));
        // The header field dashed above gives a JSON null mean, not zero or a string.
        QCOMPARE(results.value("IBUTGeMed"), QJsonValue(QJsonValue::Null));
        QVERIFY(results.value("IBUTGiMed").isDouble());
        QCOMPARE(results.value("startTime"), QJsonValue("21/06/15,08:30:00-12"));
        // Starts below any generated reading, so the loop yields the largest wet value of the 25
        // samples.
        double wetMax = -100;
        for (int sample = 1; sample <= 25; ++sample)
            wetMax =
                qMax(wetMax, SimulatedKestrumRuns::reading(sample, 0, SimulatedKestrumRuns::Wet));
        QCOMPARE(results.value("wetTMax").toDouble(), wetMax);
        QCOMPARE(results.value("vbatStart"), QJsonValue(4110));
        QCOMPARE(results.value("stopReason"), QJsonValue("USER"));
    }

    // Rows fault the page-8 request: ERROR still downloads, BUSY gives -2, and an unreadable OK
    // reply gives -1.
    void pageEightAnswersNothingUseful_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<int>("result");
        QTest::newRow("ERROR") << int(Fault::Error) << 0;
        // A busy instrument said nothing of the page: the download fails.
        QTest::newRow("BUSY: told as busy") << int(Fault::Busy) << -2;
        // Only ERROR says that the instrument keeps no page 8: a page
        // answered OK that cannot be read fails the download too.
        QTest::newRow("short") << int(Fault::Reply) << -1;
    }

    void pageEightAnswersNothingUseful()
    {
        QFETCH(int, fault);
        QFETCH(int, result);
        // One run of three samples, so the page-8 request comes soon after the record blocks.
        QVERIFY(connectMonitor(1, 3));
        QCOMPARE(m_core->findExperiments(), 0);
        m_instrument->scriptFault("AT+VFXPHDR=8,", Fault(fault), 1,
                                  SimulatedInstrument::information("VFXPHDR", {"8,7,4110"}));
        QCOMPARE(m_core->createExperiment("[0]"), result);
        // On failure Core keeps no experiment at all, not a partial one.
        if (result != 0) {
            QVERIFY(experiment().isEmpty());
            return;
        }
        const QJsonObject results = experiment().value("results").toObject();
        // Without page 8, vbatStart falls back to 0 while the page-one values such as sampleTime
        // still come through.
        QCOMPARE(results.value("vbatStart"), QJsonValue(0));
        QCOMPARE(results.value("sampleTime"), QJsonValue(60));
    }

    // Faults each of header pages 1 to 3 of the second run; the "another page" row answers with
    // page 4 of run 8 instead of the page asked for.
    void failedHeaderPageKeepsEarlierRuns_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("fault");
        QTest::addColumn<QByteArray>("reply");
        for (int page = 1; page <= 3; ++page) {
            const QByteArray name = "page " + QByteArray::number(page);
            QTest::newRow(name + " ERROR") << page << int(Fault::Error) << QByteArray();
            QTest::newRow(name + " BUSY") << page << int(Fault::Busy) << QByteArray();
            QTest::newRow(name + " silence") << page << int(Fault::Silence) << QByteArray();
            QTest::newRow(name + " truncated") << page << int(Fault::Truncate) << QByteArray();
            QTest::newRow(name + " another page")
                << page << int(Fault::Reply)
                << SimulatedInstrument::information("VFXPHDR",
                                                    {"4,8,60,0,3725,C,27.1,28.1,29.0,30.1"});
        }
    }

    // Two runs of 12 samples are downloaded together; a failed header page of run 8 must stop the
    // download and keep run 7 as it was.
    void failedHeaderPageKeepsEarlierRuns()
    {
        QFETCH(int, page);
        QFETCH(int, fault);
        QFETCH(QByteArray, reply);
        QVERIFY(connectMonitor(2, 12));
        QCOMPARE(m_core->findExperiments(), 0);
        QCOMPARE(m_core->acquireConfiguration(), 0);
        const QString configuration = m_core->configuration();
        // The page command carries the memory index of the second run, 8.
        const QByteArray pageCommand = "AT+VFXPHDR=" + QByteArray::number(page) + ",8";
        m_instrument->scriptFault(pageCommand, Fault(fault), 1, reply);
        m_instrument->clearCommands();
        QSignalSpy busy(m_core.get(), &Core::deviceBusy);
        // A busy instrument is told as such, by the result alone.
        QCOMPARE(m_core->createExperiment("[0, 1]"), Fault(fault) == Fault::Busy ? -2 : -1);
        QCOMPARE(busy.count(), 0);
        // Nothing is asked after the failing page.
        QCOMPARE(m_instrument->commands().last(), pageCommand);
        const QJsonObject kept = experiment();
        // What Core holds afterwards is run 7 with all 12 log entries, and the configuration read
        // before is unchanged.
        QCOMPARE(kept.value("index"), QJsonValue("7"));
        QCOMPARE(kept.value("logList").toArray().size(), 12);
        QCOMPARE(m_core->configuration(), configuration);
    }

    // Commands whose loss of the link is checked: the interval query, the second record block of
    // run 7 and header pages 2 and 8.
    void lostLink_data()
    {
        QTest::addColumn<QByteArray>("command");
        QTest::newRow("interval query") << QByteArray("AT+VFINTVL?");
        QTest::newRow("record block") << QByteArray("AT+VFRDXP=7,11");
        QTest::newRow("page 2") << QByteArray("AT+VFXPHDR=2,");
        QTest::newRow("page 8") << QByteArray("AT+VFXPHDR=8,");
    }

    // A dropped link gives -3, emits deviceDisconnected once, clears the device name and leaves no
    // experiment.
    void lostLink()
    {
        QFETCH(QByteArray, command);
        QVERIFY(connectMonitor(1, 25));
        QCOMPARE(m_core->findExperiments(), 0);
        m_instrument->scriptFault(command, Fault::DropLink);
        QSignalSpy lost(m_core.get(), &Core::deviceDisconnected);
        // The interval query is reached through a configuration read; every other row goes through
        // a download of the first run.
        const int code = command.startsWith("AT+VFINTVL") ? m_core->acquireConfiguration()
                                                          : m_core->createExperiment("[0]");
        QCOMPARE(code, -3);
        QCOMPARE(lost.count(), 1);
        QCOMPARE(m_core->devName(), QString());
        QVERIFY(experiment().isEmpty());
    }
};

QTEST_MAIN(TestKestrum2Core)
#include "tst_kestrum2core.moc"
