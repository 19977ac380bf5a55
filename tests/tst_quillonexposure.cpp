/*
 * Tests the daily vibration exposure that Core works out for QUILLON runs. Most tests write runs
 * into a ".qln" file in a temporary folder and open it in a new Core. They step through the chain
 * with nextExp, setting each run's a_rep switch on the way. They then send all exposure times as
 * one JSON array to refreshPartialResults and read the day's values from the "results" object of
 * Core's experiment JSON. Other tests drive refreshWorkingHours, the a_rep switch and the
 * exposure-time list model directly, and check ExposureTimeList and QuillonExposureComponent on
 * their own.
 */
#include "Core.h"
#include "DataFileEnvelope.h"
#include "Device.h"
#include "DeviceDateTime.h"
#include "Experiment.h"
#include "ExposureTimeList.h"
#include "SimulatedInstrument.h"
#include "SimulatedModels.h"
#include "SimulatedQuillonRuns.h"
#include "SimulatedSelection.h"
#include "TestIdle.h"
#include "VfFile.h"
#include "models/quillon/QuillonExperiment.h"
#include "models/quillon/QuillonExposureComponent.h"
#include "models/quillon/QuillonResults.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// An invalid text, or one holding an array, gives an empty object, so lookups on it read as
// undefined instead of failing.
QJsonObject parse(const QString &json)
{
    return QJsonDocument::fromJson(json.toUtf8()).object();
}

// Arrays and objects are written compactly; any other value goes through toObject and so is
// written as an empty object.
QString text(const QJsonValue &value)
{
    return QString::fromUtf8(value.isArray()
                                 ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                                 : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
}

// One opened run: its index, what its results hold beyond the defaults, the
// exposure time the page sends (none: the run is not sent) and its switch.
struct Run
{
    // Written into the file as a string, and sent as the event number of the run's exposure time.
    int index;
    // Keys here replace the defaults of resultsOf, since QJsonObject::insert overwrites an
    // existing key.
    QJsonObject values;
    // An empty text leaves the run out of the array sent to refreshPartialResults.
    QString exposure;
    // When true, the a_rep switch is sent while this run is the current one, before nextExp moves
    // on.
    bool arep = false;
};

QJsonObject resultsOf(const QJsonObject &values)
{
    // Defaults chosen so the day's values can be worked by hand. totalTime is in seconds, so each
    // run lasts 1 h. With vdvX 0.80 and fX 1.40, a run sent 02:00 gives 0.80 x 1.40 x (7200 /
    // 3600)^0.25 = 1.3319120.
    QJsonObject results{
        {"totalTime", 3600}, {"label", "TASK"}, {"vdvX", "0.80"}, {"vdvY", "0.90"},
        {"vdvZ", "1.00"},    {"fX", "1.40"},    {"fY", "1.40"},   {"fZ", "1.00"},
        {"amX", "0.30"},     {"amY", "0.40"},   {"amZ", "0.50"},  {"arepX", "0.35"},
        {"arepY", "0.45"},   {"arepZ", "0.55"}, {"arep", "0.70"}, {"amrGlobal", "0.50"},
        {"fcX", "3.1"},      {"fcY", "3.2"},    {"fcZ", "3.3"}};
    for (auto it = values.begin(); it != values.end(); ++it)
        results.insert(it.key(), it.value());
    return results;
}

} // namespace

// Lets QFETCH carry a list of runs as one data column.
Q_DECLARE_METATYPE(QList<Run>)

// The daily vibration exposure of the opened "QUILLON" runs, driven through
// Core as the exposure-time and results pages drive it.
class TestQuillonExposure : public QObject
{
    Q_OBJECT

private:
    // Kept for the whole test object; each open rewrites the same day.qln inside it.
    QTemporaryDir m_dir;
    // Replaced by every open, so each test, and each open within a test, starts from a Core with
    // no earlier state; cleanup drops the last one.
    std::unique_ptr<Core> m_core;

    // Parses Core's JSON afresh on each call, so a value read after a change reflects that change.
    QJsonObject experiment() const { return parse(m_core->experiment()); }
    QJsonObject results() const { return experiment().value("results").toObject(); }

    // Opens a ".qln" file of `runs` in a new Core and gives each its switch
    // and, through the exposure-time page's call, its exposure time.
    bool open(const QList<Run> &runs, bool sendTimes = true)
    {
        QList<QJsonObject> body;
        for (const Run &run : runs)
            body.append({{"deviceName", "QUILLON"},
                         {"index", QString::number(run.index)},
                         {"date", "24/05/17,08:30:00-12"},
                         {"experimentType", "B"},
                         {"results", resultsOf(run.values)}});
        Device device;
        device.setProductName("QUILLON");
        const QString path = m_dir.filePath("day.qln");
        // A non-zero return from VfFile::write means the file was not written, and open reports
        // failure.
        if (VfFile::write(path, DataFileEnvelope::encode(DataFileEnvelope::document(
                                    "test", device.toJson(), body))) != 0)
            return false;
        // A new Core each time, so working hours or switches set on an earlier chain cannot leak
        // in.
        m_core.reset(new Core);
        m_core->parseFile(path);
        // No current experiment means the file was refused.
        if (!m_core->currentExperiment())
            return false;
        QJsonArray times;
        for (const Run &run : runs) {
            // The switch acts on the current run, so it must come before nextExp advances to the
            // next one.
            if (run.arep)
                m_core->refreshGeneralData(R"({"datatype": "updateAvORArep", "arep": true})");
            m_core->nextExp();
            if (!run.exposure.isEmpty())
                times.append(QJsonObject{{"event", run.index}, {"exposureTime", run.exposure}});
        }
        // All times go in one call after every run has been visited. With sendTimes false, the
        // caller sends its own.
        if (sendTimes)
            m_core->refreshPartialResults(text(times));
        return true;
    }

    static void compareNumber(const QJsonObject &json, const QString &key, const QVariant &expected)
    {
        // An invalid expected QVariant asks for an explicit JSON null; a missing key reads as
        // undefined, which isNull rejects. Otherwise the value must be a number within 5e-7, the
        // precision of the seven-decimal expectations.
        const QJsonValue value = json.value(key);
        if (!expected.isValid()) {
            QVERIFY2(value.isNull(), qPrintable(key + " is " + QString::number(value.toDouble())));
            return;
        }
        QVERIFY2(value.isDouble(), qPrintable(key + " is not a number"));
        QVERIFY2(std::abs(value.toDouble() - expected.toDouble()) < 5e-7,
                 qPrintable(QStringLiteral("%1 is %2, not %3")
                                .arg(key)
                                .arg(value.toDouble(), 0, 'f', 7)
                                .arg(expected.toDouble(), 0, 'f', 7)));
    }

private slots:
    void init() { QVERIFY(m_dir.isValid()); }
    void cleanup() { m_core.reset(); }

    void dailyValues_data()
    {
        QTest::addColumn<QList<Run>>("runs");
        QTest::addColumn<QVariantMap>("expected");
        const QVariant null;

        QTest::newRow("VDV scaled to 02:00 of a 1 h run")
            << QList<Run>{{1, {}, "02:00"}}
            << QVariantMap{{"vdvXexpi", 1.3319120}, {"vdvXexp", 1.3319120}};
        // a8x is the square root of amX squared, weighted by time, over 8 h, without the axis
        // factor: sqrt((1.0^2 x 4 + 2.0^2 x 4) / 8) = sqrt(2.5) = 1.5811388.
        QTest::newRow("two runs of 04:00, am 1.0 and 2.0")
            << QList<Run>{{1, {{"amX", "1.0"}}, "04:00"}, {2, {{"amX", "2.0"}}, "04:00"}}
            << QVariantMap{{"a8x", 1.5811388}};
        // With each axis's VDV and factor at 1 over the whole run (Z keeps its default 1.00 and
        // 1.00), vdvR is (1 + 1 + 1)^0.25 = 3^0.25 = 1.3160740.
        QTest::newRow("VDV 1 on each axis over the whole run")
            << QList<Run>{{1,
                           {{"vdvX", "1.00"}, {"vdvY", "1.00"}, {"fX", "1.00"}, {"fY", "1.00"}},
                           "01:00"}}
            << QVariantMap{{"vdvR", 1.3160740}, {"vdvXexp", 1.0}};
        // The first run counts its amrGlobal 0.50 and the switched run its a_rep 0.70:
        // sqrt((0.50^2 x 2 + 0.70^2 x 1.5) / 8) = 0.3929058. At 8 working hours, aren equals are.
        QTest::newRow("am of one run, a_rep of the other")
            << QList<Run>{{1, {}, "02:00", false}, {2, {}, "01:30", true}}
            << QVariantMap{{"are", 0.3929058}, {"aren", 0.3929058}};
        // A VDV that is no number voids that axis and vdvR, but not the other axes.
        QTest::newRow("a VDV that is no number")
            << QList<Run>{{1, {{"vdvY", "---"}}, "02:00"}}
            << QVariantMap{
                   {"vdvYexpi", null}, {"vdvYexp", null}, {"vdvR", null}, {"vdvXexp", 1.3319120}};
        // With no total time the VDVs cannot be scaled to the exposure. Yet a8x needs only am and
        // exposure: sqrt(0.30^2 x 2 / 8) = 0.15.
        QTest::newRow("a run of no total time")
            << QList<Run>{{1, {{"totalTime", 0}}, "02:00"}}
            << QVariantMap{{"vdvXexpi", null}, {"vdvR", null}, {"a8x", 0.15}};
        // Sent with an exposure, a bad amX voids a8x only. a8y is sqrt(0.40^2 x 2 / 8) = 0.2, and
        // aren still uses amrGlobal: sqrt(0.50^2 x 2 / 8) = 0.25.
        QTest::newRow("an am that is no number, with exposure")
            << QList<Run>{{1, {{"amX", "---"}}, "02:00"}}
            << QVariantMap{{"a8x", null}, {"a8y", 0.2}, {"aren", 0.25}};
        // At 00:00 the bad amX weighs nothing, so a8x comes from the second run alone.
        QTest::newRow("an am that is no number, without exposure")
            << QList<Run>{{1, {{"amX", "---"}}, "00:00"}, {2, {}, "02:00"}}
            << QVariantMap{{"a8x", 0.15}};
        // The unsent run's large vdvX adds nothing to vdvXexp, and are comes from the first run
        // alone.
        QTest::newRow("a run the page did not send counts as 00:00")
            << QList<Run>{{1, {}, "02:00"}, {2, {{"vdvX", "9.0"}}, ""}}
            << QVariantMap{{"vdvXexp", 1.3319120}, {"are", 0.25}};
        // fc is the greatest crest factor that is a number, over every axis of every run.
        QTest::newRow("greatest crest factor")
            << QList<Run>{{1, {{"fcX", "3.1"}, {"fcY", "4.2"}, {"fcZ", "---"}}, "01:00"},
                          {2, {{"fcX", "---"}, {"fcY", "---"}, {"fcZ", "---"}}, "01:00"}}
            << QVariantMap{{"fc", 4.2}};
        QTest::newRow("no crest factor is a number")
            << QList<Run>{{1, {{"fcX", "---"}, {"fcY", ""}, {"fcZ", "x"}}, "01:00"}}
            << QVariantMap{{"fc", null}};
        // The greatest of -1, -2 and 0 is 0, not null.
        QTest::newRow("crest factors below 0")
            << QList<Run>{{1, {{"fcX", "-1"}, {"fcY", "-2"}, {"fcZ", "0"}}, "01:00"}}
            << QVariantMap{{"fc", 0.0}};
    }

    void dailyValues()
    {
        QFETCH(QList<Run>, runs);
        QFETCH(QVariantMap, expected);
        QVERIFY(open(runs));
        const QJsonObject json = results();
        // Working hours read 08:00 when none have been set.
        QCOMPARE(json.value("workingHours").toString(), QString("08:00"));
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            compareNumber(json, it.key(), it.value());
    }

    void workingHoursRescaleAre()
    {
        QVERIFY(open({{1, {}, "02:00", false}, {2, {}, "01:30", true}}));
        QSignalSpy updated(m_core.get(), &Core::resultsUpdated);
        // Changing working hours rescales are without new times: sqrt((0.50^2 x 2 + 0.70^2 x 1.5)
        // / 6) = 0.4536886. aren stays normalised to 8 h.
        m_core->refreshWorkingHours(R"({"workingHours": "06:00"})");
        QCOMPARE(updated.count(), 1);
        QJsonObject json = results();
        QCOMPARE(json.value("workingHours").toString(), QString("06:00"));
        compareNumber(json, "are", 0.4536886);
        compareNumber(json, "aren", 0.3929058);

        // None of these is accepted: zero hours, a single-digit hour, 24:00, text that is no JSON,
        // and an array. Each leaves the results as they were and emits no resultsUpdated.
        for (const char *refused : {R"({"workingHours": "00:00"})", R"({"workingHours": "8:00"})",
                                    R"({"workingHours": "24:00"})", "not json", "[\"06:00\"]"}) {
            m_core->refreshWorkingHours(refused);
            QCOMPARE(updated.count(), 1);
            QCOMPARE(results(), json);
        }
        // A new combination at 06:00 gives what the rescale gave.
        m_core->refreshPartialResults(
            R"([{"event": 1, "exposureTime": "02:00"}, {"event": 2, "exposureTime": "01:30"}])");
        compareNumber(results(), "are", 0.4536886);
    }

    void switchRecombinesTheCurrentRun()
    {
        // Run 1 takes the whole 8 h and run 2 none, so are is run 1's amrGlobal, 0.5.
        QVERIFY(open({{1, {}, "08:00"}, {2, {}, "00:00"}}));
        compareNumber(results(), "are", 0.5);
        QSignalSpy updated(m_core.get(), &Core::resultsUpdated);
        // Switching the current run to a_rep recombines the day at once: are becomes its a_rep 0.7
        // and a8x its arepX 0.35, each over the full 8 h.
        m_core->refreshGeneralData(R"({"datatype": "updateAvORArep", "arep": true})");
        QCOMPARE(updated.count(), 1);
        const QJsonObject first = results();
        QCOMPARE(first.value("bArepEvaluation").toBool(), true);
        compareNumber(first, "are", 0.7);
        compareNumber(first, "a8x", 0.35);
        m_core->nextExp();
        const QJsonObject second = results();
        // The switch belongs only to the run it was sent for.
        QCOMPARE(second.value("bArepEvaluation").toBool(), false);
        // Every run carries the day's values.
        for (const char *key : {"are", "aren", "a8x", "vdvR", "fc", "workingHours"})
            QCOMPARE(second.value(key), first.value(key));
    }

    void refusedExposureTimeKeepsTheEarlierOne()
    {
        QVERIFY(open({{1, {}, "02:00"}}));
        // Hours above 23 are refused, so the run keeps 02:00 and the value computed from it.
        m_core->refreshPartialResults(R"([{"event": 1, "exposureTime": "25:00"}])");
        const QJsonObject json = results();
        QCOMPARE(json.value("exposureTime").toString(), QString("02:00"));
        compareNumber(json, "vdvXexpi", 1.3319120);
    }

    // The runs of one index take the components naming it in their order:
    // the last time that is "hh:mm" is the one each keeps.
    void runsOfAnIndexKeepItsLastTime()
    {
        // No times are sent on opening; the first and third runs share index 1.
        QVERIFY(open({{1, {}, ""}, {2, {}, ""}, {1, {}, ""}}, false));
        m_core->refreshPartialResults(
            R"([{"event": 1, "exposureTime": "02:00"}, {"event": 2, "exposureTime": "01:00"},
                {"event": 1, "exposureTime": "03:00"}, {"event": 1, "exposureTime": "25:00"}])");
        QStringList times;
        for (int run = 0; run < 3; ++run, m_core->nextExp())
            times.append(results().value("exposureTime").toString());
        QCOMPARE(times, (QStringList{"03:00", "01:00", "03:00"}));
        // The current run here has index 1: 0.80 x 1.40 x 3^0.25 = 1.4740029 for 03:00 of the 1 h
        // run.
        compareNumber(results(), "vdvXexpi", 1.4740029);
    }

    void newRunsForgetTheDay()
    {
        QVERIFY(open({{1, {}, "02:00"}}));
        // A rescale makes the day's values present before the second chain is opened.
        m_core->refreshWorkingHours(R"({"workingHours": "06:00"})");
        QVERIFY(!results().value("are").isNull());
        // The page has not sent the new chain's times yet.
        QVERIFY(open({{4, {}, ""}}, false));
        const QJsonObject json = results();
        // The new chain starts at 8 working hours with no day value, though the earlier one had
        // changed them.
        QCOMPARE(json.value("workingHours").toString(), QString("08:00"));
        for (const char *key :
             {"a8x", "a8y", "a8z", "vdvXexp", "vdvYexp", "vdvZexp", "vdvR", "are", "aren", "fc"})
            QVERIFY2(json.value(key).isNull(), key);
    }

    void componentsOfDownloadedRuns()
    {
        SimulatedInstrument instrument;
        QVERIFY(installSimulatedModel(instrument, "QUILLON"));
        const QDateTime start = parseDeviceDateTime("24/05/17,08:30:00-12");
        // The instrument holds an older-format run of index 6 and a newer one of index 9.
        SimulatedQuillonRuns::Header older = SimulatedQuillonRuns::header(6, 5);
        older.olderFormat = true;
        older.label = "DRILL";
        instrument.addRun(SimulatedQuillonRuns::makeRun(6, 5, start, older));
        instrument.addRun(SimulatedQuillonRuns::makeRun(9, 5, start));
        Core core;
        QVERIFY(core.expCompList().value<QList<QObject *>>().isEmpty());
        QVERIFY(selectSimulatedInstrument(core, instrument, "QUILLON", TestIdle::QuietLinkMs));
        // findExperiments succeeding still makes no component; components appear only once
        // createExperiment has built the chain.
        QCOMPARE(core.findExperiments(), 0);
        QVERIFY(core.expCompList().value<QList<QObject *>>().isEmpty());
        QCOMPARE(core.createExperiment("[1, 0]"), 0);

        // Each read of expCompList builds new objects with equal properties, and the caller owns
        // them, hence the qDeleteAll calls below.
        const QList<QObject *> first = core.expCompList().value<QList<QObject *>>();
        const QList<QObject *> second = core.expCompList().value<QList<QObject *>>();
        QCOMPARE(first.size(), 2);
        QCOMPARE(second.size(), 2);
        const QList<int> events{9, 6};
        const QStringList labels{"GRINDER", "DRILL"};
        // The newer run gives its recorded time in seconds; the older-format run gives "0".
        const QStringList recorded{"5400", "0"};
        for (int i = 0; i < 2; ++i) {
            QVERIFY(first.at(i) != second.at(i));
            QCOMPARE(first.at(i)->property("event").toInt(), events.at(i));
            QCOMPARE(first.at(i)->property("label").toString(), labels.at(i));
            QCOMPARE(first.at(i)->property("exposeTimeFromExp").toString(), recorded.at(i));
            for (const char *name : {"event", "label", "arep", "vdvX", "vdvY", "vdvZ", "cfX", "cfY",
                                     "cfZ", "exposeTimeFromExp"})
                QCOMPARE(second.at(i)->property(name), first.at(i)->property(name));
        }
        // Crest factors read as text with two decimals.
        QCOMPARE(first.at(0)->property("cfY").toString(), QString("3.20"));
        qDeleteAll(first);
        qDeleteAll(second);
    }

    // The exposure-time page's rows: a row a run, in chain order, without
    // an object a run (a chain may hold hundreds of thousands).
    void exposureTimeRowsOfAChain()
    {
        QList<Run> runs;
        // exposeTimeFromExp is 60 x i seconds, so row i records i minutes, and row i holds event i
        // + 1.
        for (int i = 0; i < 300; ++i)
            runs.append({i + 1,
                         {{"label", QStringLiteral("TASK %1").arg(i)},
                          {"exposeTimeFromExp", QString::number(60 * i)}},
                         ""});
        QVERIFY(open(runs, false));
        auto *rows = qobject_cast<ExposureTimeList *>(m_core->exposureTimes());
        QVERIFY(rows);
        // The model stays empty until loadExposureTimes fills it.
        QCOMPARE(rows->count(), 0);
        m_core->loadExposureTimes();
        QCOMPARE(rows->count(), 300);
        const QModelIndex last = rows->index(299);
        QCOMPARE(rows->data(last, ExposureTimeList::EventRole).toInt(), 300);
        QCOMPARE(rows->data(last, ExposureTimeList::LabelRole).toString(), QString("TASK 299"));
        // Row 299 records 299 minutes, shown as 04:59; exposureTime takes a row, so row 61 reads
        // 01:01.
        QCOMPARE(rows->data(last, ExposureTimeList::ExposureTimeRole).toString(), QString("04:59"));
        QCOMPARE(rows->exposureTime(61), QString("01:01"));
        // A minute more each run, as the runs recorded.
        QCOMPARE(rows->totalMinutes(), qint64(299 * 300 / 2));
        // -1 means every row holds a valid hh:mm time.
        QCOMPARE(rows->firstMalformedRow(), -1);

        QSignalSpy changed(rows, &QAbstractItemModel::dataChanged);
        // A time past a day is still stored and signalled with one dataChanged, but it marks its
        // row as malformed.
        rows->setExposureTime(7, "25:00");
        QCOMPARE(changed.count(), 1);
        QCOMPARE(rows->firstMalformedRow(), 7);
        // Setting a valid time again clears row 7's mark, so row 5 below becomes the first
        // malformed row.
        rows->setExposureTime(7, "00:07");
        // A text the field would not let through is sent as it stands.
        rows->setExposureTime(5, "0\"5");
        QCOMPARE(rows->firstMalformedRow(), 5);
        // sentJson lists every row in order, edited and recorded times alike. The quote stays
        // inside its string because JSON escapes it.
        const QJsonArray sent = QJsonDocument::fromJson(rows->sentJson().toUtf8()).array();
        QCOMPARE(sent.size(), 300);
        QCOMPARE(sent.at(7).toObject(), (QJsonObject{{"event", 8}, {"exposureTime", "00:07"}}));
        QCOMPARE(sent.at(8).toObject(), (QJsonObject{{"event", 9}, {"exposureTime", "00:08"}}));
        QCOMPARE(sent.at(5).toObject(), (QJsonObject{{"event", 6}, {"exposureTime", "0\"5"}}));

        // A new load starts from the recorded times again.
        m_core->loadExposureTimes();
        // Edits are dropped: row 5 is back to its recorded five minutes.
        QCOMPARE(rows->exposureTime(5), QString("00:05"));
        QCOMPARE(rows->firstMalformedRow(), -1);

        // A run that recorded a day or more has no time of a day.
        QVERIFY(open(
            {{1, {{"exposeTimeFromExp", "60"}}, ""}, {2, {{"exposeTimeFromExp", "90000"}}, ""}},
            false));
        // The new Core holds a new model, so the pointer is fetched again.
        rows = qobject_cast<ExposureTimeList *>(m_core->exposureTimes());
        m_core->loadExposureTimes();
        // 90000 seconds give 25:00 instead of wrapping past a day, which the malformed-row check
        // flags.
        QCOMPARE(rows->exposureTime(1), QString("25:00"));
        QCOMPARE(rows->firstMalformedRow(), 1);
        // The malformed row still counts: 1 + 1500 = 1501 minutes.
        QCOMPARE(rows->totalMinutes(), qint64(1501));
        rows->clear();
        QCOMPARE(rows->count(), 0);
    }

    void hoursMinutesOfSeconds_data()
    {
        // Seconds are cut to whole minutes (5459 gives 90 minutes), and hours are not capped at
        // 24. Surrounding spaces are ignored; text that is no non-negative number gives 00:00.
        QTest::addColumn<QString>("seconds");
        QTest::addColumn<QString>("hoursMinutes");
        QTest::newRow("5400") << "5400"
                              << "01:30";
        QTest::newRow("whole minutes") << "5459"
                                       << "01:30";
        QTest::newRow("0") << "0"
                           << "00:00";
        QTest::newRow("a day") << "86400"
                               << "24:00";
        QTest::newRow("a hundred hours") << "360000"
                                         << "100:00";
        QTest::newRow("spaces") << " 120 "
                                << "00:02";
        QTest::newRow("not a number") << "----"
                                      << "00:00";
        QTest::newRow("empty") << ""
                               << "00:00";
        QTest::newRow("negative") << "-60"
                                  << "00:00";
    }

    void hoursMinutesOfSeconds()
    {
        QFETCH(QString, seconds);
        QFETCH(QString, hoursMinutes);
        QCOMPARE(ExposureTimeList::hoursMinutesOfSeconds(seconds), hoursMinutes);
    }

    void runWithoutVibrationResults()
    {
        // head has no results of its own; only the run appended after it has some.
        auto *head = new QuillonExperiment;
        head->setIndex(3);
        auto *other = new QuillonExperiment;
        other->setIndex(4);
        auto *results = new QuillonResults;
        other->setResults(results);
        head->append(other);

        QuillonExposureComponent component;
        // A component loaded from a run without results takes its index as event but leaves label
        // and recorded time empty.
        component.loadFromExperiment(head);
        QCOMPARE(component.event(), 3);
        QCOMPARE(component.label(), QString());
        QCOMPARE(component.exposeTimeFromExp(), QString());
        // With no time sent, combining the components leaves the day's aren at 0.
        QCOMPARE(results->applyExposureComponents(head), 0);
        QCOMPARE(QuillonResults::daily().aren, 0.0);
        // Releases the chain built above, head and appended run together.
        head->deleteChain();
    }
};

QTEST_MAIN(TestQuillonExposure)
#include "tst_quillonexposure.moc"
