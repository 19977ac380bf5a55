/*
 * Checks that runs from a simulated KESTRUM instrument survive being written to a file and opened
 * again, and that malformed files are refused with a status. downloadAll builds a chain from the
 * device's run list. runObjects flattens a chain to JSON for comparison. fileContent wraps a
 * device and its runs into file bytes. open writes those bytes to a temporary file and reads them
 * back through the reader that FileFactory picks by extension. Each test builds or downloads runs,
 * encodes them, opens the result and compares the status and the runs with what went in.
 */
#include "DataFileEnvelope.h"
#include "FileFactory.h"
#include "RunChain.h"
#include "RunDownload.h"
#include "SimulatedKestrumLink.h"
#include "VfFile.h"
#include "models/kestrum/Kestrum2Experiment.h"
#include "models/kestrum/Kestrum2Results.h"
#include "models/kestrum/Kestrum4Log.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>
#include <set>

// Saving downloaded heat-stress runs to ".ksm" and ".ks4" files and opening
// them again.
class TestKestrumFile : public QObject
{
    Q_OBJECT

private:
    using Chain = RunChain;

    static QDateTime start()
    {
        // The explicit UTC-3 offset keeps the runs' timestamps the same whatever the machine's
        // time zone.
        return QDateTime(QDate(2021, 6, 15), QTime(8, 30), Qt::OffsetFromUTC, -3 * 3600);
    }

    // Downloads every listed run into one chain, as the application does.
    static Chain downloadAll(SimulatedKestrumLink &d)
    {
        Chain head;
        const QList<QObject *> list = d.device->readExperimentList();
        for (QObject *entry : list) {
            Experiment *run = nullptr;
            // A non-zero result stops the walk; runs already downloaded stay in the chain that is
            // returned.
            if (RunDownload::download(d.device.get(), qobject_cast<Experiment *>(entry), &run) != 0)
                break;
            // The first run becomes the chain's head and every later run is appended behind it, so
            // the chain keeps the device's list order.
            if (head)
                head->append(run);
            else
                head.reset(run);
        }
        d.device->clearExperimentList();
        return head;
    }

    static QList<QJsonObject> runObjects(Experiment *head)
    {
        QList<QJsonObject> runs;
        // Following next() from the head keeps chain order, so comparing two lists checks both
        // every run's fields and their order.
        for (Experiment *run = head; run; run = run->next())
            runs.append(run->toJson());
        return runs;
    }

    static QByteArray fileContent(const Device &device, const QList<QJsonObject> &runs)
    {
        // The device's JSON and the runs go into one envelope document, which is then encoded to
        // the bytes a saved file holds.
        return DataFileEnvelope::encode(
            DataFileEnvelope::document(QStringLiteral("test"), device.toJson(), runs));
    }

    // Opens `content` as a file named `name`, as the application does.
    static Chain open(const QString &name, const QByteArray &content, int *status)
    {
        // The temporary directory is removed when open returns; by then the bytes have been read
        // and parsed, so the returned chain does not depend on the file.
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        *status = -1;
        if (VfFile::write(path, content) != 0)
            return Chain();
        // The reader is chosen by extension only, so KESTRUM 2 content named ".ks4" is handed to
        // the ".ks4" reader, which the last envelope row expects to refuse it with status 2.
        std::unique_ptr<VfFile> file(FileFactory::createByExtension(path));
        if (!file || !file->open(QIODevice::ReadOnly))
            return Chain();
        const QByteArray read = file->readAll();
        std::unique_ptr<Device> device(file->readHeader(read));
        // parse runs only when readHeader yields a device; otherwise the chain is empty and the
        // status still comes from the file.
        Chain head(device ? file->parse(read) : nullptr);
        file->close();
        *status = file->status();
        return head;
    }

private slots:
    void kestrum2RunsReopenAsSaved()
    {
        // The second run's "---" and empty fields test that missing values survive saving; at the
        // end, wet_T_Max is expected to read NaN and sampleTime -1 after reopening.
        SimulatedKestrumLink d("KESTRUM 2");
        d.instrument().addRun(SimulatedKestrumRuns::makeKestrum2Run(4, 12, start()));
        SimulatedInstrument::Run second = SimulatedKestrumRuns::makeKestrum2Run(9, 3, start());
        second.pages[3] = SimulatedKestrumRuns::replaceField(second.pages[3], 2, "---");
        second.pages[1] = SimulatedKestrumRuns::replaceField(second.pages[1], 2, "");
        second.records[1] = SimulatedKestrumRuns::replaceField(second.records[1], 7, "");
        d.instrument().addRun(second);
        Chain saved = downloadAll(d);
        QVERIFY(saved && saved->next());
        const QList<QJsonObject> before = runObjects(saved.get());

        int status = -1;
        // The file is encoded with the same device the runs were downloaded from, as the
        // application saves them.
        Chain reopened = open("runs.ksm", fileContent(*d.device, before), &status);
        QCOMPARE(status, 0);
        QVERIFY(reopened);
        // Equal JSON covers every field of both runs; the index checks then confirm the order 4, 9
        // and that nothing follows.
        QCOMPARE(runObjects(reopened.get()), before);
        QCOMPARE(reopened->index(), 4);
        QCOMPARE(reopened->next()->index(), 9);
        QVERIFY(!reopened->next()->next());
        auto *results = qobject_cast<Kestrum2Results *>(reopened->next()->results());
        // The reopened run must have been built as the model-specific type, not as a plain
        // Experiment.
        QVERIFY(qobject_cast<Kestrum2Experiment *>(reopened->next()));
        QVERIFY(results);
        QVERIFY(std::isnan(results->wet_T_Max()));
        QCOMPARE(results->sampleTime(), -1);
    }

    // A day's readings repeat: each sample keeps the characters of an
    // earlier equal reading rather than a copy of its own, downloaded or
    // opened, and every reading stays what the instrument gave.
    void repeatedReadingsAreHeldOnce()
    {
        const int samples = 9000;
        SimulatedKestrumLink d("KESTRUM 4");
        d.instrument().addRun(SimulatedKestrumRuns::makeKestrum4Run(1, samples, start(), 3));
        Chain downloaded = downloadAll(d);
        QVERIFY(downloaded);
        const QList<QJsonObject> runs = runObjects(downloaded.get());
        int status = -1;
        Chain opened = open("day.ks4", fileContent(*d.device, runs), &status);
        QCOMPARE(status, 0);
        QVERIFY(opened);
        QCOMPARE(runObjects(opened.get()), runs);

        // Both the freshly downloaded chain and the one read back from the file must share their
        // reading storage.
        for (Experiment *run : {downloaded.get(), opened.get()}) {
            const QList<Log *> logs = run->logs();
            QCOMPARE(logs.size(), samples);
            std::set<QString> readings;
            std::set<const QChar *> held;
            for (Log *log : logs) {
                for (const Kestrum4EnvironmentalFactors &board :
                     qobject_cast<Kestrum4Log *>(log)->enviromentalFactorsList()) {
                    readings.insert(board.wetTemperature());
                    // Equal QStrings that share one buffer return the same constData pointer, so
                    // this set counts distinct buffers, not distinct values. For example, 50
                    // distinct readings allow at most 400 buffers, while 9000 separate copies
                    // would fail the check.
                    held.insert(board.wetTemperature().constData());
                }
            }
            // Each thread that read samples keeps its own copy of a reading.
            QVERIFY2(held.size() <= 8 * readings.size(),
                     qPrintable(QStringLiteral("%1 copies of %2 readings")
                                    .arg(held.size())
                                    .arg(readings.size())));
        }
    }

    void envelope_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("deviceName");
        QTest::addColumn<QByteArray>("change");
        QTest::addColumn<int>("status");
        for (const char *model : {"KESTRUM 2", "KESTRUM 4"}) {
            // The model is compared by content through QByteArray; comparing the two char pointers
            // directly would compare addresses.
            const QString name = model == QByteArray("KESTRUM 2") ? "x.ksm" : "x.ks4";
            const QByteArray row(model);
            // An unedited file must open with status 0. The CR LF and upper-case edits expect
            // status 1, and every other fault expects status 2.
            QTest::newRow(row + " as written") << name << model << QByteArray() << 0;
            QTest::newRow(row + " line break after the digest")
                << name << model << QByteArray("trailing line feed") << 2;
            QTest::newRow(row + " lines ended with CR LF")
                << name << model << QByteArray("crlf") << 1;
            QTest::newRow(row + " upper-case digest")
                << name << model << QByteArray("upper-case") << 1;
            // The device name has to match exactly: a lower-case name or one with a trailing blank
            // is refused.
            QTest::newRow(row + " device in lower case")
                << name << QString(model).toLower() << QByteArray() << 2;
            QTest::newRow(row + " device with a trailing blank")
                << name << QString(model) + " " << QByteArray() << 2;
            QTest::newRow(row + " Body holds no run")
                << name << model << QByteArray("string Body") << 2;
        }
        QTest::newRow("KESTRUM 2 file named .ks4") << "x.ks4"
                                                   << "KESTRUM 2" << QByteArray() << 2;
    }

    void envelope()
    {
        QFETCH(QString, name);
        QFETCH(QString, deviceName);
        QFETCH(QByteArray, change);
        QFETCH(int, status);
        Device device;
        device.setProductName(deviceName);
        // A single run whose index and size are given as strings; on success, the opened chain
        // must report index 5.
        QJsonObject root =
            DataFileEnvelope::document(
                "test", device.toJson(),
                {QJsonObject{{"deviceName", deviceName}, {"index", "5"}, {"size", "0"}}})
                .object();
        // Replacing the array of runs with a plain string tests a Body that holds no run.
        if (change == "string Body")
            root.insert("Body", "runs");
        QByteArray content = DataFileEnvelope::encode(QJsonDocument(root));
        // These edits assume the encoded content has a line feed. The CR is inserted just before
        // the first one, and the upper-case edit keeps the first line and upper-cases everything
        // after it.
        const int lineEnd = content.indexOf('\n');
        if (change == "trailing line feed")
            content += '\n';
        else if (change == "crlf")
            content.insert(lineEnd, '\r');
        else if (change == "upper-case")
            content = content.left(lineEnd + 1) + content.mid(lineEnd + 1).toUpper();
        int read = -1;
        Chain opened = open(name, content, &read);
        QCOMPARE(read, status);
        // A chain is returned exactly when the status is 0, and never alongside an error status.
        QCOMPARE(bool(opened), status == 0);
        if (opened)
            QCOMPARE(opened->index(), 5);
    }

    // A "KESTRUM 4" has its main unit and at most three expansion boards: a
    // file whose lists of boards hold more, or something else than boards,
    // was written by no instrument and is refused as it is opened. A list
    // that is missing or no list reads as no board, as always.
    void boardListsOfFile_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<int>("status");
        // objects(n) builds n board objects, each carrying only a distinct "SN", so the rows
        // differ only in how many boards the list holds.
        const auto objects = [](int count) {
            QJsonArray boards;
            for (int i = 0; i < count; ++i)
                boards.append(QJsonObject{{"SN", QString::number(i)}});
            return QJsonValue(boards);
        };
        const QString samples = "enviromentalFactorsList";
        // Four sample boards or three expansion boards are accepted; one more of either is refused
        // with status 2.
        QTest::newRow("a sample of the main unit and three expansions")
            << samples << objects(4) << 0;
        QTest::newRow("a sample of four expansions") << samples << objects(5) << 2;
        QTest::newRow("numbers where a sample's boards belong")
            << samples << QJsonValue(QJsonArray{25.5, 26.0}) << 2;
        QTest::newRow("a text where a sample's board belongs")
            << samples << QJsonValue(QJsonArray{"25.5"}) << 2;
        QTest::newRow("a list where a sample's board belongs")
            << samples << QJsonValue(QJsonArray{QJsonArray{QJsonObject()}}) << 2;
        QTest::newRow("a sample's boards not a list") << samples << QJsonValue(5) << 0;
        QTest::newRow("three expansion boards") << "expansionBoardList" << objects(3) << 0;
        QTest::newRow("four expansion boards") << "expansionBoardList" << objects(4) << 2;
        QTest::newRow("a number where an expansion board belongs")
            << "expansionBoardList" << QJsonValue(QJsonArray{1}) << 2;
        QTest::newRow("WBGT means of four boards") << "wbgtList" << objects(4) << 0;
        QTest::newRow("WBGT means of five boards") << "wbgtList" << objects(5) << 2;
        QTest::newRow("extremes of four boards") << "maxMinTemperatures" << objects(4) << 0;
        QTest::newRow("extremes of five boards") << "maxMinTemperatures" << objects(5) << 2;
        QTest::newRow("a text where a board's extremes belong")
            << "maxMinTemperatures" << QJsonValue(QJsonArray{"x"}) << 2;
    }

    void boardListsOfFile()
    {
        QFETCH(QString, list);
        QFETCH(QJsonValue, value);
        QFETCH(int, status);
        // A minimal sample with only a date; the same sample is used twice so a file that opens
        // must yield two logs.
        QJsonObject sample{{"date", "21/06/15,08:30:00-12"}};
        QJsonObject results{{"numberOfExpansions", 3}};
        (list == "enviromentalFactorsList" ? sample : results).insert(list, value);
        const QJsonObject run{{"deviceName", "KESTRUM 4"},
                              {"index", "5"},
                              {"size", "2"},
                              {"logList", QJsonArray{sample, sample}},
                              {"results", results}};
        Device device;
        device.setProductName("KESTRUM 4");
        int read = -1;
        // The run is wrapped in a KESTRUM 4 envelope and named ".ks4", so only the tested list can
        // make the open fail.
        Chain opened = open("x.ks4", fileContent(device, {run}), &read);
        QCOMPARE(read, status);
        QCOMPARE(bool(opened), status == 0);
        if (opened)
            QCOMPARE(opened->logs().size(), 2);
    }
};

QTEST_MAIN(TestKestrumFile)
#include "tst_kestrumfile.moc"
