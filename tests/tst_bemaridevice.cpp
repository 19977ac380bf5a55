/*
 * Exercises the sound level meters' own exchanges directly over a simulated link, with no scene or
 * Core. Meter builds one per test: it installs the simulated model, reads the identity and has
 * DeviceFactory create the model device, then clears the command log. Each test scripts one reply
 * or fault at a command prefix and compares the return code, the stored value, the commands sent
 * and the busy signals. The rows show 0 for success, -1 for ERROR, -2 for BUSY and -3 for a reply
 * that is missing or cannot be read. The header tests check that a run's header is read as pages 1
 * to 5 and then 8, and where each page's fault ends the read.
 */
#include "DeviceFactory.h"
#include "Experiment.h"
#include "SimulatedBemari.h"
#include "SimulatedBemariCore.h"
#include "SimulatedBemariRuns.h"
#include "SimulatedLink.h"
#include "UnreachedStep.h"
#include "models/bemari/BemariConfig.h"
#include "models/bemari/BemariPlusConfig.h"
#include "models/bemari/BemariPlusResults.h"
#include "models/bemari/BemariResults.h"
#include "models/bemari/SoundLevelMeter.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

using Fault = SimulatedInstrument::Fault;
using Commands = QList<QByteArray>;

// Lets Fault serve as a test data column, as headerFaults_data needs.
Q_DECLARE_METATYPE(SimulatedInstrument::Fault)

namespace {

// A sound level meter found over a real pseudo-terminal and made into its
// model device by the factory, as Core does.
struct Meter
{
    // state is set from install in the initialiser list, and link is declared before state, so its
    // instrument exists by then. Any step that fails leaves meter null and explains why in
    // failure, which each test prints through QVERIFY2.
    explicit Meter(const QByteArray &model)
        : state(SimulatedBemari::install(link.instrument.get(), model))
    {
        if (link.device->readIdentity() != 0) {
            failure = unreachedStep("reading the identity", instrument(), link.device.get());
            return;
        }
        // The factory turns the probed device into its model device. A device that cannot become a
        // SoundLevelMeter is a failure that names its product.
        device.reset(DeviceFactory::create(link.device.get()));
        meter = qobject_cast<SoundLevelMeter *>(device.get());
        if (!meter) {
            failure = unreachedStep("making a sound level meter of \"" +
                                        link.device->productName().toLatin1() + '"',
                                    instrument(), link.device.get());
            return;
        }
        // The identity exchange is cleared from the log, so commands() holds only what a test
        // itself causes.
        instrument().clearCommands();
    }

    SimulatedInstrument &instrument() { return *link.instrument; }
    Commands commands() const { return link.instrument->commands(); }

    // Run `index` of `records` records in the instrument's memory.
    void addRun(int index, SimulatedBemariRuns::Header header = {}, int records = 12)
    {
        // The plus flag follows the product the instrument was installed as.
        header.plus = link.instrument->productName() == "BEMARI+";
        // Every run starts at one fixed time; only its index, header and record count vary.
        instrument().addRun(SimulatedBemariRuns::makeRun(
            index, records, QDateTime(QDate(2024, 5, 13), QTime(8, 15), Qt::UTC), header));
    }

    // The header of run `index` as the download reads it.
    std::unique_ptr<Results> header(int index)
    {
        // Only the index is set on the experiment. The caller owns the result, which is null when
        // the read fails.
        Experiment run;
        run.setIndex(index);
        return std::unique_ptr<Results>(meter->readExperimentHeader(&run));
    }

    // Declared before state, which the initialiser list fills from this link's instrument.
    SimulatedLink link;
    SimulatedBemari *state;
    std::unique_ptr<Device> device;
    SoundLevelMeter *meter = nullptr;
    // Why there is no meter (empty when there is one).
    QByteArray failure;
};

// Builds the expected header commands with the page first and then the run: pageCommands(3, {1, 2,
// 8}) gives "AT+VFXPHDR=1,3", "AT+VFXPHDR=2,3" and "AT+VFXPHDR=8,3".
Commands pageCommands(int index, QList<int> pages)
{
    Commands commands;
    for (int page : pages)
        commands.append("AT+VFXPHDR=" + QByteArray::number(page) + "," + QByteArray::number(index));
    return commands;
}

} // namespace

// The sound level meters' own exchanges against the simulated instruments:
// the service word, the settings and the header pages of a run.
class TestBemariDevice : public QObject
{
    Q_OBJECT

private slots:
    void modelDeviceTakesOverTheProbedOne_data() { addBemariModelRows(); }
    void modelDeviceTakesOverTheProbedOne()
    {
        QFETCH(QByteArray, model);
        Meter m(model);
        QVERIFY2(m.meter, m.failure.constData());
        // The model device keeps the probed device's product name, serial number, interface and
        // calibration certificate.
        QCOMPARE(m.meter->productName(), QString(model));
        QCOMPARE(m.meter->sn(), QString("SIM0001"));
        QCOMPARE(m.meter->interface(), m.link.device->interface());
        QCOMPARE(m.meter->calibration().certification(), QString("CERT-0001"));
        // Until it is read from the instrument, the configuration holds the product name and three
        // empty settings.
        const QJsonObject empty{{"productName", QString(model)},
                                {"timeWeighting", ""},
                                {"frequencyWeighting", ""},
                                {"octaveAnalysis", ""}};
        QCOMPARE(m.meter->config()->toJson(), empty);

        // A device made for a data file has neither link nor configuration.
        std::unique_ptr<Device> byName(DeviceFactory::createByName(QString(model)));
        QCOMPARE(byName->productName(), QString(model));
        QVERIFY(!byName->config());
    }

    void serviceWordReplies_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("word");
        // A number is stored. A word that is not a number stores 0 yet still succeeds. ERROR gives
        // -1, BUSY gives -2 and a reply without its final line gives -3, and all three leave the
        // held 9 in place.
        QTest::newRow("a number") << QByteArray("\r\n+VFSVCCFG: 3\r\n\r\nOK\r\n") << 0 << 3;
        QTest::newRow("not a number") << QByteArray("\r\n+VFSVCCFG: x\r\n\r\nOK\r\n") << 0 << 0;
        QTest::newRow("ERROR") << QByteArray("\r\nERROR\r\n") << -1 << 9;
        QTest::newRow("BUSY") << QByteArray("\r\nBUSY\r\n") << -2 << 9;
        QTest::newRow("no final line") << QByteArray("\r\n+VFSVCCFG: 3") << -3 << 9;
    }

    void serviceWordReplies()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, result);
        QFETCH(int, word);
        Meter m("BEMARI");
        QVERIFY2(m.meter, m.failure.constData());
        // 9 is read first, so a failed read can be told apart from one that stores 0.
        m.state->serviceConfig = 9;
        QCOMPARE(m.meter->readServiceConfig(), 0);
        // The spy starts after the first read. No row may emit busy, BUSY included, unlike the
        // configuration read in failedReadKeepsTheHeldConfiguration.
        QSignalSpy busy(m.meter, &Device::busy);
        m.instrument().scriptFault("AT+VFSVCCFG?", Fault::Reply, 1, reply);
        QCOMPARE(m.meter->readServiceConfig(), result);
        QCOMPARE(m.meter->serviceConfig(), word);
        QCOMPARE(busy.count(), 0);
    }

    void queryReplies_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("stored");
        QTest::newRow("quoted") << QByteArray("\r\n+VFFQWGHT: \"A\"\r\n\r\nOK\r\n") << 0
                                << QString("A");
        QTest::newRow("bare") << QByteArray("\r\n+VFFQWGHT: A\r\n\r\nOK\r\n") << 0 << QString("A");
        // Quoted and bare values read alike, and an empty value or one outside the set is stored
        // as given.
        QTest::newRow("empty") << QByteArray("\r\n+VFFQWGHT: \r\n\r\nOK\r\n") << 0 << QString("");
        QTest::newRow("outside the set kept")
            << QByteArray("\r\n+VFFQWGHT: \"B\"\r\n\r\nOK\r\n") << 0 << QString("B");
        // "untouched" is the sentinel set below: silence and an unclosed quote return -3 and leave
        // it in place.
        QTest::newRow("silence") << QByteArray() << -3 << QString("untouched");
        QTest::newRow("a quote left open")
            << QByteArray("\r\n+VFFQWGHT: \"A\r\n\r\nOK\r\n") << -3 << QString("untouched");
    }

    void queryReplies()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, result);
        QFETCH(QString, stored);
        Meter m("BEMARI+");
        QVERIFY2(m.meter, m.failure.constData());
        BemariPlusConfig config;
        config.setFrequencyWeighting("untouched");
        // An empty row is scripted as Silence, since it has no reply to give.
        m.instrument().scriptFault("AT+VFFQWGHT?", reply.isEmpty() ? Fault::Silence : Fault::Reply,
                                   1, reply);
        QCOMPARE(m.meter->readFrequencyWeighting(&config), result);
        QCOMPARE(config.frequencyWeighting(), stored);
    }

    void writeReplies_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("result");
        // Only a bare OK, or an empty echo followed by OK, counts as written. A blank line or an
        // echoed value before the OK gives -3.
        QTest::newRow("OK") << QByteArray("\r\nOK\r\n") << 0;
        QTest::newRow("echo then OK") << QByteArray("\r\n+VFOCTAVE: \r\nOK\r\n") << 0;
        QTest::newRow("blank line then OK") << QByteArray("\r\n\r\nOK\r\n") << -3;
        QTest::newRow("value then OK") << QByteArray("\r\n+VFOCTAVE: 1/3\r\n\r\nOK\r\n") << -3;
    }

    void writeReplies()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, result);
        Meter m("BEMARI");
        QVERIFY2(m.meter, m.failure.constData());
        m.instrument().scriptFault("AT+VFOCTAVE=", Fault::Reply, 1, reply);
        QCOMPARE(m.meter->writeOctaveAnalysis("1/3"), result);
        // Whatever the reply, the value is sent once, quoted.
        QCOMPARE(m.commands(), Commands{"AT+VFOCTAVE=\"1/3\""});
    }

    void writesRefuseWhatTheSetsDoNotHold()
    {
        for (const QByteArray model : {"BEMARI", "BEMARI+"}) {
            Meter m(model);
            QVERIFY2(m.meter, m.failure.constData());
            // A value holding a quote and a line break, a lower-case "a" and "1/2" are each
            // refused with -1.
            QCOMPARE(m.meter->writeTimeWeighting("Fast\"\r\nAT+VFERSMM"), -1);
            QCOMPARE(m.meter->writeFrequencyWeighting("a"), -1);
            QCOMPARE(m.meter->writeOctaveAnalysis("1/2"), -1);
            // Without a configuration of its own model nothing is written.
            m.meter->setConfig(nullptr);
            QCOMPARE(m.meter->writeConfig(), -1);
            // The other model's configuration parses without error, yet writeConfig refuses it
            // just as it refuses none. The log stays empty through every refused write of both
            // models.
            auto *other = model == "BEMARI" ? static_cast<SoundLevelConfig *>(new BemariPlusConfig)
                                            : new BemariConfig;
            QCOMPARE(other->fromJson(R"({"timeWeighting": "Fast", "frequencyWeighting": "A",
                                         "octaveAnalysis": "1/1"})"),
                     0);
            m.meter->setConfig(other);
            QCOMPARE(m.meter->writeConfig(), -1);
            QCOMPARE(m.commands(), Commands());
        }
    }

    void failedReadKeepsTheHeldConfiguration()
    {
        Meter m("BEMARI");
        QVERIFY2(m.meter, m.failure.constData());
        DeviceConfig *held = m.meter->config();
        // BUSY is scripted for the octave query, one of the settings readConfig asks for.
        m.instrument().scriptFault("AT+VFOCTAVE?", Fault::Busy);
        QSignalSpy busy(m.meter, &Device::busy);
        // The failed read returns -2, emits busy once and keeps the same configuration object. The
        // next read returns 0 and fills that object.
        QCOMPARE(m.meter->readConfig(), -2);
        QCOMPARE(busy.count(), 1);
        QCOMPARE(m.meter->config(), held);
        QCOMPARE(m.meter->readConfig(), 0);
        QCOMPARE(m.meter->soundLevelConfig()->timeWeighting(), QString("Slow"));
    }

    void headerReadsPagesOneToFiveThenEight_data() { addBemariModelRows(); }
    void headerReadsPagesOneToFiveThenEight()
    {
        QFETCH(QByteArray, model);
        Meter m(model);
        QVERIFY2(m.meter, m.failure.constData());
        m.addRun(3);
        // A header read of run 3 sends pages 1 to 5 and then 8, and nothing else.
        const std::unique_ptr<Results> results = m.header(3);
        QVERIFY(results);
        QCOMPARE(m.commands(), pageCommands(3, {1, 2, 3, 4, 5, 8}));
        auto *levels = qobject_cast<SoundLevelResults *>(results.get());
        QVERIFY(levels);
        // These are the values the default simulated header gives, read through the shared
        // SoundLevelResults part.
        QCOMPARE(levels->label(), QString("ROOM 2"));
        QCOMPARE(levels->pauseTime(), QString("01:02:05"));
        QCOMPARE(levels->leqList().size(), 10);
        // Ten bands, the last one at 16000.00.
        QCOMPARE(levels->leqList().at(9)->frequency(), QString("16000.00"));
        QCOMPARE(levels->preChk(), QString("94.02"));
        QCOMPARE(levels->l95(), QString("60.70"));
        QCOMPARE(levels->vbatStop(), 3900);
        // A "BEMARI+" adds weighted values and a mode, while a "BEMARI" carries its own maximum
        // and peak.
        if (auto *plus = qobject_cast<BemariPlusResults *>(levels)) {
            QCOMPARE(plus->weightedText("LAEq"), QString("78.30"));
            QCOMPARE(plus->weightedText("LZSMin"), QString("57.00"));
            QCOMPARE(plus->mode(), QString("AUTO"));
        } else {
            QCOMPARE(levels->lFMax(), QString("94.70"));
            QCOMPARE(levels->lPeak(), QString("121.40"));
        }
    }

    void headerFaults_data()
    {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QList<int>>("pagesSent");
        QTest::addColumn<bool>("read");
        QTest::addColumn<int>("busySignals");
        // Each row names the page where the fault is scripted, the pages sent up to and including
        // it, whether a header still results and how many busy signals come.
        QTest::newRow("ERROR at page 3")
            << QByteArray("AT+VFXPHDR=3,") << Fault::Error << QList<int>{1, 2, 3} << false << 0;
        QTest::newRow("BUSY at page 4")
            << QByteArray("AT+VFXPHDR=4,") << Fault::Busy << QList<int>{1, 2, 3, 4} << false << 1;
        QTest::newRow("truncated page 2")
            << QByteArray("AT+VFXPHDR=2,") << Fault::Truncate << QList<int>{1, 2} << false << 0;
        QTest::newRow("silence at page 1")
            << QByteArray("AT+VFXPHDR=1,") << Fault::Silence << QList<int>{1} << false << 0;
        // A fault on any of pages 1 to 5 ends the read at that page with no header, and only BUSY
        // emits busy. An ERROR on page 8 still yields a header.
        QTest::newRow("garbled page 5") << QByteArray("AT+VFXPHDR=5,") << Fault::Garble
                                        << QList<int>{1, 2, 3, 4, 5} << false << 0;
        // Band lines of which not one can be read, ended by OK.
        QTest::newRow("garbled page 3")
            << QByteArray("AT+VFXPHDR=3,") << Fault::Garble << QList<int>{1, 2, 3} << false << 0;
        QTest::newRow("ERROR at page 8") << QByteArray("AT+VFXPHDR=8,") << Fault::Error
                                         << QList<int>{1, 2, 3, 4, 5, 8} << true << 0;
    }

    void headerFaults()
    {
        QFETCH(QByteArray, page);
        QFETCH(Fault, fault);
        QFETCH(QList<int>, pagesSent);
        QFETCH(bool, read);
        QFETCH(int, busySignals);
        // Each row runs against both models.
        for (const QByteArray model : {"BEMARI", "BEMARI+"}) {
            Meter m(model);
            QVERIFY2(m.meter, m.failure.constData());
            m.addRun(5);
            QSignalSpy busy(m.meter, &Device::busy);
            m.instrument().scriptFault(page, fault);
            const std::unique_ptr<Results> results = m.header(5);
            QCOMPARE(bool(results), read);
            QCOMPARE(m.commands(), pageCommands(5, pagesSent));
            QCOMPARE(busy.count(), busySignals);
            if (results) {
                // Pages 1 to 5 are kept; page 8's fields keep their defaults.
                QCOMPARE(qobject_cast<SoundLevelResults *>(results.get())->l50(), QString("76.90"));
                QCOMPARE(results->vbatStart(), 0);
            }
        }
    }

    // Each line of a page ends with the instrument's own carriage return, or
    // stands after an empty line: either way the lines stay apart.
    void multiLinePageFraming_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("read");
        // Each row scripts page 3 with two band lines. A reply whose lines have neither a lone CR
        // nor an empty line between them gives no header.
        QTest::newRow("lines ended by CR")
            << QByteArray("\r\n+VFXPHDR: 3,5,2,0,31.50,60.1\r\r\n"
                          "+VFXPHDR: 3,5,2,1,63.00,61.2\r\n\r\nOK\r\n")
            << true;
        QTest::newRow("lines after an empty line")
            << QByteArray("\r\n+VFXPHDR: 3,5,2,0,31.50,60.1\r\n\r\n"
                          "+VFXPHDR: 3,5,2,1,63.00,61.2\r\n\r\nOK\r\n")
            << true;
        QTest::newRow("lines run together")
            << QByteArray("\r\n+VFXPHDR: 3,5,2,0,31.50,60.1\r\n"
                          "+VFXPHDR: 3,5,2,1,63.00,61.2\r\n\r\nOK\r\n")
            << false;
    }

    void multiLinePageFraming()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, read);
        Meter m("BEMARI");
        QVERIFY2(m.meter, m.failure.constData());
        m.addRun(5);
        m.instrument().scriptFault("AT+VFXPHDR=3,", Fault::Reply, 1, reply);
        const std::unique_ptr<Results> results = m.header(5);
        QCOMPARE(bool(results), read);
        // The second band line's level, 61.2, must land in the second band, which shows the two
        // lines were read apart.
        if (read)
            QCOMPARE(qobject_cast<BemariResults *>(results.get())->leqList().at(1)->leq(),
                     QString("61.2"));
    }
};

QTEST_MAIN(TestBemariDevice)
#include "tst_bemaridevice.moc"
