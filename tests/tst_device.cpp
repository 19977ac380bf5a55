/*
 * Tests the AT-command exchanges of Device against a SimulatedLink, which pairs a Device
 * (l.device) with a SimulatedInstrument (l.instrument). The instrument answers commands, records
 * each one sent and can be scripted to answer a command prefix with a fault. Each slot builds its
 * own link, drives Device methods, and checks the returned code, the commands the instrument saw,
 * the Device's stored fields and the signals caught by QSignalSpy. In the tables, ERROR gives -1,
 * BUSY -2, and silence or a missing link usually -3, though some exchanges give -1 for silence.
 * initTestCase registers kModel with a ListedRun factory so readExperimentList can build runs for
 * a device of that product name, and cleanupTestCase removes the entry.
 */
#include "Device.h"
#include "Experiment.h"
#include "Interface.h"
#include "ModelRegistry.h"
#include "Results.h"
#include "Schedule.h"
#include "SimulatedInstrument.h"
#include "SimulatedLink.h"
#include "TextLimit.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTimeZone>
#include <QtTest>

using Fault = SimulatedInstrument::Fault;

namespace {

const QString kModel = QStringLiteral("DEVICE TEST");

// A run-list entry "<index>,<size>" of the test model.
class ListedRun : public Experiment
{
public:
    // Accepts exactly two comma-separated integers: "3,25" sets index 3 and size 25 and returns 0.
    // Any other field count, or a field toInt cannot read, returns -1. With two fields the setters
    // run before the check, so a bad field still stores the 0 that toInt gives.
    int parseListEntry(QByteArray line) override
    {
        const QList<QByteArray> fields = line.split(',');
        bool indexOk = false, sizeOk = false;
        if (fields.size() != 2)
            return -1;
        setIndex(fields.at(0).toInt(&indexOk));
        setSize(fields.at(1).toInt(&sizeOk));
        return indexOk && sizeOk ? 0 : -1;
    }
};

// Builds a simulated run whose list entry is "<index>,<records>" and whose records are "R1" to
// "R<records>". Its page 8 holds a header line that commonHeaderPage reads back as vbatStart 410,
// coulombCounterStop 1100 and stop reason "KEY".
SimulatedInstrument::Run makeRun(int index, int records)
{
    SimulatedInstrument::Run run;
    run.index = index;
    run.listEntry = QByteArray::number(index) + ',' + QByteArray::number(records);
    for (int i = 1; i <= records; ++i)
        run.records.append("R" + QByteArray::number(i));
    run.pages.insert(8, "8," + QByteArray::number(index) + ",410,395,1200,1100,\"KEY\"");
    return run;
}

// A reply that refuses an exchange, with the result it gives and whether the
// device announces a busy instrument.
void refusedReplies()
{
    // Shared rows for runListFailures and downloadRefusedBlock. For these two exchanges only BUSY
    // gives -2 and the busy signal, while ERROR, silence and a cut-short reply all give -1.
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("busySignal");
    QTest::newRow("BUSY") << int(Fault::Busy) << -2 << true;
    QTest::newRow("ERROR") << int(Fault::Error) << -1 << false;
    QTest::newRow("silence") << int(Fault::Silence) << -1 << false;
    QTest::newRow("cut short") << int(Fault::Truncate) << -1 << false;
}

} // namespace

// The exchanges every model shares, against the simulated instrument.
class TestCommonExchanges : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // With this entry, a Device whose product name is kModel turns run-list lines into
        // ListedRun objects. cleanupTestCase removes it by the same name.
        ModelEntry entry;
        entry.productName = kModel;
        entry.makeExperiment = [] { return new ListedRun; };
        ModelRegistry::instance().add(entry);
    }

    void cleanupTestCase() { ModelRegistry::instance().remove(kModel); }

    void identification()
    {
        SimulatedLink l;
        l.instrument->setIdentity("valtrix", "DRAVO 2", "SN 0042", "FW 2.1");
        QSignalSpy fwChanged(l.device.get(), &Device::devFWChanged);
        QCOMPARE(l.device->readIdentity(), 0);
        QCOMPARE(l.device->manufactoryName(), QString("valtrix"));
        QCOMPARE(l.device->productName(), QString("DRAVO 2"));
        QCOMPARE(l.device->sn(), QString("SN 0042"));
        QCOMPARE(l.device->fw(), QString("FW 2.1"));
        QCOMPARE(fwChanged.count(), 0); // firmware is stored without a signal
        // readIdentity also reads the calibration record, as the final AT+VFCTF? in the command
        // list shows. "CERT-0001" is the certificate the simulated instrument holds unless set
        // otherwise.
        QCOMPARE(l.device->calibration().certification(), QString("CERT-0001"));
        // Echo is turned off first, then manufacturer, model, serial, firmware and calibration are
        // queried in that order.
        QCOMPARE(l.instrument->commands(), QList<QByteArray>({"ATE0", "AT+CGMI", "AT+CGMM",
                                                              "AT+CGSN", "AT+CGMR", "AT+VFCTF?"}));
    }

    void identificationStopsAtFailedQuery()
    {
        SimulatedLink l;
        l.device->setProductName("BEFORE");
        l.instrument->scriptFault("AT+CGMM", Fault::Error);
        // The model query fails with ERROR, so readIdentity returns 1 and stops there. The
        // manufacturer read just before is kept, the product name set beforehand is untouched, and
        // no serial query follows.
        QCOMPARE(l.device->readIdentity(), 1);
        QCOMPARE(l.device->manufactoryName(), QString("valtrix"));
        QCOMPARE(l.device->productName(), QString("BEFORE"));
        QCOMPARE(l.instrument->commandsStartingWith("AT+CGSN").size(), 0);
    }

    void fwWriterSignalsOnlyOnChange()
    {
        Device device;
        QSignalSpy fwChanged(&device, &Device::devFWChanged);
        device.setFw("2.0");
        // Setting the same value a second time emits nothing.
        device.setFw("2.0");
        QCOMPARE(fwChanged.count(), 1);
    }

    void clockText()
    {
        SimulatedLink l;
        const QDateTime time(QDate(2021, 10, 29), QTime(14, 20, 2), QTimeZone(-3 * 3600));
        // The zone goes out in quarter hours, -3 h as "-12", while the wall clock 14:20:02 stays
        // as given.
        QCOMPARE(l.device->setClock(time), 0);
        QCOMPARE(l.instrument->commands().last(), QByteArray("AT+CCLK=\"21/10/29,14:20:02-12\""));
    }

    // The final line of the reply decides the result; `busy` is emitted only by
    // the exchanges that announce it.
    void resultCodes_data()
    {
        // Silence gives -3 for every exchange except the calibration write, which gives -1. BUSY
        // gives -2 everywhere, but the busy signal follows only for the calibration write and page
        // 8.
        QTest::addColumn<QString>("exchange");
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<int>("fault");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("busySignal");
        const int busy = int(Fault::Busy), error = int(Fault::Error), silence = int(Fault::Silence);
        QTest::newRow("clock BUSY") << "clock" << QByteArray("AT+CCLK") << busy << -2 << false;
        QTest::newRow("clock ERROR") << "clock" << QByteArray("AT+CCLK") << error << -1 << false;
        QTest::newRow("clock silence")
            << "clock" << QByteArray("AT+CCLK") << silence << -3 << false;
        QTest::newRow("erase BUSY") << "erase" << QByteArray("AT+VFERSMM") << busy << -2 << false;
        QTest::newRow("erase ERROR") << "erase" << QByteArray("AT+VFERSMM") << error << -1 << false;
        QTest::newRow("erase silence")
            << "erase" << QByteArray("AT+VFERSMM") << silence << -3 << false;
        QTest::newRow("calibration read BUSY")
            << "readCal" << QByteArray("AT+VFCTF?") << busy << -2 << false;
        QTest::newRow("calibration read ERROR")
            << "readCal" << QByteArray("AT+VFCTF?") << error << -1 << false;
        QTest::newRow("calibration read silence")
            << "readCal" << QByteArray("AT+VFCTF?") << silence << -3 << false;
        QTest::newRow("calibration write BUSY")
            << "writeCal" << QByteArray("AT+VFCTF=") << busy << -2 << true;
        QTest::newRow("calibration write ERROR")
            << "writeCal" << QByteArray("AT+VFCTF=") << error << -1 << false;
        QTest::newRow("calibration write silence")
            << "writeCal" << QByteArray("AT+VFCTF=") << silence << -1 << false;
        QTest::newRow("page 8 BUSY") << "page8" << QByteArray("AT+VFXPHDR=8") << busy << -2 << true;
        QTest::newRow("page 8 ERROR")
            << "page8" << QByteArray("AT+VFXPHDR=8") << error << -1 << false;
        QTest::newRow("page 8 silence")
            << "page8" << QByteArray("AT+VFXPHDR=8") << silence << -3 << false;
    }

    void resultCodes()
    {
        QFETCH(QString, exchange);
        QFETCH(QByteArray, command);
        QFETCH(int, fault);
        QFETCH(int, result);
        QFETCH(bool, busySignal);
        SimulatedLink l;
        // A run with index 1 exists so the page 8 request refers to a known run. The fault is
        // scripted on the command under test only.
        l.instrument->addRun(makeRun(1, 0));
        l.instrument->scriptFault(command, Fault(fault));
        QSignalSpy busy(l.device.get(), &Device::busy);
        Results results;
        CalibrationCertificate certificate;
        certificate.setCertification("c");
        certificate.setDate(QDateTime(QDate(2022, 1, 2), QTime(3, 4, 5), Qt::UTC));
        // Each exchange is a lambda keyed by the row's name, so one slot drives five different
        // Device methods. Every row's name is one of these keys.
        const QMap<QString, std::function<int()>> run{
            {"clock", [&] { return l.device->setClock(QDateTime::currentDateTime()); }},
            {"erase", [&] { return l.device->eraseMemory(); }},
            {"readCal", [&] { return l.device->readCalibration(); }},
            {"writeCal", [&] { return l.device->writeCalibration(certificate); }},
            {"page8", [&] { return l.device->readCommonHeader(&results, 1); }},
        };
        QCOMPARE(run.value(exchange)(), result);
        QCOMPARE(busy.count(), busySignal ? 1 : 0);
    }

    void calibrationWriteIsUpperCaseLatin1()
    {
        SimulatedLink l;
        CalibrationCertificate certificate;
        certificate.setCertification(QString::fromUtf8("cert ñ-12"));
        certificate.setDate(QDateTime(QDate(2022, 1, 2), QTime(3, 4, 5), QTimeZone(3600)));
        QCOMPARE(l.device->writeCalibration(certificate), 0);
        // The certificate is sent upper-cased, with Ñ as a single ISO 8859-1 byte, and the +1 h
        // zone as four quarter hours, "+04".
        QCOMPARE(l.instrument->commands().last(),
                 QByteArray("AT+VFCTF=\"CERT \xd1-12\",\"22/01/02,03:04:05+04\""));
        // The device's own record changes only by reading it back.
        QVERIFY(l.device->calibration().certification().isEmpty());
    }

    // The certificate comes back in the code page it was written in. Letters
    // whose upper case ISO 8859-1 cannot hold stay as they are.
    void calibrationRoundTripsInLatin1_data()
    {
        // "Certificação" goes out upper-cased as Latin-1 bytes and reads back as upper-case text.
        // µ and ÿ have upper cases outside Latin-1, so their bytes go out unchanged, while the
        // ASCII in "Pa" still becomes "PA".
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<QString>("readBack");
        QTest::newRow("accents") << QString::fromUtf8("Certificação nº 12")
                                 << QByteArray("CERTIFICA\xc7\xc3O N\xba 12")
                                 << QString::fromUtf8("CERTIFICAÇÃO Nº 12");
        QTest::newRow("no Latin-1 upper case")
            << QString::fromUtf8("5 µPa ÿ") << QByteArray("5 \xb5PA \xff")
            << QString::fromUtf8("5 µPA ÿ");
    }

    void calibrationRoundTripsInLatin1()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, sent);
        QFETCH(QString, readBack);
        SimulatedLink l;
        CalibrationCertificate certificate;
        certificate.setCertification(text);
        certificate.setDate(QDateTime(QDate(2022, 1, 2), QTime(3, 4, 5), Qt::UTC));
        QCOMPARE(l.device->writeCalibration(certificate), 0);
        // calibrationText is the raw stored text: both fields quoted and joined by a comma.
        QCOMPARE(l.instrument->calibrationText(), '"' + sent + "\",\"22/01/02,03:04:05+00\"");
        QCOMPARE(l.device->readCalibration(), 0);
        QCOMPARE(l.device->calibration().certification(), readBack);
        // The date read back equals the one written, compared as QDateTime.
        QCOMPARE(l.device->calibration().date(), certificate.date());
    }

    // Nothing is sent that would leave the instrument without a usable
    // certificate, or with one the application cannot read back whole.
    void calibrationWriteRefusesAnUnusableRecord_data()
    {
        // Every row must be refused with -1 before any command is sent. The rows are: no text,
        // only blanks, an invalid date, an offset of 23:59 (past the 14 h a zone may have when
        // read back), and text one character longer than TextLimit::MaxCharacters.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("date");
        const QDateTime date(QDate(2022, 1, 2), QTime(3, 4, 5), Qt::UTC);
        QTest::newRow("no text") << QString() << date;
        QTest::newRow("blank text") << "   " << date;
        QTest::newRow("no date") << "LAB 7" << QDateTime();
        QTest::newRow("offset beyond 14 h")
            << "LAB 7"
            << QDateTime(date.date(), date.time(), Qt::OffsetFromUTC, 23 * 3600 + 59 * 60);
        QTest::newRow("longer than a text read back")
            << QString(TextLimit::MaxCharacters + 1, 'L') << date;
    }

    void calibrationWriteRefusesAnUnusableRecord()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, date);
        SimulatedLink l;
        CalibrationCertificate certificate;
        certificate.setCertification(text);
        certificate.setDate(date);
        QCOMPARE(l.device->writeCalibration(certificate), -1);
        QVERIFY(l.instrument->commands().isEmpty());
    }

    void calibrationWriteRefusesTextThatWouldSplitTheCommand_data()
    {
        // Each text could end the quoted field or the command early. A quote beside a comma could
        // be read as a field boundary, and CR or LF would end the line before more command text.
        // "€" has no Latin-1 byte. Each is refused with -1 and nothing is sent.
        QTest::addColumn<QString>("text");
        QTest::newRow("a quote then a comma") << "A\",\"99";
        QTest::newRow("a comma then a quote") << "A,\"99";
        QTest::newRow("CR") << "A\rAT+VFERSMM";
        QTest::newRow("LF") << "A\nAT+VFERSMM";
        QTest::newRow("not Latin-1") << QString::fromUtf8("A €");
    }

    void calibrationWriteRefusesTextThatWouldSplitTheCommand()
    {
        QFETCH(QString, text);
        SimulatedLink l;
        CalibrationCertificate certificate;
        certificate.setCertification(text);
        certificate.setDate(QDateTime(QDate(2022, 1, 2), QTime(3, 4, 5), Qt::UTC));
        QCOMPARE(l.device->writeCalibration(certificate), -1);
        QVERIFY(l.instrument->commands().isEmpty());
    }

    void calibrationReadFillsRecord()
    {
        SimulatedLink l;
        l.instrument->setCalibrationText("\"LAB 7\",\"21/10/29,14:20:02-12\"");
        QCOMPARE(l.device->readCalibration(), 0);
        QCOMPARE(l.device->calibration().certification(), QString("LAB 7"));
        // The stored "-12" zone reads back as -3 h.
        QCOMPARE(l.device->calibration().date().offsetFromUtc(), -3 * 3600);
    }

    void commonHeaderPage()
    {
        SimulatedLink l;
        l.instrument->addRun(makeRun(4, 0));
        Results results;
        QCOMPARE(l.device->readCommonHeader(&results, 4), 0);
        // Page 8 is requested for run 4 as "AT+VFXPHDR=8,4". The fields checked below come from
        // makeRun's page line.
        QCOMPARE(l.instrument->commands().last(), QByteArray("AT+VFXPHDR=8,4"));
        QCOMPARE(results.vbatStart(), 410);
        QCOMPARE(results.coulombCounterStop(), 1100);
        QCOMPARE(results.stopReason(), QString("KEY"));
    }

    void runList_data()
    {
        // One malformed line, or one entry with a negative size, discards the whole list rather
        // than keeping the good entries.
        QTest::addColumn<QList<QByteArray>>("entries");
        QTest::addColumn<QList<int>>("indexes");
        QTest::newRow("no runs") << QList<QByteArray>{} << QList<int>{};
        QTest::newRow("several runs")
            << QList<QByteArray>{"1,25", "2,0", "5,300"} << QList<int>{1, 2, 5};
        QTest::newRow("a malformed line discards the list")
            << QList<QByteArray>{"1,25", "garbage", "5,300"} << QList<int>{};
        QTest::newRow("a negative size discards the list")
            << QList<QByteArray>{"1,25", "2,-5"} << QList<int>{};
    }

    void runList()
    {
        QFETCH(QList<QByteArray>, entries);
        QFETCH(QList<int>, indexes);
        SimulatedLink l;
        // The product name must be kModel so the registered factory builds ListedRun objects that
        // qobject_cast below can use.
        l.device->setProductName(kModel);
        for (const QByteArray &entry : entries) {
            SimulatedInstrument::Run run;
            run.listEntry = entry;
            l.instrument->addRun(run);
        }
        // Starts at 1 so the test can see the call overwrite it.
        int status = 1;
        const QList<QObject *> runs = l.device->readExperimentList(&status);
        QList<int> listed;
        for (QObject *object : runs)
            listed.append(qobject_cast<Experiment *>(object)->index());
        QCOMPARE(listed, indexes);
        // -1 only when the instrument listed lines but no run survived. An instrument with no runs
        // gives an empty list and 0.
        QCOMPARE(status, indexes.isEmpty() && !entries.isEmpty() ? -1 : 0);
        // The returned objects belong to the caller.
        qDeleteAll(runs);
    }

    void runListFailures_data() { refusedReplies(); }

    // A list that could not be read keeps the previous one and says why.
    void runListFailures()
    {
        QFETCH(int, fault);
        QFETCH(int, result);
        QFETCH(bool, busySignal);
        SimulatedLink l;
        l.device->setProductName(kModel);
        l.instrument->addRun(makeRun(1, 3));
        // A first successful read with one run, which the failed read must hand back.
        const QList<QObject *> first = l.device->readExperimentList();
        QCOMPARE(first.size(), 1);
        l.instrument->scriptFault("AT+VFXPLST", Fault(fault));
        QSignalSpy busy(l.device.get(), &Device::busy);
        int status = 0;
        // The failed read returns the very objects of the first read, so they are deleted once at
        // the end for both.
        QCOMPARE(l.device->readExperimentList(&status), first);
        QCOMPARE(status, result);
        QCOMPARE(busy.count(), busySignal ? 1 : 0);
        qDeleteAll(first);
    }

    void downloadInBlocksOfTen()
    {
        SimulatedLink l;
        l.instrument->addRun(makeRun(3, 25));
        ListedRun run;
        run.setIndex(3);
        run.setSize(25);
        QSignalSpy progress(l.device.get(), &Device::dataRegisterProgessUpdate);
        // 25 records are fetched in inclusive ranges of ten, 1-10, 11-20 and 21-25, one command
        // each.
        const QList<QByteArray> records = l.device->readExperimentData(&run);
        QCOMPARE(l.instrument->commands(),
                 QList<QByteArray>({"AT+VFRDXP=3,1,10", "AT+VFRDXP=3,11,20", "AT+VFRDXP=3,21,25"}));
        QCOMPARE(records.size(), 25);
        // The records come back with their reply prefix; the first one as the simulated instrument
        // gives it, ending in a line feed.
        QCOMPARE(records.first(), QByteArray("+VFRDXP: R1\n"));
        QCOMPARE(records.at(9), QByteArray("+VFRDXP: R10"));
        QCOMPARE(records.last(), QByteArray("+VFRDXP: R25"));
        QList<double> values;
        for (const QList<QVariant> &signal : progress)
            values.append(signal.first().toDouble());
        // Progress is reported before the first block and after each one: 0, then 10/25 = 40, then
        // 20/25 = 80, then 100.
        QCOMPARE(values, QList<double>({0.0, 40.0, 80.0, 100.0}));
    }

    void downloadOfEmptyRun()
    {
        SimulatedLink l;
        l.instrument->addRun(makeRun(2, 0));
        ListedRun run;
        run.setIndex(2);
        QSignalSpy progress(l.device.get(), &Device::dataRegisterProgessUpdate);
        // Starts at 1 so the check for 0 below shows the call wrote it.
        int status = 1;
        const QList<QByteArray> records = l.device->readExperimentData(&run, &status);
        // An empty run is still requested once, with the range 1 to 0, and finishes at 100
        // progress with status 0.
        QCOMPARE(l.instrument->commands(), QList<QByteArray>{"AT+VFRDXP=2,1,0"});
        QVERIFY(records.isEmpty());
        QCOMPARE(status, 0);
        QCOMPARE(progress.last().first().toDouble(), 100.0);

        // A refused request is no empty run.
        l.instrument->scriptFault("AT+VFRDXP", Fault::Error);
        QVERIFY(l.device->readExperimentData(&run, &status).isEmpty());
        QCOMPARE(status, -1);
    }

    void downloadRefusedBlock_data() { refusedReplies(); }

    void downloadRefusedBlock()
    {
        QFETCH(int, fault);
        QFETCH(int, result);
        QFETCH(bool, busySignal);
        SimulatedLink l;
        l.instrument->addRun(makeRun(3, 25));
        // The fault hits the second block request. The download stops there and returns nothing,
        // not the ten records already read, with only two commands sent.
        l.instrument->scriptFault("AT+VFRDXP", Fault(fault), 2);
        QSignalSpy busy(l.device.get(), &Device::busy);
        ListedRun run;
        run.setIndex(3);
        run.setSize(25);
        int status = 0;
        QVERIFY(l.device->readExperimentData(&run, &status).isEmpty());
        QCOMPARE(status, result);
        QCOMPARE(l.instrument->commands().size(), 2);
        QCOMPARE(busy.count(), busySignal ? 1 : 0);
    }

    void linkDroppedMidDownload()
    {
        SimulatedLink l;
        l.instrument->addRun(makeRun(3, 25));
        l.instrument->scriptFault("AT+VFRDXP", Fault::DropLink, 2);
        ListedRun run;
        run.setIndex(3);
        run.setSize(25);
        QVERIFY(l.device->readExperimentData(&run).isEmpty());
        // After the link drops, the Device keeps a link error, and later exchanges fail for want
        // of a link: setClock gives -3 and readIdentity gives 1.
        QVERIFY(l.device->linkError() != 0);
        QCOMPARE(l.device->setClock(QDateTime::currentDateTime()), -3);
        QCOMPARE(l.device->readIdentity(), 1);
    }

    void adoptedLinkDeletedByItsOwner()
    {
        auto probed = std::make_unique<SimulatedLink>();
        QCOMPARE(probed->device->readIdentity(), 0);
        Device model;
        // model takes the probed device's identity and its interface, which still belongs to the
        // probed link.
        model.adoptProbedDevice(probed->device.get());
        QCOMPARE(model.productName(), QString("DRAVO 2"));
        QCOMPARE(model.interface(), probed->device->interface());
        QCOMPARE(model.setClock(QDateTime::currentDateTime()), 0);
        // Destroying the link clears model's interface, so later exchanges return -3 instead of
        // reaching a deleted interface.
        probed.reset();
        QVERIFY(!model.interface());
        QCOMPARE(model.setClock(QDateTime::currentDateTime()), -3);
        QCOMPARE(model.eraseMemory(), -3);
    }

    void schedulesFromJsonAndDeviceJson()
    {
        Device device;
        device.setProductName("DRAVO 2");
        device.setSn("7");
        // A JSON array is refused with -1; the schedules must come inside an object under
        // "scheduleList".
        QCOMPARE(device.setScheduleListJson("[]"), -1);
        QCOMPARE(
            device.setScheduleListJson(
                R"({"scheduleList":[{"monthDay":3,"label":"A","startTime":"08:00","stopTime":"09:00"},
                                         {"monthDay":4,"label":"B","startTime":"10:00","stopTime":"11:00"}]})"),
            0);
        QCOMPARE(device.scheduleList().size(), 2);
        // toJson writes the name, the serial as "SN", the schedules in their given order and a
        // calibration object.
        const QJsonObject json = device.toJson();
        QCOMPARE(json.value("name").toString(), QString("DRAVO 2"));
        QCOMPARE(json.value("SN").toString(), QString("7"));
        QCOMPARE(json.value("scheduleList").toArray().size(), 2);
        QCOMPARE(json.value("scheduleList").toArray().at(1).toObject().value("label").toString(),
                 QString("B"));
        QVERIFY(json.value("calibration").isObject());
        // An object without "scheduleList" is accepted and empties the list.
        QCOMPARE(device.setScheduleListJson("{}"), 0);
        QVERIFY(device.scheduleList().isEmpty());
    }
};

QTEST_MAIN(TestCommonExchanges)
#include "tst_device.moc"
