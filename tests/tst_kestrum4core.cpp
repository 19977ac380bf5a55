/*
 * Drives a simulated "KESTRUM 4" through Core and checks what Core reads and writes back.
 * connectMonitor builds a fresh SimulatedInstrument holding three runs and selects it in Core, and
 * most slots then call createExperiment and walk the runs with experiment() and nextExp(). Faults
 * are scripted on the instrument by command prefix, and the commands it logged show where Core
 * stopped. Saved files are reopened by a second Core that has no device, and cleanup releases Core
 * before the instrument after every slot.
 */
#include "Core.h"
#include "DataFileEnvelope.h"
#include "Device.h"
#include "SimulatedInstrument.h"
#include "SimulatedKestrum.h"
#include "SimulatedKestrumRuns.h"
#include "SimulatedModels.h"
#include "SimulatedSelection.h"
#include "TestIdle.h"
#include "VfFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using Fault = SimulatedInstrument::Fault;

namespace {

QJsonObject parse(const QString &json)
{
    // Text that is not a JSON object gives an empty QJsonObject, so an empty reply compares equal
    // to QJsonObject().
    return QJsonDocument::fromJson(json.toUtf8()).object();
}

QDateTime start()
{
    // Fixed at 08:30 on a UTC-3 offset, so the expected dates are the same on any host; run i
    // starts i days later.
    return QDateTime(QDate(2021, 6, 15), QTime(8, 30), Qt::OffsetFromUTC, -3 * 3600);
}

} // namespace

// A "KESTRUM 4" with its expansion boards driven through Core.
class TestKestrum4Core : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<SimulatedInstrument> m_instrument;
    std::unique_ptr<Core> m_core;

    // A simulated "KESTRUM 4" holding runs 1, 2 and 3 with 0, 1 and 3
    // expansion boards, selected in Core.
    bool connectMonitor(int records = 12)
    {
        // A new instrument for each call, so scripted faults and logged commands never carry over
        // from an earlier slot.
        m_instrument.reset(new SimulatedInstrument);
        if (!installSimulatedModel(*m_instrument, "KESTRUM 4"))
            return false;
        // Run i + 1 gets boards[i] expansion boards: run 1 has none, run 2 one, run 3 three.
        const int boards[] = {0, 1, 3};
        for (int i = 0; i < 3; ++i)
            m_instrument->addRun(SimulatedKestrumRuns::makeKestrum4Run(
                i + 1, records, start().addDays(i), boards[i]));
        m_core.reset(new Core);
        // Succeeds only if selection works and findExperiments returns 0, after which
        // experimentList holds the three runs.
        return selectSimulatedInstrument(*m_core, *m_instrument, "KESTRUM 4",
                                         TestIdle::QuietLinkMs) &&
               m_core->findExperiments() == 0;
    }

    // Any value that does not hold a QList<QObject *> gives an empty list, so a wrong type fails
    // the size check instead of crashing.
    static QList<QObject *> objects(const QVariant &list) { return list.value<QList<QObject *>>(); }

    QJsonObject experiment() const { return parse(m_core->experiment()); }

private slots:
    void cleanup()
    {
        // Core goes first so that it is never left holding a link to an instrument that is already
        // gone.
        m_core.reset();
        m_instrument.reset();
    }

    void runsWithTheirBoards()
    {
        QVERIFY(connectMonitor());
        // Nothing is held before the first read.
        QCOMPARE(parse(m_core->configuration()), QJsonObject());
        const QList<QObject *> list = objects(m_core->experimentList());
        QCOMPARE(list.size(), 3);
        QCOMPARE(list.at(2)->property("exp_Name").toString(), QString("RUN 3"));

        // Clears the log so that commands() holds only what createExperiment sends.
        m_instrument->clearCommands();
        QCOMPARE(m_core->createExperiment("[0, 1, 2]"), 0);
        const QList<QByteArray> commands = m_instrument->commands();
        // Skips the first two commands; the next five must be the header-page requests, sent in
        // exactly this order.
        QCOMPARE(commands.mid(2, 5),
                 (QList<QByteArray>{"AT+VFXPHDR=1,1", "AT+VFXPHDR=2,1", "AT+VFXPHDR=3,1",
                                    "AT+VFXPHDR=4,1", "AT+VFXPHDR=8,1"}));

        const int boards[] = {0, 1, 3};
        // nextExp moves through the runs in list order, so pass i checks run i + 1.
        for (int i = 0; i < 3; ++i) {
            const QJsonObject run = experiment();
            QCOMPARE(run.value("expName"), QJsonValue("RUN " + QString::number(i + 1)));
            const QJsonObject results = run.value("results").toObject();
            QCOMPARE(results.value("numberOfExpansions"), QJsonValue(boards[i]));
            const QJsonArray expansions = results.value("expansionBoardList").toArray();
            QCOMPARE(expansions.size(), boards[i]);
            if (boards[i] > 0) {
                const QJsonObject last = expansions.last().toObject();
                QCOMPARE(last.value("SN").toString(),
                         QString(SimulatedKestrumRuns::boardSerial(boards[i])));
                QCOMPARE(last.value("calibration").toObject().value("certification").toString(),
                         "CERT-EXP" + QString::number(boards[i]));
            }
            // The main unit plus each expansion board gives 1 + boards entries, for example 4 for
            // run 3.
            QCOMPARE(results.value("wbgtList").toArray().size(), 1 + boards[i]);
            QCOMPARE(results.value("maxMinTemperatures").toArray().size(), 1 + boards[i]);
            const QJsonArray logs = run.value("logList").toArray();
            QCOMPARE(logs.size(), 12);
            const QJsonArray records =
                logs.at(11).toObject().value("enviromentalFactorsList").toArray();
            QCOMPARE(records.size(), 1 + boards[i]);
            const QJsonObject lastBoard = records.last().toObject();
            QCOMPARE(lastBoard.value("globeTemperature").toString(),
                     QString(SimulatedKestrumRuns::readingText(12, boards[i],
                                                               SimulatedKestrumRuns::Globe)));
            // Unlike the readings, which are texts, water level and tilt status come out as JSON
            // numbers.
            QVERIFY(lastBoard.value("waterLevel").isDouble());
            QVERIFY(lastBoard.value("tiltStatus").isDouble());
            m_core->nextExp();
        }
    }

    void faults_data()
    {
        // Each row gives the command prefix to fault, the fault kind, the expected
        // createExperiment result and the last command the instrument must have logged.
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<int>("fault");
        QTest::addColumn<int>("result");
        QTest::addColumn<QByteArray>("lastCommand");
        QTest::newRow("BUSY at page 2") << QByteArray("AT+VFXPHDR=2,") << int(Fault::Busy) << -2
                                        << QByteArray("AT+VFXPHDR=2,1");
        QTest::newRow("ERROR at page 4") << QByteArray("AT+VFXPHDR=4,") << int(Fault::Error) << -1
                                         << QByteArray("AT+VFXPHDR=4,1");
        QTest::newRow("link dropped at page 4")
            << QByteArray("AT+VFXPHDR=4,") << int(Fault::DropLink) << -3
            << QByteArray("AT+VFXPHDR=4,1");
    }

    void faults()
    {
        QFETCH(QByteArray, command);
        QFETCH(int, fault);
        QFETCH(int, result);
        QFETCH(QByteArray, lastCommand);
        QVERIFY(connectMonitor());
        // The prefix ends at the comma, so it matches the request for that page whatever follows
        // it.
        m_instrument->scriptFault(command, Fault(fault));
        m_instrument->clearCommands();
        QSignalSpy lost(m_core.get(), &Core::deviceDisconnected);
        QCOMPARE(m_core->createExperiment("[0]"), result);
        // The faulted command is the last one logged, so Core sends nothing more after the
        // failure.
        QCOMPARE(m_instrument->commands().last(), lastCommand);
        // Only a dropped link (-3) emits deviceDisconnected; BUSY (-2) and ERROR (-1) leave the
        // device connected.
        QCOMPARE(lost.count(), result == -3 ? 1 : 0);
    }

    // Every board page 2 counts has its two WBGT means on page 3 and its six
    // extremes on page 4: a page whose line ends inside a counted board's
    // values is a link fault, told as a failed download; the fields of the
    // boards not counted may be left out.
    void countedBoardsHaveTheirValues_data()
    {
        // The entry column is a list index and names run entry + 1; fields is how many leading
        // comma-separated fields of the page are sent.
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("fields");
        QTest::addColumn<int>("result");
        // Runs 2 and 3 hold one and three expansion boards.
        QTest::newRow("page 3, one board, its pair cut short") << 1 << 3 << 5 << -1;
        // Page 3 of run 3 holds 2 leading fields plus four pairs, 10 fields in all, so keeping 9
        // drops the last board's second mean.
        QTest::newRow("page 3, three boards, the last pair cut short") << 2 << 3 << 9 << -1;
        // Page 4 of run 2 holds 2 leading fields plus six extremes each for the main unit and its
        // board, 14 in all, so 13 cuts the board's last extreme.
        QTest::newRow("page 4, one board, its extremes cut short") << 1 << 4 << 13 << -1;
        QTest::newRow("page 3, one board, the others left out") << 1 << 3 << 6 << 0;
        QTest::newRow("page 4, one board, the others left out") << 1 << 4 << 14 << 0;
    }

    void countedBoardsHaveTheirValues()
    {
        QFETCH(int, entry);
        QFETCH(int, page);
        QFETCH(int, fields);
        QFETCH(int, result);
        QVERIFY(connectMonitor());
        // List entry n is run n + 1, whose stored page text is cut to build the reply.
        const QByteArray text = m_instrument->run(entry + 1)->pages.value(page);
        const QList<QByteArray> sent = text.split(',');
        // The cut must drop at least one field, or the row would not test a short page.
        QVERIFY(sent.size() > fields);
        const QByteArray command = "AT+VFXPHDR=" + QByteArray::number(page) + ',';
        // Replaces the instrument's reply to that page request with the first `fields` fields of
        // the real page.
        m_instrument->scriptFault(
            command, Fault::Reply, 1,
            SimulatedInstrument::information("VFXPHDR", {sent.mid(0, fields).join(',')}));
        QSignalSpy lost(m_core.get(), &Core::deviceDisconnected);
        QCOMPARE(m_core->createExperiment(QStringLiteral("[%1]").arg(entry)), result);
        // A short page fails the download but is not a link loss, so no disconnect is signalled.
        QCOMPARE(lost.count(), 0);
        if (result == 0) {
            const QJsonObject results = experiment().value("results").toObject();
            // The main unit and the run's one board both keep their means and extremes.
            QCOMPARE(results.value("wbgtList").toArray().size(), 2);
            QCOMPARE(results.value("maxMinTemperatures").toArray().size(), 2);
        }
    }

    void refusedIntervalKeepsTheConfiguration()
    {
        QVERIFY(connectMonitor());
        // A first read that succeeds gives Core a configuration to keep.
        QCOMPARE(m_core->acquireConfiguration(), 0);
        const QString held = m_core->configuration();
        QCOMPARE(parse(held).value("productName"), QJsonValue("KESTRUM 4"));
        m_instrument->scriptFault("AT+VFINTVL?", Fault::Error);
        QCOMPARE(m_core->acquireConfiguration(), -1);
        // A refused interval query fails the read with -1 and leaves the held configuration text
        // exactly as it was.
        QCOMPARE(m_core->configuration(), held);
    }

    void threeRunsSavedAndOpened()
    {
        QVERIFY(connectMonitor(5));
        QCOMPARE(m_core->createExperiment("[0, 1, 2]"), 0);
        QList<QJsonObject> runs{experiment()};
        m_core->nextExp();
        runs.append(experiment());
        m_core->nextExp();
        runs.append(experiment());
        QTemporaryDir dir;
        const QString path = dir.filePath("boards");
        // The path is given without an extension; the reader opens it with ".ks4" added.
        QCOMPARE(m_core->saveExperimentToFile(QUrl::fromLocalFile(path).toString()), 0);

        // A Core with no device selected, so everything it shows comes from the file.
        Core reader;
        QSignalSpy opened(&reader, &Core::experimentUpdated);
        reader.parseFile(QUrl::fromLocalFile(path + ".ks4").toString());
        QCOMPARE(opened.count(), 1);
        // Opening the file emits experimentUpdated once, with -2 as its argument.
        QCOMPARE(opened.first().first().toInt(), -2);
        QCOMPARE(reader.devName(), QString("KESTRUM 4"));
        for (const QJsonObject &run : runs) {
            // Each run reads back equal to the JSON Core showed before saving, in the same order.
            QCOMPARE(parse(reader.experiment()), run);
            reader.nextExp();
        }
    }

    void fileValuesStayAsWritten()
    {
        const QJsonObject board{{"SN", "EXP0001"}, {"calibration", QJsonObject()}};
        const QJsonObject results{{"numberOfExpansions", 1},
                                  {"expansionBoardList", QJsonArray{board, board, board}}};
        // Two runs written by hand: one gives index as a number and a board list longer than its
        // count, the other gives index as a text.
        const QJsonArray body{
            QJsonObject{{"deviceName", "KESTRUM 4"}, {"index", 12}, {"results", results}},
            QJsonObject{{"deviceName", "KESTRUM 4"}, {"index", "12"}, {"expName", "Kiln"}}};
        QJsonObject root = DataFileEnvelope::document("test", {{"name", "KESTRUM 4"}}, {}).object();
        root.insert("Body", body);
        QTemporaryDir dir;
        const QString path = dir.filePath("written.ks4");
        // VfFile::write returns 0 when the encoded envelope is written.
        QCOMPARE(VfFile::write(path, DataFileEnvelope::encode(QJsonDocument(root))), 0);

        Core reader;
        reader.parseFile(path);
        const QJsonObject first = parse(reader.experiment());
        // A numeric index is not taken as written; the run shows "0" instead of 12.
        QCOMPARE(first.value("index"), QJsonValue("0"));
        const QJsonObject read = first.value("results").toObject();
        QCOMPARE(read.value("numberOfExpansions"), QJsonValue(1));
        // The board list is kept as written, so its three boards stay beside a count of 1.
        QCOMPARE(read.value("expansionBoardList").toArray().size(), 3);
        reader.nextExp();
        // An index given as a text is kept as written.
        QCOMPARE(parse(reader.experiment()).value("index"), QJsonValue("12"));
        QCOMPARE(parse(reader.experiment()).value("expName"), QJsonValue("Kiln"));
    }
};

QTEST_MAIN(TestKestrum4Core)
#include "tst_kestrum4core.moc"
