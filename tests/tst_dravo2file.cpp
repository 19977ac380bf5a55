/*
 * Tests saving downloaded DRAVO 2 runs to a ".drv" file and reading them back. downloadAll chains
 * the listed runs in a RunChain, runObjects turns each run of a chain into its JSON, and
 * fileContent wraps the device JSON and the run objects with DataFileEnvelope. open writes the
 * content to a temporary file, lets FileFactory pick the reader by extension, reads the header,
 * parses the runs only when the header gave a device, and reports the reader's status. The tests
 * expect status 0 for an accepted file and 2, with no chain, for a refused one.
 */
#include "DataFileEnvelope.h"
#include "DeviceDateTime.h"
#include "FileFactory.h"
#include "RunChain.h"
#include "RunDownload.h"
#include "SimulatedDravo2Link.h"
#include "models/dravo2/Dravo2Experiment.h"
#include "models/dravo2/Dravo2File.h"
#include "models/dravo2/Dravo2Results.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

// Saving downloaded dosimeter runs to a ".drv" file and opening it again.
class TestDravo2File : public QObject
{
    Q_OBJECT

private:
    using Chain = RunChain;

    // The reference instant each simulated run starts from.
    static QDateTime start() { return parseDeviceDateTime("24/05/17,08:30:00-12"); }

    // Downloads every listed run into one chain, as the application does.
    static Chain downloadAll(SimulatedDravo2Link &d)
    {
        // The first downloaded run becomes the head and later runs are appended to it. Any
        // download that does not return 0 makes the helper return an empty chain.
        Chain head;
        const QList<QObject *> list = d.device->readExperimentList();
        for (QObject *entry : list) {
            Experiment *run = nullptr;
            if (RunDownload::download(d.device.get(), qobject_cast<Experiment *>(entry), &run) != 0)
                return Chain();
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
        // Follows next() from the head to the end of the chain.
        for (Experiment *run = head; run; run = run->next())
            runs.append(run->toJson());
        return runs;
    }

    static QByteArray fileContent(const Device &device, const QList<QJsonObject> &runs)
    {
        // The envelope is built from the name "test", the device's JSON and the run objects, then
        // encoded into the file's bytes.
        return DataFileEnvelope::encode(
            DataFileEnvelope::document(QStringLiteral("test"), device.toJson(), runs));
    }

    // Opens `content` as a ".drv" file, as the application does.
    static Chain open(const QByteArray &content, int *status)
    {
        // The temporary directory lasts only until the helper returns, so the file is read in full
        // before then.
        QTemporaryDir dir;
        const QString path = dir.filePath("runs.drv");
        if (VfFile::write(path, content) != 0)
            return Chain();
        // The reader is chosen from the ".drv" extension; any class other than Dravo2File, or a
        // file that fails to open, gives an empty chain.
        std::unique_ptr<VfFile> file(FileFactory::createByExtension(path));
        if (!qobject_cast<Dravo2File *>(file.get()) || !file->open(QIODevice::ReadOnly))
            return Chain();
        const QByteArray read = file->readAll();
        // readHeader gets the whole content and yields the device; parse runs only when a device
        // came back, and that device is deleted when the helper returns.
        std::unique_ptr<Device> device(file->readHeader(read));
        Chain head(device ? file->parse(read) : nullptr);
        file->close();
        *status = file->status();
        return head;
    }

private slots:
    // Three runs with different headers must reopen with the same JSON. The second has a dose of 0
    // and no pre-calibration or L10; the third has no bands and 31 records.
    void chainOfThreeRunsReopensAsSaved()
    {
        SimulatedDravo2Link d;
        SimulatedDravo2Runs::Header header;
        // The header is changed only after this first run is added; the reopened first run still
        // has nine bands and 12 records.
        d.instrument().addRun(SimulatedDravo2Runs::makeRun(3, 12, start(), header));
        header.dosimeters[0].dose = "0";
        header.preCal = "";
        header.l10 = "";
        d.instrument().addRun(SimulatedDravo2Runs::makeRun(5, 1, start().addDays(1), header));
        header.bands.clear();
        d.instrument().addRun(SimulatedDravo2Runs::makeRun(8, 31, start().addDays(2), header));
        Chain saved = downloadAll(d);
        QVERIFY(saved);
        // Positions in the chain count from 1.
        QCOMPARE(saved->position(), 1);
        QCOMPARE(saved->last()->position(), 3);

        // The second run is evaluated for a 6 h day; the first has a hearing
        // protector, which is not saved.
        Experiment *second = saved->next();
        // Working hours are given as JSON text; 0 means the value was accepted.
        QCOMPARE(second->results()->refreshWorkingHours("{\"workingHours\": \"06:00\"}"), 0);
        saved->results()->refreshGeneralData(
            {{"datatype", "hearingprotect"}, {"hearProtectModel", "M1"}, {"NPS", 90.0}});
        const QList<QJsonObject> before = runObjects(saved.get());

        int status = -1;
        Chain reopened = open(fileContent(*d.device, before), &status);
        QCOMPARE(status, 0);
        QVERIFY(reopened);
        // The JSON of every run must match what was saved, including the second run's 06:00
        // working hours.
        QCOMPARE(runObjects(reopened.get()), before);
        const QList<int> indexes{3, 5, 8};
        int i = 0;
        for (Experiment *run = reopened.get(); run; run = run->next(), ++i) {
            QVERIFY(qobject_cast<Dravo2Experiment *>(run));
            QCOMPARE(run->index(), indexes.at(i));
            QVERIFY(qobject_cast<Dravo2Results *>(run->results()));
        }
        QCOMPARE(i, 3);
        auto *results = qobject_cast<Dravo2Results *>(reopened->next()->results());
        QCOMPARE(results->workingHours(), QString("06:00"));
        // The empty pre-calibration is read back as the "---" placeholder with no date.
        QCOMPARE(results->preCal(), QString("---"));
        QVERIFY(results->preCalDate().isNull());
        QCOMPARE(results->neDos1(), QString("---"));
        auto *first = qobject_cast<Dravo2Results *>(reopened->results());
        // Hearing protector data set before saving is not in the file, so it reopens empty, with
        // NPS 0.
        QCOMPARE(first->hearProtectModel(), QString());
        QCOMPARE(first->NPS(), 0.0);
        QCOMPARE(first->leqList().size(), 9);
        QCOMPARE(reopened->logs().size(), 12);
    }

    // Each row removes a key from a saved results object (Undefined marks removal) or replaces its
    // value, and gives the text read back. A missing label, exchange rate or working hours falls
    // back to the defaults NHO-01, 5 and 08:00. An empty label stays empty, and refused working
    // hours of 00:00 also fall back to 08:00, not to the saved 05:00.
    void missingOrChangedKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("expected");
        const QJsonValue absent(QJsonValue::Undefined);
        QTest::newRow("no labelDos1") << "labelDos1" << absent << "NHO-01";
        QTest::newRow("empty labelDos1") << "labelDos1" << QJsonValue("") << "";
        QTest::newRow("no dos2exchangeRate") << "dos2exchangeRate" << absent << "5";
        QTest::newRow("no doseDos1") << "doseDos1" << absent << "";
        QTest::newRow("no workingHours") << "workingHours" << absent << "08:00";
        QTest::newRow("refused workingHours") << "workingHours" << QJsonValue("00:00") << "08:00";
        QTest::newRow("empty preCalDate") << "preCalDate" << QJsonValue("") << "";
    }

    void missingOrChangedKeys()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QFETCH(QString, expected);
        // Every sample value differs from the default, so a fallback to the default can be seen.
        Dravo2Results sample;
        sample.setLabelDos1("SAVED");
        sample.setDos2exchangeRate("4");
        sample.setDoseDos1("50");
        sample.setWorkingHours("05:00");
        sample.setPreCalDate(start());
        QJsonObject results = sample.toJson();
        if (value.isUndefined())
            results.remove(key);
        else
            results.insert(key, value);
        // The smallest run object: device name, index, 0 records and the results.
        const QJsonObject run{
            {"deviceName", "DRAVO 2"}, {"index", "1"}, {"size", "0"}, {"results", results}};
        Device device;
        device.setProductName("DRAVO 2");
        QByteArray content = fileContent(device, {run});

        int status = -1;
        Chain opened = open(content, &status);
        QCOMPARE(status, 0);
        QVERIFY(opened);
        const QJsonObject reread = opened->results()->toJson();
        // An empty saved date must read as a null date, which toJson writes back as "".
        if (key == "preCalDate")
            QVERIFY(qobject_cast<Dravo2Results *>(opened->results())->preCalDate().isNull());
        QCOMPARE(reread.value(key).toString(), expected);
    }

    // A run holds a band at each one-third-octave position of the weighting
    // tables at most: a file whose band list is longer, or holds something
    // else than bands, was written by no instrument and is refused as it is
    // opened. A list that is missing or no list reads as no band, as always.
    void bandListsOfFile_data()
    {
        QTest::addColumn<QJsonValue>("bands");
        // The bands read, or -1 for a file refused.
        QTest::addColumn<int>("read");
        // Builds `count` bands with frequencies 10.00, 20.00, and so on, e.g. band 0 at "10.00";
        // every band has a leq of 60.0.
        const auto bands = [](int count) {
            QJsonArray list;
            for (int i = 0; i < count; ++i)
                list.append(QJsonObject{{"freqIdx", QString::number(i)},
                                        {"frequency", QString::number(10 * (i + 1)) + ".00"},
                                        {"leq", "60.0"}});
            return QJsonValue(list);
        };
        // 36 bands are read; 37 make the whole file refused.
        QTest::newRow("as many bands as the weighting tables hold") << bands(36) << 36;
        QTest::newRow("one band more") << bands(37) << -1;
        QTest::newRow("a number where a band belongs") << QJsonValue(QJsonArray{60.0}) << -1;
        QTest::newRow("a text where a band belongs") << QJsonValue(QJsonArray{"60.0"}) << -1;
        QTest::newRow("a list where a band belongs")
            << QJsonValue(QJsonArray{QJsonArray{QJsonObject()}}) << -1;
        // A value that is not a list reads as no bands, and the file is still accepted.
        QTest::newRow("bands not a list") << QJsonValue(5) << 0;
    }

    void bandListsOfFile()
    {
        QFETCH(QJsonValue, bands);
        QFETCH(int, read);
        const QJsonObject run{{"deviceName", "DRAVO 2"},
                              {"index", "1"},
                              {"size", "0"},
                              {"results", QJsonObject{{"leqList", bands}}}};
        Device device;
        device.setProductName("DRAVO 2");
        int status = -1;
        Chain opened = open(fileContent(device, {run}), &status);
        // A refused file gives status 2 and no chain; an accepted one gives status 0 and the
        // stated band count.
        QCOMPARE(status, read < 0 ? 2 : 0);
        QCOMPARE(bool(opened), read >= 0);
        if (opened)
            QCOMPARE(qobject_cast<Dravo2Results *>(opened->results())->leqList().size(), read);
    }

    // A Body that holds one run object instead of a list is read as a chain of that one run. A
    // file whose device has another product name is refused with status 2.
    void bodyObjectIsOneRunAndOtherModelsAreRefused()
    {
        Device device;
        device.setProductName("DRAVO 2");
        const QJsonObject run{{"deviceName", "DRAVO 2"}, {"index", "4"}, {"size", "0"}};
        QJsonDocument document = DataFileEnvelope::document("test", device.toJson(), {run});
        QJsonObject root = document.object();
        // Body is set to the bare run object rather than a list of runs.
        root.insert("Body", run);
        int status = -1;
        Chain opened = open(DataFileEnvelope::encode(QJsonDocument(root)), &status);
        QCOMPARE(status, 0);
        QVERIFY(opened);
        QCOMPARE(opened->index(), 4);
        QVERIFY(!opened->next());
        QVERIFY(opened->results());

        device.setProductName("BEMARI");
        Chain refused = open(fileContent(device, {run}), &status);
        QVERIFY(!refused);
        QCOMPARE(status, 2);
    }
};

QTEST_MAIN(TestDravo2File)
#include "tst_dravo2file.moc"
