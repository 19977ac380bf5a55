/*
 * Tests that QUILLON runs written into a ".qln" file open again as the application opens them.
 * FileFactory picks the file class by extension, readHeader checks the device header, and parse
 * builds the chain of runs, while status reports why a file was refused. Runs come either from a
 * simulated instrument through RunDownload, or as hand-built JSON objects. The hand-built runs
 * show that values missing from older files are worked out from the logged samples.
 */
#include "DataFileEnvelope.h"
#include "DeviceDateTime.h"
#include "Experiment.h"
#include "FileFactory.h"
#include "RunChain.h"
#include "RunDownload.h"
#include "SimulatedQuillonLink.h"
#include "models/quillon/QuillonExperiment.h"
#include "models/quillon/QuillonFile.h"
#include "models/quillon/QuillonLog.h"
#include "models/quillon/QuillonResults.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

using Chain = RunChain;
using R = QuillonResults;
using Check = std::function<bool(const QuillonExperiment &, const QuillonResults &)>;

QList<QJsonObject> runObjects(Experiment *head)
{
    // Follows next() from the head; a null head gives an empty list.
    QList<QJsonObject> runs;
    for (Experiment *run = head; run; run = run->next())
        runs.append(run->toJson());
    return runs;
}

QByteArray fileContent(const QList<QJsonObject> &runs)
{
    // Wraps the runs in the envelope the application writes, under a QUILLON device header.
    Device device;
    device.setProductName("QUILLON");
    return DataFileEnvelope::encode(DataFileEnvelope::document("test", device.toJson(), runs));
}

// Opens `content` as a ".qln" file, as the application does.
Chain open(const QByteArray &content, int *status)
{
    // The folder is removed when open returns, but the whole file has been read into memory by
    // then.
    QTemporaryDir dir;
    const QString path = dir.filePath("runs.qln");
    // On a failed write or open, status is left as the caller set it.
    if (VfFile::write(path, content) != 0)
        return Chain();
    std::unique_ptr<VfFile> file(FileFactory::createByExtension(path));
    if (!qobject_cast<QuillonFile *>(file.get()) || !file->open(QIODevice::ReadOnly))
        return Chain();
    const QByteArray read = file->readAll();
    std::unique_ptr<Device> device(file->readHeader(read));
    // Runs are parsed only when readHeader accepts a device; status is read either way, so a
    // refused header still reports why.
    Chain head(device ? file->parse(read) : nullptr);
    *status = file->status();
    return head;
}

QJsonObject sample(const char *interval, const char *awX, const char *awY, const char *awZ)
{
    // The interval weighs each sample; vdvX and amr stay the same in every sample, so only the
    // axis values differ.
    return {{"date", "24/05/17,08:30:01-12"},
            {"interval", interval},
            {"awX", awX},
            {"awY", awY},
            {"awZ", awZ},
            {"vdvX", "0.1"},
            {"amr", "0.2"}};
}

} // namespace

// Lets a lambda checking an opened run travel as a QFETCH column.
Q_DECLARE_METATYPE(Check)

// Saving vibration runs to a ".qln" file and opening it again, older files
// included.
class TestQuillonFile : public QObject
{
    Q_OBJECT

private slots:
    void threeDownloadedRunsReopenAsSaved()
    {
        SimulatedQuillonLink q;
        const QDateTime start = parseDeviceDateTime("24/05/17,08:30:00-12");
        SimulatedQuillonRuns::Header header = SimulatedQuillonRuns::header(3, 12);
        // A blank type, expected to read back below as "H".
        header.type = " ";
        q.instrument().addRun(SimulatedQuillonRuns::makeRun(3, 12, start, header));
        header = SimulatedQuillonRuns::header(5, 1);
        // A run with an empty Y VDV and no bands, expected to read back as "---" and an empty band
        // list.
        header.axes[1].vdv = "";
        header.bandFrequencies.clear();
        q.instrument().addRun(SimulatedQuillonRuns::makeRun(5, 1, start.addDays(1), header));
        q.instrument().addRun(SimulatedQuillonRuns::makeRun(8, 31, start.addDays(2)));
        Chain saved;
        const QList<QObject *> list = q.device->readExperimentList();
        for (QObject *entry : list) {
            Experiment *run = nullptr;
            // Each downloaded run is handed to the chain, which then owns it.
            QCOMPARE(RunDownload::download(q.device.get(), qobject_cast<Experiment *>(entry), &run),
                     0);
            if (saved)
                saved->append(run);
            else
                saved.reset(run);
        }
        q.device->clearExperimentList();
        const QList<QJsonObject> before = runObjects(saved.get());

        int status = -1;
        Chain reopened = open(fileContent(before), &status);
        QCOMPARE(status, 0);
        QVERIFY(reopened);
        // Reopening must give back exactly the JSON that was saved, in the same run order.
        QCOMPARE(runObjects(reopened.get()), before);
        const QList<int> indexes{3, 5, 8};
        int i = 0;
        for (Experiment *run = reopened.get(); run; run = run->next(), ++i)
            QCOMPARE(run->index(), indexes.at(i));
        QCOMPARE(i, 3);
        auto *first = qobject_cast<QuillonExperiment *>(reopened.get());
        QVERIFY(first);
        QCOMPARE(first->exp_Name(), QString("RUN 3"));
        QCOMPARE(first->type(), QString("H"));
        QCOMPARE(first->logs().size(), 12);
        auto *second = qobject_cast<QuillonResults *>(reopened->next()->results());
        QCOMPARE(second->axis(R::AxisY).vdv, QString("---"));
        QCOMPARE(second->bands(R::AxisX).size(), 0);
    }

    void olderFileGetsItsValuesFromTheSamples()
    {
        // With no arepX the results are taken as older: the stored am values become a_rep, and am
        // is worked out again from the samples.
        const QJsonObject results{
            {"amX", "0.35"}, {"amY", "0.36"}, {"amZ", "0.37"}, {"amrGlobal", "0.50"}};
        const QJsonObject run{
            {"deviceName", "QUILLON"},
            {"index", "2"},
            {"size", "2"},
            {"logList", QJsonArray{sample("1", "2", "1", "0"), sample("3", "4", "1", "0")}},
            {"results", results}};
        int status = -1;
        Chain opened = open(fileContent({run}), &status);
        QVERIFY(opened);
        auto *r = qobject_cast<QuillonResults *>(opened->results());
        // (4 x 1 + 16 x 3) / 4 = 13 for X.
        QCOMPARE(r->axis(R::AxisX).am, QString("3.61"));
        // For Y: (1 x 1 + 1 x 3) / 4 = 1; Z is 0 in both samples.
        QCOMPARE(r->axis(R::AxisY).am, QString("1.00"));
        QCOMPARE(r->axis(R::AxisZ).am, QString("0.00"));
        QCOMPARE(r->axis(R::AxisX).arep, QString("0.35"));
        QCOMPARE(r->axis(R::AxisZ).arep, QString("0.37"));
        // Total time is the sum of the intervals, 1 + 3.
        QCOMPARE(r->totalTime(), 4.0);
        QCOMPARE(r->amrGlobal(), QString("0.50"));
    }

    void storedAndComputedValues_data()
    {
        QTest::addColumn<QJsonObject>("results");
        QTest::addColumn<QJsonArray>("samples");
        QTest::addColumn<Check>("check");
        const QJsonArray two{sample("1", "2", "1", "0"), sample("3", "4", "1", "0")};
        // arepX marks these results as newer, so what they store is kept.
        const QJsonObject newer{{"amX", "0.30"}, {"arepX", "0.35"}, {"totalTime", 120}};

        QTest::newRow("stored total time kept") << newer << two << Check([](auto &, auto &r) {
            return r.totalTime() == 120 && r.axis(R::AxisX).am == "0.30" &&
                   r.axis(R::AxisX).arep == "0.35";
        });
        // The amrGlobal not stored comes from the three axes' mean squares over the samples:
        // sqrt(13 + 1 + 0) = 3.74.
        QTest::newRow("no a_mr: vector sum of the axes")
            << newer << two << Check([](auto &, auto &r) { return r.amrGlobal() == "3.74"; });
        // Only arepX is looked at: these results store no Y values, and none are worked out for Y.
        QTest::newRow("arepX decides alone") << newer << two << Check([](auto &, auto &r) {
            return r.axis(R::AxisY).arep.isEmpty() && r.axis(R::AxisY).am.isEmpty();
        });
        // The first sample adds no time and no weight, so X is sqrt(3^2 x 2 / 2) = 3.00. The Y
        // that is no number makes Y's am and amrGlobal "---".
        QTest::newRow("an interval that is no number weighs nothing")
            << QJsonObject()
            << QJsonArray{sample("---", "9", "9", "9"), sample("2", "3", "---", "0")}
            << Check([](auto &run, auto &r) {
                   const auto *first = qobject_cast<QuillonLog *>(run.logs().first());
                   return first->interval() == "---" && r.totalTime() == 2 &&
                          r.axis(R::AxisX).am == "3.00" && r.axis(R::AxisY).am == "---" &&
                          r.amrGlobal() == "---";
               });
        // No samples leave nothing to average: total time 0, and am and amrGlobal "---".
        QTest::newRow("no samples: nothing to compute")
            << QJsonObject() << QJsonArray() << Check([](auto &, auto &r) {
                   return r.totalTime() == 0 && r.axis(R::AxisX).am == "---" &&
                          r.amrGlobal() == "---";
               });
        QTest::newRow("two band lists")
            << QJsonObject{{"amrList", QJsonArray{QJsonArray{QJsonObject{{"amr", "0.1"}}},
                                                  QJsonArray{QJsonObject{{"amr", "0.2"}}}}}}
            << two << Check([](auto &, auto &r) {
                   return r.bands(R::AxisX).size() == 1 &&
                          r.bands(R::AxisY).at(0)->amr() == "0.2" && r.bands(R::AxisZ).isEmpty();
               });
        QTest::newRow("band lists after the third ignored")
            << QJsonObject{{"amrList", QJsonArray{QJsonArray(), QJsonArray(), QJsonArray(),
                                                  QJsonArray{QJsonObject{{"amr", "0.9"}}}}}}
            << two << Check([](auto &, auto &r) {
                   return r.bands(R::AxisX).isEmpty() && r.bands(R::AxisZ).isEmpty();
               });
        QTest::newRow("a missing per-weighting value reads empty")
            << newer << two
            << Check([](auto &, auto &r) { return r.axis(R::AxisX).weighted[0].value.isEmpty(); });
    }

    void storedAndComputedValues()
    {
        QFETCH(QJsonObject, results);
        QFETCH(QJsonArray, samples);
        QFETCH(Check, check);
        const QJsonObject run{{"deviceName", "QUILLON"},
                              {"index", 4},
                              {"size", "2"},
                              {"logList", samples},
                              {"results", results}};
        int status = -1;
        Chain opened = open(fileContent({run}), &status);
        QCOMPARE(status, 0);
        QVERIFY(opened);
        // An index stored as a number is no index.
        QCOMPARE(opened->index(), 0);
        QVERIFY(check(*qobject_cast<QuillonExperiment *>(opened.get()),
                      *qobject_cast<QuillonResults *>(opened->results())));
    }

    void refusedFiles()
    {
        const QJsonObject run{{"deviceName", "QUILLON"}, {"index", "4"}};
        int status = -1;
        QByteArray content = fileContent({run});
        // A byte after the envelope gets the file refused with status 2.
        QVERIFY(!open(content + "\n", &status));
        QCOMPARE(status, 2);
        // Changing one byte inside the envelope gives status 1 instead.
        content[3] = content.at(3) == 'A' ? 'B' : 'A';
        QVERIFY(!open(content, &status));
        QCOMPARE(status, 1);
        // An envelope with no runs is refused with status 2.
        QVERIFY(!open(fileContent({}), &status));
        QCOMPARE(status, 2);

        Device other;
        // The product name must match in case; a lowercase one is refused.
        other.setProductName("quillon");
        QVERIFY(
            !open(DataFileEnvelope::encode(DataFileEnvelope::document("t", other.toJson(), {run})),
                  &status));
        QCOMPARE(status, 2);
    }
};

QTEST_MAIN(TestQuillonFile)
#include "tst_quillonfile.moc"
