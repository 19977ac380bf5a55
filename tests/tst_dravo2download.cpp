/*
 * Tests listing and downloading dosimeter runs from a simulated DRAVO 2 over a simulated link.
 * Each test fills the link's instrument with runs, and sometimes with a fault scripted for a
 * command prefix, then downloads one run through downloadIndex, which wraps RunDownload::download.
 * Some tests compare the exact command sequence the instrument recorded. Others compare the JSON
 * and the Dravo2Results of the downloaded Experiment with the header the simulator was given. The
 * fault tests pin the return codes 0, -1, -2 and -3, the busy signal, and the rule that no command
 * follows the header page that failed.
 */
#include "DeviceDateTime.h"
#include "LeqPerOctave.h"
#include "RunDownload.h"
#include "SimulatedDravo2.h"
#include "SimulatedDravo2Link.h"
#include "SimulatedModels.h"
#include "models/dravo2/Dravo2Experiment.h"
#include "models/dravo2/Dravo2Log.h"
#include "models/dravo2/Dravo2Results.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QtTest>

// Listing and downloading dosimeter runs from a simulated "DRAVO 2".
class TestDravo2Download : public QObject
{
    Q_OBJECT

private:
    using Fault = SimulatedInstrument::Fault;
    using Header = SimulatedDravo2Runs::Header;

    // The reference instant that every simulated run is created at; expected record, stop and
    // calibration times are all written as offsets from it.
    static QDateTime start() { return parseDeviceDateTime("24/05/17,08:30:00-12"); }

    // Lists the runs and downloads the one with instrument index `index`.
    static int downloadIndex(SimulatedDravo2Link &d, int index, Experiment **run)
    {
        // Entries that are not Experiment objects fail the qobject_cast and are skipped, so only a
        // listed Experiment with a matching index is downloaded.
        const QList<QObject *> list = d.device->readExperimentList();
        for (QObject *object : list) {
            auto *entry = qobject_cast<Experiment *>(object);
            if (entry && entry->index() == index) {
                // Clearing here drops the listing's own commands, so commands() afterwards holds
                // only what the download sent; downloadReadsRecordsThenTheHeader compares that
                // list whole.
                d.instrument().clearCommands();
                const int result = RunDownload::download(d.device.get(), entry, run);
                // The list is cleared whether or not the download succeeded; the downloaded run
                // comes back through `run`, and the tests take ownership of it in a unique_ptr.
                d.device->clearExperimentList();
                return result;
            }
        }
        // No listed run has this index; -99 stays apart from the download's own results 0, -1, -2
        // and -3 used below.
        return -99;
    }

    // Expected header requests in the order the download sends them: the configuration query, then
    // pages 1 to 8 each as "AT+VFXPHDR=<page>,<index>", so index 7 ends with "AT+VFXPHDR=8,7".
    static QList<QByteArray> headerCommands(int index)
    {
        QList<QByteArray> commands{"AT+VFDOSCFG?"};
        for (int page = 1; page <= 8; ++page)
            commands.append("AT+VFXPHDR=" + QByteArray::number(page) + "," +
                            QByteArray::number(index));
        return commands;
    }

private slots:
    // Runs come back in the order they were added, each with its index, record count, start date
    // and the simulator's name "RUN <index>"; a run of 0 records is still listed.
    void runListListsTheSimulatedRuns()
    {
        SimulatedDravo2Link d;
        d.instrument().addRun(SimulatedDravo2Runs::makeRun(1, 25, start()));
        d.instrument().addRun(SimulatedDravo2Runs::makeRun(4, 3, start().addDays(1)));
        d.instrument().addRun(SimulatedDravo2Runs::makeRun(9, 0, start().addDays(2)));
        const QList<QObject *> list = d.device->readExperimentList();
        QCOMPARE(list.size(), 3);
        const QList<int> indexes{1, 4, 9};
        const QList<int> sizes{25, 3, 0};
        for (int i = 0; i < 3; ++i) {
            auto *run = qobject_cast<Dravo2Experiment *>(list.at(i));
            QVERIFY(run);
            QCOMPARE(run->index(), indexes.at(i));
            QCOMPARE(run->size(), sizes.at(i));
            QCOMPARE(run->dateTime(), start().addDays(i));
            QCOMPARE(run->exp_Name(), "RUN " + QString::number(indexes.at(i)));
        }
        // The list is cleared before the link is destroyed, as downloadIndex also does.
        d.device->clearExperimentList();
    }

    // Records are read first and the header after, and every header value the simulator sent must
    // reach the run's JSON under its own key.
    void downloadReadsRecordsThenTheHeader()
    {
        SimulatedDravo2Link d;
        Header header;
        // Dosimeter 2's criterion level is moved off its default of 85, so a match below shows the
        // configuration reply was read and not left at its defaults.
        header.dosimeters[1].criterionLevel = "87";
        // An empty L90 in the header must come out as the placeholder "---".
        header.l90 = "";
        SimulatedDravo2Runs::installConfiguration(d.instrument(), header);
        d.instrument().addRun(SimulatedDravo2Runs::makeRun(7, 25, start(), header));

        Experiment *downloaded = nullptr;
        QCOMPARE(downloadIndex(d, 7, &downloaded), 0);
        std::unique_ptr<Experiment> run(downloaded);
        // Records are requested in blocks of at most 10: 25 records give 1-10, 11-20 and 21-25.
        // The configuration query and the eight header pages follow.
        QList<QByteArray> expected{"AT+VFRDXP=7,1,10", "AT+VFRDXP=7,11,20", "AT+VFRDXP=7,21,25"};
        expected.append(headerCommands(7));
        QCOMPARE(d.instrument().commands(), expected);

        const QJsonObject json = run->toJson();
        QCOMPARE(json.value("index").toString(), QString("7"));
        QCOMPARE(json.value("size").toString(), QString("25"));
        QCOMPARE(json.value("deviceName").toString(), QString("DRAVO 2"));
        const QJsonArray logs = json.value("logList").toArray();
        QCOMPARE(logs.size(), 25);
        const QJsonObject last = logs.at(24).toObject();
        // Record n (counted from 0) is dated n seconds after the start, so the last of 25 records
        // is at start + 24 s.
        QCOMPARE(last.value("date").toString(), formatDeviceDateTime(start().addSecs(24)));
        QCOMPARE(last.value("lavgDosimeter2").toString(),
                 QString(SimulatedDravo2Runs::sampleLevel(25, 1)));
        QCOMPARE(last.value("level").toString(), QString(SimulatedDravo2Runs::sampleLevel(25, 3)));

        const QJsonObject results = json.value("results").toObject();
        // Measured values use the dosimeter as a suffix ("doseDos1"), while configuration values
        // use it as a prefix ("dos1actionLevel").
        const char *const suffixes[] = {"Dos1", "Dos2", "DosUSER"};
        const char *const prefixes[] = {"dos1", "dos2", "dosUSER"};
        for (int i = 0; i < 3; ++i) {
            const SimulatedDravo2Runs::Dosimeter &sent = header.dosimeters.at(i);
            auto result = [&](const char *name) {
                return results.value(QLatin1String(name) + QLatin1String(suffixes[i])).toString();
            };
            auto config = [&](const char *name) {
                return results.value(QLatin1String(prefixes[i]) + QLatin1String(name)).toString();
            };
            // Each of the three dosimeters must echo what the simulator sent. The daily dose
            // checked below scales the dose by 28800 / 25, so a dose of 10 would give 11520.00.
            QCOMPARE(result("label"), QString(sent.label));
            QCOMPARE(result("dose"), QString(sent.dose));
            QCOMPARE(result("twa"), QString(sent.twa));
            QCOMPARE(result("lavg"), QString(sent.lavg));
            QCOMPARE(config("actionLevel"), QString(sent.actionLevel));
            QCOMPARE(config("criterionLevel"), QString(sent.criterionLevel));
            QCOMPARE(config("exchangeRate"), QString(sent.exchangeRate));
            QCOMPARE(config("timeWeighting"), QString(sent.timeWeighting));
            QCOMPARE(config("freqWeighting"), QString(sent.freqWeighting));
            // 25 s of a run scaled to an 8 h day.
            QCOMPARE(result("dailyDose"),
                     QString::number(QByteArray(sent.dose).toDouble() * 28800 / 25, 'f', 2));
            // ne must hold a computed value rather than the "---" placeholder, and nen must equal
            // it for this run.
            QVERIFY(result("ne") != "---" && result("nen") == result("ne"));
        }
        QCOMPARE(results.value("label").toString(), QString("LINE 3"));
        QCOMPARE(results.value("sampleTime").toString(), QString("1"));
        QCOMPARE(results.value("octaveAnalysis").toString(), QString("1/1"));
        QCOMPARE(results.value("l10").toString(), QString("86.2"));
        QCOMPARE(results.value("l90").toString(), QString("---"));
        QCOMPARE(results.value("nPk").toString(), QString("4"));
        QCOMPARE(results.value("duration").toString(), QString("25"));
        QCOMPARE(results.value("durationStr").toString(), QString("00:00:25"));
        QCOMPARE(results.value("pauseTime").toString(), QString("00:10:00"));
        QCOMPARE(results.value("startTime").toString(), formatDeviceDateTime(start()));
        // The stop time is 625 s after the start although the run lasts 25 s: the 00:10:00 pause
        // adds 600 s (25 + 600 = 625).
        QCOMPARE(results.value("stopTime").toString(), formatDeviceDateTime(start().addSecs(625)));
        QCOMPARE(results.value("preCal").toString(), QString("94.0"));
        QCOMPARE(results.value("posCal").toString(), QString("93.9"));
        // Calibration before the run is 300 s before the start; calibration after it is 300 s
        // after the stop (625 + 300 = 925).
        QCOMPARE(results.value("preCalDate").toString(),
                 formatDeviceDateTime(start().addSecs(-300)));
        QCOMPARE(results.value("posCalDate").toString(),
                 formatDeviceDateTime(start().addSecs(925)));
        // Nine bands, the count of the default "1/1" analysis listed in
        // simulatedBandsFollowTheOctaveAnalysis_data.
        QCOMPARE(results.value("numFreq").toString(), QString("9"));
        const QJsonArray bands = results.value("leqList").toArray();
        QCOMPARE(bands.size(), header.bands.size());
        for (int i = 0; i < bands.size(); ++i) {
            const QJsonObject band = bands.at(i).toObject();
            // freqIdx is the band's position in the list, written as text.
            QCOMPARE(band.value("freqIdx").toString(), QString::number(i));
            QCOMPARE(band.value("frequency").toString(), QString(header.bands.at(i).frequency));
            QCOMPARE(band.value("leq").toString(), QString(header.bands.at(i).leq));
        }
        // The battery values are stored as JSON numbers, so they are compared with toInt.
        QCOMPARE(results.value("vbatStart").toInt(), header.vbatStart);
        QCOMPARE(results.value("coulombCounterStop").toInt(), header.coulombCounterStop);
        QCOMPARE(results.value("stopReason").toString(), QString("USER"));
    }

    // An ERROR reply to the configuration query does not stop the download: all eight header pages
    // are still requested and the run is returned.
    void refusedConfigurationKeepsTheDefaults()
    {
        SimulatedDravo2Link d;
        Header header;
        header.dosimeters[1].criterionLevel = "87";
        SimulatedDravo2Runs::installConfiguration(d.instrument(), header);
        d.instrument().addRun(SimulatedDravo2Runs::makeRun(2, 5, start(), header));
        // With no count given, the fault is scripted without the count of 1 passed in
        // failedHeaderPageDropsTheRun.
        d.instrument().scriptFault("AT+VFDOSCFG?", Fault::Error);
        Experiment *downloaded = nullptr;
        QCOMPARE(downloadIndex(d, 2, &downloaded), 0);
        std::unique_ptr<Experiment> run(downloaded);
        QCOMPARE(d.instrument().commandsStartingWith("AT+VFXPHDR=").size(), 8);
        auto *results = qobject_cast<Dravo2Results *>(run->results());
        QVERIFY(results);
        // The simulator was set to 87, but the refused reply leaves the default of 85.
        QCOMPARE(results->dos2criterionLevel(), QString("85"));
        // Page 1 still brings the USER dosimeter's configuration.
        QCOMPARE(results->dosUSERexchangeRate(), QString("4"));
    }

    // A failing page 8 still yields the run (result 0): vbatStart keeps its default of 0, while
    // page 5's L10 arrives as usual.
    void missingPageEightLeavesItsDefaults()
    {
        SimulatedDravo2Link d;
        d.instrument().addRun(SimulatedDravo2Runs::makeRun(2, 5, start()));
        d.instrument().scriptFault("AT+VFXPHDR=8,", Fault::Error);
        Experiment *downloaded = nullptr;
        QCOMPARE(downloadIndex(d, 2, &downloaded), 0);
        std::unique_ptr<Experiment> run(downloaded);
        QCOMPARE(run->results()->vbatStart(), 0);
        QCOMPARE(qobject_cast<Dravo2Results *>(run->results())->l10(), QString("86.2"));
    }

    // The simulated dosimeter records the bands of its octave analysis.
    void simulatedBandsFollowTheOctaveAnalysis_data()
    {
        QTest::addColumn<QByteArray>("analysis");
        QTest::addColumn<QStringList>("frequencies");
        QTest::newRow("1/1") << QByteArray("1/1")
                             << QStringList{"31.50",   "63.00",   "125.00",  "250.00", "500.00",
                                            "1000.00", "2000.00", "4000.00", "8000.00"};
        QTest::newRow("1/3") << QByteArray("1/3")
                             << QStringList{"50.00",   "63.00",   "80.00",   "100.00",   "125.00",
                                            "160.00",  "200.00",  "250.00",  "315.00",   "400.00",
                                            "500.00",  "630.00",  "800.00",  "1000.00",  "1250.00",
                                            "1600.00", "2000.00", "2500.00", "3150.00",  "4000.00",
                                            "5000.00", "6300.00", "8000.00", "10000.00", "12500.00",
                                            "16000.00"};
    }

    // Runs one data row per analysis: the analysis set on the simulator must come back in the
    // results, with numFreq and the band frequencies in the same order.
    void simulatedBandsFollowTheOctaveAnalysis()
    {
        QFETCH(QByteArray, analysis);
        QFETCH(QStringList, frequencies);
        SimulatedDravo2Link d;
        SimulatedDravo2::of(&d.instrument())->octaveAnalysis = analysis;
        // Record count 5, with the run at index 3.
        addSimulatedRun(d.instrument(), 3, 5, start());
        Experiment *downloaded = nullptr;
        QCOMPARE(downloadIndex(d, 3, &downloaded), 0);
        std::unique_ptr<Experiment> kept(downloaded);
        auto *results = qobject_cast<Dravo2Results *>(kept->results());
        QCOMPARE(results->octaveAnalysis(), QString(analysis));
        QCOMPARE(results->numFreq(), QString::number(frequencies.size()));
        QStringList received;
        for (const LeqPerOctave *band : results->leqList())
            received.append(band->frequency());
        QCOMPARE(received, frequencies);
    }

    // A line of page 6 that is no band line is skipped; the run downloads
    // with every band the page announced.
    void pageSixSkipsAShortLine()
    {
        SimulatedDravo2Link d;
        SimulatedInstrument::Run run = SimulatedDravo2Runs::makeRun(2, 5, start());
        // Band lines in page 6 are joined by "\r\n+VFXPHDR: " with no separator before the first,
        // so separators + 1 is the line count: nine lines give eight separators.
        const int bands = run.pages.value(6).count("\r\n+VFXPHDR: ") + 1;
        // Adds an empty line and a line "6,2" that carries only the page and run index; neither
        // may add or drop a band.
        run.pages[6] += "\r\n\r\n+VFXPHDR: 6,2";
        d.instrument().addRun(run);
        Experiment *downloaded = nullptr;
        QCOMPARE(downloadIndex(d, 2, &downloaded), 0);
        std::unique_ptr<Experiment> kept(downloaded);
        // Every band the page announced must be read despite the extra lines.
        QCOMPARE(qobject_cast<Dravo2Results *>(kept->results())->leqList().size(), bands);
    }

    // Each row scripts one fault on one command and gives the expected result and the number of
    // commands sent up to and including the failing one.
    void failedHeaderPageDropsTheRun_data()
    {
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<int>("fault");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("commandsSent");

        // One reply per header page 1-7 (index page - 1), one field short of what that page needs;
        // the page 6 entry goes unused because of the skip below.
        const QList<QByteArray> shortPages{
            "1,2,L,1,80,85,3,Slow",         "2,2,45.1,80.0", "3,2,45.1,80,81,\"X\",9", "4,2",
            "5,2,86,80,71,4,5,\",\",\",\"", "6,2,11,0,31.5", "7,2,94.0,93.9"};
        // Page 8 is not in the loop, because a failing page 8 still yields the run
        // (missingPageEightLeavesItsDefaults).
        for (int page = 1; page <= 7; ++page) {
            const QByteArray command = "AT+VFXPHDR=" + QByteArray::number(page) + ",";
            // Records, the configuration and the pages up to the failing one.
            const int sent = 1 + 1 + page;
            // With 5 records, one record request is sent, so page 3 failing gives 1 + 1 + 3 = 5
            // commands.
            const QByteArray name = "page " + QByteArray::number(page);
            // ERROR and silence both give -1; BUSY gives -2 and is the only fault the test expects
            // to emit the device's busy signal.
            QTest::newRow(name + " ERROR")
                << command << int(Fault::Error) << QByteArray() << -1 << sent;
            QTest::newRow(name + " BUSY")
                << command << int(Fault::Busy) << QByteArray() << -2 << sent;
            QTest::newRow(name + " silence")
                << command << int(Fault::Silence) << QByteArray() << -1 << sent;
            // Page 6 skips a short line (see pageSixSkipsAShortLine).
            if (page != 6)
                QTest::newRow(name + " too few fields")
                    << command << int(Fault::Reply)
                    << SimulatedInstrument::information("VFXPHDR", {shortPages.at(page - 1)}) << -1
                    << sent;
        }
        // A page of band lines of which not one can be read, ended by OK.
        QTest::newRow("page 6 garbled")
            << QByteArray("AT+VFXPHDR=6,") << int(Fault::Garble) << QByteArray() << -1 << 8;
        // Unlike a single short line, a page whose every line is cut short yields no band and
        // drops the run after 8 commands: records, configuration and pages 1 to 6.
        QTest::newRow("page 6 of lines cut short")
            << QByteArray("AT+VFXPHDR=6,") << int(Fault::Reply)
            << SimulatedInstrument::information("VFXPHDR", {"6,2,11,0,31.5", "6,2,11,1"}) << -1
            << 8;
        // A truncated reply on page 3 gives -1 after 5 commands.
        QTest::newRow("page 3 truncated")
            << QByteArray("AT+VFXPHDR=3,") << int(Fault::Truncate) << QByteArray() << -1 << 5;
        // A dropped link gives -3, after 6 commands for page 4.
        QTest::newRow("page 4 link dropped")
            << QByteArray("AT+VFXPHDR=4,") << int(Fault::DropLink) << QByteArray() << -3 << 6;
        // An ERROR on the configuration query is tolerated, but BUSY drops the run with -2 after
        // just the record and configuration requests.
        QTest::newRow("configuration BUSY")
            << QByteArray("AT+VFDOSCFG?") << int(Fault::Busy) << QByteArray() << -2 << 2;
        // A reply naming dosimeter 4 is read and refused, giving -1, unlike the ERROR tolerated in
        // refusedConfigurationKeepsTheDefaults.
        QTest::newRow("configuration line unknown")
            << QByteArray("AT+VFDOSCFG?") << int(Fault::Reply)
            << SimulatedInstrument::information("VFDOSCFG", {"4,\"X\",80,85,3,\"Slow\",\"A\""})
            << -1 << 2;
        QTest::newRow("configuration link dropped")
            << QByteArray("AT+VFDOSCFG?") << int(Fault::DropLink) << QByteArray() << -3 << 2;
    }

    // The fault is scripted for a single occurrence (count 1) of the matching command; on any
    // failure no run may be handed back.
    void failedHeaderPageDropsTheRun()
    {
        QFETCH(QByteArray, command);
        QFETCH(int, fault);
        QFETCH(QByteArray, reply);
        QFETCH(int, result);
        QFETCH(int, commandsSent);
        SimulatedDravo2Link d;
        d.instrument().addRun(SimulatedDravo2Runs::makeRun(2, 5, start()));
        d.instrument().scriptFault(command, Fault(fault), 1, reply);
        // Counts the busy signals the device emits during the download.
        QSignalSpy busy(d.device.get(), &Device::busy);
        Experiment *run = nullptr;
        QCOMPARE(downloadIndex(d, 2, &run), result);
        QVERIFY(!run);
        QCOMPARE(busy.count(), Fault(fault) == Fault::Busy ? 1 : 0);
        // Nothing is asked after the failing page.
        QCOMPARE(d.instrument().commands().size(), commandsSent);
    }
};

QTEST_MAIN(TestDravo2Download)
#include "tst_dravo2download.moc"
