/*
 * Checks that texts written to a simulated instrument through Core come back whole when read
 * again, or are refused before any command is sent. One test covers the calibration certificate
 * for each model in CoreRig::models(), and the other covers a "DRAVO 2" schedule label. Each data
 * row pairs a text with the refusal message expected for it; an empty refusal means the text must
 * be accepted. A refused text must return -1, emit exactly the expected message and leave the
 * instrument's command log empty. An accepted text must return 0 and survive a fresh read from the
 * instrument, with no cut texts reported by the device.
 */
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
    // Compact JSON keeps the whole object on one line, which is the form the Core send methods
    // take here.
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// `length` characters as a user may type them, ISO 8859-1 but not ASCII.
QString userText(int length)
{
    // For length 256 this gives 255 'x' and a final 'é', so the text is 256 characters but 257
    // bytes in UTF-8. A length below 1 is not meaningful here.
    return QString(length - 1, QLatin1Char('x')) + QChar(0xe9);
}

QStringList messages(const QSignalSpy &spy)
{
    QStringList texts;
    // Each spy entry is the argument list of one emission, and its first argument is the message
    // text.
    for (const QList<QVariant> &arguments : spy)
        texts.append(arguments.at(0).toString());
    return texts;
}

QJsonObject schedule(const QString &label)
{
    // Day 28 is fixed so that labelOfThe28th can find the entry; the schedule is not pausable, so
    // the pause and resume times are left empty.
    return {{"monthDay", 28},      {"label", label},  {"pausable", false}, {"startTime", "02:00"},
            {"stopTime", "03:00"}, {"pauseTime", ""}, {"resumeTime", ""}};
}

// The label of the schedule of the 28th in `core`'s edited list; empty when
// there is none.
QString labelOfThe28th(Core &core)
{
    // The list comes back as a QVariant holding QObject pointers, and each field is read through
    // its Qt property.
    for (QObject *entry : core.virtualSchedulelist().value<QList<QObject *>>()) {
        if (entry->property("monthDay").toInt() == 28)
            return entry->property("label").toString();
    }
    return QString();
}

} // namespace

// Every text the user writes to an instrument comes back whole when it is
// read again, double quotes too; one the instrument could not give back
// whole (too long, a double quote next to a comma) is refused with a message
// before anything is sent. Instruments simulated over a
// pseudo-terminal.
class TestSentTexts : public QObject
{
    Q_OBJECT

private slots:
    void certificateComesBackWhole_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("refusal");
        const QString quoteNextToComma = "The certificate may hold only Latin-1 characters, no "
                                         "double quote next to a comma and no line break.";
        for (const QString &model : CoreRig::models()) {
            QTest::addRow("%s, at the limit", qPrintable(model))
                << model << userText(TextLimit::MaxCharacters) << QString();
            QTest::addRow("%s, one more", qPrintable(model))
                << model << userText(TextLimit::MaxCharacters + 1)
                << "The certificate may hold at most 256 characters.";
            // Double quotes are accepted as long as none of them touches a comma.
            QTest::addRow("%s, double quotes", qPrintable(model))
                << model << "\"Cal 12\" gauge\"" << QString();
            QTest::addRow("%s, a double quote then a comma", qPrintable(model))
                << model << "Cal 12\", gauge" << quoteNextToComma;
            QTest::addRow("%s, a comma then a double quote", qPrintable(model))
                << model << "Cal,\"12\"" << quoteNextToComma;
        }
    }

    // The calibration certificate, which "RUMO" keeps for its sensor.
    void certificateComesBackWhole()
    {
        QFETCH(QString, model);
        QFETCH(QString, sent);
        QFETCH(QString, refusal);
        CoreRig rig(model.toLatin1());
        QVERIFY2(rig.isReady(), rig.failure());
        Core &core = rig.core();
        // Commands from the rig's setup are cleared, so a refusal can be checked as sending
        // nothing at all.
        rig.instrument().clearCommands();
        QSignalSpy refused(&core, &Core::calibrationError);
        const int result =
            core.sndCalibration(text({{"certification", sent}, {"date", "2024-05-02T10:00:00Z"}}));
        if (!refusal.isEmpty()) {
            QCOMPARE(result, -1);
            QCOMPARE(messages(refused), QStringList{refusal});
            QCOMPARE(rig.instrument().commands(), QList<QByteArray>());
            return;
        }
        QCOMPARE(result, 0);
        QVERIFY(refused.isEmpty());
        // Reads the configuration back from the instrument, so calib() reflects what the
        // instrument stored rather than what was sent.
        QCOMPARE(core.acquireConfiguration(), 0);
        const QJsonObject read = QJsonDocument::fromJson(core.calib().toUtf8()).object();
        // The instrument returns the certificate in upper case; for example, 'é' comes back as
        // 'É', which is still Latin-1.
        QCOMPARE(read.value("certification").toString(), sent.toUpper());
        // An empty list means no text was shortened while it was read.
        QCOMPARE(core.currentDevice()->cutTexts(), QStringList());
    }

    void scheduleLabelComesBackWhole_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("refusal");
        const QString quoteNextToComma = "The schedule label may hold only Latin-1 characters, no "
                                         "double quote next to a comma and no line break.";
        QTest::newRow("at the limit") << userText(TextLimit::MaxCharacters) << QString();
        QTest::newRow("one more") << userText(TextLimit::MaxCharacters + 1)
                                  << "The schedule label may hold at most 256 characters.";
        QTest::newRow("double quotes") << "\"Tubo 5\" linha\"" << QString();
        QTest::newRow("a double quote then a comma") << "Tubo 5\", linha" << quoteNextToComma;
        QTest::newRow("a comma then a double quote") << "Tubo,\"5\"" << quoteNextToComma;
    }

    // A "DRAVO 2" schedule's label, from the schedule form and in the list
    // the window sends.
    void scheduleLabelComesBackWhole()
    {
        QFETCH(QString, label);
        QFETCH(QString, refusal);
        CoreRig rig("DRAVO 2");
        QVERIFY2(rig.isReady(), rig.failure());
        Core &core = rig.core();
        QSignalSpy refused(&core, &Core::scheduleError);
        // The label goes through the schedule form first, and that step's traffic is cleared on
        // the next line.
        core.addSchedule(text(schedule(label)));
        rig.instrument().clearCommands();
        const int result =
            core.sndScheduleList(text({{"scheduleList", QJsonArray{schedule(label)}}}));
        if (!refusal.isEmpty()) {
            // A refused label is reported twice: once by addSchedule and once by sndScheduleList.
            QCOMPARE(messages(refused), (QStringList{refusal, refusal}));
            // A refused label must not reach the edited list at all.
            QCOMPARE(labelOfThe28th(core), QString());
            QCOMPARE(result, -1);
            QCOMPARE(rig.instrument().commands(), QList<QByteArray>());
            return;
        }
        QVERIFY(refused.isEmpty());
        QCOMPARE(labelOfThe28th(core), label);
        QCOMPARE(result, 0);
        // Reloading the list from the instrument replaces the edited list, so the next check sees
        // what was stored on the device.
        QCOMPARE(core.acquireScheduleList(), 0);
        QCOMPARE(labelOfThe28th(core), label);
        QCOMPARE(core.currentDevice()->cutTexts(), QStringList());
    }
};

QTEST_MAIN(TestSentTexts)
#include "tst_senttexts.moc"
