#include "Core.h"
#include "CoreRig.h"
#include "Experiment.h"
#include "ModelRegistry.h"
#include "ReportViewer.h"
#include "TestWait.h"
#include "VfSamples.h"

#include <QAbstractItemModel>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>
#include <QtCharts/QLineSeries>
#include <QtTest>

#include <memory>

namespace {

// Every option a report window offers, on: the report then reads all it can.
const char *const kReportOptions[] = {"ckbA8",
                                      "ckbA8Detail",
                                      "ckbA8Final",
                                      "ckbAre",
                                      "ckbAreDetail",
                                      "ckbAreFinal",
                                      "ckbAren",
                                      "ckbArenDetail",
                                      "ckbArenFinal",
                                      "ckbAv",
                                      "ckbAvg",
                                      "ckbAvgDetail",
                                      "ckbAvgRDetail",
                                      "ckbAxisA8Final",
                                      "ckbAxisVDV",
                                      "ckbAxisVDVDetail",
                                      "ckbAxisVDVFinal",
                                      "ckbAxisVDVexpDetail",
                                      "ckbCFDetail",
                                      "ckbCalAudLab",
                                      "ckbCalField",
                                      "ckbCalLab",
                                      "ckbCalibration",
                                      "ckbChart",
                                      "ckbChartBackPressure",
                                      "ckbChartFlow",
                                      "ckbChartHisto",
                                      "ckbChartLeq",
                                      "ckbChartLvl",
                                      "ckbCsv",
                                      "ckbDos1DosiCfg",
                                      "ckbDos2DosiCfg",
                                      "ckbDosUSERDosiCfg",
                                      "ckbDryTempChart",
                                      "ckbDryTempResults",
                                      "ckbDryTempTable",
                                      "ckbFlowCalLab",
                                      "ckbGlobeTempChart",
                                      "ckbGlobeTempResults",
                                      "ckbGlobeTempTable",
                                      "ckbHearingProtector",
                                      "ckbIBUTGeChart",
                                      "ckbIBUTGeResults",
                                      "ckbIBUTGeTable",
                                      "ckbIBUTGiChart",
                                      "ckbIBUTGiResults",
                                      "ckbIBUTGiTable",
                                      "ckbImpact",
                                      "ckbLeqA",
                                      "ckbLeqC",
                                      "ckbLeqZ",
                                      "ckbMTVVDetail",
                                      "ckbMaxDetail",
                                      "ckbMaxMin",
                                      "ckbMaxMinA",
                                      "ckbMaxMinC",
                                      "ckbMaxMinZ",
                                      "ckbMinDetail",
                                      "ckbOctaves",
                                      "ckbPeakDetail",
                                      "ckbPosCal",
                                      "ckbPosChk",
                                      "ckbPreCal",
                                      "ckbPreChk",
                                      "ckbResA",
                                      "ckbResC",
                                      "ckbResZ",
                                      "ckbResults",
                                      "ckbSensDetail",
                                      "ckbStatistics",
                                      "ckbStatus",
                                      "ckbTable",
                                      "ckbVDVFinal",
                                      "ckbVDVRDetail",
                                      "ckbWetTempChart",
                                      "ckbWetTempResults",
                                      "ckbWetTempTable"};

QString reportOptions(const QString &pdf)
{
    QJsonObject options{{"fileName", QUrl::fromLocalFile(pdf).toString()}};
    for (const char *option : kReportOptions)
        options.insert(option, true);
    return QString::fromUtf8(QJsonDocument(options).toJson(QJsonDocument::Compact));
}

// The dotted keys of a sample's values, one level into lists and objects,
// as the results pages name them.
QStringList sampleKeys(const QJsonObject &sample)
{
    QStringList keys;
    for (auto it = sample.begin(); it != sample.end(); ++it) {
        keys.append(it.key());
        if (it.value().isArray()) {
            for (int i = 0; i < it.value().toArray().size(); ++i)
                keys.append(it.key() + '.' + QString::number(i));
        } else if (it.value().isObject()) {
            for (const QString &inner : it.value().toObject().keys())
                keys.append(it.key() + '.' + inner);
        }
    }
    return keys;
}

// The values of every readable property of `object`, as QML would bind them.
QVariantMap properties(const QObject *object)
{
    QVariantMap values;
    const QMetaObject *meta = object->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const QVariant value = property.read(object);
        // An object's address says nothing of what it shows.
        if (!value.canConvert<QObject *>())
            values.insert(property.name(), value);
    }
    return values;
}

// All that a results page reads of the run shown, and of the device and the
// exposure components beside it, made into text: the page as a user sees
// it. Each reading makes the page anew (its table and series go with it),
// as leaving a page and coming back does.
QString readPage(Core &core)
{
    QString seen = core.experimentSummary() + core.experiment() + core.devName() +
                   QString::fromUtf8(QJsonDocument(core.device().toJsonObject()).toJson()) +
                   core.configuration() + core.calib();

    const QList<QObject *> components = core.expCompList().value<QList<QObject *>>();
    for (QObject *component : components)
        seen += QJsonDocument(QJsonObject::fromVariantMap(properties(component))).toJson();
    qDeleteAll(components);

    auto *samples = qobject_cast<VfSamples *>(core.samples());
    QObject page;
    seen += QString::number(samples->count()) + QString::number(samples->runId());
    const QStringList keys = sampleKeys(samples->sample(0));
    QVariantList columns;
    for (const QString &key : keys) {
        for (const char *format : {"text", "number", "time", "dateTime"}) {
            columns.append(QVariantMap{
                {"key", key}, {"role", key + '/' + format}, {"format", format}, {"decimals", 1}});
        }
    }
    auto *table = qobject_cast<QAbstractItemModel *>(samples->newTable(columns, &page));
    for (int row = 0; row < table->rowCount(); ++row) {
        const QModelIndex index = table->index(row, 0);
        const QHash<int, QByteArray> roles = table->roleNames();
        for (auto role = roles.begin(); role != roles.end(); ++role)
            seen += table->data(index, role.key()).toString() + ';';
    }
    for (const QString &key : keys) {
        for (const QVariant &value : samples->values(key))
            seen += QString::number(value.toDouble()) + ';';
        auto *series = new QtCharts::QLineSeries(&page);
        const QVariantMap range = samples->seriesRange(series, keys.first(), key);
        const QVariantMap filled = samples->fillSeries(series, keys.first(), key);
        seen += QString::number(filled.value("count").toInt()) + QString::number(series->count()) +
                QString::number(range.value("count").toInt());
        seen += samples->spansSeveralDays(key) ? "several days" : "one day";
    }
    return seen;
}

} // namespace

// While a data file is saved or a report written on the worker, which reads
// the runs, the GUI thread goes on showing them: a results page reads the
// run's summary and samples, makes its table and charts anew, and tries to
// move to another run or leave. None of it may write what the worker reads,
// nor read what it writes (ThreadSanitizer's build says so for every model),
// and the page shows the same before, during and after the work.
class TestBackgroundReads : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(CoreRig::models().size() >= 9); }

    void pagesReadWhileWorkerWrites_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("report");
        for (const QString &model : CoreRig::models()) {
            QTest::addRow("%s save", qPrintable(model)) << model << false;
            QTest::addRow("%s report", qPrintable(model)) << model << true;
        }
    }

    void pagesReadWhileWorkerWrites()
    {
        QFETCH(QString, model);
        QFETCH(bool, report);
        CoreRig rig(model.toLatin1());
        QVERIFY2(rig.isReady(), rig.failure());
        Core &core = rig.core();
        ReportViewer viewer;
        QTemporaryDir dir;
        // The second run: the page of the one before is a move away.
        core.nextExp();
        Experiment *shown = core.currentExperiment();
        QVERIFY(shown && shown->prev());
        auto *samples = qobject_cast<VfSamples *>(core.samples());
        QVERIFY(samples->count() > 0);
        const QString before = readPage(core);

        QSignalSpy saved(&core, &Core::fileSaved);
        QSignalSpy reported(&core, &Core::reportFinished);
        QSignalSpy failed(&core, &Core::writeError);
        const QString data =
            dir.filePath("run" + ModelRegistry::instance().byProductName(model)->extension);
        const QString pdf = dir.filePath("report.pdf");
        const int started =
            report ? core.startReport(reportOptions(pdf)) : core.startSaveExperimentToFile(data);
        QCOMPARE(started, 0);

        // The page as long as the worker runs, and at least once meanwhile:
        // it is collected on this thread, by the event loop. The wait lasts
        // while the worker works.
        QSignalSpy pages(&core, &Core::reportProgress);
        int readings = 0;
        bool differed = false;
        const auto workEnded = [&] {
            if (!core.backgroundWorkRunning())
                return true;
            differed = !QTest::qCompare(readPage(core), before, "readPage(core)", "before",
                                        __FILE__, __LINE__);
            ++readings;
            // Moving on or leaving the runs waits for the worker.
            core.prevExp();
            core.nextExp();
            differed = differed ||
                       !QTest::qCompare(core.closeExperiment(), -2, "core.closeExperiment()", "-2",
                                        __FILE__, __LINE__) ||
                       !QTest::qCompare(core.currentExperiment(), shown, "core.currentExperiment()",
                                        "shown", __FILE__, __LINE__);
            return differed;
        };
        const TestWait::Progress workers = TestWait::workersProgress();
        WAIT_VERIFY_WHILE_MOVING(workEnded(), [&] {
            return QVariantList{pages.count(), workers()};
        });
        if (differed)
            return;
        QVERIFY(readings > 0);
        QVERIFY2(failed.isEmpty(), qPrintable(failed.value(0).value(0).toString()));
        if (report) {
            QCOMPARE(reported.count(), 1);
            QCOMPARE(reported.first().first().toInt(), 0);
            QVERIFY(QFileInfo(pdf).size() > 0);
        } else {
            QCOMPARE(saved.count(), 1);
            QCOMPARE(saved.first().first().toInt(), 0);
            QVERIFY(QFileInfo(data).size() > 0);
        }
        QCOMPARE(readPage(core), before);
        core.prevExp();
        QCOMPARE(core.currentExperiment(), shown->prev());
    }
};

QTEST_MAIN(TestBackgroundReads)
#include "tst_backgroundreads.moc"
