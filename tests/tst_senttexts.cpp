#include "Core.h"
#include "CoreRig.h"
#include "Device.h"
#include "Schedule.h"
#include "SimulatedInstrument.h"
#include "TextLimit.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

namespace {

QString text(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// `length` characters as a user may type them, ISO 8859-1 but not ASCII.
QString userText(int length)
{
    return QString(length - 1, QLatin1Char('x')) + QChar(0xe9);
}

QStringList messages(const QSignalSpy &spy)
{
    QStringList texts;
    for (const QList<QVariant> &arguments : spy)
        texts.append(arguments.at(0).toString());
    return texts;
}

QJsonObject schedule(const QString &label)
{
    return {{"monthDay", 28},      {"label", label},  {"pausable", false}, {"startTime", "02:00"},
            {"stopTime", "03:00"}, {"pauseTime", ""}, {"resumeTime", ""}};
}

// The label of the schedule of the 28th in `core`'s edited list; empty when
// there is none.
QString labelOfThe28th(Core &core)
{
    for (QObject *entry : core.virtualSchedulelist().value<QList<QObject *>>()) {
        if (entry->property("monthDay").toInt() == 28)
            return entry->property("label").toString();
    }
    return QString();
}

} // namespace

// Every text the user writes to an instrument comes back whole when it is
// read again; one the instrument could not give back whole is refused with a
// message before anything is sent. Instruments simulated over a
// pseudo-terminal.
class TestSentTexts : public QObject
{
    Q_OBJECT

private slots:
    void certificateComesBackWhole_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("length");
        for (const QString &model : CoreRig::models()) {
            QTest::addRow("%s, at the limit", qPrintable(model))
                << model << TextLimit::MaxCharacters;
            QTest::addRow("%s, one more", qPrintable(model))
                << model << TextLimit::MaxCharacters + 1;
        }
    }

    // The calibration certificate, which "RUMO" keeps for its sensor.
    void certificateComesBackWhole()
    {
        QFETCH(QString, model);
        QFETCH(int, length);
        CoreRig rig(model.toLatin1());
        QVERIFY2(rig.isReady(), rig.failure());
        Core &core = rig.core();
        const QString sent = userText(length);
        rig.instrument().clearCommands();
        QSignalSpy refused(&core, &Core::calibrationError);
        const int result =
            core.sndCalibration(text({{"certification", sent}, {"date", "2024-05-02T10:00:00Z"}}));
        if (length > TextLimit::MaxCharacters) {
            QCOMPARE(result, -1);
            QCOMPARE(messages(refused),
                     QStringList{"The certificate may hold at most 256 characters."});
            QCOMPARE(rig.instrument().commands(), QList<QByteArray>());
            return;
        }
        QCOMPARE(result, 0);
        QVERIFY(refused.isEmpty());
        QCOMPARE(core.acquireConfiguration(), 0);
        const QJsonObject read = QJsonDocument::fromJson(core.calib().toUtf8()).object();
        QCOMPARE(read.value("certification").toString(), sent.toUpper());
        QCOMPARE(core.currentDevice()->cutTexts(), QStringList());
    }

    void scheduleLabelComesBackWhole_data()
    {
        QTest::addColumn<int>("length");
        QTest::newRow("at the limit") << TextLimit::MaxCharacters;
        QTest::newRow("one more") << TextLimit::MaxCharacters + 1;
    }

    // A "DRAVO 2" schedule's label, from the schedule form and in the list
    // the window sends.
    void scheduleLabelComesBackWhole()
    {
        QFETCH(int, length);
        CoreRig rig("DRAVO 2");
        QVERIFY2(rig.isReady(), rig.failure());
        Core &core = rig.core();
        const QString label = userText(length);
        QSignalSpy refused(&core, &Core::scheduleError);
        core.addSchedule(text(schedule(label)));
        rig.instrument().clearCommands();
        const int result =
            core.sndScheduleList(text({{"scheduleList", QJsonArray{schedule(label)}}}));
        if (length > TextLimit::MaxCharacters) {
            const QString message = "The schedule label may hold at most 256 characters.";
            QCOMPARE(messages(refused), (QStringList{message, message}));
            QCOMPARE(labelOfThe28th(core), QString());
            QCOMPARE(result, -1);
            QCOMPARE(rig.instrument().commands(), QList<QByteArray>());
            return;
        }
        QVERIFY(refused.isEmpty());
        QCOMPARE(labelOfThe28th(core), label);
        QCOMPARE(result, 0);
        QCOMPARE(core.acquireScheduleList(), 0);
        QCOMPARE(labelOfThe28th(core), label);
        QCOMPARE(core.currentDevice()->cutTexts(), QStringList());
    }
};

QTEST_MAIN(TestSentTexts)
#include "tst_senttexts.moc"
