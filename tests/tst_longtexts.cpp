#include "CalibrationCertificate.h"
#include "Core.h"
#include "CoreRig.h"
#include "CutTexts.h"
#include "DataFileEnvelope.h"
#include "Device.h"
#include "Experiment.h"
#include "FreeTexts.h"
#include "Interface.h"
#include "ModelRegistry.h"
#include "Schedule.h"
#include "SimulatedInstrument.h"
#include "SimulatedKestrum.h"
#include "SimulatedModels.h"
#include "TextLimit.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

constexpr int kMegaText = 1000000;

// The texts cut of every model's instrument, and of each of its runs (the
// schedule labels of a "DRAVO 2" are told once its schedules were read).
const QStringList kInstrumentTexts{"the serial number", "the firmware version",
                                   "the calibration certificate"};

QStringList runTexts(const QByteArray &model)
{
    if (model == "DRAVO 2")
        return {"the name", "a dosimeter label", "the label", "the stop reason"};
    if (model == "BEMARI" || model == "BEMARI+")
        return {"the name", "the label", "the stop reason"};
    if (model == "QUILLON")
        return {"the name", "the label", "the sensor label", "the sensor serial number",
                "the stop reason"};
    if (model == "KESTRUM 2")
        return {"the stop reason"};
    if (model == "KESTRUM 4")
        return {"the name", "an expansion board's serial number",
                "an expansion board's certificate", "the stop reason"};
    if (model == "RUMO")
        return {"the name",
                "the label",
                "the sensor serial number",
                "the sensor certificate",
                "an item of the configuration",
                "an item of the evaluation",
                "the stop reason"};
    return {"the name", "the label", "the sampler type"};
}

// Whether any string of `value`, keys included, holds the replacement
// character that a text decoded as UTF-8 gets for a byte that is no UTF-8.
bool holdsReplacement(const QJsonValue &value)
{
    const QJsonDocument document =
        value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject());
    return QString::fromUtf8(document.toJson()).contains(QChar::ReplacementCharacter);
}

QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// How many strings of `value` are `text`.
int countOf(const QJsonValue &value, const QString &text)
{
    int count = value.isString() && value.toString() == text ? 1 : 0;
    if (value.isArray()) {
        for (const QJsonValue &element : value.toArray())
            count += countOf(element, text);
    } else if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            count += countOf(it.value(), text);
    }
    return count;
}

// A Core and a simulated instrument of `model` whose free texts in `places`
// are `text`, with two runs, driven a step at a time as the pages drive it.
struct LongTextRig
{
    SimulatedInstrument instrument;
    Core core;

    LongTextRig(const QByteArray &model, const QByteArray &text, int places)
    {
        installSimulatedModel(instrument, model);
        // A "KESTRUM 4" run names its expansion boards.
        if (SimulatedKestrum *heatStress = SimulatedKestrum::of(&instrument))
            heatStress->expansionBoards = 1;
        setSimulatedFreeTexts(instrument, text, places);
        const QDateTime start(QDate(2021, 10, 29), QTime(8, 0), Qt::OffsetFromUTC, -3 * 3600);
        addSimulatedRun(instrument, 1, 12, start);
        addSimulatedRun(instrument, 2, 6, start.addSecs(4 * 3600));
    }

    QList<Device *> search()
    {
        qputenv("VALTRIX_EXTRA_PORTS", instrument.portPath().toLocal8Bit());
        core.findDevices();
        qunsetenv("VALTRIX_EXTRA_PORTS");
        QList<Device *> found;
        for (QObject *object : core.deviceList().value<QList<QObject *>>())
            found.append(qobject_cast<Device *>(object));
        return found;
    }

    // Finds, selects and lists the instrument, reading its configuration
    // and schedules as the device page does.
    bool reach()
    {
        if (search().size() != 1 || core.createDevice(0) != 0 || core.acquireConfiguration() != 0)
            return false;
        // Not every model keeps schedules.
        core.acquireScheduleList();
        return core.findExperiments() == 0;
    }

    // Saves the runs opened as a file of the model in `dir`, and reads back
    // the document the file holds (empty when the save or the reading
    // failed).
    QJsonObject saveAndRead(const QTemporaryDir &dir)
    {
        QJsonObject saved;
        QFile file(filePath(dir));
        if (core.saveExperimentToFile(file.fileName()) != 0 || !file.open(QIODevice::ReadOnly) ||
            DataFileEnvelope::decode(file.readAll(), saved) != DataFileEnvelope::Ok)
            return {};
        return saved;
    }

    // Opens the file saveAndRead wrote as the user does: whether it opened.
    bool reopen(const QTemporaryDir &dir)
    {
        QSignalSpy invalid(&core, &Core::invalidFile);
        core.parseFile(filePath(dir));
        return invalid.isEmpty() && core.currentExperiment();
    }

    QString filePath(const QTemporaryDir &dir) const
    {
        return dir.filePath(
            "runs" + ModelRegistry::instance().byProductName(instrument.productName())->extension);
    }

    Interface::WaitEnd lastWaitEnd() const
    {
        return core.currentDevice()->interface()->lastWaitEnd();
    }
};

} // namespace

// The free texts that an instrument of every model sends (its serial number,
// certificate and schedule labels, the runs' names, labels, sensor and board
// texts, stop reasons) at the length a text may have, one character longer,
// and a megabyte long, from a simulated instrument over a pseudo-terminal.
// A text as long as allowed is kept as it came; a longer one is cut to that
// length where it arrives, the run is kept, the download names each text cut
// and the run's page says so, and the saved file opens again with the texts
// as cut. A reply far longer than its command brings is refused as one that
// never ends is.
class TestLongTexts : public QObject
{
    Q_OBJECT

private slots:
    void textsAreKeptOrCutAndTold_data()
    {
        QTest::addColumn<QByteArray>("model");
        QTest::addColumn<int>("length");
        for (const QString &model : CoreRig::models()) {
            for (int length : {TextLimit::MaxCharacters, TextLimit::MaxCharacters + 1})
                QTest::addRow("%s, %d", qPrintable(model), length) << model.toLatin1() << length;
        }
    }

    void textsAreKeptOrCutAndTold()
    {
        QFETCH(QByteArray, model);
        QFETCH(int, length);
        const QByteArray text = simulatedFreeText(length);
        const QString kept = QString::fromLatin1(text.left(TextLimit::MaxCharacters));
        const bool cut = length > TextLimit::MaxCharacters;
        LongTextRig rig(model, text, AllTexts);
        QVERIFY(rig.reach());
        QSignalSpy told(&rig.core, &Core::downloadShortfall);
        QCOMPARE(rig.core.createExperiment("[0, 1]"), 0);
        Experiment *first = rig.core.currentExperiment();
        QVERIFY(first && first->next());

        QStringList instrument = kInstrumentTexts;
        if (model == "DRAVO 2")
            instrument.append("a schedule label");
        const QStringList run = runTexts(model);
        QCOMPARE(sorted(rig.core.currentDevice()->cutTexts()),
                 cut ? sorted(instrument) : QStringList());
        for (Experiment *each = first; each; each = each->next())
            QCOMPARE(sorted(each->cutTexts()), cut ? sorted(run) : QStringList());
        QCOMPARE(rig.core.runShortfall(), cut ? CutTexts::runText(*first) : QString());
        if (cut) {
            QCOMPARE(told.count(), 1);
            QCOMPARE(told.first().at(0).toString(),
                     QString("The instrument: %1, cut to 256 characters.")
                         .arg(TextLimit::list(rig.core.currentDevice()->cutTexts())));
            // Each run by its place in the run list, with its texts cut.
            QCOMPARE(told.first().at(1).toList(),
                     (QVariantList{QVariantMap{{"entry", 0}, {"faults", CutTexts::runText(*first)}},
                                   QVariantMap{{"entry", 1},
                                               {"faults", CutTexts::runText(*first->next())}}}));
        } else {
            QCOMPARE(told.count(), 0);
        }

        QTemporaryDir dir;
        const QJsonObject saved = rig.saveAndRead(dir);
        QCOMPARE(longestText(saved), TextLimit::MaxCharacters);
        // The instrument's texts and every run's hold the text as kept.
        QVERIFY(countOf(saved.value("Info"), kept) >= 3);
        for (const QJsonValue &savedRun : saved.value("Body").toArray())
            QVERIFY2(countOf(savedRun, kept) >= run.size(), qPrintable(model));

        QVERIFY(rig.reopen(dir));
        QCOMPARE(rig.core.currentDevice()->sn(), kept);
        QCOMPARE(rig.core.currentDevice()->calibration().certification(), kept);
        // A run of a file tells nothing of its download.
        QCOMPARE(rig.core.runShortfall(), QString());
    }

    // An instrument speaks 8-bit text and holds the labels and certificates
    // the application writes in ISO 8859-1: free texts of every model whose
    // bytes are no UTF-8 ("n\xba" for "n\u00ba") keep every character when
    // downloaded, in the run list and the run's page as the pages get them
    // from Core, in the saved file and in the file opened again.
    void eightBitTextsKeepEveryCharacter_data()
    {
        QTest::addColumn<QByteArray>("model");
        for (const QString &model : CoreRig::models())
            QTest::newRow(qPrintable(model)) << model.toLatin1();
    }

    void eightBitTextsKeepEveryCharacter()
    {
        QFETCH(QByteArray, model);
        const QString text = QString::fromUtf8("Teste n\u00ba3 \u00e7 \u00b5 \u00ff");
        LongTextRig rig(model, text.toLatin1(), AllTexts);
        QVERIFY(rig.reach());
        QCOMPARE(rig.core.createExperiment("[0, 1]"), 0);
        const QStringList run = runTexts(model);
        // The run list shows each run by its name (a "KESTRUM 2" names none).
        const QString listed = run.contains("the name") ? text : QString();
        for (QObject *entry : rig.core.experimentList().value<QList<QObject *>>())
            QCOMPARE(entry->property("exp_Name").toString(), listed);
        const auto checkShown = [&] {
            QCOMPARE(rig.core.currentDevice()->sn(), text);
            QCOMPARE(rig.core.currentDevice()->firmware(), text);
            QCOMPARE(rig.core.currentDevice()->calibration().certification(), text);
            const QJsonObject shown =
                QJsonDocument::fromJson(rig.core.experiment().toUtf8()).object();
            QVERIFY(!holdsReplacement(shown));
            QVERIFY2(countOf(shown, text) >= run.size(), qPrintable(rig.core.experiment()));
            // The exposure page's rows by the runs' labels, where a model
            // has the page.
            const QList<QObject *> rows = rig.core.expCompList().value<QList<QObject *>>();
            QVariantList labels;
            for (QObject *row : rows)
                labels.append(row->property("label"));
            qDeleteAll(rows);
            for (const QVariant &label : qAsConst(labels))
                QCOMPARE(label.isValid() ? label.toString() : text, text);
        };
        checkShown();
        if (QTest::currentTestFailed())
            return;
        const QString page = rig.core.experiment();
        // A "DRAVO 2" holds schedules the application wrote, labels and all.
        if (model == "DRAVO 2")
            QCOMPARE(rig.core.currentDevice()->scheduleList().first()->label(), text);

        QTemporaryDir dir;
        const QJsonObject saved = rig.saveAndRead(dir);
        QVERIFY(!saved.isEmpty());
        QVERIFY(!holdsReplacement(saved));
        QVERIFY(countOf(saved.value("Info"), text) >= 3);
        for (const QJsonValue &savedRun : saved.value("Body").toArray())
            QVERIFY2(countOf(savedRun, text) >= run.size(), qPrintable(model));

        QVERIFY(rig.reopen(dir));
        checkShown();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(rig.core.experiment(), page);
    }

    // A value of a record (no free text) longer than a text may be is cut as
    // well, and told as a value.
    void longValueIsCutAndTold()
    {
        LongTextRig rig("DRAVO 2", QByteArray(), 0);
        QList<QByteArray> fields = rig.instrument.run(1)->records.at(0).split(',');
        // The sound level, after the date and time.
        fields[8] = simulatedFreeText(300);
        rig.instrument.run(1)->records[0] = fields.join(',');
        QVERIFY(rig.reach());
        QSignalSpy told(&rig.core, &Core::downloadShortfall);
        QCOMPARE(rig.core.createExperiment("[0]"), 0);
        QCOMPARE(rig.core.currentExperiment()->cutTexts(), QStringList{"a value"});
        QCOMPARE(told.count(), 1);
        QCOMPARE(told.first().at(1).toList(),
                 (QVariantList{
                     QVariantMap{{"entry", 0}, {"faults", "a value, cut to 256 characters"}}}));
        QTemporaryDir dir;
        QVERIFY(!rig.saveAndRead(dir).isEmpty());
        QVERIFY(rig.reopen(dir));
    }

    // A text of a megabyte is refused with the reply that brings it, as a
    // reply that never ends is, wherever it stands: the instrument is not
    // found for its identity, its certificate is not read, its run list or
    // the run's header not taken (the download fails, on the common page 8
    // too, which is all a "KESTRUM 2" writes texts into), a schedule's slot
    // not read; nothing of it is kept.
    void megabyteTextIsRefused_data()
    {
        QTest::addColumn<QByteArray>("model");
        QTest::addColumn<int>("place");
        for (const QString &model : CoreRig::models()) {
            const QByteArray product = model.toLatin1();
            QList<QPair<const char *, int>> places{{"identity", IdentityTexts},
                                                   {"certificate", CertificateText},
                                                   {"run list", RunListTexts},
                                                   {"header", HeaderTexts}};
            if (product == "DRAVO 2")
                places.append({"schedules", ScheduleTexts});
            // A "KESTRUM 2" names no run in its list.
            if (product == "KESTRUM 2")
                places.removeAt(2);
            for (const auto &place : places)
                QTest::addRow("%s, %s", product.constData(), place.first)
                    << product << place.second;
        }
    }

    void megabyteTextIsRefused()
    {
        QFETCH(QByteArray, model);
        QFETCH(int, place);
        LongTextRig rig(model, simulatedFreeText(kMegaText), place);
        const QList<Device *> found = rig.search();
        if (place == IdentityTexts) {
            QVERIFY(found.isEmpty());
            return;
        }
        QCOMPARE(found.size(), 1);
        if (place == CertificateText) {
            QCOMPARE(found.first()->calibration().certification(), QString());
            QCOMPARE(found.first()->interface()->lastWaitEnd(), Interface::WaitEnd::ReplyLimit);
            return;
        }
        QCOMPARE(rig.core.createDevice(0), 0);
        QCOMPARE(rig.core.acquireConfiguration(), 0);
        if (place == ScheduleTexts) {
            QCOMPARE(rig.core.acquireScheduleList(), 0);
            const QList<Schedule *> schedules = rig.core.currentDevice()->scheduleList();
            QVERIFY(!schedules.isEmpty());
            QVERIFY(schedules.first()->unreadable());
            QCOMPARE(rig.lastWaitEnd(), Interface::WaitEnd::ReplyLimit);
            return;
        }
        rig.core.acquireScheduleList();
        if (place == RunListTexts) {
            QCOMPARE(rig.core.findExperiments(), -1);
            QCOMPARE(rig.lastWaitEnd(), Interface::WaitEnd::ReplyLimit);
            return;
        }
        QCOMPARE(rig.core.findExperiments(), 0);
        QSignalSpy told(&rig.core, &Core::downloadShortfall);
        QCOMPARE(rig.core.createExperiment("[0]"), -1);
        QCOMPARE(rig.lastWaitEnd(), Interface::WaitEnd::ReplyLimit);
        QCOMPARE(told.count(), 0);
        QVERIFY(!rig.core.currentExperiment());
    }
};

QTEST_MAIN(TestLongTexts)
#include "tst_longtexts.moc"
