/*
 * Drives a simulated "DRAVO 2" through Core the way the pages do, then checks what Core reports
 * (return codes, signals, JSON) against what reached the instrument (the logged commands and the
 * simulated state). Each test calls connectDosimeter, which builds a fresh SimulatedInstrument
 * with the model installed, optionally fills it with runs, and selects it in a new Core; cleanup
 * tears both down after every test. Command logs are cleared just before the step under test, so
 * counts and orders cover only that step. Refused input comes back as -1, BUSY as -2 and a dropped
 * link as -3, and the tests also check the signals Core emits alongside each code.
 */
#include "Core.h"
#include "Device.h"
#include "SimulatedDravo2.h"
#include "SimulatedInstrument.h"
#include "SimulatedModels.h"
#include "SimulatedSelection.h"
#include "TestIdle.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using Fault = SimulatedInstrument::Fault;

Q_DECLARE_METATYPE(SimulatedInstrument::Fault)

namespace {

// Turns Core's JSON text into an object. Text that does not parse, or is not an object, yields an
// empty object; the lost-link case of failedHeaderPageKeepsEarlierRuns checks for exactly that.
QJsonObject parse(const QString &json)
{
    return QJsonDocument::fromJson(json.toUtf8()).object();
}

// Compact JSON text, the form in which Core's send, add and refresh methods take their input in
// these tests.
QString text(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// One schedule as the window sends it. It is never pausable, so it carries no pause or resume time
// at all.
QJsonObject schedule(int day, const QString &label, const QString &start, const QString &stop)
{
    return {{"monthDay", day},
            {"label", label},
            {"pausable", false},
            {"startTime", start},
            {"stopTime", stop}};
}

} // namespace

// A "DRAVO 2" driven through Core, as the pages drive it.
class TestDravo2Core : public QObject
{
    Q_OBJECT

private:
    // Owns the simulated instrument that Core is selected on; cleanup releases the core before it.
    std::unique_ptr<SimulatedInstrument> m_instrument;
    std::unique_ptr<Core> m_core;
    // The model's simulated state, borrowed from m_instrument and reset along with it. Tests set
    // its fields before a read and inspect them after a write.
    SimulatedDravo2 *m_state = nullptr;

    // A simulated dosimeter with `runs` runs of `records` samples, selected
    // in Core. False when it could not be selected.
    bool connectDosimeter(int runs = 3, int records = 25)
    {
        m_instrument.reset(new SimulatedInstrument);
        if (!installSimulatedModel(*m_instrument, "DRAVO 2"))
            return false;
        m_state = SimulatedDravo2::of(m_instrument.get());
        // Runs start at 07:00 on this date and follow one day apart, so run n starts n - 1 days
        // later.
        const QDateTime start(QDate(2021, 10, 29), QTime(7, 0));
        for (int index = 1; index <= runs; ++index)
            addSimulatedRun(*m_instrument, index, records, start.addDays(index - 1));
        return selectDosimeter();
    }

    bool selectDosimeter()
    {
        // A fresh Core each time, so the device is made again and the service word is read anew;
        // configurationRoundTrip changes serviceConfig and then relies on this.
        m_core.reset(new Core);
        return selectSimulatedInstrument(*m_core, *m_instrument, "DRAVO 2");
    }

    // Core hands its lists out as a QVariant holding QObject pointers; a variant holding anything
    // else converts to an empty list.
    static QList<QObject *> objects(const QVariant &list) { return list.value<QList<QObject *>>(); }

    // Core's current experiment as an object, empty when Core has none to show.
    QJsonObject experiment() const { return parse(m_core->experiment()); }

private slots:
    void cleanup()
    {
        // Core goes first, then the instrument it was selected on.
        m_core.reset();
        m_instrument.reset();
    }

    void createDeviceReadsTheServiceWord()
    {
        QVERIFY(connectDosimeter());
        // Making the device sends exactly one command, the service word query, and nothing else
        // reaches the instrument.
        QCOMPARE(m_instrument->commands(), QList<QByteArray>{"AT+VFSVCCFG?"});
    }

    void configurationRoundTrip_data()
    {
        QTest::addColumn<int>("serviceWord");
        QTest::addColumn<int>("queries");
        // Word 2 makes the device send one setting query more than word 0, the octave mode query.
        QTest::newRow("octave analysis fitted") << 2 << 9;
        QTest::newRow("no octave analysis") << 0 << 8;
    }

    void configurationRoundTrip()
    {
        QFETCH(int, serviceWord);
        QFETCH(int, queries);
        QVERIFY(connectDosimeter(0));
        // The service word is read when the device is made.
        m_state->serviceConfig = serviceWord;
        QVERIFY(selectDosimeter());
        m_instrument->clearCommands();

        QSignalSpy configured(m_core.get(), &Core::configurationUpdated);
        QSignalSpy calibrated(m_core.get(), &Core::calibrationUpdated);
        // One acquisition announces both the configuration and the calibration, once each.
        QCOMPARE(m_core->acquireConfiguration(), 0);
        QCOMPARE(configured.count(), 1);
        QCOMPARE(calibrated.count(), 1);
        int settingQueries = 0;
        // Counts every AT+VF command except AT+VFCTF?, which is kept out of the count, so only the
        // setting queries are compared.
        for (const QByteArray &command : m_instrument->commands())
            settingQueries += command.startsWith("AT+VF") && command != "AT+VFCTF?" ? 1 : 0;
        QCOMPARE(settingQueries, queries);

        QJsonObject configuration = parse(m_core->configuration());
        QCOMPARE(configuration.value("productName").toString(), QString("DRAVO 2"));
        // The simulated default duration reads back as 08:00.
        QCOMPARE(configuration.value("experimentDuration").toString(), QString("08:00"));

        configuration.insert("experimentDuration", "08:30");
        configuration.insert("frequencyWeighting", "C");
        configuration.insert("criterionLevel", "90");
        // With no octave option fitted, the octave field is sent empty, and the send must still
        // succeed.
        if (serviceWord == 0)
            configuration.insert("octaveAnalysis", "");
        m_instrument->clearCommands();
        QCOMPARE(m_core->sndConfiguration(text(configuration)), 0);
        // 08:30 goes out in seconds: 8 × 3600 + 30 × 60 = 30600.
        QVERIFY(m_instrument->commands().contains("AT+VFXPDUR=30600"));
        QCOMPARE(m_state->experimentDurationSeconds, 30600);
        QCOMPARE(m_state->frequencyWeighting, QByteArray("C"));
        QCOMPARE(m_state->criterionLevel, 90);
    }

    void unusableConfigurationSendsNothing_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        // Each row spoils one field: a weighting carrying a line break and a second command, a
        // quote that would end the field early, a weighting outside the offered set, a level with
        // a decimal comma, and a duration given as free text.
        QTest::newRow("injected command") << "frequencyWeighting" << QJsonValue("A\r\nAT+VFERSMM");
        QTest::newRow("quote") << "timeWeighting" << QJsonValue("Slow\",\"x");
        QTest::newRow("outside the set") << "frequencyWeighting" << QJsonValue("B");
        QTest::newRow("level not a number") << "criterionLevel" << QJsonValue("85,1");
        QTest::newRow("duration text") << "experimentDuration" << QJsonValue("8h");
    }

    void unusableConfigurationSendsNothing()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QVERIFY(connectDosimeter(0));
        QCOMPARE(m_core->acquireConfiguration(), 0);
        QJsonObject configuration = parse(m_core->configuration());
        configuration.insert(key, value);
        m_instrument->clearCommands();
        QSignalSpy refused(m_core.get(), &Core::configurationError);
        // The whole send is refused before any command goes out. One configurationError is
        // emitted, and the instrument keeps its default A weighting.
        QCOMPARE(m_core->sndConfiguration(text(configuration)), -1);
        QCOMPARE(refused.count(), 1);
        QVERIFY(m_instrument->commands().isEmpty());
        QCOMPARE(m_state->frequencyWeighting, QByteArray("A"));
    }

    void schedulesThroughCore()
    {
        QVERIFY(connectDosimeter(0));
        QCOMPARE(m_core->acquireConfiguration(), 0); // the schedule limit
        QCOMPARE(m_core->acquireScheduleList(), 0);
        // The schedule read sends one query per slot, ten in all, and an instrument with no
        // schedules gives an empty list.
        QCOMPARE(m_instrument->commandsStartingWith("AT+VFSCH=0,").size(), 10);
        QVERIFY(objects(m_core->virtualSchedulelist()).isEmpty());

        QSignalSpy refused(m_core.get(), &Core::scheduleError);
        QSignalSpy accepted(m_core.get(), &Core::scheduleOk);
        // Day 12 from 06:00 to 14:00 (eight hours) is accepted. 13:00 to 15:00 on the same day
        // overlaps it. Ten hours on day 13 exceed the limit read above. Eight hours on day 14 are
        // accepted again. The two refusals arrive in that order, each with its own message.
        m_core->addSchedule(text(schedule(12, QString::fromUtf8("Früh"), "06:00", "14:00")));
        m_core->addSchedule(text(schedule(12, "Overlap", "13:00", "15:00")));
        m_core->addSchedule(text(schedule(13, "Too long", "06:00", "16:00")));
        m_core->addSchedule(text(schedule(14, "Late", "14:00", "22:00")));
        QCOMPARE(accepted.count(), 2);
        QCOMPARE(refused.count(), 2);
        QCOMPARE(refused.at(0).first().toString(), QString("The schedule is not available."));
        QCOMPARE(refused.at(1).first().toString(), QString("The experiment is too long."));

        QJsonArray list;
        // Rebuilds the list from the properties Core exposes on each entry, as the page would send
        // it back.
        for (QObject *entry : objects(m_core->virtualSchedulelist())) {
            QJsonObject json = schedule(
                entry->property("monthDay").toInt(), entry->property("label").toString(),
                entry->property("startTime").toString(), entry->property("stopTime").toString());
            list.append(json);
        }
        m_instrument->clearCommands();
        // The write turns the schedule mode off first and on again last, programming the accepted
        // schedules in between.
        QCOMPARE(m_core->sndScheduleList(text({{"scheduleList", list}})), 0);
        const QList<QByteArray> commands = m_instrument->commands();
        QCOMPARE(commands.first(), QByteArray("AT+VFSCH=3,0"));
        QCOMPARE(commands.last(), QByteArray("AT+VFSCH=3,1"));
        QCOMPARE(m_state->programmedSlots(), 2);
        // The label goes out in Latin-1, with ü as the single byte 0xfc. The accepted schedules
        // take slots 0 and 1 in list order.
        QVERIFY(m_state->scheduleSlots.at(0).startsWith("\"Fr\xfch\","));
        QVERIFY(m_state->scheduleSlots.at(1).startsWith("\"Late\","));
    }

    // The schedules the window lists go with a new read, a removal, the
    // instrument dropped for another (or for itself, chosen again) and a lost
    // link. The window is told before each is deleted, and then lists none
    // of those that went.
    void scheduleListIsToldBeforeItsSchedulesGo_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("kept");
        // kept is the number of the original schedule objects that must survive: one after
        // removing the first of two, none in every other row.
        QTest::newRow("read again") << "read" << 0;
        QTest::newRow("one removed") << "remove" << 1;
        QTest::newRow("instrument chosen again") << "choose" << 0;
        QTest::newRow("instruments searched for again") << "search" << 0;
        QTest::newRow("link lost") << "lose" << 0;
    }

    void scheduleListIsToldBeforeItsSchedulesGo()
    {
        QFETCH(QString, change);
        QFETCH(int, kept);
        QVERIFY(connectDosimeter(0));
        // Two filled slots, so the first read lists two schedule objects to watch.
        m_state->scheduleSlots[0] = "\"MON\",\"21/11/01,08:00:00+00\",,,\"21/11/01,12:00:00+00\"";
        m_state->scheduleSlots[1] = "\"TUE\",\"21/11/02,08:00:00+00\",,,\"21/11/02,12:00:00+00\"";
        QCOMPARE(m_core->acquireConfiguration(), 0);
        QCOMPARE(m_core->acquireScheduleList(), 0);
        const QList<QObject *> listed = objects(m_core->virtualSchedulelist());
        QCOMPARE(listed.size(), 2);

        QSignalSpy updates(m_core.get(), &Core::scheduleListUpdate);
        QObject watcher;
        int deleted = 0;
        QStringList untold;
        for (QObject *schedule : listed) {
            const QString label = schedule->property("label").toString();
            // On each deletion, Core must already have emitted scheduleListUpdate, and the list it
            // now returns must no longer hold the object. Otherwise the schedule's label is
            // recorded as untold.
            connect(schedule, &QObject::destroyed, &watcher, [&, schedule, label] {
                ++deleted;
                if (updates.isEmpty() || objects(m_core->virtualSchedulelist()).contains(schedule))
                    untold.append(label);
            });
        }
        if (change == "read") {
            QCOMPARE(m_core->acquireScheduleList(), 0);
        } else if (change == "remove") {
            m_core->removeSchedule(0);
        } else if (change == "choose") {
            QCOMPARE(m_core->createDevice(0), 0);
        } else if (change == "search") {
            // Searching again selects the same instrument anew in the same Core.
            QVERIFY(selectSimulatedInstrument(*m_core, *m_instrument, "DRAVO 2"));
        } else {
            // A dropped link during the schedule read returns -3 and must also empty the list.
            m_instrument->scriptFault("AT+VFSCH=0,", Fault::DropLink);
            QCOMPARE(m_core->acquireScheduleList(), -3);
        }
        QCOMPARE(untold, QStringList());
        QCOMPARE(deleted, listed.size() - kept);
        int stillListed = 0;
        for (QObject *entry : objects(m_core->virtualSchedulelist()))
            stillListed += listed.contains(entry) ? 1 : 0;
        QCOMPARE(stillListed, kept);
        // Apart from a fresh read or a removal, the list must be empty now, not merely free of the
        // old objects.
        if (change != "read" && change != "remove")
            QVERIFY(objects(m_core->virtualSchedulelist()).isEmpty());
    }

    // MON, TUE and WED in slots 0 to 2, TUE answered busy or not at all, or
    // its record garbled (a byte glued to its label, its start cut to its
    // date): the list keeps TUE's place as unreadable, and a write-back of
    // the list, as read or edited around it, neither clears nor moves TUE,
    // and sends the rest.
    void unreadableSlotSurvivesTheWriteBack_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QByteArray>("tuesday");
        QTest::addColumn<bool>("removeFirst");
        // TUE's intact record. Rows either fault its slot-1 query or store a spoiled record in its
        // place.
        const QByteArray tuesday = "\"TUE\",\"21/11/02,08:00:00+00\",,,\"21/11/02,12:00:00+00\"";
        QTest::newRow("BUSY, sent as read") << int(Fault::Busy) << tuesday << false;
        QTest::newRow("silence, sent as read") << int(Fault::Silence) << tuesday << false;
        QTest::newRow("BUSY, the first schedule removed") << int(Fault::Busy) << tuesday << true;
        // -1 means no scripted fault: the stored record itself is what cannot be read.
        QTest::newRow("a byte glued to its label, sent as read")
            << -1 << QByteArray("\"TUE\"x,\"21/11/02,08:00:00+00\",,,\"21/11/02,12:00:00+00\"")
            << false;
        QTest::newRow("its start cut to its date, sent as read")
            << -1 << QByteArray("\"TUE\",\"21/11/02\",,,\"21/11/02,12:00:00+00\"") << false;
    }

    void unreadableSlotSurvivesTheWriteBack()
    {
        QFETCH(int, fault);
        QFETCH(QByteArray, tuesday);
        QFETCH(bool, removeFirst);
        QVERIFY(connectDosimeter(0));
        // Builds an intact record for the given day, from 08:00 to 12:00.
        const auto slot = [](const QByteArray &label, const QByteArray &day) {
            return '"' + label + "\",\"21/11/" + day + ",08:00:00+00\",,,\"21/11/" + day +
                   ",12:00:00+00\"";
        };
        m_state->scheduleSlots[0] = slot("MON", "01");
        m_state->scheduleSlots[1] = tuesday;
        m_state->scheduleSlots[2] = slot("WED", "03");
        QCOMPARE(m_core->acquireConfiguration(), 0);
        if (fault >= 0)
            m_instrument->scriptFault("AT+VFSCH=0,1", Fault(fault));
        QCOMPARE(m_core->acquireScheduleList(), 0);
        const auto entries = [this] { return objects(m_core->virtualSchedulelist()); };
        QCOMPARE(entries().size(), 3);
        // TUE keeps its list position and its slot index as an unreadable entry between the two
        // readable ones.
        QCOMPARE(entries().at(1)->property("unreadable").toBool(), true);
        QCOMPARE(entries().at(1)->property("index").toInt(), 1);
        QCOMPARE(entries().at(2)->property("label").toString(), QString("WED"));
        // The unreadable entry is not the user's to remove.
        m_core->removeSchedule(1);
        QCOMPARE(entries().size(), 3);
        // Removing MON makes WED the first schedule sent, so WED lands in slot 0 while TUE stays
        // in slot 1.
        if (removeFirst)
            m_core->removeSchedule(0);

        // The list as the page sends it: the schedules it can show.
        QJsonArray list;
        for (QObject *entry : entries()) {
            if (!entry->property("unreadable").toBool())
                list.append(schedule(entry->property("monthDay").toInt(),
                                     entry->property("label").toString(),
                                     entry->property("startTime").toString(),
                                     entry->property("stopTime").toString()));
        }
        m_instrument->clearCommands();
        QCOMPARE(m_core->sndScheduleList(text({{"scheduleList", list}})), 0);
        // No command may set slot 1 (AT+VFSCH=1,1,...) or clear it (AT+VFSCH=2,1).
        for (const QByteArray &command : m_instrument->commands())
            QVERIFY2(!command.startsWith("AT+VFSCH=1,1,") && command != "AT+VFSCH=2,1", command);
        QCOMPARE(m_state->scheduleSlots.at(1), tuesday);
        QCOMPARE(m_state->scheduleSlots.at(0).left(5),
                 QByteArray(removeFirst ? "\"WED\"" : "\"MON\""));
        // After MON's removal, slot 2 is cleared and holds nothing.
        QCOMPARE(m_state->scheduleSlots.at(2).left(5), QByteArray(removeFirst ? "" : "\"WED\""));
        QCOMPARE(m_state->programmedSlots(), removeFirst ? 2 : 3);

        // The unreadable slot still counts among the ten.
        QJsonArray ten;
        for (int day = 1; day <= 10; ++day)
            ten.append(schedule(day, "S", "08:00", "09:00"));
        QSignalSpy refused(m_core.get(), &Core::scheduleError);
        // With slot 1 held, only nine slots are free, so ten schedules are refused with -1 and one
        // scheduleError, and TUE is still left untouched.
        QCOMPARE(m_core->sndScheduleList(text({{"scheduleList", ten}})), -1);
        QCOMPARE(refused.count(), 1);
        QCOMPARE(m_state->scheduleSlots.at(1), tuesday);
    }

    // The list the window sends passes the checks of the schedule form, or
    // the instrument gets nothing of it.
    void refusedScheduleListSendsNothing_data()
    {
        QTest::addColumn<QJsonArray>("list");
        QTest::addColumn<QString>("message");
        QJsonArray eleven;
        for (int day = 1; day <= 11; ++day)
            eleven.append(schedule(day, "S", "08:00", "09:00"));
        // Eleven schedules are more than the ten slots allow.
        QTest::newRow("eleven schedules") << eleven << "The dosimeter support up to 10 schedules.";
        QTest::newRow("empty schedule: a whole day")
            << QJsonArray{QJsonObject()} << "The experiment is too long.";
        QTest::newRow("too long") << QJsonArray{schedule(3, "S", "06:00", "16:00")}
                                  << "The experiment is too long.";
        QTest::newRow("overlapping")
            << QJsonArray{schedule(3, "A", "06:00", "10:00"), schedule(3, "B", "09:00", "11:00")}
            << "The schedule is not available.";
        QTest::newRow("quote in a label")
            << QJsonArray{schedule(3, "A\",\"B", "06:00", "10:00")}
            << "The schedule label may hold only Latin-1 characters, no double quote next to a "
               "comma and no line break.";
    }

    void refusedScheduleListSendsNothing()
    {
        QFETCH(QJsonArray, list);
        QFETCH(QString, message);
        QVERIFY(connectDosimeter(0));
        QCOMPARE(m_core->acquireConfiguration(), 0);
        m_instrument->clearCommands();
        QSignalSpy refused(m_core.get(), &Core::scheduleError);
        // Validation runs before any exchange: no command is sent, one scheduleError carries the
        // message, and the device's list stays empty.
        QCOMPARE(m_core->sndScheduleList(text({{"scheduleList", list}})), -1);
        QVERIFY(m_instrument->commands().isEmpty());
        QCOMPARE(refused.count(), 1);
        QCOMPARE(refused.first().first().toString(), message);
        QVERIFY(m_core->currentDevice()->scheduleList().isEmpty());
    }

    void busyAndLostLink()
    {
        QVERIFY(connectDosimeter(0));
        QSignalSpy busy(m_core.get(), &Core::deviceBusy);
        // BUSY on the first setting query stops the acquisition with -2 and one deviceBusy signal.
        m_instrument->scriptFault("AT+VFTRHLVL?", Fault::Busy);
        QCOMPARE(m_core->acquireConfiguration(), -2);
        QCOMPARE(busy.count(), 1);

        QSignalSpy lost(m_core.get(), &Core::deviceDisconnected);
        // The third argument picks which matching command faults, so the link drops at the third
        // slot query.
        m_instrument->scriptFault("AT+VFSCH=0,", Fault::DropLink, 3);
        QCOMPARE(m_core->acquireScheduleList(), -3);
        QCOMPARE(lost.count(), 1);
        // Once the link is lost, every later call returns -3 and Core has no device name left.
        QCOMPARE(m_core->acquireConfiguration(), -3);
        QCOMPARE(m_core->sndScheduleList(R"({"scheduleList":[]})"), -3);
        QCOMPARE(m_core->devName(), QString());
    }

    void downloadWorkingHoursAndFiles()
    {
        QVERIFY(connectDosimeter(3, 25));
        // Lists the three runs held by the instrument.
        QCOMPARE(m_core->findExperiments(), 0);
        QCOMPARE(objects(m_core->experimentList()).size(), 3);

        QSignalSpy progress(m_core.get(), &Core::progressBarUpdated);
        QSignalSpy chain(m_core.get(), &Core::experimentUpdated);
        m_instrument->clearCommands();
        // Downloading the chain emits experimentUpdated once, with -2 as its argument. It also
        // emits at least 12 progress updates, as many as the first run's 3 + 1 + 8 commands.
        QCOMPARE(m_core->createExperiment("[0, 1, 2]"), 0);
        QCOMPARE(chain.count(), 1);
        QCOMPARE(chain.first().first().toInt(), -2);
        QVERIFY(progress.count() >= 12);
        const QList<QByteArray> commands = m_instrument->commands();
        // 25 samples are read in pages of at most ten (1–10, 11–20, 21–25), then the dose
        // configuration, then eight header pages of run 1.
        QCOMPARE(commands.mid(0, 3),
                 QList<QByteArray>({"AT+VFRDXP=1,1,10", "AT+VFRDXP=1,11,20", "AT+VFRDXP=1,21,25"}));
        QCOMPARE(commands.at(3), QByteArray("AT+VFDOSCFG?"));
        for (int page = 1; page <= 8; ++page)
            QCOMPARE(commands.at(3 + page), "AT+VFXPHDR=" + QByteArray::number(page) + ",1");

        const QJsonObject first = experiment();
        QCOMPARE(first.value("deviceName").toString(), QString("DRAVO 2"));
        QCOMPARE(first.value("logList").toArray().size(), 25);
        const QJsonObject results = first.value("results").toObject();
        for (const QString key : {"doseDos1", "doseDos2", "doseDosUSER", "twaDos1", "lavgDosUSER",
                                  "dailyDoseDos1", "neDos2", "nenDosUSER"})
            QVERIFY2(results.contains(key), qPrintable(key));
        QCOMPARE(results.value("doseDos1").toString(), QString("62.50"));

        // New working hours rescale the daily dose; refused hours change nothing.
        QSignalSpy refreshed(m_core.get(), &Core::resultsUpdated);
        const QString dailyBefore = results.value("dailyDoseDos1").toString();
        // Six working hours are accepted: resultsUpdated fires once and the daily dose changes.
        m_core->refreshWorkingHours(R"({"workingHours":"06:00"})");
        QCOMPARE(refreshed.count(), 1);
        const QJsonObject sixHours = experiment().value("results").toObject();
        QVERIFY(sixHours.value("dailyDoseDos1").toString() != dailyBefore);
        // Zero working hours are refused and leave the results exactly as they were.
        m_core->refreshWorkingHours(R"({"workingHours":"00:00"})");
        QCOMPARE(experiment().value("results").toObject(), sixHours);

        // The chain saved and opened again is the same chain.
        QList<QJsonObject> runs{experiment()};
        // Steps along the chain to collect all three runs as Core shows them.
        m_core->nextExp();
        runs.append(experiment());
        m_core->nextExp();
        runs.append(experiment());
        QTemporaryDir dir;
        const QString path = dir.filePath("three runs");
        // Core adds the .drv extension to the chosen path.
        QCOMPARE(m_core->saveExperimentToFile(QUrl::fromLocalFile(path).toString()), 0);
        QVERIFY(QFile::exists(path + ".drv"));

        // A second Core with no instrument reads the file back. It must open it without
        // invalidFile and show each run as the first Core did, in the same order.
        Core reader;
        QSignalSpy opened(&reader, &Core::experimentUpdated);
        QSignalSpy invalid(&reader, &Core::invalidFile);
        reader.parseFile(path + ".drv");
        QCOMPARE(invalid.count(), 0);
        QCOMPARE(opened.count(), 1);
        QCOMPARE(reader.devName(), QString("DRAVO 2"));
        for (int i = 0; i < runs.size(); ++i) {
            QCOMPARE(parse(reader.experiment()), runs.at(i));
            reader.nextExp();
        }
    }

    void runWithoutSamples()
    {
        QVERIFY(connectDosimeter(1, 0));
        QCOMPARE(m_core->findExperiments(), 0);
        QCOMPARE(m_core->createExperiment("[0]"), 0);
        // Even with no samples, one sample-read command goes out, and the results are still
        // computed.
        QCOMPARE(m_instrument->commandsStartingWith("AT+VFRDXP").size(), 1);
        const QJsonObject run = experiment();
        QVERIFY(run.value("logList").toArray().isEmpty());
        QCOMPARE(run.value("results").toObject().value("doseDos1").toString(), QString("62.50"));
    }

    void failedHeaderPageKeepsEarlierRuns_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<int>("result");
        QTest::newRow("ERROR") << int(Fault::Error) << -1;
        QTest::newRow("BUSY") << int(Fault::Busy) << -2;
        QTest::newRow("silence") << int(Fault::Silence) << -1;
        QTest::newRow("dropped link") << int(Fault::DropLink) << -3;
    }

    void failedHeaderPageKeepsEarlierRuns()
    {
        QFETCH(int, fault);
        QFETCH(int, result);
        QVERIFY(connectDosimeter(2, 12));
        QCOMPARE(m_core->findExperiments(), 0);
        // Page 3 of the second run.
        m_instrument->scriptFault("AT+VFXPHDR=3", Fault(fault), 2);
        // The first run downloads in full before the second run's page 3 fails.
        QCOMPARE(m_core->createExperiment("[0, 1]"), result);
        // A dropped link discards everything, the first run and the experiment list included.
        if (result == -3) {
            QVERIFY(experiment().isEmpty());
            QVERIFY(objects(m_core->experimentList()).isEmpty());
            return;
        }
        // Otherwise the first run survives with its twelve samples and is the only run in the
        // chain, so nextExp stays on it.
        const QJsonObject kept = experiment();
        QCOMPARE(kept.value("logList").toArray().size(), 12);
        m_core->nextExp();
        QCOMPARE(experiment(), kept);
    }
};

QTEST_MAIN(TestDravo2Core)
#include "tst_dravo2core.moc"
