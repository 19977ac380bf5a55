#include "Core.h"
#include "Device.h"
#include "SimulatedBemariRuns.h"
#include "SimulatedDravo2Runs.h"
#include "SimulatedInstrument.h"
#include "SimulatedKestrum.h"
#include "SimulatedModels.h"
#include "SimulatedRumoRuns.h"
#include "UnreachedStep.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <memory>

using Fault = SimulatedInstrument::Fault;

namespace {

const int kRecords = 3;
const QDateTime kStart(QDate(2021, 10, 29), QTime(8, 0), Qt::OffsetFromUTC, -3 * 3600);

// A run of a model, as its instrument holds it.
struct RunOfModel
{
    const char *name;
    QByteArray model;
    std::function<void(SimulatedInstrument &)> add;
};

// The model's own run, the instrument set as it is at start.
void simulatedRun(SimulatedInstrument &instrument)
{
    addSimulatedRun(instrument, 1, kRecords, kStart);
}

// A sound level meter's run measured without octave analysis: its band page
// announces no band.
void soundLevelRunWithoutBands(SimulatedInstrument &instrument, bool plus)
{
    SimulatedBemariRuns::Header header;
    header.plus = plus;
    header.octaveAnalysis = "";
    header.bands = QList<SimulatedBemariRuns::Band>();
    instrument.addRun(SimulatedBemariRuns::makeRun(1, kRecords, kStart, header));
}

const RunOfModel kRuns[] = {
    {"DRAVO 2", "DRAVO 2", simulatedRun},
    {"DRAVO 2 without bands", "DRAVO 2",
     [](SimulatedInstrument &instrument) {
         SimulatedDravo2Runs::Header header;
         header.octaveAnalysis = "";
         header.bands.clear();
         instrument.addRun(SimulatedDravo2Runs::makeRun(1, kRecords, kStart, header));
     }},
    {"BEMARI", "BEMARI", simulatedRun},
    {"BEMARI without bands", "BEMARI",
     [](SimulatedInstrument &instrument) { soundLevelRunWithoutBands(instrument, false); }},
    {"BEMARI+", "BEMARI+", simulatedRun},
    {"BEMARI+ without bands", "BEMARI+",
     [](SimulatedInstrument &instrument) { soundLevelRunWithoutBands(instrument, true); }},
    {"QUILLON", "QUILLON", simulatedRun},
    {"KESTRUM 2", "KESTRUM 2", simulatedRun},
    {"KESTRUM 4", "KESTRUM 4",
     [](SimulatedInstrument &instrument) {
         SimulatedKestrum::of(&instrument)->expansionBoards = 2;
         simulatedRun(instrument);
     }},
    {"TOLVAR 3 PLUS", "TOLVAR 3 PLUS", simulatedRun},
    {"TOLVAR 4", "TOLVAR 4", simulatedRun},
    {"RUMO", "RUMO",
     [](SimulatedInstrument &instrument) {
         SimulatedRumoRuns::Header header = SimulatedRumoRuns::sensorHeader(1);
         header.configuration = {{"LAMP", "s", "LED", ""}, {"GAIN", "f", "2.5", "dB"}};
         header.evaluation = {{"TWA", "f", "12.5", "ppm"}};
         instrument.addRun(SimulatedRumoRuns::makeRun(1, kRecords, kStart, header));
     }},
    {"RUMO without items", "RUMO",
     [](SimulatedInstrument &instrument) {
         instrument.addRun(
             SimulatedRumoRuns::makeRun(1, kRecords, kStart, SimulatedRumoRuns::sensorHeader(1)));
     }},
};

// Bytes that are no page, then the final OK.
const QByteArray kJunk = "\r\n+VF\x02\xfe#garbled\x7f";

// A reply in place of a page's that the download takes, though the run it
// saves differs from the clean one, and why.
struct AcceptedRow
{
    const char *run;
    const char *command;
    const char *kind;
    const char *reason;
};

const AcceptedRow kAcceptedRows[] = {
    {"RUMO", "AT+VFXPHDR=6,1", "its final OK alone",
     "a run without configuration items is answered so, and no other page counts them"},
    {"RUMO", "AT+VFXPHDR=7,1", "its final OK alone",
     "a run without evaluation items is answered so, and no other page counts them"},
};

// A way to answer a header command in place of its page.
struct Answer
{
    QByteArray kind;
    Fault fault;
    QByteArray reply;
};

QList<Answer> answersTo(const QByteArray &command, const QList<QByteArray> &headerCommands)
{
    QList<Answer> answers;
    for (const QByteArray &other : headerCommands) {
        if (other != command)
            answers.append({"the reply to " + other, Fault::ReplyOf, other});
    }
    answers.append({"its final OK alone", Fault::BareOk, {}});
    answers.append({"its digits turned into letters", Fault::Letters, {}});
    answers.append({"its values' digits turned into letters", Fault::LettersPastFirstField, {}});
    answers.append({"junk then OK", Fault::Reply, kJunk + SimulatedInstrument::ok()});
    return answers;
}

// A Core that found and selected a simulated instrument holding one run.
class RunRig
{
public:
    explicit RunRig(const RunOfModel &run)
    {
        if (!m_instrument.isConnected() || !installSimulatedModel(m_instrument, run.model)) {
            m_failure = "no simulated " + run.model;
            return;
        }
        run.add(m_instrument);
        qputenv("VALTRIX_EXTRA_PORTS", m_instrument.portPath().toLocal8Bit());
        m_core.reset(new Core);
        m_core->findDevices();
        qunsetenv("VALTRIX_EXTRA_PORTS");
        if (m_core->createDevice(0) != 0 || m_core->findExperiments() != 0)
            m_failure = unreachedStep("listing the run", m_instrument, m_core->currentDevice());
    }
    ~RunRig()
    {
        // The device talks through the instrument's line: it goes first.
        m_core.reset();
    }

    bool isReady() const { return m_failure.isEmpty(); }
    const char *failure() const { return m_failure.constData(); }
    Core &core() { return *m_core; }
    SimulatedInstrument &instrument() { return m_instrument; }

    int download() { return m_core->createExperiment(QStringLiteral("[0]")); }
    QJsonObject shownRun() const
    {
        return QJsonDocument::fromJson(m_core->experiment().toUtf8()).object();
    }

private:
    SimulatedInstrument m_instrument;
    std::unique_ptr<Core> m_core;
    QByteArray m_failure;
};

} // namespace

// Every command of a run's header, for every model, answered OK but with
// what is no reply to it: the reply of each other command of the header (a
// stale or misrouted reply), the final OK alone, its reply with the digits
// turned into letters (all of them, or all but each line's page number), and
// junk before the OK. The download fails and is told as a failed download
// (never as a busy instrument or a lost link), or it saves the run the clean
// reply saves: a page that a run may lack answered as empty (no bands for a
// run without octave analysis, no items) is that run's page. The only other
// rows taken are listed with their reasons in kAcceptedRows.
class TestHeaderReplies : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_rows = m_told = m_whole = m_differing = 0; }

    void everyPageAnsweredAmiss_data()
    {
        QTest::addColumn<int>("run");
        for (int run = 0; run < int(std::size(kRuns)); ++run)
            QTest::newRow(kRuns[run].name) << run;
    }

    void everyPageAnsweredAmiss()
    {
        QFETCH(int, run);
        const RunOfModel &ofModel = kRuns[run];
        RunRig rig(ofModel);
        QVERIFY2(rig.isReady(), rig.failure());
        Core &core = rig.core();
        SimulatedInstrument &instrument = rig.instrument();

        instrument.clearCommands();
        QCOMPARE(rig.download(), 0);
        const QJsonObject clean = rig.shownRun();
        QVERIFY(!clean.isEmpty());
        QList<QByteArray> headerCommands;
        for (const QByteArray &command : instrument.commands()) {
            if (command.startsWith("AT+VFXPHDR=") || command.startsWith("AT+VFDOSCFG?"))
                headerCommands.append(command);
        }
        QVERIFY(!headerCommands.isEmpty());

        QSignalSpy busy(&core, &Core::deviceBusy);
        QSignalSpy lost(&core, &Core::deviceDisconnected);
        QStringList taken;
        QStringList faults;
        QList<QByteArray> differing;
        for (const QByteArray &command : qAsConst(headerCommands)) {
            for (const Answer &answer : answersTo(command, headerCommands)) {
                const QString row =
                    QStringLiteral("%1, %2 answered with %3")
                        .arg(QString::fromLatin1(ofModel.name), QString::fromLatin1(command),
                             QString::fromLatin1(answer.kind));
                instrument.clearFaults();
                instrument.clearCommands();
                instrument.scriptFault(command, answer.fault, 1, answer.reply);
                const int code = rig.download();
                ++m_rows;
                if (!instrument.commands().contains(command)) {
                    faults.append(row + QStringLiteral(": never asked"));
                } else if (code != 0) {
                    // Told as a failed download, the instrument kept.
                    ++m_told;
                    if (code != -1)
                        faults.append(row + QStringLiteral(": told as %1").arg(code));
                } else if (rig.shownRun() == clean) {
                    ++m_whole;
                    taken.append(row);
                } else {
                    ++m_differing;
                    taken.append(row + QStringLiteral(" (saved otherwise)"));
                    differing.append(command + ' ' + answer.kind);
                    if (!isAcceptedRow(ofModel.name, command, answer.kind))
                        faults.append(row + QStringLiteral(": saved as another run"));
                }
            }
        }
        for (const QString &row : qAsConst(taken))
            qInfo("taken: %s", qPrintable(row));
        // The list holds no row that the download no longer takes.
        for (const AcceptedRow &row : kAcceptedRows) {
            if (qstrcmp(row.run, ofModel.name) == 0 &&
                !differing.contains(QByteArray(row.command) + ' ' + row.kind))
                faults.append(QStringLiteral("%1, %2 answered with %3: no longer taken")
                                  .arg(QLatin1String(row.run), QLatin1String(row.command),
                                       QLatin1String(row.kind)));
        }
        for (const QString &fault : qAsConst(faults))
            qWarning("%s", qPrintable(fault));
        QVERIFY2(faults.isEmpty(),
                 qPrintable(QStringLiteral("%1 rows (above)").arg(faults.size())));
        QCOMPARE(busy.count(), 0);
        QCOMPARE(lost.count(), 0);
    }

    void cleanupTestCase()
    {
        qInfo("%d rows: %d told as a failed download, %d saved as the clean run, %d saved "
              "otherwise (listed)",
              m_rows, m_told, m_whole, m_differing);
    }

private:
    static bool isAcceptedRow(const char *run, const QByteArray &command, const QByteArray &kind)
    {
        for (const AcceptedRow &row : kAcceptedRows) {
            if (qstrcmp(row.run, run) == 0 && command == row.command && kind == row.kind)
                return true;
        }
        return false;
    }

    int m_rows = 0;
    int m_told = 0;
    int m_whole = 0;
    int m_differing = 0;
};

QTEST_GUILESS_MAIN(TestHeaderReplies)
#include "tst_headerreplies.moc"
