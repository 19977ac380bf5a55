/*
 * Checks that the factories make a model's classes only for that model's exact product name, and
 * that FileFactory picks a file class by its extension. Each data-driven slot has a matching _data
 * slot whose rows QFETCH reads back one by one. The last pair of slots covers every registry entry
 * that can make a file. For each one it writes a file whose run names some device, has Core parse
 * it, and expects an opened experiment only when the run names the file's own model.
 */
#include "Core.h"
#include "DataFileEnvelope.h"
#include "Device.h"
#include "DeviceConfig.h"
#include "DeviceFactory.h"
#include "Experiment.h"
#include "ExperimentFactory.h"
#include "ExposureComponent.h"
#include "FactoryDeviceConfig.h"
#include "FactoryExposureComponent.h"
#include "FileFactory.h"
#include "Log.h"
#include "LogFactory.h"
#include "ModelDataFile.h"
#include "ModelRegistry.h"
#include "PrinterFactory.h"
#include "Results.h"
#include "ResultsFactory.h"
#include "TestWait.h"
#include "VfFile.h"
#include "VfPrinter.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

// The factories pick a model's classes by exact product name or extension.
class TestRegistry : public QObject
{
    Q_OBJECT

private slots:
    // Only the exact spelling counts as known: a different case, a trailing blank or the empty
    // name must make nothing.
    void productNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("known");
        QTest::newRow("exact") << "DRAVO 2" << true;
        QTest::newRow("other case") << "Dravo 2" << false;
        QTest::newRow("trailing blank") << "DRAVO 2 " << false;
        QTest::newRow("empty") << "" << false;
    }

    void productNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, known);
        std::unique_ptr<Device> device(DeviceFactory::createByName(name));
        std::unique_ptr<DeviceConfig> config(FactoryDeviceConfig::create(name));
        std::unique_ptr<Experiment> run(ExperimentFactory::create(name));
        std::unique_ptr<Log> log(LogFactory::create(name));
        std::unique_ptr<Results> results(ResultsFactory::create(name));
        std::unique_ptr<VfPrinter> printer(PrinterFactory::create(name));
        // All six factories must agree: each makes an object for a known name, and none does for
        // an unknown one.
        for (bool made :
             {bool(device), bool(config), bool(run), bool(log), bool(results), bool(printer)})
            QCOMPARE(made, known);
        // The device reports back the very name it was made by, e.g. "DRAVO 2".
        if (device)
            QCOMPARE(device->productName(), name);
        // The dosimeter has no exposure components.
        QVERIFY(!std::unique_ptr<ExposureComponent>(FactoryExposureComponent::create(name)));
    }

    // The extension matches in either case, and a path with no extension makes no file.
    void extensions_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("made");
        QTest::newRow(".drv") << "/data/day 1.drv" << true;
        QTest::newRow(".DRV") << "/data/day 1.DRV" << true;
        QTest::newRow("none") << "/data/day 1" << false;
    }

    void extensions()
    {
        QFETCH(QString, fileName);
        QFETCH(bool, made);
        std::unique_ptr<VfFile> file(FileFactory::createByExtension(fileName));
        QCOMPARE(bool(file), made);
    }

    // createByName takes fileName by reference and appends ".drv". The second call, given a name
    // that already ends in ".drv", leaves it as "/data/day 1.drv" rather than doubling the
    // extension.
    void extensionAppendedOnce()
    {
        QString fileName = "/data/day 1";
        std::unique_ptr<VfFile> file(FileFactory::createByName("DRAVO 2", fileName));
        QVERIFY(file);
        QCOMPARE(fileName, QString("/data/day 1.drv"));
        std::unique_ptr<VfFile> again(FileFactory::createByName("DRAVO 2", fileName));
        QCOMPARE(fileName, QString("/data/day 1.drv"));
        QCOMPARE(again->baseName(), QString("day 1"));
    }

    void dosimeterFileRefusesAnotherModel()
    {
        const QJsonObject device{{"name", "BEMARI"}, {"SN", "1"}};
        // The envelope names BEMARI both as the device and in the run, so the .drv file's
        // readHeader must turn it down.
        const QByteArray content = DataFileEnvelope::encode(
            DataFileEnvelope::document("1", device, {QJsonObject{{"deviceName", "BEMARI"}}}));
        std::unique_ptr<VfFile> file(FileFactory::createByExtension("/data/x.drv"));
        QVERIFY(!file->readHeader(content));
        QCOMPARE(file->status(), 2);
    }

    void runOfAnotherModelIsRefused_data()
    {
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QJsonValue>("runDeviceName");
        QTest::addColumn<bool>("opened");
        // Each model maps to its sibling in the same family, and a run of that sibling must be
        // refused.
        const QMap<QString, QString> otherOfFamily{
            {"BEMARI", "BEMARI+"},         {"BEMARI+", "BEMARI"},
            {"KESTRUM 2", "KESTRUM 4"},    {"KESTRUM 4", "KESTRUM 2"},
            {"TOLVAR 3 PLUS", "TOLVAR 4"}, {"TOLVAR 4", "TOLVAR 3 PLUS"}};
        // Entries without makeFile are skipped, since no file can be written for them.
        for (const ModelEntry &entry : ModelRegistry::instance().entries()) {
            if (!entry.makeFile)
                continue;
            // The extension is kept as UTF-8 bytes so that constData stays valid while addRow
            // formats the tag, e.g. ".drv, empty".
            const QByteArray extension = entry.extension.toUtf8();
            // Starts a row tagged with the extension and the case name and fills the extension
            // column. Each caller then adds the run's device name and whether the file should
            // open.
            const auto row = [&](const char *name) -> QTestData & {
                return QTest::addRow("%s, %s", extension.constData(), name) << entry.extension;
            };
            row("its own model") << QJsonValue(entry.productName) << true;
            if (otherOfFamily.contains(entry.productName))
                row("the other model of its family")
                    << QJsonValue(otherOfFamily.value(entry.productName)) << false;
            // RUMO stands for another family, except for RUMO itself, which gets DRAVO 2, so the
            // name is never the entry's own.
            const QString otherFamily = entry.productName == "RUMO" ? "DRAVO 2" : "RUMO";
            row("a model of another family") << QJsonValue(otherFamily) << false;
            // An overlong name, an empty one, a number and an absent key must each be refused.
            row("256 characters") << QJsonValue(QString(256, 'X')) << false;
            row("empty") << QJsonValue("") << false;
            row("not a text") << QJsonValue(4) << false;
            row("missing") << QJsonValue(QJsonValue::Undefined) << false;
        }
    }

    // A run names the model that recorded it, and the pages of a file's
    // model show only runs of that model: a file whose run names another
    // model, or none, is refused as invalid rather than opened onto a page
    // that shows nothing.
    void runOfAnotherModelIsRefused()
    {
        QFETCH(QString, extension);
        QFETCH(QJsonValue, runDeviceName);
        QFETCH(bool, opened);
        // The entry is found from the file name's extension alone.
        const ModelEntry *entry = ModelRegistry::instance().byFileName(extension);
        QVERIFY(entry);
        QTemporaryDir dir;
        const QString path = dir.filePath("run" + extension);
        // The written file is of the entry's model while its run names runDeviceName; write
        // returns 0 when it succeeds.
        QCOMPARE(VfFile::write(path, modelDataFile(entry->productName, runDeviceName)), 0);
        Core core;
        QSignalSpy invalid(&core, &Core::invalidFile);
        core.parseFile(path);
        // A refusal emits invalidFile exactly once and leaves no experiment and an empty devName.
        QCOMPARE(invalid.count(), opened ? 0 : 1);
        QCOMPARE(core.currentExperiment() != nullptr, opened);
        QCOMPARE(core.devName(), opened ? entry->productName : QString());
        if (opened) {
            QCOMPARE(core.currentExperiment()->deviceName(), entry->productName);
            // Its samples are read in the background.
            WAIT_VERIFY(core.samples()->property("ready").toBool());
        }
    }
};

// QTEST_MAIN supplies main, and the moc include is needed because the Q_OBJECT class is declared
// in this .cpp file.
QTEST_MAIN(TestRegistry)
#include "tst_registry.moc"
