/*
 * Defines a minimal test model, "TESTMODEL". registerModel adds factories to ModelRegistry for
 * each part: device, config, experiment, log, results, printer, file and exposure component.
 * runText writes run text in the comma-separated forms that TestModelExperiment::parseListEntry,
 * TestModelLog::parseRecord and TestModelResults::parsePage1 accept. The device reads the header
 * page and the config over AT commands. The results and experiments save to JSON and load back.
 * The file and printer record what was called, so tests can check threads, hooks and page counts.
 */
#include "TestModel.h"

#include "ModelRegistry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QThread>
#include <QTime>

namespace TestModel {

const char *const ProductName = "TESTMODEL";
const char *const Extension = ".tsm";

void registerModel()
{
    ModelEntry entry;
    entry.productName = QString::fromLatin1(ProductName);
    entry.extension = QString::fromLatin1(Extension);
    // A probed device hands its identity to the new one; the by-name factory starts from the
    // product name alone.
    entry.makeDevice = [](Device *probed) -> Device * { return new TestModelDevice(probed); };
    entry.makeDeviceByName = []() -> Device * { return new TestModelDevice; };
    entry.makeConfig = []() -> DeviceConfig * { return new TestModelConfig; };
    entry.makeExperiment = []() -> Experiment * { return new TestModelExperiment; };
    entry.makeLog = []() -> Log * { return new TestModelLog; };
    entry.makeResults = []() -> Results * { return new TestModelResults; };
    entry.makePrinter = []() -> VfPrinter * { return new TestModelPrinter; };
    entry.makeFile = [](const QString &fileName) -> VfFile * {
        return new TestModelFile(fileName);
    };
    entry.makeExposureComponent = []() -> ExposureComponent * {
        return new TestModelExposureComponent;
    };
    ModelRegistry::instance().add(entry);
}

RunText runText(int index, int size, const QByteArray &name)
{
    RunText run;
    // Three fields, as parseListEntry requires, so the name must contain no comma.
    run.listEntry = QByteArray::number(index) + ',' + QByteArray::number(size) + ',' + name;
    for (int number = 1; number <= size; ++number)
        run.records.append(QByteArray::number(number) + ',' + QByteArray::number(number * 1.5));
    // The form parsePage1 accepts: first field "1" and exactly three fields.
    run.page1 = "1," + QByteArray::number(index) + ',' + name;
    run.page8 = "8," + QByteArray::number(index) + ",3700,3600,100,90,USER";
    return run;
}

} // namespace TestModel

// ------------------------------------------------------------------ config

QJsonObject TestModelConfig::toJson()
{
    return {{QStringLiteral("level"), level}};
}

int TestModelConfig::fromJson(QString json)
{
    const QJsonObject object = QJsonDocument::fromJson(json.toUtf8()).object();
    // A missing or non-numeric level returns -1 and leaves level as it was.
    if (!object.value(QStringLiteral("level")).isDouble())
        return -1;
    level = object.value(QStringLiteral("level")).toInt();
    return 0;
}

// ------------------------------------------------------------------ device

TestModelDevice::TestModelDevice(Device *probed)
{
    // Either way, the device starts with a fresh TestModelConfig.
    if (probed)
        adoptProbedDevice(probed);
    else
        setProductName(QString::fromLatin1(TestModel::ProductName));
    setConfig(new TestModelConfig);
}

Results *TestModelDevice::readExperimentHeader(Experiment *run)
{
    bool sent = false;
    const QByteArray reply =
        exchange("AT+VFXPHDR=1," + QByteArray::number(run->index()) + "\r\n", &sent);
    // A reply that was not sent returns nullptr without emitting busy. A final code of -2 emits
    // busy as well as returning nullptr.
    if (!sent || finalLineCode(reply) != 0) {
        if (finalLineCode(reply) == -2)
            emit busy();
        return nullptr;
    }
    auto *results = new TestModelResults;
    // Page 1 must parse before the common header is read. On any failure the new results are
    // deleted, so the caller gets nullptr and holds nothing.
    if (results->parsePage1(informationText(reply, "\r\n+VFXPHDR: ")) != 0) {
        delete results;
        return nullptr;
    }
    if (failsOptionalPart(readCommonHeader(results, run->index()))) {
        delete results;
        return nullptr;
    }
    return results;
}

int TestModelDevice::readConfig()
{
    bool sent = false;
    const QByteArray reply = exchange("AT+VFTSTCFG?\r\n", &sent);
    // -3 marks an exchange that was never sent; other failures return the reply's final code.
    if (!sent)
        return -3;
    const int code = finalLineCode(reply);
    if (code != 0)
        return code;
    auto *config = new TestModelConfig;
    // A non-numeric level reads as 0. The new config replaces the one held before.
    config->level = informationText(reply, "\r\n+VFTSTCFG: ").toInt();
    setConfig(config);
    return 0;
}

int TestModelDevice::writeConfig()
{
    auto *testConfig = qobject_cast<TestModelConfig *>(config());
    // -1 when the current config is not a TestModelConfig.
    if (!testConfig)
        return -1;
    bool sent = false;
    const QByteArray reply =
        exchange("AT+VFTSTCFG=" + QByteArray::number(testConfig->level) + "\r\n", &sent);
    return sent ? finalLineCode(reply) : -3;
}

// --------------------------------------------------------------------- log

int TestModelLog::parseRecord(QByteArray record)
{
    // The prefix and line feeds are stripped before splitting, so "+VFRDXP: 3,4.5\n" gives number
    // 3 and value "4.5".
    record.replace("+VFRDXP: ", "");
    record.replace("\n", "");
    const QList<QByteArray> fields = record.split(',');
    // The wrong field count returns 1, not the -1 the other parsers use.
    if (fields.size() != 2)
        return 1;
    number = fields.at(0).toInt();
    value = QString::fromLatin1(fields.at(1));
    return 0;
}

QJsonObject TestModelLog::toJson()
{
    return {{QStringLiteral("n"), number}, {QStringLiteral("value"), value}};
}

void TestModelLog::fromJson(const QJsonObject &json)
{
    number = json.value(QStringLiteral("n")).toInt();
    value = json.value(QStringLiteral("value")).toString();
}

// ----------------------------------------------------------------- results

int TestModelResults::parsePage1(const QByteArray &text)
{
    const QList<QByteArray> fields = text.split(',');
    if (fields.size() != 3 || fields.at(0) != "1")
        return -1;
    label = QString::fromLatin1(fields.at(2));
    return 0;
}

QJsonObject TestModelResults::toJson()
{
    QJsonObject json{{QStringLiteral("label"), label},
                     {QStringLiteral("workingHours"), workingHours}};
    // The common fields are written into the same object, next to label and workingHours.
    writeCommonJson(json);
    return json;
}

void TestModelResults::fromJson(const QJsonObject &json)
{
    label = json.value(QStringLiteral("label")).toString();
    workingHours = json.value(QStringLiteral("workingHours")).toString();
    readCommonJson(json);
}

int TestModelResults::refreshWorkingHours(QString json)
{
    const QString hours = QJsonDocument::fromJson(json.toUtf8())
                              .object()
                              .value(QStringLiteral("workingHours"))
                              .toString();
    // Only an "hh:mm" time that QTime accepts replaces workingHours. A value such as "25:00"
    // returns -1 and changes nothing.
    if (!QTime::fromString(hours, QStringLiteral("hh:mm")).isValid())
        return -1;
    workingHours = hours;
    return 0;
}

int TestModelResults::refreshExposureComponent(QJsonObject component)
{
    // Each call appends one event, and a missing "event" key appends 0. Tests can then count and
    // order the refreshes.
    refreshedEvents.append(component.value(QStringLiteral("event")).toInt());
    return 0;
}

int TestModelResults::refreshGeneralData(QJsonObject data)
{
    generalDataType = data.value(QStringLiteral("datatype")).toString();
    return 0;
}

int TestModelResults::applyExposureComponents(Experiment *chainHead)
{
    Q_UNUSED(chainHead)
    ++applied;
    return 0;
}

// -------------------------------------------------------------- experiment

void TestModelExperiment::copyHeader(const Experiment *entry)
{
    Experiment::copyHeader(entry);
    // The name is copied only from another TestModelExperiment; other experiments keep the base
    // copy alone.
    if (auto *listed = qobject_cast<const TestModelExperiment *>(entry))
        name = listed->name;
}

int TestModelExperiment::parseListEntry(QByteArray line)
{
    const QList<QByteArray> fields = line.split(',');
    // Exactly three fields, so a name containing a comma fails with -1.
    if (fields.size() != 3)
        return -1;
    setIndex(fields.at(0).toInt());
    setSize(fields.at(1).toInt());
    name = QString::fromLatin1(fields.at(2));
    return 0;
}

QJsonObject TestModelExperiment::toJson()
{
    QJsonObject json{{QStringLiteral("index"), index()},
                     {QStringLiteral("size"), size()},
                     {QStringLiteral("name"), name},
                     {samplesKey(), logListJson()}};
    // "results" is written only when the run holds results, and fromJson reads it back only when
    // the key is present.
    if (results())
        json.insert(QStringLiteral("results"), results()->toJson());
    return json;
}

TestModelExperiment *TestModelExperiment::fromJson(const QJsonObject &json)
{
    // Only the index is required. A missing size reads as 0, and missing names or samples give an
    // empty name or no logs.
    if (!json.value(QStringLiteral("index")).isDouble())
        return nullptr;
    auto *run = new TestModelExperiment;
    run->setDeviceName(QString::fromLatin1(TestModel::ProductName));
    run->setIndex(json.value(QStringLiteral("index")).toInt());
    run->setSize(json.value(QStringLiteral("size")).toInt());
    run->name = json.value(QStringLiteral("name")).toString();
    QList<Log *> records;
    const QJsonArray logsJson = json.value(samplesKey()).toArray();
    for (const QJsonValue &value : logsJson) {
        auto *log = new TestModelLog;
        log->fromJson(value.toObject());
        records.append(log);
    }
    run->setLogs(records);
    if (json.contains(QStringLiteral("results"))) {
        auto *results = new TestModelResults;
        results->fromJson(json.value(QStringLiteral("results")).toObject());
        run->setResults(results);
    }
    return run;
}

// -------------------------------------------------------- exposure component

void TestModelExposureComponent::loadFromExperiment(Experiment *run)
{
    m_event = run ? run->index() : -1;
}

// -------------------------------------------------------------------- file

TestModelFile::TestModelFile(const QString &fileName)
    : VfFile(fileName, QString::fromLatin1(TestModel::ProductName))
{
}

// Atomic, so a test thread can read parsedOn and set the rebuilding hook while parseRun runs on
// another thread.
std::atomic<QThread *> TestModelFile::parsedOn{nullptr};
std::atomic<void (*)()> TestModelFile::rebuilding{nullptr};

Experiment *TestModelFile::parseRun(const QJsonObject &run)
{
    parsedOn = QThread::currentThread();
    // The hook runs before each run is parsed, after the thread has been recorded.
    if (void (*hook)() = rebuilding.load())
        hook();
    return TestModelExperiment::fromJson(run);
}

// ----------------------------------------------------------------- printer

void TestModelPrinter::setReportOptions(QString json)
{
    QJsonObject options;
    readCommonOptions(json, &options);
    // Missing flags read as false, so a report with no options prints normally.
    fail = options.value(QStringLiteral("fail")).toBool();
    failPainted = options.value(QStringLiteral("failPainted")).toBool();
    chart = options.value(QStringLiteral("chart")).toBool();
}

int TestModelPrinter::print()
{
    // fail stops before beginPainting, so nothing is painted.
    if (fail || beginPainting() != 0)
        return -1;
    // A first page, then one per run, each closed by its bottom band.
    m_pageCount = 1;
    for (Experiment *run = experiment(); run; run = run->next())
        ++m_pageCount;
    // The bottom band is measured before any page is drawn.
    measureBottomBand();
    drawTopBand();
    painter()->resetTransform();
    painter()->drawText(20, 40, productName() + QLatin1Char(' ') + sn());
    // With chart set, print hands an empty task to onGuiThread; the task draws nothing.
    if (chart)
        onGuiThread([] {});
    for (Experiment *run = experiment(); run; run = run->next()) {
        // finishPage closes the previous page before each run's page is labelled.
        finishPage();
        painter()->resetTransform();
        painter()->drawText(20, 40, QStringLiteral("run %1").arg(run->index()));
    }
    drawBottomBand();
    // failPainted reports -1 only after every page has been painted.
    return failPainted ? -1 : 0;
}
