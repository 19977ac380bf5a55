#include "Core.h"
#include "CoreRig.h"
#include "SimulatedInstrument.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

using Fault = SimulatedInstrument::Fault;

Q_DECLARE_METATYPE(Fault)

namespace {

// A part of a run's header that an instrument may lack, and the model that
// asks for it: the common page 8, a "DRAVO 2"'s dosimeter configurations, a
// "QUILLON"'s band section.
struct OptionalPart
{
    const char *model;
    const char *name;
    const char *command;
};

const OptionalPart kParts[] = {
    {"BEMARI", "page 8", "AT+VFXPHDR=8,"},
    {"BEMARI+", "page 8", "AT+VFXPHDR=8,"},
    {"DRAVO 2", "page 8", "AT+VFXPHDR=8,"},
    {"DRAVO 2", "dosimeter configurations", "AT+VFDOSCFG?"},
    {"KESTRUM 2", "page 8", "AT+VFXPHDR=8,"},
    {"KESTRUM 4", "page 8", "AT+VFXPHDR=8,"},
    {"QUILLON", "page 8", "AT+VFXPHDR=8,"},
    {"QUILLON", "band section", "AT+VFXPHDR=7,"},
    {"RUMO", "page 8", "AT+VFXPHDR=8,"},
};

// What the instrument answers to it, and the download's result.
struct Answer
{
    const char *name;
    Fault fault;
    QByteArray reply;
    int result;
};

const Answer kAnswers[] = {
    {"refused", Fault::Error, QByteArray(), 0},
    // A busy instrument said nothing of the part either, and is told so.
    {"answered BUSY", Fault::Busy, QByteArray(), -2},
    {"unanswered", Fault::Silence, QByteArray(), -1},
    {"cut before its final line", Fault::Truncate, QByteArray(), -1},
    // Bytes that are no reply and end in no final line.
    {"answered with junk", Fault::Reply, QByteArray("\r\n+VF\x02\xfe#garbled\x7f"), -1},
    // An OK that ends no reply of the part: the part is not read, not absent.
    {"answered with junk then OK", Fault::Reply,
     QByteArray("\r\n+VF\x02\xfe#garbled\x7f\r\nOK\r\n"), -1},
};

// A page of a run's header that every run of its model has, one a family.
struct RequiredPage
{
    const char *model;
    const char *command;
};

const RequiredPage kRequiredPages[] = {
    {"BEMARI", "AT+VFXPHDR=3,"},    {"BEMARI+", "AT+VFXPHDR=5,"},
    {"DRAVO 2", "AT+VFXPHDR=4,"},   {"KESTRUM 2", "AT+VFXPHDR=2,"},
    {"KESTRUM 4", "AT+VFXPHDR=4,"}, {"QUILLON", "AT+VFXPHDR=1,"},
    {"RUMO", "AT+VFXPHDR=6,"},      {"TOLVAR 3 PLUS", "AT+VFXPHDR=1,"},
    {"TOLVAR 4", "AT+VFXPHDR=1,"},
};

QJsonObject shownRun(Core &core)
{
    return QJsonDocument::fromJson(core.experiment().toUtf8()).object();
}

// Downloads the two runs of a `model` whose second run's `command` meets
// `fault` (with `reply`), and checks the download ends with `result`: the
// first run is kept, and a failed download asks nothing after the command.
void checkDownload(const QByteArray &model, const QByteArray &command, Fault fault,
                   const QByteArray &reply, int result)
{
    CoreRig rig(model, 20);
    QVERIFY2(rig.isReady(), rig.failure());
    Core &core = rig.core();
    // The second run's part.
    rig.instrument().scriptFault(command, fault, 2, reply);
    rig.instrument().clearCommands();
    QSignalSpy lost(&core, &Core::deviceDisconnected);
    QCOMPARE(core.createExperiment("[0, 1]"), result);
    QCOMPARE(lost.count(), 0);
    QCOMPARE(rig.instrument().commandsStartingWith(command).size(), 2);
    QCOMPARE(shownRun(core).value("index").toString(), QString("1"));
    core.nextExp();
    if (result == 0) {
        QCOMPARE(shownRun(core).value("index").toString(), QString("2"));
        return;
    }
    // Nothing is asked after the failing part, and only the first run is
    // shown.
    QVERIFY(rig.instrument().commands().last().startsWith(command));
    QCOMPARE(shownRun(core).value("index").toString(), QString("1"));
}

} // namespace

// The parts of a run's header that an instrument may lack, for every model
// that asks for one, over a pseudo-terminal: only the instrument's own
// answer without the part (ERROR) leaves it out, and the run is downloaded
// without it. BUSY, silence, a reply cut before its final line, junk without
// one or junk that OK ends say nothing of what the instrument holds: they
// fail the download there, as on any other page, and the runs before it
// stay. BUSY on any page of the header ends the download as a busy
// instrument (-2), for the page to tell it so.
class TestOptionalPages : public QObject
{
    Q_OBJECT

private slots:
    void onlyTheInstrumentLeavesAPartOut_data()
    {
        QTest::addColumn<QByteArray>("model");
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("result");
        for (const OptionalPart &part : kParts) {
            for (const Answer &answer : kAnswers)
                QTest::addRow("%s, %s %s", part.model, part.name, answer.name)
                    << QByteArray(part.model) << QByteArray(part.command) << answer.fault
                    << answer.reply << answer.result;
        }
    }

    void onlyTheInstrumentLeavesAPartOut()
    {
        QFETCH(QByteArray, model);
        QFETCH(QByteArray, command);
        QFETCH(Fault, fault);
        QFETCH(QByteArray, reply);
        QFETCH(int, result);
        checkDownload(model, command, fault, reply, result);
    }

    void busyHeaderPageIsToldAsBusy_data()
    {
        QTest::addColumn<QByteArray>("model");
        QTest::addColumn<QByteArray>("command");
        for (const RequiredPage &page : kRequiredPages)
            QTest::addRow("%s, %s", page.model, page.command)
                << QByteArray(page.model) << QByteArray(page.command);
    }

    void busyHeaderPageIsToldAsBusy()
    {
        QFETCH(QByteArray, model);
        QFETCH(QByteArray, command);
        checkDownload(model, command, Fault::Busy, QByteArray(), -2);
    }
};

QTEST_GUILESS_MAIN(TestOptionalPages)
#include "tst_optionalpages.moc"
