/*
 * Exercises the Dravo2 device model directly over a simulated link. It covers reading the service
 * word, querying and writing the configuration, and reading and programming the instrument's ten
 * schedule slots. Each test builds a Dosimeter, which runs the identity read, factory creation and
 * service word read that Core runs, then clears the command log so the test sees only its own
 * exchanges. Faults or replies are scripted per command on the simulated instrument. The tests
 * then check the returned status, the logged commands, busy signals and the simulated state left
 * behind. Helpers build the window's configuration and schedule JSON and the instrument's slot
 * records.
 */
#include "DeviceDateTime.h"
#include "DeviceFactory.h"
#include "Schedule.h"
#include "SimulatedDravo2.h"
#include "SimulatedLink.h"
#include "TextLimit.h"
#include "UnreachedStep.h"
#include "models/dravo2/Dravo2.h"
#include "models/dravo2/Dravo2Config.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTextCodec>
#include <QtTest>

#include <memory>

using Fault = SimulatedInstrument::Fault;
using Commands = QList<QByteArray>;

Q_DECLARE_METATYPE(SimulatedInstrument::Fault)

namespace {

// A "DRAVO 2" found by a search over a real pseudo-terminal and made into its
// model device by the factory, as Core does.
struct Dosimeter
{
    // Default word 2 has the octave option. If any step fails, the constructor stops, records that
    // step in failure and leaves dravo null; tests check dravo with QVERIFY2 before using it.
    explicit Dosimeter(int serviceConfig = 2)
        : sim(SimulatedDravo2::install(link.instrument.get()))
    {
        sim->serviceConfig = serviceConfig;
        if (link.device->readIdentity() != 0) {
            failure = unreachedStep("reading the identity", *instrument(), link.device.get());
            return;
        }
        // The factory chooses the model from the identity just read; device owns the result.
        device.reset(DeviceFactory::create(link.device.get()));
        auto *made = qobject_cast<Dravo2 *>(device.get());
        if (!made) {
            failure = unreachedStep("making a dosimeter of \"" +
                                        link.device->productName().toLatin1() + '"',
                                    *instrument(), link.device.get());
            return;
        }
        if (made->readServiceConfig() != 0) {
            failure = unreachedStep("reading the service word", *instrument(), made);
            return;
        }
        dravo = made;
        // Clears the setup exchanges so each test's command list starts with its own first
        // command.
        instrument()->clearCommands();
    }

    SimulatedInstrument *instrument() const { return link.instrument.get(); }
    Commands commands() const { return instrument()->commands(); }

    SimulatedLink link;
    SimulatedDravo2 *sim;
    // Owns the model device that dravo points into.
    std::unique_ptr<Device> device;
    // Null until every step reached the instrument; `failure` then says which
    // did not.
    Dravo2 *dravo = nullptr;
    QByteArray failure;
};

// The window's configuration: 08:30 becomes 30600 seconds, and scheduleStatus true becomes
// schedule mode 1.
const QString kWindowJson = QStringLiteral(
    R"({"timeWeighting": "Fast", "frequencyWeighting": "C", "octaveAnalysis": "1/3",
        "experimentDuration": "08:30", "actionLevel": "75", "criterionLevel": "90",
        "exchangeRate": "5", "scheduleStatus": true})");

// Sets the configuration the window sends as the held one, as Core does.
void holdWindowConfig(Dravo2 *dravo, const QString &json = kWindowJson)
{
    // Parsing must succeed; the parsed record then becomes the held one that writeConfig sends.
    auto *config = new Dravo2Config;
    QCOMPARE(config->fromJson(json), 0);
    dravo->setConfig(config);
}

// The nine configuration queries in the order readConfig sends them. The last two read the
// schedule mode (AT+VFSCH=3) and the schedule time limit (AT+VFSCH=4).
const Commands kQueriesWithOctave = {"AT+VFTRHLVL?", "AT+VFCRTLVL?", "AT+VFXCHRAT?",
                                     "AT+VFFQWGHT?", "AT+VFTMWGHT?", "AT+VFOCTAVE?",
                                     "AT+VFXPDUR?",  "AT+VFSCH=3",   "AT+VFSCH=4"};

// The same list for an instrument without the octave option, which neither queries nor writes the
// octave mode.
Commands withoutOctave(Commands commands)
{
    Commands kept;
    for (const QByteArray &command : commands) {
        if (!command.startsWith("AT+VFOCTAVE"))
            kept << command;
    }
    return kept;
}

// The eight writes writeConfig sends for kWindowJson, in query order with the mode last; the time
// limit is never written.
const Commands kWindowWrites = {"AT+VFTRHLVL=75",    "AT+VFCRTLVL=90",       "AT+VFXCHRAT=5",
                                "AT+VFFQWGHT=\"C\"", "AT+VFTMWGHT=\"Fast\"", "AT+VFOCTAVE=\"1/3\"",
                                "AT+VFXPDUR=30600",  "AT+VFSCH=3,1"};

// A slot as the instrument holds it: label, start, pause, resume and stop.
QByteArray slotFields(const QByteArray &label, const QByteArray &start, const QByteArray &pause,
                      const QByteArray &resume, const QByteArray &stop)
{
    // An empty time stays an empty field, so slotFields("A", "08:00", "", "", "09:00") has ,,,
    // between the quoted start and the quoted stop.
    auto quoted = [](const QByteArray &time) {
        return time.isEmpty() ? QByteArray() : "\"21/10/29," + time + ":00-12\"";
    };
    return '"' + label + "\"," + quoted(start) + ',' + quoted(pause) + ',' + quoted(resume) + ',' +
           quoted(stop);
}

QString scheduleListJson(const QJsonArray &schedules)
{
    return QString::fromUtf8(QJsonDocument(QJsonObject{{"scheduleList", schedules}}).toJson());
}

QJsonObject scheduleJson(const QString &label, int day, const QString &start, const QString &stop,
                         const QString &pause = {}, const QString &resume = {})
{
    // pausable follows whether a pause time is given, and the pause and resume keys appear only
    // then.
    QJsonObject object{{"label", label},
                       {"monthDay", day},
                       {"startTime", start},
                       {"stopTime", stop},
                       {"pausable", !pause.isEmpty()}};
    if (!pause.isEmpty()) {
        object.insert("pauseTime", pause);
        object.insert("resumeTime", resume);
    }
    return object;
}

QByteArray deviceTime(const QDateTime &dateTime)
{
    // A date-time in the instrument's quoted form, for building expected commands from a
    // Schedule's own values.
    return '"' + formatDeviceDateTime(dateTime).toLatin1() + '"';
}

// The label, day and times by which the user knows a schedule.
QStringList describe(const QList<Schedule *> &schedules)
{
    QStringList texts;
    // Unreadable slots show only their slot index. Readable ones show label, day and four times,
    // so missing pause and resume leave three spaces, as in "Night 29 22:00   06:00".
    for (const Schedule *s : schedules)
        texts << (s->unreadable()
                      ? QStringLiteral("unreadable slot %1").arg(s->index())
                      : QStringLiteral("%1 %2 %3 %4 %5 %6")
                            .arg(s->label())
                            .arg(s->monthDay())
                            .arg(s->startTime(), s->pauseTime(), s->resumeTime(), s->stopTime()));
    return texts;
}

enum Operation
{
    ReadService,
    ReadConfig,
    WriteConfig,
    ReadSchedules,
    WriteSchedules
};

// Runs one model exchange. WriteConfig and WriteSchedules first set what the window would hold, so
// every scripted write command is actually sent.
int run(Dosimeter &d, Operation operation)
{
    switch (operation) {
    case ReadService:
        return d.dravo->readServiceConfig();
    case ReadConfig:
        return d.dravo->readConfig();
    case WriteConfig:
        holdWindowConfig(d.dravo);
        return d.dravo->writeConfig();
    case ReadSchedules:
        return d.dravo->readSchedules();
    case WriteSchedules:
        d.dravo->setScheduleListJson(scheduleListJson(
            {scheduleJson("A", 3, "08:00", "12:00"), scheduleJson("B", 4, "08:00", "12:00")}));
        return d.dravo->writeSchedules();
    }
    return 0;
}

// Slots 1 and 7 listed around slot 4, unreadable; the list written back
// sends them and leaves slot 4 holding `record`, as the instrument had it.
void slotFourLeftAsItIs(Dosimeter &d, const QByteArray &record)
{
    // Early in slot 1 and Late in slot 7 are listed as day-29 schedules around slot 4, which is
    // listed by index only.
    QCOMPARE(describe(d.dravo->scheduleList()),
             QStringList({"Early 29 08:00   09:00", "unreadable slot 4", "Late 29 18:00   19:00"}));
    d.instrument()->clearCommands();
    QCOMPARE(d.dravo->writeSchedules(), 0);
    // Eleven commands: mode off, nine slot sets or clears with slot 4 skipped, and mode on.
    QCOMPARE(d.commands().size(), 11);
    for (const QByteArray &command : d.commands())
        QVERIFY2(!command.startsWith("AT+VFSCH=1,4,") && command != "AT+VFSCH=2,4", command);
    QCOMPARE(d.sim->scheduleSlots.at(4), record);
    // Three programmed slots: the two written back and slot 4 as it was.
    QCOMPARE(d.sim->programmedSlots(), 3);
}

} // namespace

// The "DRAVO 2" dosimeter's configuration and schedule exchanges against the
// simulated instrument.
class TestDravo2Device : public QObject
{
    Q_OBJECT

private slots:
    void creationReadsTheServiceWord_data()
    {
        QTest::addColumn<int>("word");
        QTest::addColumn<bool>("octave");
        // The octave option follows the bit of value 2: words 2 and -1 (all bits) have it, while 5
        // (binary 101) and 0 do not.
        QTest::newRow("octave fitted") << 2 << true;
        QTest::newRow("other bits") << 5 << false;
        QTest::newRow("all bits") << -1 << true;
        QTest::newRow("none") << 0 << false;
    }

    void creationReadsTheServiceWord()
    {
        QFETCH(int, word);
        QFETCH(bool, octave);
        Dosimeter d(word);
        QVERIFY2(d.dravo, d.failure.constData());
        QCOMPARE(d.dravo->productName(), QString("DRAVO 2"));
        QCOMPARE(d.dravo->sn(), QString("SIM0001"));
        QCOMPARE(d.dravo->firmware(), QString("1.00"));
        // The calibration read with the identity carries over to the model device.
        QCOMPARE(d.dravo->calibration().certification(),
                 d.link.device->calibration().certification());
        // Before any configuration read, the model holds a default Dravo2Config.
        QCOMPARE(d.dravo->dravo2Config()->toJson(), Dravo2Config().toJson());
        QCOMPARE(d.dravo->serviceConfig(), word);
        QCOMPARE(d.dravo->hasOctaveOption(), octave);
        // Reading the word again sends just the one query.
        QCOMPARE(d.dravo->readServiceConfig(), 0);
        QCOMPARE(d.commands(), Commands{"AT+VFSVCCFG?"});
    }

    void serviceWordFailures_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("status");
        QTest::newRow("ERROR") << Fault::Error << QByteArray() << -1;
        QTest::newRow("BUSY") << Fault::Busy << QByteArray() << -2;
        QTest::newRow("silence") << Fault::Silence << QByteArray() << -3;
        QTest::newRow("garbled") << Fault::Garble << QByteArray() << -3;
        QTest::newRow("not a number")
            << Fault::Reply << QByteArray("\r\n+VFSVCCFG: x2\r\n\r\nOK\r\n") << -3;
    }

    void serviceWordFailures()
    {
        QFETCH(Fault, fault);
        QFETCH(QByteArray, reply);
        QFETCH(int, status);
        Dosimeter d(2);
        QVERIFY2(d.dravo, d.failure.constData());
        d.instrument()->scriptFault("AT+VFSVCCFG?", fault, 1, reply);
        // The instrument now holds 0, but a failed read must keep the word read at creation, 2.
        d.sim->serviceConfig = 0;
        QCOMPARE(d.dravo->readServiceConfig(), status);
        QCOMPARE(d.dravo->serviceConfig(), 2);
    }

    void readConfigFillsTheRecord_data()
    {
        QTest::addColumn<int>("word");
        QTest::addColumn<Commands>("commands");
        QTest::addColumn<QString>("octave");
        QTest::newRow("octave fitted") << 2 << kQueriesWithOctave << "1/3";
        QTest::newRow("no octave") << 0 << withoutOctave(kQueriesWithOctave) << "";
    }

    void readConfigFillsTheRecord()
    {
        QFETCH(int, word);
        QFETCH(Commands, commands);
        QFETCH(QString, octave);
        Dosimeter d(word);
        QVERIFY2(d.dravo, d.failure.constData());
        d.sim->thresholdLevel = 78;
        d.sim->criterionLevel = 87;
        d.sim->exchangeRate = 4;
        d.sim->frequencyWeighting = "Z";
        d.sim->timeWeighting = "Impulse";
        d.sim->octaveAnalysis = "1/3";
        // 30659 s is 510 whole minutes plus 59 s. It reads as 08:30, so seconds under a minute are
        // dropped.
        d.sim->experimentDurationSeconds = 30659;
        d.sim->scheduleMode = 1;
        // Twelve hours read back as scheduleMaxTime 12 × 3600 = 43200 s.
        d.sim->scheduleMaxHours = 12;
        QCOMPARE(d.dravo->readConfig(), 0);
        // Without the octave option the octave query is skipped, and the field reads empty though
        // the instrument holds 1/3.
        QCOMPARE(d.commands(), commands);
        const QJsonObject expected{{"productName", "DRAVO 2"},      {"timeWeighting", "Impulse"},
                                   {"frequencyWeighting", "Z"},     {"octaveAnalysis", octave},
                                   {"experimentDuration", "08:30"}, {"actionLevel", 78},
                                   {"criterionLevel", 87},          {"exchangeRate", 4},
                                   {"scheduleStatus", true},        {"scheduleMaxTime", 43200}};
        QCOMPARE(d.dravo->config()->toJson(), expected);
    }

    // Replies as the instrument may word them, and what each leaves in the
    // configuration.
    void queryReplies_data()
    {
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        // Wraps one value in an information reply for the named command.
        auto info = [](const QByteArray &name, const QByteArray &text) {
            return SimulatedInstrument::information(name, {text});
        };
        // Durations arrive in seconds: 5400 s is 01:30, and 90000 s is 25:00, since hours do not
        // wrap at a day.
        QTest::newRow("5400 s") << QByteArray("AT+VFXPDUR?") << info("VFXPDUR", "5400") << 0
                                << "experimentDuration" << QJsonValue("01:30");
        QTest::newRow("90000 s") << QByteArray("AT+VFXPDUR?") << info("VFXPDUR", "90000") << 0
                                 << "experimentDuration" << QJsonValue("25:00");
        QTest::newRow("quoted weighting") << QByteArray("AT+VFFQWGHT?") << info("VFFQWGHT", "\"A\"")
                                          << 0 << "frequencyWeighting" << QJsonValue("A");
        // A failed or silent limit query still lets the read succeed with 32400 s, nine hours;
        // 4,12 gives twelve hours, 43200 s.
        QTest::newRow("limit ERROR") << QByteArray("AT+VFSCH=4") << SimulatedInstrument::error()
                                     << 0 << "scheduleMaxTime" << QJsonValue(32400);
        QTest::newRow("limit silent") << QByteArray("AT+VFSCH=4") << QByteArray() << 0
                                      << "scheduleMaxTime" << QJsonValue(32400);
        QTest::newRow("limit 4,12") << QByteArray("AT+VFSCH=4") << info("VFSCH", "4,12") << 0
                                    << "scheduleMaxTime" << QJsonValue(43200);
        // Schedule mode 3,2 reads as on and 3,0 as off.
        QTest::newRow("mode 3,2") << QByteArray("AT+VFSCH=3") << info("VFSCH", "3,2") << 0
                                  << "scheduleStatus" << QJsonValue(true);
        QTest::newRow("mode 3,0") << QByteArray("AT+VFSCH=3") << info("VFSCH", "3,0") << 0
                                  << "scheduleStatus" << QJsonValue(false);
        // A record or a number that cannot be read reads as off or 0; the
        // window shows it for the user to correct.
        QTest::newRow("mode of another record") << QByteArray("AT+VFSCH=3") << info("VFSCH", "4,1")
                                                << 0 << "scheduleStatus" << QJsonValue(false);
        QTest::newRow("mode not a number") << QByteArray("AT+VFSCH=3") << info("VFSCH", "3,on") << 0
                                           << "scheduleStatus" << QJsonValue(false);
        QTest::newRow("level not a number") << QByteArray("AT+VFTRHLVL?") << info("VFTRHLVL", "8O")
                                            << 0 << "actionLevel" << QJsonValue(0);
        QTest::newRow("duration not a number") << QByteArray("AT+VFXPDUR?") << info("VFXPDUR", "--")
                                               << 0 << "experimentDuration" << QJsonValue("00:00");
        // Replies of the wrong shape fail the whole read with -3: no value line, another command's
        // value, two values, or an unclosed quote.
        QTest::newRow("no value line")
            << QByteArray("AT+VFCRTLVL?") << SimulatedInstrument::ok() << -3 << "" << QJsonValue();
        QTest::newRow("another command's line")
            << QByteArray("AT+VFXCHRAT?") << info("VFTRHLVL", "3") << -3 << "" << QJsonValue();
        QTest::newRow("two value lines")
            << QByteArray("AT+VFTMWGHT?")
            << SimulatedInstrument::information("VFTMWGHT", {"\"Slow\"", "\"Fast\""}) << -3 << ""
            << QJsonValue();
        QTest::newRow("a quote left open")
            << QByteArray("AT+VFFQWGHT?") << info("VFFQWGHT", "\"A") << -3 << "" << QJsonValue();
    }

    void queryReplies()
    {
        QFETCH(QByteArray, command);
        QFETCH(QByteArray, reply);
        QFETCH(int, status);
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        Dosimeter d;
        QVERIFY2(d.dravo, d.failure.constData());
        // An empty reply scripts silence; otherwise that exact reply answers the first matching
        // command.
        d.instrument()->scriptFault(command, reply.isEmpty() ? Fault::Silence : Fault::Reply, 1,
                                    reply);
        // On failure, the held record must be the very same object, not a partial replacement.
        DeviceConfig *before = d.dravo->config();
        QCOMPARE(d.dravo->readConfig(), status);
        if (status == 0)
            QCOMPARE(d.dravo->config()->toJson().value(key), value);
        else
            QCOMPARE(d.dravo->config(), before);
    }

    // A failed query ends the read there and leaves the held record alone;
    // BUSY is announced. The limit query never fails the read.
    void readConfigFailures_data()
    {
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("busySignals");
        QTest::addColumn<int>("sent");
        const Fault faults[] = {Fault::Error, Fault::Busy, Fault::Silence, Fault::Truncate,
                                Fault::Garble};
        const int statuses[] = {-1, -2, -3, -3, -3};
        const char *names[] = {"ERROR", "BUSY", "silence", "truncated", "garbled"};
        // Every query but the last (the limit) meets each of five faults. The read stops at the
        // failing query, so q + 1 commands are sent, and only BUSY emits busy.
        for (int q = 0; q < kQueriesWithOctave.size() - 1; ++q) {
            for (int f = 0; f < 5; ++f) {
                QTest::addRow("%s %s", kQueriesWithOctave.at(q).constData(), names[f])
                    << kQueriesWithOctave.at(q) << faults[f] << statuses[f]
                    << (faults[f] == Fault::Busy ? 1 : 0) << q + 1;
            }
        }
        // BUSY on the limit query still announces busy, but the read goes on and succeeds with all
        // nine queries sent.
        QTest::newRow("limit BUSY") << QByteArray("AT+VFSCH=4") << Fault::Busy << 0 << 1 << 9;
    }

    void readConfigFailures()
    {
        QFETCH(QByteArray, command);
        QFETCH(Fault, fault);
        QFETCH(int, status);
        QFETCH(int, busySignals);
        QFETCH(int, sent);
        Dosimeter d;
        QVERIFY2(d.dravo, d.failure.constData());
        // The held record that a failed read must leave untouched, compared below both by pointer
        // and by its JSON.
        holdWindowConfig(d.dravo);
        DeviceConfig *held = d.dravo->config();
        const QJsonObject heldJson = held->toJson();
        d.instrument()->scriptFault(command, fault);
        QSignalSpy busy(d.dravo, &Device::busy);
        QCOMPARE(d.dravo->readConfig(), status);
        QCOMPARE(busy.count(), busySignals);
        QCOMPARE(d.commands().size(), sent);
        if (status != 0) {
            QCOMPARE(d.dravo->config(), held);
            QCOMPARE(held->toJson(), heldJson);
        }
    }

    void writeConfigSendsTheWindowValues_data()
    {
        QTest::addColumn<int>("word");
        QTest::addColumn<Commands>("commands");
        QTest::addColumn<QByteArray>("octave");
        QTest::newRow("octave fitted") << 2 << kWindowWrites << QByteArray("1/3");
        // Without the option the octave write is skipped, and the instrument keeps its own 1/1.
        QTest::newRow("no octave") << 0 << withoutOctave(kWindowWrites) << QByteArray("1/1");
    }

    void writeConfigSendsTheWindowValues()
    {
        QFETCH(int, word);
        QFETCH(Commands, commands);
        QFETCH(QByteArray, octave);
        Dosimeter d(word);
        QVERIFY2(d.dravo, d.failure.constData());
        holdWindowConfig(d.dravo);
        QCOMPARE(d.dravo->writeConfig(), 0);
        QCOMPARE(d.commands(), commands);
        QCOMPARE(d.sim->thresholdLevel, 75);
        QCOMPARE(d.sim->criterionLevel, 90);
        QCOMPARE(d.sim->exchangeRate, 5);
        QCOMPARE(d.sim->frequencyWeighting, QByteArray("C"));
        QCOMPARE(d.sim->timeWeighting, QByteArray("Fast"));
        QCOMPARE(d.sim->octaveAnalysis, octave);
        QCOMPARE(d.sim->experimentDurationSeconds, 30600);
        QCOMPARE(d.sim->scheduleMode, 1);
    }

    void writeConfigFailures_data()
    {
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("sent");
        // sent counts up to the failing write: in kWindowWrites the threshold is first, the
        // criterion second, the duration seventh and the mode eighth.
        QTest::newRow("first write BUSY")
            << QByteArray("AT+VFTRHLVL=") << Fault::Busy << QByteArray() << -2 << 1;
        QTest::newRow("duration ERROR")
            << QByteArray("AT+VFXPDUR=") << Fault::Error << QByteArray() << -1 << 7;
        QTest::newRow("mode silent")
            << QByteArray("AT+VFSCH=3,") << Fault::Silence << QByteArray() << -3 << 8;
        // A write expects a bare OK, so a value line before OK makes the reply unreadable and
        // returns -3 after the second write.
        QTest::newRow("value before OK")
            << QByteArray("AT+VFCRTLVL=") << Fault::Reply
            << QByteArray("\r\n+VFCRTLVL: 90\r\n\r\nOK\r\n") << -3 << 2;
    }

    void writeConfigFailures()
    {
        QFETCH(QByteArray, command);
        QFETCH(Fault, fault);
        QFETCH(QByteArray, reply);
        QFETCH(int, status);
        QFETCH(int, sent);
        Dosimeter d;
        QVERIFY2(d.dravo, d.failure.constData());
        holdWindowConfig(d.dravo);
        d.instrument()->scriptFault(command, fault, 1, reply);
        QSignalSpy busy(d.dravo, &Device::busy);
        QCOMPARE(d.dravo->writeConfig(), status);
        QCOMPARE(d.commands().size(), sent);
        // Only BUSY announces busy.
        QCOMPARE(busy.count(), status == -2 ? 1 : 0);
    }

    // Nothing is read back: an instrument that keeps its own form of a value
    // has still taken the write.
    void writeConfigReadsNothingBack()
    {
        Dosimeter d;
        QVERIFY2(d.dravo, d.failure.constData());
        // The criterion write is answered OK but changes nothing in the simulation. writeConfig
        // still succeeds, and no query follows any write.
        d.instrument()->setHandler("AT+VFCRTLVL=",
                                   [](const QByteArray &) { return SimulatedInstrument::ok(); });
        holdWindowConfig(d.dravo);
        QCOMPARE(d.dravo->writeConfig(), 0);
        QCOMPARE(d.commands(), kWindowWrites);
    }

    // Values outside the fixed sets never reach the line, whatever the held
    // record holds.
    void refusedValuesSendNothing_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("number");
        QTest::newRow("injected weighting") << "frequency"
                                            << "A\"\r\nAT+VFERSMM\r\n"
                                            << 0;
        QTest::newRow("weighting with comma") << "time"
                                              << "Fast\",\"Slow" << 0;
        QTest::newRow("unknown weighting") << "time"
                                           << "Peak" << 0;
        QTest::newRow("no octave mode") << "octave"
                                        << "" << 0;
        QTest::newRow("octave not offered") << "octave"
                                            << "1/6" << 0;
        QTest::newRow("duration without colon") << "duration"
                                                << "8" << 0;
        QTest::newRow("duration with CR") << "duration"
                                          << "08:30\r" << 0;
        // Longer than the instrument's schedule limit of 9 hours.
        QTest::newRow("duration 999:59") << "duration"
                                         << "999:59" << 0;
        QTest::newRow("threshold 101") << "threshold"
                                       << "" << 101;
        QTest::newRow("criterion 0") << "criterion"
                                     << "" << 0;
        QTest::newRow("exchange rate -3") << "exchange"
                                          << "" << -3;
    }

    void refusedValuesSendNothing()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(int, number);
        Dosimeter d;
        QVERIFY2(d.dravo, d.failure.constData());
        holdWindowConfig(d.dravo);
        Dravo2Config *config = d.dravo->dravo2Config();
        // Only the text fields have a direct writer; the numbers are set on the held record alone.
        int direct = 0;
        if (field == "frequency") {
            config->setFrequencyWeighting(text);
            direct = d.dravo->writeFrequencyWeighting(text);
        } else if (field == "time") {
            config->setTimeWeighting(text);
            direct = d.dravo->writeTimeWeighting(text);
        } else if (field == "octave") {
            config->setOctaveAnalysis(text);
            direct = d.dravo->writeOctaveAnalysis(text);
        } else if (field == "duration") {
            config->setExperimentDuration(text);
            // 999:59 is in hours-and-minutes form, so the direct writer is not called for it, and
            // writeConfig below must refuse it.
            direct = text.contains(':') && !text.contains('\r')
                         ? -1
                         : d.dravo->writeExperimentDuration(text);
        } else if (field == "threshold") {
            config->setActionLevel(number);
        } else if (field == "criterion") {
            config->setCriterionLevel(number);
        } else {
            config->setExchangeRate(number);
        }
        // The text writers refuse such a value on their own as well.
        const bool textField = field != "threshold" && field != "criterion" && field != "exchange";
        if (textField)
            QCOMPARE(direct, -1);
        // The write is refused before its first command, even when the bad field is one of the
        // last to be sent.
        QCOMPARE(d.dravo->writeConfig(), -1);
        QCOMPARE(d.commands(), Commands());
    }

    // A record made from the window knows no schedule limit; it keeps the
    // instrument's, even when the write then fails.
    void windowRecordKeepsTheInstrumentLimit()
    {
        Dosimeter d;
        QVERIFY2(d.dravo, d.failure.constData());
        // Twelve hours, 43200 s, held by the instrument and read before the window record arrives.
        d.sim->scheduleMaxHours = 12;
        QCOMPARE(d.dravo->readConfig(), 0);
        holdWindowConfig(d.dravo);
        d.instrument()->scriptFault("AT+VFTRHLVL=", Fault::Busy);
        QCOMPARE(d.dravo->writeConfig(), -2);
        QCOMPARE(d.dravo->config()->maxExperimentDuration(), 43200);

        // A second window record, written successfully this time, keeps the same limit.
        holdWindowConfig(d.dravo);
        QCOMPARE(d.dravo->writeConfig(), 0);
        QCOMPARE(d.dravo->config()->maxExperimentDuration(), 43200);
    }

    void readSchedulesReadsTenSlots()
    {
        Dosimeter d;
        QVERIFY2(d.dravo, d.failure.constData());
        // Slots 0, 3 and 9 are filled: one pausable, one crossing midnight, and one with a Latin-1
        // é and a comma in its label.
        d.sim->scheduleSlots[0] = slotFields("Shift A", "08:00", "12:00", "13:00", "17:00");
        d.sim->scheduleSlots[3] = slotFields("Night", "22:00", "", "", "06:00");
        d.sim->scheduleSlots[9] = slotFields("Caf\xe9, 2nd", "07:00", "", "", "09:30");
        QCOMPARE(d.dravo->readSchedules(), 0);
        Commands reads;
        // All ten slots are queried in order, though only three are filled.
        for (int slot = 0; slot < 10; ++slot)
            reads << "AT+VFSCH=0," + QByteArray::number(slot);
        QCOMPARE(d.commands(), reads);
        QCOMPARE(describe(d.dravo->scheduleList()),
                 QStringList({"Shift A 29 08:00 12:00 13:00 17:00", "Night 29 22:00   06:00",
                              QString::fromUtf8("Café, 2nd 29 07:00   09:30")}));
        // Entries keep their slot numbers: Night is second in the list but sits in slot 3.
        QCOMPARE(d.dravo->scheduleList().at(1)->index(), 3);
        // 22:00 to 06:00 crosses midnight and counts as eight hours.
        QCOMPARE(d.dravo->scheduleList().at(1)->measuredSeconds(), 8 * 3600);
    }

    void readSchedulesAllEmpty_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("ERROR") << SimulatedInstrument::error();
        QTest::newRow("no record") << SimulatedInstrument::ok();
    }

    void readSchedulesAllEmpty()
    {
        QFETCH(QByteArray, reply);
        Dosimeter d;
        QVERIFY2(d.dravo, d.failure.constData());
        d.sim->scheduleSlots[2] = slotFields("A", "08:00", "", "", "09:00");
        // Count 0 scripts every slot query, so slot 2's record is never seen. ERROR and a bare OK
        // both read as an empty slot, and the read succeeds.
        d.instrument()->scriptFault("AT+VFSCH=0,", Fault::Reply, 0, reply);
        QCOMPARE(d.dravo->readSchedules(), 0);
        QCOMPARE(d.dravo->scheduleList().size(), 0);
        QCOMPARE(d.commands().size(), 10);
    }

    // A slot that is busy or cannot be read keeps its place as unreadable;
    // the other slots are read and the read succeeds. Written back, the list
    // leaves that slot as the instrument holds it.
    void unreadableSlotKeepsItsPlace_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("BUSY") << Fault::Busy << QByteArray();
        QTest::newRow("silence") << Fault::Silence << QByteArray();
        QTest::newRow("truncated") << Fault::Truncate << QByteArray();
        QTest::newRow("garbled") << Fault::Garble << QByteArray();
        // A record with its times missing, and a reply naming slot 5 to the slot-4 query.
        QTest::newRow("short record")
            << Fault::Reply << SimulatedInstrument::information("VFSCH", {"0,4,\"X\""});
        QTest::newRow("another slot's record")
            << Fault::Reply
            << SimulatedInstrument::information(
                   "VFSCH", {"0,5," + slotFields("X", "08:00", "", "", "09:00")});
    }

    void unreadableSlotKeepsItsPlace()
    {
        QFETCH(Fault, fault);
        QFETCH(QByteArray, reply);
        Dosimeter d;
        QVERIFY2(d.dravo, d.failure.constData());
        d.sim->scheduleSlots[1] = slotFields("Early", "08:00", "", "", "09:00");
        const QByteArray unread = slotFields("Unread", "10:00", "", "", "11:00");
        d.sim->scheduleSlots[4] = unread;
        d.sim->scheduleSlots[7] = slotFields("Late", "18:00", "", "", "19:00");
        d.instrument()->scriptFault("AT+VFSCH=0,4", fault, 1, reply);
        QSignalSpy busy(d.dravo, &Device::busy);
        QCOMPARE(d.dravo->readSchedules(), 0);
        // The schedule read does not announce BUSY; it only marks that slot unreadable.
        QCOMPARE(busy.count(), 0);
        QCOMPARE(d.commands().size(), 10);
        slotFourLeftAsItIs(d, unread);
    }

    // A record the instrument holds whose label or date-times do not read
    // (a byte glued to them, a date-time cut to its date, a time of no day)
    // is no schedule: its slot keeps its place as unreadable, and the list
    // written back leaves it as the instrument holds it and sends the rest.
    void garbledRecordKeepsItsPlace_data()
    {
        QTest::addColumn<QByteArray>("record");
        // Intact start and stop times; each row spoils the label or one date-time.
        const QByteArray start = "\"21/10/28,10:00:00-12\"";
        const QByteArray stop = "\"21/10/28,11:00:00-12\"";
        QTest::newRow("a byte glued after the label") << "\"Shift A\"x," + start + ",,," + stop;
        QTest::newRow("a byte glued before the label") << "y\"Shift A\"," + start + ",,," + stop;
        QTest::newRow("a byte glued after the start")
            << "\"Shift A\",\"21/10/28,08:00:00-12\"7,,," + stop;
        QTest::newRow("the start cut to its date") << "\"Shift A\",\"21/10/28\",,," + stop;
        // Hour 25 lies outside any day.
        QTest::newRow("a stop at hour 25")
            << "\"Shift A\"," + start + ",,,\"21/10/28,25:00:00-12\"";
    }

    void garbledRecordKeepsItsPlace()
    {
        QFETCH(QByteArray, record);
        Dosimeter d;
        QVERIFY2(d.dravo, d.failure.constData());
        d.sim->scheduleSlots[1] = slotFields("Early", "08:00", "", "", "09:00");
        d.sim->scheduleSlots[4] = record;
        d.sim->scheduleSlots[7] = slotFields("Late", "18:00", "", "", "19:00");
        QCOMPARE(d.dravo->readSchedules(), 0);
        slotFourLeftAsItIs(d, record);
    }

    void writeEmptyListClearsEverySlot()
    {
        Dosimeter d;
        QVERIFY2(d.dravo, d.failure.constData());
        d.sim->scheduleSlots[6] = slotFields("Old", "08:00", "", "", "09:00");
        // With no list set, writing clears all ten slots between turning the mode off and back on.
        QCOMPARE(d.dravo->writeSchedules(), 0);
        Commands expected{"AT+VFSCH=3,0"};
        for (int slot = 0; slot < 10; ++slot)
            expected << "AT+VFSCH=2," + QByteArray::number(slot);
        expected << "AT+VFSCH=3,1";
        QCOMPARE(d.commands(), expected);
        QCOMPARE(d.sim->programmedSlots(), 0);
        QCOMPARE(d.sim->scheduleMode, 1);
    }

    void writeSchedulesProgramsTheSlots()
    {
        Dosimeter d;
        QVERIFY2(d.dravo, d.failure.constData());
        d.sim->scheduleSlots[8] = slotFields("Old", "08:00", "", "", "09:00");
        const QString label = QString::fromUtf8("Müll, Außen");
        // Three schedules: a pausable one on day 29, an overnight one on day 5, and thirty minutes
        // on day 31.
        QCOMPARE(d.dravo->setScheduleListJson(
                     scheduleListJson({scheduleJson(label, 29, "08:00", "17:00", "12:00", "13:00"),
                                       scheduleJson("Night", 5, "22:00", "06:00"),
                                       scheduleJson("Short", 31, "07:00", "07:30")})),
                 0);
        // The Schedule objects hold the date-times that the commands are expected to carry.
        const QList<Schedule *> written = d.dravo->scheduleList();
        QCOMPARE(d.dravo->writeSchedules(), 0);

        const Commands commands = d.commands();
        // Twelve commands: mode off, three sets, seven clears, mode on.
        QCOMPARE(commands.size(), 12);
        QCOMPARE(commands.first(), QByteArray("AT+VFSCH=3,0"));
        const Schedule *first = written.at(0);
        // The label goes out in Latin-1. The literal is split after \xdf because the following e
        // would otherwise be read as one more hex digit of that escape.
        QCOMPARE(commands.at(1), "AT+VFSCH=1,0,\"M\xfcll, Au\xdf"
                                 "en\"," +
                                     deviceTime(first->startDateTime()) + ',' +
                                     deviceTime(first->pauseDateTime()) + ',' +
                                     deviceTime(first->resumeDateTime()) + ',' +
                                     deviceTime(first->stopDateTime()));
        const Schedule *night = written.at(1);
        // Not pausable, so the pause and resume fields are empty.
        QCOMPARE(commands.at(2), "AT+VFSCH=1,1,\"Night\"," + deviceTime(night->startDateTime()) +
                                     ",,," + deviceTime(night->stopDateTime()));
        QVERIFY(commands.at(3).startsWith("AT+VFSCH=1,2,\"Short\","));
        for (int slot = 3; slot < 10; ++slot)
            QCOMPARE(commands.at(slot + 1), "AT+VFSCH=2," + QByteArray::number(slot));
        QCOMPARE(commands.last(), QByteArray("AT+VFSCH=3,1"));

        // The instrument now holds exactly these schedules, and reads them back.
        QCOMPARE(d.sim->programmedSlots(), 3);
        QCOMPARE(d.sim->scheduleMode, 1);
        const QStringList expected = describe(written);
        QCOMPARE(d.dravo->readSchedules(), 0);
        QCOMPARE(describe(d.dravo->scheduleList()), expected);
    }

    void onlyTenSlotsAreWritten()
    {
        Dosimeter d;
        QVERIFY2(d.dravo, d.failure.constData());
        QJsonArray schedules;
        for (int day = 1; day <= 12; ++day)
            schedules.append(scheduleJson(QString::number(day), day, "08:00", "09:00"));
        d.dravo->setScheduleListJson(scheduleListJson(schedules));
        // Twelve schedules give no error, but only the first ten are sent: mode off, ten sets and
        // mode on, with no clears.
        QCOMPARE(d.dravo->writeSchedules(), 0);
        QCOMPARE(d.commands().size(), 12);
        QCOMPARE(d.sim->programmedSlots(), 10);
        // The tenth schedule, labelled 10, lands in the last slot, 9.
        QVERIFY(d.commands().at(10).startsWith("AT+VFSCH=1,9,\"10\","));
    }

    void scheduleLabels_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << "Shift A" << true;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("commas") << "a, b, c" << true;
        QTest::newRow("Latin-1 letters") << QString::fromUtf8("Fräse Ø ÿ") << true;
        // Double quotes are accepted unless one stands next to a comma.
        QTest::newRow("double quotes") << "Shift \"A\"" << true;
        QTest::newRow("a double quote inside") << "Tubo 5\" linha" << true;
        QTest::newRow("a double quote then a comma") << "Tubo 5\", linha" << false;
        QTest::newRow("a comma then a double quote") << "Tubo,\"5\"" << false;
        QTest::newRow("quote and command") << "A\",\"\",,,\"\"\r\nAT+VFERSMM" << false;
        QTest::newRow("CR") << "Shift\rA" << false;
        QTest::newRow("LF") << "Shift\nA" << false;
        QTest::newRow("NUL") << QString("Shift") + QChar(0) + "A" << false;
        QTest::newRow("euro sign") << QString::fromUtf8("Cost 5€") << false;
        QTest::newRow("CJK") << QString::fromUtf8("班次") << false;
        // What is read back may hold no more.
        QTest::newRow("as long as a text may be") << QString(TextLimit::MaxCharacters, 'L') << true;
        QTest::newRow("one more") << QString(TextLimit::MaxCharacters + 1, 'L') << false;
    }

    void scheduleLabels()
    {
        QFETCH(QString, label);
        QFETCH(bool, valid);
        // The static check and the write agree on every label.
        QCOMPARE(Dravo2::isValidScheduleLabel(label), valid);
        Dosimeter d;
        QVERIFY2(d.dravo, d.failure.constData());
        d.sim->scheduleSlots[0] = slotFields("Kept", "08:00", "", "", "09:00");
        d.dravo->setScheduleListJson(scheduleListJson({scheduleJson("First", 2, "08:00", "09:00"),
                                                       scheduleJson(label, 3, "08:00", "09:00")}));
        // An invalid label refuses the whole list, so nothing is sent, not even the valid First,
        // and slot 0 keeps its old record.
        QCOMPARE(d.dravo->writeSchedules(), valid ? 0 : -1);
        if (!valid) {
            QCOMPARE(d.commands(), Commands());
            QCOMPARE(d.sim->scheduleSlots.at(0), slotFields("Kept", "08:00", "", "", "09:00"));
            return;
        }
        QCOMPARE(d.dravo->readSchedules(), 0);
        QCOMPARE(d.dravo->scheduleList().size(), 2);
        // A valid label reads back exactly as written, Latin-1 letters and double quotes included.
        QCOMPARE(d.dravo->scheduleList().at(1)->label(), label);
    }

    // A failure stops the program at that slot: the mode stays off, the
    // later slots keep their old content.
    void writeSchedulesFailures_data()
    {
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("sent");
        QTest::addColumn<int>("mode");
        // sent counts to the failing command in the order mode off, set slots 0 and 1, clear slots
        // 2 to 9, mode on. mode is what the instrument is left with: 1 only when the mode-off
        // command itself failed.
        QTest::newRow("mode off BUSY") << QByteArray("AT+VFSCH=3,0") << Fault::Busy << -2 << 1 << 1;
        // Slot 4's clear is the sixth command: mode off, set 0, set 1, clear 2, clear 3, clear 4.
        QTest::newRow("slot 4 BUSY") << QByteArray("AT+VFSCH=2,4") << Fault::Busy << -2 << 6 << 0;
        QTest::newRow("slot 1 ERROR") << QByteArray("AT+VFSCH=1,1") << Fault::Error << -1 << 3 << 0;
        QTest::newRow("slot 7 silent")
            << QByteArray("AT+VFSCH=2,7") << Fault::Silence << -3 << 9 << 0;
        QTest::newRow("slot 0 truncated")
            << QByteArray("AT+VFSCH=1,0") << Fault::Truncate << -3 << 2 << 0;
        QTest::newRow("mode on BUSY") << QByteArray("AT+VFSCH=3,1") << Fault::Busy << -2 << 12 << 0;
    }

    void writeSchedulesFailures()
    {
        QFETCH(QByteArray, command);
        QFETCH(Fault, fault);
        QFETCH(int, status);
        QFETCH(int, sent);
        QFETCH(int, mode);
        Dosimeter d;
        QVERIFY2(d.dravo, d.failure.constData());
        d.sim->scheduleMode = 1;
        for (int slot = 0; slot < 10; ++slot)
            d.sim->scheduleSlots[slot] =
                slotFields("Old " + QByteArray::number(slot), "08:00", "", "", "09:00");
        // Every slot starts with an old record, so the slots the write never reached can be
        // compared afterwards.
        const QVector<QByteArray> old = d.sim->scheduleSlots;
        d.dravo->setScheduleListJson(scheduleListJson(
            {scheduleJson("A", 3, "08:00", "12:00"), scheduleJson("B", 4, "08:00", "12:00")}));
        d.instrument()->scriptFault(command, fault);
        QSignalSpy busy(d.dravo, &Device::busy);
        QCOMPARE(d.dravo->writeSchedules(), status);
        QCOMPARE(d.commands().size(), sent);
        QCOMPARE(busy.count(), status == -2 ? 1 : 0);
        QCOMPARE(d.sim->scheduleMode, mode);
        // Slots after the failing one are untouched.
        const int failedSlot = sent - 2;
        for (int slot = qMax(0, failedSlot + 1); slot < 10; ++slot)
            QCOMPARE(d.sim->scheduleSlots.at(slot), old.at(slot));
    }

    // BUSY is announced by every exchange of the model but the schedule read,
    // which leaves a busy slot out.
    void busyIsAnnounced_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QByteArray>("command");
        QTest::newRow("service word") << int(ReadService) << QByteArray("AT+VFSVCCFG?");
        QTest::newRow("configuration query") << int(ReadConfig) << QByteArray("AT+VFXPDUR?");
        QTest::newRow("configuration write") << int(WriteConfig) << QByteArray("AT+VFOCTAVE=");
        QTest::newRow("schedule write") << int(WriteSchedules) << QByteArray("AT+VFSCH=1,1");
    }

    void busyIsAnnounced()
    {
        QFETCH(int, operation);
        QFETCH(QByteArray, command);
        Dosimeter d;
        QVERIFY2(d.dravo, d.failure.constData());
        d.instrument()->scriptFault(command, Fault::Busy);
        QSignalSpy busy(d.dravo, &Device::busy);
        // Each operation returns -2 and emits busy exactly once.
        QCOMPARE(run(d, Operation(operation)), -2);
        QCOMPARE(busy.count(), 1);
    }

    // The cable pulled at any command: -3, no crash, and the device records
    // the lost link for Core.
    void droppedLink_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QByteArray>("command");
        QTest::newRow("service word") << int(ReadService) << QByteArray("AT+VFSVCCFG?");
        // Every configuration query and every configuration write gets its own row.
        for (const QByteArray &query : kQueriesWithOctave)
            QTest::addRow("read %s", query.constData()) << int(ReadConfig) << query;
        for (const QByteArray &write : kWindowWrites)
            QTest::addRow("write %s", write.constData()) << int(WriteConfig) << write;
        // A dropped link on slot 5's query ends the schedule read with -3, unlike BUSY, which only
        // marks a slot.
        QTest::newRow("schedule read") << int(ReadSchedules) << QByteArray("AT+VFSCH=0,5");
        QTest::newRow("mode off") << int(WriteSchedules) << QByteArray("AT+VFSCH=3,0");
        QTest::newRow("schedule set") << int(WriteSchedules) << QByteArray("AT+VFSCH=1,1");
        QTest::newRow("schedule clear") << int(WriteSchedules) << QByteArray("AT+VFSCH=2,9");
        QTest::newRow("mode on") << int(WriteSchedules) << QByteArray("AT+VFSCH=3,1");
    }

    void droppedLink()
    {
        QFETCH(int, operation);
        QFETCH(QByteArray, command);
        Dosimeter d;
        QVERIFY2(d.dravo, d.failure.constData());
        d.instrument()->scriptFault(command, Fault::DropLink);
        const int status = run(d, Operation(operation));
        // The limit query alone never fails the configuration read.
        QCOMPARE(status, command == "AT+VFSCH=4" ? 0 : -3);
        // Even when readConfig returned 0, the device records the link error and the instrument
        // shows as disconnected, so the next read fails with -3.
        QVERIFY(d.dravo->linkError() != 0);
        QVERIFY(!d.instrument()->isConnected());
        QCOMPARE(d.dravo->readConfig(), -3);
    }
};

QTEST_MAIN(TestDravo2Device)
#include "tst_dravo2device.moc"
