#include "Core.h"

#include "BackgroundPriority.h"
#include "BuildInfo.h"
#include "CalibrationCertificate.h"
#include "CautiousQuestions.h"
#include "CutTexts.h"
#include "DataFileEnvelope.h"
#include "Device.h"
#include "DeviceConfig.h"
#include "DeviceFactory.h"
#include "Experiment.h"
#include "ExperimentFactory.h"
#include "ExposureComponent.h"
#include "ExposureTimeList.h"
#include "FactoryDeviceConfig.h"
#include "FactoryExposureComponent.h"
#include "FileFactory.h"
#include "FittingMessages.h"
#include "Interface.h"
#include "JsonText.h"
#include "Log.h"
#include "ModelRegistry.h"
#include "PortOpenFailure.h"
#include "PrinterFactory.h"
#include "QmlFileName.h"
#include "RecordReading.h"
#include "ReplacementFile.h"
#include "Results.h"
#include "ResultsFactory.h"
#include "Schedule.h"
#include "Shake.h"
#include "TextLimit.h"
#include "VfFile.h"
#include "VfPrinter.h"
#include "VfSamples.h"
#include "WindowRoom.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlEngine>
#include <QScopedValueRollback>
#include <QSerialPortInfo>
#include <QThread>
#include <QUrl>
#include <QWindow>

#include <cerrno>
#include <memory>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace {

constexpr int kVersionMajor = 1;
constexpr int kVersionMinor = 0;
constexpr int kMaxSchedules = 10;
constexpr int kSearchEventsMs = 100;
// The identity replies are a few bytes: a probed port gets this long for each,
// so that one that never falls silent holds the search only briefly.
constexpr int kProbeReplyLimitMs = 2000;
constexpr int kEraseEventsMs = 800;
constexpr int kProgressEventsMs = 100;
// How long Core's end waits for a report's worker between two rounds of the
// work the worker asked of this thread.
constexpr int kReportWaitMs = 20;

// Extra ports to probe after the system's own, separated by colons.
const char *const kExtraPortsVariable = "VALTRIX_EXTRA_PORTS";
// "0" leaves the system's own ports alone (a machine whose serial port is its
// console, or a test that must probe only the ports it names).
const char *const kSystemPortsVariable = "VALTRIX_SYSTEM_PORTS";

QString compact(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QStringList portsToProbe()
{
    QStringList ports;
    if (qEnvironmentVariable(kSystemPortsVariable) != QLatin1String("0")) {
        const QList<QSerialPortInfo> system = QSerialPortInfo::availablePorts();
        for (const QSerialPortInfo &port : system)
            ports.append(port.systemLocation());
    }
    const QString extra = qEnvironmentVariable(kExtraPortsVariable);
    ports.append(extra.split(QLatin1Char(':'), Qt::SkipEmptyParts));
    return ports;
}

// The edited schedules are Core's own copies: the device keeps owning (and
// replacing) its schedule list.
Schedule *copySchedule(const Schedule *schedule)
{
    if (schedule->unreadable())
        return Schedule::unreadableSlot(schedule->index());
    QJsonObject json = schedule->toJson();
    json.insert(QStringLiteral("pausable"), schedule->pausable());
    auto *copy = new Schedule;
    copy->setMaxDuration(schedule->maxDuration());
    copy->fromJson(json);
    copy->setIndex(schedule->index());
    return copy;
}

// The runs a worker rebuilt from a file, until the GUI thread takes them;
// deleted with the worker's end when they never are (Core going first).
struct ParsedRuns
{
    Experiment *head = nullptr;

    ParsedRuns() = default;
    ParsedRuns(const ParsedRuns &) = delete;
    ParsedRuns &operator=(const ParsedRuns &) = delete;
    ~ParsedRuns()
    {
        if (head)
            head->deleteChain();
    }

    Experiment *take() { return std::exchange(head, nullptr); }
};

} // namespace

Core::Core(QObject *parent)
    : QObject(parent)
    , m_samples(new VfSamples(this))
    , m_exposureTimes(new ExposureTimeList(this))
{
    FreedMemory::mapLargeBuffersApart();
    // Too late when threads have allocated already (main sets it first).
    FreedMemory::limitHeaps();
    // The questions the pages ask about the user's files take Enter as No.
    new CautiousQuestions(this);
    // Whatever a message names wraps inside the screen, a long word too.
    new FittingMessages(this);
    // The sample columns are read with many short-lived values.
    connect(m_samples, &VfSamples::readyChanged, this, [this] {
        holdReleaseWhileBusy();
        if (m_samples->isReady())
            m_freedMemory.release();
    });
    connect(m_samples, &VfSamples::fillingChanged, this, &Core::holdReleaseWhileBusy);
    m_retiredRelease.setInterval(0);
    connect(&m_retiredRelease, &QTimer::timeout, this, &Core::deleteRetiredSlice);
}

Core::~Core()
{
    // The worker reads the chain or the file until it ends; meanwhile it may
    // wait for the charts it hands to this thread, so that the calls posted
    // here are served. Its end, posted too, is not run: it would show or tell
    // what is about to go, and collect the worker under this loop.
    m_leaving = true;
    if (m_worker) {
        while (!m_worker->wait(kReportWaitMs))
            QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        takeInWork();
        delete m_worker;
        m_worker = nullptr;
    }
    // What the work made goes with its end (a file's runs, its document),
    // and the report's printer before the chain it read.
    m_workerEnd = nullptr;
    m_reportPrinter.reset();
    joinDocumentRelease();
    retireChain();
    deleteRetiredNow();
    delete m_pendingResults;
    delete m_dataFile;
    delete m_device;
    clearDeviceList();
    clearExperimentList();
    clearVirtualSchedules();
}

// ---------------------------------------------------------------- properties

QVariant Core::deviceList() const
{
    return QVariant::fromValue(m_deviceList);
}

QVariant Core::experimentList() const
{
    return QVariant::fromValue(m_experimentList);
}

QVariant Core::virtualSchedulelist() const
{
    return QVariant::fromValue(m_virtualScheduleList);
}

QVariant Core::expCompList() const
{
    QList<QObject *> components;
    if (!m_device || !m_experiment)
        return QVariant::fromValue(components);
    for (Experiment *run = m_experiment->first(); run; run = run->next()) {
        ExposureComponent *component = FactoryExposureComponent::create(m_device->productName());
        if (!component) {
            qDeleteAll(components);
            return QVariant::fromValue(QList<QObject *>());
        }
        component->loadFromExperiment(run);
        components.append(component);
    }
    for (QObject *component : qAsConst(components))
        QQmlEngine::setObjectOwnership(component, QQmlEngine::JavaScriptOwnership);
    return QVariant::fromValue(components);
}

void Core::loadExposureTimes()
{
    m_exposureTimes->load(m_device ? m_experiment : nullptr,
                          m_device ? m_device->productName() : QString());
}

QObject *Core::exposureTimes() const
{
    return m_exposureTimes;
}

QString Core::devName() const
{
    return m_device ? m_device->productName() : QString();
}

QVariant Core::device() const
{
    return QVariant::fromValue(m_device ? m_device->toJson() : QJsonObject());
}

QString Core::experiment() const
{
    return compact(m_experiment ? m_experiment->toJson() : QJsonObject());
}

QString Core::experimentSummary() const
{
    return compact(m_experiment ? m_experiment->summaryJson() : QJsonObject());
}

QString Core::runShortfall() const
{
    if (!m_experiment)
        return QString();
    return faultsOf(*m_experiment);
}

QString Core::faultsOf(const Experiment &run)
{
    QStringList told{run.recordTally().text(), CutTexts::runText(run)};
    told.removeAll(QString());
    return told.join(QStringLiteral("; "));
}

int Core::textLimit() const
{
    return TextLimit::MaxCharacters;
}

QObject *Core::samples() const
{
    return m_samples;
}

QString Core::configuration() const
{
    DeviceConfig *config = m_device ? m_device->config() : nullptr;
    return compact(config ? config->toJson() : QJsonObject());
}

QString Core::calib() const
{
    return compact(m_device ? m_device->calibration().toJson() : QJsonObject());
}

QString Core::version() const
{
    return QStringLiteral("%1.%2").arg(kVersionMajor).arg(kVersionMinor);
}

QString Core::builtDate() const
{
    // __DATE__ pads a one-digit day with a blank: "Oct  9 2021".
    return QString::fromLatin1(__DATE__).simplified() + QStringLiteral(" - ") +
           QString::fromLatin1(__TIME__);
}

QString Core::builtYear() const
{
    return QString::fromLatin1(__DATE__).right(4);
}

QString Core::revision() const
{
    return buildRevision();
}

QString Core::coreBits() const
{
    return QStringLiteral("%1 Bits").arg(VALTRIX_POINTER_BITS);
}

QString Core::buildRevision()
{
    return QStringLiteral("%1").arg(QString::fromLatin1(VALTRIX_REVISION).toInt());
}

// ------------------------------------------------------------ device state

bool Core::refuseWhileTalking()
{
    if (!m_talking && !m_worker)
        return false;
    emit deviceBusy();
    return true;
}

int Core::noDeviceCode() const
{
    return m_deviceDropped ? -3 : -1;
}

bool Core::linkLost()
{
    if (!m_device || m_device->linkError() == 0)
        return false;
    dropLinkState();
    return true;
}

int Core::talk(const std::function<int(Device *)> &operation)
{
    if (!m_device)
        return noDeviceCode();
    const int code = operation(m_device);
    return linkLost() ? -3 : code;
}

void Core::dropLinkState()
{
    emit deviceDisconnected();
    retireChain();
    delete m_pendingResults;
    m_pendingResults = nullptr;
    delete m_dataFile;
    m_dataFile = nullptr;
    // The device talks through a probed device's link, which goes below: drop
    // it first so that nothing is left holding that link.
    replaceDevice(nullptr);
    m_deviceDropped = true;
    clearDeviceList();
    emit devListUpdate();
    clearExperimentList();
    emit experimentListUpdate();
    clearVirtualSchedules();
}

void Core::replaceDevice(Device *device)
{
    if (m_device == device)
        return;
    // The schedules being edited are those of the instrument that goes: no
    // window may list them, or send them, as another instrument's.
    clearVirtualSchedules();
    delete m_device;
    m_device = device;
    m_deviceDropped = false;
}

bool Core::usesLinkOf(const QObject *probed) const
{
    const auto *entry = qobject_cast<const Device *>(probed);
    return m_device && entry && m_device != entry && m_device->interface() == entry->interface();
}

void Core::dropDeviceUsingProbedLinks()
{
    if (!m_device)
        return;
    // A device whose link has already gone is of no further use either.
    bool usesProbedLink = !m_device->interface();
    for (const QObject *probed : qAsConst(m_deviceList))
        usesProbedLink = usesProbedLink || usesLinkOf(probed);
    if (!usesProbedLink)
        return;
    replaceDevice(nullptr);
    m_deviceDropped = true;
}

void Core::clearDeviceList()
{
    qDeleteAll(m_deviceList);
    m_deviceList.clear();
}

void Core::clearExperimentList()
{
    qDeleteAll(m_experimentList);
    m_experimentList.clear();
    m_experimentListRead = false;
}

void Core::clearVirtualSchedules()
{
    if (!m_virtualScheduleList.isEmpty())
        replaceVirtualSchedules({});
}

void Core::replaceVirtualSchedules(const QList<QObject *> &schedules)
{
    // The window lets go of the schedules it lists before they are deleted:
    // its rows would read them gone, and a list of new schedules that took
    // their places in memory would seem to it the list it shows already.
    const QList<QObject *> old = std::exchange(m_virtualScheduleList, schedules);
    emit scheduleListUpdate();
    qDeleteAll(old);
}

void Core::retireChain()
{
    // Nothing may show the runs once they are gone.
    Experiment *run = m_experiment;
    setCurrentExperiment(nullptr);
    // The records belong to the runs.
    m_recordList.clear();
    if (!run)
        return;
    m_retiredChains.append(run->first());
    m_retiredRelease.start();
}

void Core::deleteRetiredSlice()
{
    // A few milliseconds' worth of runs (a file may list hundreds of
    // thousands), from the tail of the chain retired last, then of the
    // longest runs' samples: theirs go with the others'.
    constexpr int kRunsPerSlice = 4000;
    constexpr int kLogsPerSlice = 4000;
    for (int deleted = 0; deleted < kRunsPerSlice && !m_retiredChains.isEmpty(); ++deleted) {
        Experiment *head = m_retiredChains.last();
        Experiment *run = head->last();
        if (run == head)
            m_retiredChains.removeLast();
        m_retiredLogs += run->takeLogs();
        delete run;
    }
    const int from = qMax(0, m_retiredLogs.size() - kLogsPerSlice);
    for (int i = from; i < m_retiredLogs.size(); ++i)
        delete m_retiredLogs.at(i);
    m_retiredLogs.erase(m_retiredLogs.begin() + from, m_retiredLogs.end());
    if (m_retiredChains.isEmpty() && m_retiredLogs.isEmpty()) {
        m_retiredRelease.stop();
        // A worker's end releases anyway: a release while it runs would
        // hold its heap amid the worker's allocations.
        if (!m_worker)
            m_freedMemory.release();
    }
}

void Core::deleteRetiredNow()
{
    for (Experiment *head : qAsConst(m_retiredChains))
        head->deleteChain();
    m_retiredChains.clear();
    qDeleteAll(m_retiredLogs);
    m_retiredLogs.clear();
    m_retiredRelease.stop();
}

void Core::setCurrentExperiment(Experiment *run)
{
    m_experiment = run;
    m_samples->setRun(run);
}

void Core::showRecordsOf(const Experiment *run)
{
    m_recordList.clear();
    if (!run)
        return;
    const QList<Log *> logs = run->logs();
    for (Log *log : logs)
        m_recordList.append(log);
}

void Core::emitPlace(void (Core::*signal)(int))
{
    if (m_experiment)
        emit(this->*signal)(m_experiment->chainPlace());
}

// ------------------------------------------------------- search and selection

void Core::findDevices()
{
    if (refuseWhileTalking())
        return;
    const QScopedValueRollback<bool> talking(m_talking, true);
    dropDeviceUsingProbedLinks();
    clearDeviceList();
    emit devListUpdate();

    const QStringList ports = portsToProbe();
    const int count = ports.size();
    QList<PortOpenFailure> unopened;
    for (int i = 1; i <= count; ++i) {
        emit findingDevices(i * 100.0 / count);
        QCoreApplication::processEvents(QEventLoop::AllEvents, kSearchEventsMs);
        const QString &port = ports.at(i - 1);
        auto probed = std::make_unique<Device>();
        Interface *link = probed->interface();
        link->setReplyLimit(kProbeReplyLimitMs);
        if (probed->open(port) != 0) {
            if (const auto failure =
                    PortOpenFailure::of(port, link->openError(), link->openErrorString()))
                unopened.append(*failure);
            continue;
        }
        if (probed->readIdentity() != 0 || probed->manufactoryName() != QLatin1String("valtrix"))
            continue;
        link->setReplyLimit(Interface::DefaultReplyLimitMs);
        m_deviceList.append(probed.release());
    }
    emit devListUpdate();
    if (m_deviceList.isEmpty() && !unopened.isEmpty())
        emit portsNotOpened(PortOpenFailure::message(unopened));
    emit findDeviceFinished();
}

int Core::createDevice(int idx)
{
    if (refuseWhileTalking())
        return -2;
    const QScopedValueRollback<bool> talking(m_talking, true);
    if (idx < 0 || idx >= m_deviceList.size())
        return -1;
    auto *entry = qobject_cast<Device *>(m_deviceList.at(idx));
    Interface *link = entry ? entry->interface() : nullptr;
    QSerialPort *port = link ? link->serialPort() : nullptr;
    if (!port || port->error() != QSerialPort::NoError) {
        if (usesLinkOf(entry)) {
            replaceDevice(nullptr);
            m_deviceDropped = true;
        }
        m_deviceList.removeAt(idx);
        delete entry;
        emit devListUpdate();
        emit deviceDisconnected();
        return -3;
    }

    replaceDevice(DeviceFactory::create(entry));
    if (!m_device) {
        emit unsupportedDevice();
        return -1;
    }
    connect(m_device, &Device::dataRegisterProgessUpdate, this, &Core::updateProgressBar);
    connect(m_device, &Device::busy, this, &Core::deviceIsBusy);
    return m_device->readServiceConfig();
}

int Core::setTimeNow()
{
    if (refuseWhileTalking())
        return -2;
    const QScopedValueRollback<bool> talking(m_talking, true);
    return talk([](Device *device) { return device->setClock(QDateTime::currentDateTime()); });
}

int Core::eraseMemory()
{
    if (refuseWhileTalking())
        return -2;
    const QScopedValueRollback<bool> talking(m_talking, true);
    if (!m_device)
        return noDeviceCode();
    emit eraseStarted();
    QCoreApplication::processEvents(QEventLoop::AllEvents, kEraseEventsMs);
    const int code = talk([](Device *device) { return device->eraseMemory(); });
    if (code == 0) {
        clearExperimentList();
        // The memory is empty now: so is the list, truly.
        m_experimentListRead = true;
        emit experimentListUpdate();
    }
    return code;
}

void Core::updateProgressBar(double progress)
{
    QCoreApplication::processEvents(QEventLoop::AllEvents, kProgressEventsMs);
    emit progressBarUpdated(progress);
}

void Core::deviceIsBusy()
{
    emit deviceBusy();
}

void Core::serialErrorOcurred(QSerialPort::SerialPortError error)
{
    // Serial errors reach Core through the device's recorded link error.
    Q_UNUSED(error)
}

// ------------------------------------------------------ run list and download

int Core::findExperiments()
{
    if (refuseWhileTalking())
        return -2;
    const QScopedValueRollback<bool> talking(m_talking, true);
    if (!m_device)
        return noDeviceCode();
    clearExperimentList();
    emit experimentListUpdate();
    int code = 0;
    m_experimentList = m_device->readExperimentList(&code);
    m_device->releaseExperimentList();
    if (linkLost())
        return -3;
    // A list that could not be read is no empty memory: the page must say so.
    if (code != 0)
        clearExperimentList();
    m_experimentListRead = code == 0;
    emit experimentListUpdate();
    return code;
}

int Core::createExperiment(QString idxList)
{
    if (refuseWhileTalking())
        return -2;
    const QScopedValueRollback<bool> talking(m_talking, true);
    if (!m_device)
        return noDeviceCode();
    const QJsonDocument document = QJsonDocument::fromJson(idxList.toUtf8());
    const QJsonArray indexes = document.array();
    if (!document.isArray() || indexes.isEmpty())
        return -1;
    m_device->clearStopRequest();
    // The runs go into a chain of their own: the chain shown (another
    // model's file, say) stays whole until a run has arrived to replace it,
    // and a download that brings none leaves it as it was.
    Experiment *downloaded = nullptr;
    int code = 0;
    for (const QJsonValue &index : indexes) {
        code = downloadRun(index.toInt(), downloaded);
        if (code != 0)
            break;
    }
    // After a lost link there is nothing left to show. Any other failure
    // keeps the runs downloaded before it, and the pages show them.
    if (code == -3 || !downloaded) {
        if (downloaded)
            downloaded->deleteChain();
        return code;
    }
    Experiment *last = downloaded->last();
    retireChain();
    setCurrentExperiment(downloaded);
    showRecordsOf(last);
    const QVariantList shortfall = shortfallOf(downloaded, indexes);
    const QString instrumentCuts =
        m_device ? CutTexts::instrumentText(m_device->cutTexts(), m_device->unreadTexts())
                 : QString();
    if (!shortfall.isEmpty() || !instrumentCuts.isEmpty())
        emit downloadShortfall(instrumentCuts, shortfall);
    emit expCompListUpdate();
    emit dataRegisterListUpdate();
    emitPlace(&Core::experimentUpdated);
    return code;
}

QVariantList Core::shortfallOf(Experiment *downloaded, const QJsonArray &indexes)
{
    QVariantList runs;
    int at = 0;
    for (Experiment *run = downloaded; run && at < indexes.size(); run = run->next(), ++at) {
        const QString faults = faultsOf(*run);
        if (!faults.isEmpty())
            runs.append(QVariantMap{{QStringLiteral("entry"), indexes.at(at).toInt()},
                                    {QStringLiteral("faults"), faults}});
    }
    return runs;
}

int Core::closeExperiment()
{
    if (m_talking || m_worker)
        return -2;
    retireChain();
    m_freedMemory.release();
    return 0;
}

void Core::stopDownload()
{
    if (m_device)
        m_device->requestStop();
}

int Core::downloadRun(int entryIndex, Experiment *&chain)
{
    if (!m_device)
        return noDeviceCode();
    if (entryIndex < 0 || entryIndex >= m_experimentList.size())
        return -1;
    const QString productName = m_device->productName();
    std::unique_ptr<Experiment> run(ExperimentFactory::create(productName));
    if (!run)
        return -1;
    delete m_pendingResults;
    m_pendingResults = ResultsFactory::create(productName);
    if (!m_pendingResults)
        return -1;
    run->setDeviceName(productName);
    run->copyHeader(qobject_cast<Experiment *>(m_experimentList.at(entryIndex)));

    int code = 0;
    // The texts of the records and the header cut to the length of a text
    // are the run's to tell.
    const TextLimit::Notebook cut;
    // The replies are the records' text: the run keeps what it read of them.
    // A block short or out of order is kept as it came, a record repeated
    // once, and told.
    const QList<QByteArray> replies = m_device->readExperimentData(run.get(), &code);
    if (linkLost())
        return -3;
    if (code != 0 || RecordReading::readAndTally(*run, replies) != 0 || !m_device) {
        delete m_pendingResults;
        m_pendingResults = nullptr;
        if (!m_device)
            return noDeviceCode();
        return code == -2 ? -2 : -1;
    }

    // The header pages give the run's results in place of the empty ones.
    Results *results = m_device->readExperimentHeader(run.get());
    delete m_pendingResults;
    m_pendingResults = results;
    if (linkLost())
        return -3;
    // A header given up on a busy instrument is told as BUSY, whichever page
    // the model was reading.
    if (!m_pendingResults)
        return m_device && m_device->lastReplyBusy() ? -2 : -1;
    run->setResults(m_pendingResults);
    m_pendingResults = nullptr;
    run->addCutTexts(cut.fields());

    if (chain)
        chain->append(run.release());
    else
        chain = run.release();
    return 0;
}

void Core::nextExp()
{
    // A background save or report reads the current run.
    if (refuseWhileTalking())
        return;
    moveTo(m_experiment ? m_experiment->next() : nullptr);
}

void Core::prevExp()
{
    if (refuseWhileTalking())
        return;
    moveTo(m_experiment ? m_experiment->prev() : nullptr);
}

void Core::moveTo(Experiment *run)
{
    // At either end of the chain there is nowhere to go.
    if (!run)
        return;
    setCurrentExperiment(run);
    showRecordsOf(m_experiment);
    emit dataRegisterListUpdate();
    emitPlace(&Core::resultsUpdated);
}

// ------------------------------------------- configuration, calibration, schedules

int Core::acquireConfiguration()
{
    if (refuseWhileTalking())
        return -2;
    const QScopedValueRollback<bool> talking(m_talking, true);
    const int code = talk([](Device *device) { return device->readConfig(); });
    // No device, or the link went with the read.
    if (!m_device)
        return code;
    const int calibration = talk([](Device *device) { return device->readCalibration(); });
    if (!m_device)
        return -3;
    // An instrument that holds no certificate answers ERROR; any other
    // failure leaves the page without the certificate it asked for.
    if (code == 0 && calibration != 0 && calibration != -1)
        return calibration;
    if (code == 0) {
        emit configurationUpdated();
        emit calibrationUpdated();
    }
    return code;
}

int Core::sndConfiguration(QString cfg)
{
    if (refuseWhileTalking())
        return -2;
    const QScopedValueRollback<bool> talking(m_talking, true);
    if (!m_device)
        return noDeviceCode();
    std::unique_ptr<DeviceConfig> config(FactoryDeviceConfig::create(m_device->productName()));
    if (!config || config->fromJson(cfg) != 0) {
        emit configurationError();
        return -1;
    }
    m_device->setConfig(config.release());
    return talk([](Device *device) { return device->writeConfig(); });
}

int Core::sndCalibration(QString calib)
{
    if (refuseWhileTalking())
        return -2;
    const QScopedValueRollback<bool> talking(m_talking, true);
    if (!m_device)
        return noDeviceCode();
    // Text that is no certificate must not overwrite the instrument's one
    // with an empty record.
    CalibrationCertificate certificate;
    if (certificate.fromJson(calib) != 0)
        return -1;
    const QString refusal = sentTextRefusal(
        certificate.instrumentText(),
        tr("The certificate may hold only Latin-1 characters, no double quote next to a comma and "
           "no line break"),
        tr("The certificate may hold at most %1 characters"));
    if (!refusal.isEmpty()) {
        emit calibrationError(refusal);
        return -1;
    }
    return talk([&certificate](Device *device) { return device->writeCalibration(certificate); });
}

int Core::acquireScheduleList()
{
    if (refuseWhileTalking())
        return -2;
    const QScopedValueRollback<bool> talking(m_talking, true);
    const int code = talk([](Device *device) { return device->readSchedules(); });
    if (code != 0)
        return code;
    QList<QObject *> copies;
    for (const Schedule *schedule : m_device->scheduleList())
        copies.append(copySchedule(schedule));
    replaceVirtualSchedules(copies);
    return 0;
}

int Core::sndScheduleList(QString cfg)
{
    if (refuseWhileTalking())
        return -2;
    const QScopedValueRollback<bool> talking(m_talking, true);
    if (!m_device)
        return noDeviceCode();
    bool isObject = false;
    QList<Schedule *> schedules = Device::schedulesFromJson(cfg, scheduleMaxDuration(), &isObject);
    if (!isObject)
        return -1;
    // A slot that could not be read stays as the instrument holds it,
    // whatever the page sends: it still takes its place among the ten.
    QList<Schedule *> unreadable;
    for (Schedule *held : m_device->scheduleList()) {
        if (held->unreadable())
            unreadable.append(held);
    }
    // Every schedule passes the checks of the schedule form, or nothing is
    // sent: the instrument would run what it is given.
    for (int i = 0; i < schedules.size(); ++i) {
        const QString refusal = scheduleRefusal(*schedules.at(i), unreadable + schedules.mid(0, i));
        if (!refusal.isEmpty()) {
            qDeleteAll(schedules);
            emit scheduleError(refusal);
            return -1;
        }
    }
    m_device->setScheduleList(unreadable + schedules);
    return talk([](Device *device) { return device->writeSchedules(); });
}

int Core::scheduleMaxDuration() const
{
    DeviceConfig *config = m_device ? m_device->config() : nullptr;
    return config ? config->maxExperimentDuration() : DeviceConfig::DefaultMaxExperimentDuration;
}

QString Core::scheduleRefusal(const Schedule &candidate, const QList<Schedule *> &others) const
{
    if (others.size() >= kMaxSchedules)
        return tr("The dosimeter support up to 10 schedules") + QLatin1Char('.');
    if (!candidate.fitsMaxDuration())
        return tr("The experiment is too long") + QLatin1Char('.');
    if (!candidate.isFree(others))
        return tr("The schedule is not available") + QLatin1Char('.');
    return sentTextRefusal(candidate.label(),
                           tr("The schedule label may hold only Latin-1 characters, no double "
                              "quote next to a comma and no line break"),
                           tr("The schedule label may hold at most %1 characters"));
}

QString Core::sentTextRefusal(const QString &text, const QString &unquotable,
                              const QString &tooLong)
{
    switch (Device::sentTextFault(text)) {
    case Device::TextFault::Unquotable:
        return unquotable + QLatin1Char('.');
    case Device::TextFault::TooLong:
        return tooLong.arg(TextLimit::MaxCharacters) + QLatin1Char('.');
    case Device::TextFault::None:
        break;
    }
    return QString();
}

void Core::addSchedule(QString schedule)
{
    const QJsonObject json = QJsonDocument::fromJson(schedule.toUtf8()).object();
    QList<Schedule *> others;
    for (QObject *object : qAsConst(m_virtualScheduleList))
        others.append(qobject_cast<Schedule *>(object));
    auto candidate = std::make_unique<Schedule>();
    candidate->setMaxDuration(scheduleMaxDuration());
    candidate->fromJson(json);
    const QString refusal = scheduleRefusal(*candidate, others);
    if (!refusal.isEmpty()) {
        emit scheduleError(refusal);
        return;
    }
    m_virtualScheduleList.append(candidate.release());
    emit scheduleOk();
    emit scheduleListUpdate();
}

void Core::removeSchedule(int idx)
{
    // A slot that could not be read is not the user's to clear unseen.
    const auto *schedule = qobject_cast<Schedule *>(m_virtualScheduleList.value(idx));
    if (!schedule || schedule->unreadable()) {
        emit scheduleListUpdate();
        return;
    }
    // Out of the list the window reads before it is deleted.
    const std::unique_ptr<QObject> removed(m_virtualScheduleList.takeAt(idx));
    emit scheduleListUpdate();
}

// ------------------------------------------------- data files and reports

QString Core::prepareSave(const QString &fileName)
{
    if (!m_device || !m_experiment) {
        refuseWrite(-1, tr("No runs are open: there is nothing to save."));
        return QString();
    }
    QString path = QmlFileName::toLocalPath(fileName);
    delete m_dataFile;
    m_dataFile = FileFactory::createByName(m_device->productName(), path);
    return m_dataFile ? path : QString();
}

int Core::writeDataFile(const QString &path, QString *reason) const
{
    // Each run's samples are made into JSON as its text is written, a chunk
    // at a time: a day's samples held as JSON objects all at once took more
    // than the run and its whole text together.
    QList<QJsonObject> runs;
    std::vector<JsonText::Elements> samples;
    for (Experiment *run = m_experiment->first(); run; run = run->next()) {
        const QList<Log *> logs = run->logs();
        const QJsonObject summary = run->summaryJson();
        // A run that lists its samples elsewhere is written whole.
        if (!logs.isEmpty() && !summary.value(Experiment::samplesKey()).isArray()) {
            runs.append(run->toJson());
            samples.push_back({});
            continue;
        }
        runs.append(summary);
        samples.push_back(
            {logs.size(), [logs](int i) { return QJsonValue(logs.at(i)->toJson()); }});
    }
    const QJsonDocument document =
        DataFileEnvelope::document(buildRevision(), m_device->toJson(), runs);
    return VfFile::writeParts(
        path,
        [&](const WholeFile::PartWriter &write) {
            DataFileEnvelope::writeParts(document, Experiment::samplesKey(), std::move(samples),
                                         write);
        },
        reason);
}

int Core::saveOutcome(const QString &path, int written, const QString &reason)
{
    if (written == 0) {
        if (!reason.isEmpty())
            emit writeNote(writeNoteText(path, reason));
        return 0;
    }
    emit writeError(writeProblem(path, reason));
    emit openFileError(m_device ? m_device->productName() : QString());
    return -1;
}

int Core::refuseWrite(int code, const QString &reason)
{
    emit writeError(reason);
    return code;
}

int Core::refuseWriteWhileWorking()
{
    return refuseWrite(-2, tr("Other work is still under way (a file, a report or the "
                              "instrument): try again once it is done."));
}

int Core::saveExperimentToFile(QString fileName)
{
    if (m_worker)
        return refuseWriteWhileWorking();
    const QString path = prepareSave(fileName);
    if (path.isEmpty())
        return -1;
    QString reason;
    return saveOutcome(path, writeDataFile(path, &reason), reason);
}

int Core::startSaveExperimentToFile(QString fileName)
{
    if (m_worker || m_talking)
        return refuseWriteWhileWorking();
    const QString path = prepareSave(fileName);
    if (path.isEmpty())
        return -1;
    struct Outcome
    {
        int written = -1;
        QString reason;
    };
    const auto outcome = std::make_shared<Outcome>();
    newWorker(
        [this, path, outcome] {
            // The file's text is made in parts, each taken and freed in the
            // pages of the one before, as a report's pages are.
            FreedMemory::keepLargeBuffersInHeap();
            outcome->written = writeDataFile(path, &outcome->reason);
            FreedMemory::mapLargeBuffersApart();
        },
        [this, path, outcome] {
            emit fileSaved(saveOutcome(path, outcome->written, outcome->reason));
        })
        ->start();
    return 0;
}

QString Core::writeProblem(const QString &path, const QString &reason)
{
    // The path as it is now explains only the system's refusals; what the
    // file layer found itself (a link not followed, a folder moved or
    // replaced meanwhile) is told as it is, wherever the path leads now.
    bool refusedBySystem = reason.isEmpty();
    for (const int error : {ENOENT, ENOTDIR, EACCES, EPERM, EROFS})
        refusedBySystem = refusedBySystem || reason == qt_error_string(error);
    const QString text = tr("\"%1\" could not be written.").arg(QDir::toNativeSeparators(path));
    if (!refusedBySystem)
        return text + QLatin1Char(' ') + reason;
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    if (!folder.isDir())
        return tr("The folder \"%1\" does not exist.")
            .arg(QDir::toNativeSeparators(folder.filePath()));
    // A file system mounted read-only refuses every user alike.
    if (::access(QFile::encodeName(folder.filePath()).constData(), W_OK) != 0 && errno == EROFS)
        return tr("The folder \"%1\" is read-only.")
            .arg(QDir::toNativeSeparators(folder.filePath()));
    if (!folder.isWritable() || (file.exists() && !file.isWritable()))
        return tr("There is no permission to write \"%1\".").arg(QDir::toNativeSeparators(path));
    return reason.isEmpty() ? text : text + QLatin1Char(' ') + reason;
}

QString Core::writeNoteText(const QString &path, const QString &note)
{
    return tr("\"%1\" was written.").arg(QDir::toNativeSeparators(path)) + QLatin1Char(' ') + note;
}

bool Core::openDataFile(const QString &fileName)
{
    const QString path = QmlFileName::toLocalPath(fileName);
    delete m_dataFile;
    m_dataFile = FileFactory::createByExtension(path);
    m_invalidFileReason.clear();
    if (!m_dataFile || !m_dataFile->openForReading()) {
        const QFileInfo file(path);
        if (m_dataFile && file.isFile() && file.size() > VfFile::MaxSize)
            m_invalidFileReason = tr("It is larger than %1 MB, more than any data file holds.")
                                      .arg(VfFile::MaxSize >> 20);
        retireChain();
        emit invalidFile();
        return false;
    }
    emit fileReadStarted();
    return true;
}

void Core::parseFile(QString fileName)
{
    if (refuseWhileTalking())
        return;
    const QScopedValueRollback<bool> talking(m_talking, true);
    if (!openDataFile(fileName))
        return;
    retireChain();
    QJsonObject root;
    m_dataFile->readDocument(root);
    m_dataFile->close();
    Experiment *runs =
        m_dataFile->status() == VfFile::Ok ? m_dataFile->parseDocument(root) : nullptr;
    // The runs are shown once their document is let go of (its memory
    // estimate counts on it).
    root = VfFile::headerOf(root);
    showFileDocument(root, runs);
}

int Core::startParseFile(QString fileName)
{
    if (refuseWhileTalking())
        return -2;
    if (!openDataFile(fileName))
        return -1;
    VfFile *file = m_dataFile;
    const auto root = std::make_shared<QJsonObject>();
    const auto runs = std::make_shared<ParsedRuns>();
    QThread *home = thread();
    // The file object is the worker's until it ends: nothing deletes it
    // while work runs in the background.
    newWorker(
        [file, root, runs, home] {
            const bool decoded = file->readDocument(*root);
            file->close();
            if (!decoded)
                return;
            // The samples of a day, rebuilt here rather than on the GUI
            // thread, where they held the window for half a second.
            runs->head = file->parseDocument(*root);
            if (runs->head)
                runs->head->moveChainToThread(home);
            // Let go of here, before the page shows the runs: the memory
            // a file is let through with counts on it.
            *root = VfFile::headerOf(*root);
            // And given back: left to a later release, on a busy machine
            // the page was built while the reading's freed blocks still
            // stood in the workers' heap, up to 25 MB past the estimate.
            FreedMemory::releaseHere();
        },
        [this, root, runs] {
            showFileDocument(*root, runs->take());
            releaseDocument(std::move(*root));
        })
        ->start();
    // The runs shown until now go while the file is read and decoded.
    retireChain();
    return 0;
}

void Core::showFileDocument(const QJsonObject &root, Experiment *runs)
{
    const bool decoded = m_dataFile->status() == VfFile::Ok;
    replaceDevice(decoded ? m_dataFile->readHeader(root) : nullptr);
    if (m_device)
        setCurrentExperiment(runs);
    else
        retireUnshownChain(runs);

    if (m_dataFile->status() != VfFile::Ok) {
        if (m_dataFile->status() == VfFile::TooLarge)
            m_invalidFileReason = m_dataFile->refusal();
        retireChain();
        replaceDevice(nullptr);
        delete m_dataFile;
        m_dataFile = nullptr;
        emit invalidFile();
    } else if (m_experiment) {
        showRecordsOf(m_experiment);
        emit expCompListUpdate();
        emitPlace(&Core::experimentUpdated);
    }
    emit fileReadFinished();
}

void Core::retireUnshownChain(Experiment *runs)
{
    if (!runs)
        return;
    m_retiredChains.append(runs);
    m_retiredRelease.start();
}

void Core::releaseDocument(QJsonObject &&document)
{
    joinDocumentRelease();
    try {
        m_documentRelease = std::thread([document = std::move(document)]() mutable {
            BackgroundPriority::lowerCurrentThread();
            // The last reference goes here, not on the GUI thread.
            document = QJsonObject();
        });
    } catch (const std::system_error &) {
        // No thread could be started (a process short of address space):
        // the document goes here.
        document = QJsonObject();
    }
}

void Core::joinDocumentRelease()
{
    if (m_documentRelease.joinable())
        m_documentRelease.join();
}

std::unique_ptr<VfPrinter> Core::reportPrinter(const QString &options)
{
    if (!m_device || !m_experiment) {
        refuseWrite(-1, tr("No run is open: there is nothing to report."));
        return nullptr;
    }
    std::unique_ptr<VfPrinter> printer(PrinterFactory::create(m_device->productName()));
    if (!printer) {
        emit unsupportedDevice();
        return nullptr;
    }
    printer->setProductName(m_device->productName());
    printer->setSn(m_device->sn());
    printer->setCalibration(m_device->calibration());
    printer->setReportOptions(options);
    printer->setExperiment(m_experiment->first());
    return printer;
}

int Core::writeReport(VfPrinter *printer)
{
    // The PDF is ended whatever the painting gave, so that the thread that
    // painted it also finishes it; a report whose pages failed leaves every
    // old file as it was, as its failure says.
    const int printed = printer->print();
    const int ended = printed == 0 ? printer->endPainting() : printer->abandonPainting();
    if (printer->stopped())
        return ReportStopped;
    return printed != 0 || ended != 0 ? -1 : 0;
}

int Core::reportOutcome(VfPrinter *printer, int result)
{
    // A save cut short before, which the report finished as it began, is
    // told whatever becomes of the report.
    const QString finished = printer->finishedNote();
    if (result == ReportStopped) {
        if (!finished.isEmpty())
            emit writeNote(finished);
        return result;
    }
    // A report that was not painted or not finished must reach the user as a
    // failure, with the reason when it is the file.
    if (result != 0) {
        emit writeError(writeProblem(printer->failedFileName(), printer->failedReason()));
        if (!finished.isEmpty())
            emit writeNote(finished);
        return -1;
    }
    if (!printer->writeNote().isEmpty())
        emit writeNote(writeNoteText(printer->reportFileName(), printer->writeNote()));
    if (!printer->openReport()) {
        QStringList written;
        for (const QString &file : printer->outputFileNames())
            written.append(QDir::toNativeSeparators(file));
        emit reportNotOpened(written.join(QLatin1Char('\n')));
    }
    return 0;
}

QStringList Core::existingReportFiles(const QString &options) const
{
    std::unique_ptr<VfPrinter> printer(m_device ? PrinterFactory::create(m_device->productName())
                                                : nullptr);
    if (!printer)
        return {};
    printer->setReportOptions(options);
    QStringList existing;
    for (const QString &file : printer->outputFileNames()) {
        const QString replaced = replacedFileText(file, file);
        if (!replaced.isEmpty())
            existing.append(replaced);
    }
    return existing;
}

QStringList Core::existingDataFiles(const QString &fileName, bool asked) const
{
    if (!m_device)
        return {};
    const QString path =
        FileFactory::dataFileName(m_device->productName(), QmlFileName::toLocalPath(fileName));
    const QString shown = QDir::toNativeSeparators(path);
    const QString replaced = replacedFileText(path, shown);
    if (replaced.isEmpty() || (asked && replaced == shown))
        return {};
    return {replaced};
}

QString Core::replacedFileText(const QString &path, const QString &shown)
{
    struct stat own;
    if (::lstat(QFile::encodeName(path).constData(), &own) != 0)
        return QString();
    if (!S_ISLNK(own.st_mode))
        return shown;
    // The file replaced is the one the link leads to: the question names
    // it, as the user says yes only to what is named.
    ReplacementFile file(path);
    if (!file.resolve())
        return QString();
    const QString target = QDir::toNativeSeparators(QFile::decodeName(file.target()));
    if (file.oldInode() == 0)
        return tr("%1, a link to %2, which does not exist yet").arg(shown, target);
    return tr("%1, a link to %2").arg(shown, target);
}

QString Core::productOfFile(const QString &fileName) const
{
    const ModelEntry *entry =
        ModelRegistry::instance().byFileName(QmlFileName::toLocalPath(fileName));
    return entry ? entry->productName : QString();
}

QVariantMap Core::windowRoom(QObject *window) const
{
    return WindowRoom::of(qobject_cast<QWindow *>(window));
}

int Core::generateReport(QString options)
{
    // A download appends to the chain while it waits for the instrument, and
    // a lost link deletes it.
    if (m_worker || m_talking)
        return refuseWriteWhileWorking();
    const std::unique_ptr<VfPrinter> printer = reportPrinter(options);
    if (!printer)
        return -1;
    return reportOutcome(printer.get(), writeReport(printer.get()));
}

int Core::startReport(QString options)
{
    if (m_worker || m_talking)
        return refuseWriteWhileWorking();
    m_reportPrinter = reportPrinter(options);
    if (!m_reportPrinter)
        return -1;
    VfPrinter *printer = m_reportPrinter.get();
    connect(printer, &VfPrinter::pageWritten, this, &Core::reportProgress, Qt::QueuedConnection);
    connect(printer, &VfPrinter::pagesLaidOut, this, &Core::reportPagesLaidOut,
            Qt::QueuedConnection);
    // The printer belongs to the worker while it writes (it parents what it
    // makes), and comes back with the report.
    QThread *home = thread();
    QThread *worker = newWorker(
        [this, printer, home] {
            m_reportResult = writeReport(printer);
            printer->moveToThread(home);
        },
        [this] {
            const std::unique_ptr<VfPrinter> written = std::move(m_reportPrinter);
            const int result = reportOutcome(written.get(), m_reportResult);
            emit reportRunningChanged();
            emit reportFinished(result);
        });
    printer->moveToThread(worker);
    emit reportRunningChanged();
    emit reportProgress(0, 0);
    worker->start();
    return 0;
}

void Core::stopReport()
{
    // The printer is the worker's, but its stop is asked for from any thread.
    if (m_worker && m_reportPrinter)
        m_reportPrinter->requestStop();
}

QThread *Core::newWorker(const std::function<void()> &work, std::function<void()> end)
{
    m_workDone = false;
    m_worker = QThread::create([this, work] {
        BackgroundPriority::lowerCurrentThread();
        Shake::pause(Shake::Point::WorkerStart);
        work();
        Shake::pause(Shake::Point::WorkerEnd);
        m_workDone.store(true, std::memory_order_release);
    });
    m_workerEnd = std::move(end);
    holdReleaseWhileBusy();
    // Queued: the worker has returned by the time Core collects it.
    connect(m_worker, &QThread::finished, this, &Core::endBackgroundWork, Qt::QueuedConnection);
    return m_worker;
}

void Core::takeInWork()
{
    // The thread's end, waited for, already orders its work before what
    // follows, but through a lock inside Qt that thread checkers cannot see:
    // the flag the work set last says the same where they can.
    m_workDone.load(std::memory_order_acquire);
}

void Core::endBackgroundWork()
{
    // Core's own end collects the worker.
    if (!m_worker || m_leaving)
        return;
    m_worker->wait();
    takeInWork();
    delete m_worker;
    m_worker = nullptr;
    // What the worker posted before it ended (a report's pages) comes first.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    std::function<void()> end = std::move(m_workerEnd);
    m_workerEnd = nullptr;
    end();
    // The end held what the worker made: a file's document, a report's pages.
    end = nullptr;
    holdReleaseWhileBusy();
    m_freedMemory.release();
}

void Core::holdReleaseWhileBusy()
{
    m_freedMemory.setHeld(m_worker || !m_samples->isReady() || m_samples->isFilling());
}

// ------------------------------------------------------------ result refresh

void Core::refreshWorkingHours(QString expParam)
{
    if (m_worker)
        return;
    Results *results = m_experiment ? m_experiment->results() : nullptr;
    if (results && results->refreshWorkingHours(expParam) == 0)
        emitPlace(&Core::resultsUpdated);
}

void Core::refreshPartialResults(QString exposureComponentList)
{
    if (!m_experiment || m_worker)
        return;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(exposureComponentList.toUtf8(), &error);
    // Valid JSON of another shape is ignored; text that is no JSON at all
    // counts as no components.
    if (error.error == QJsonParseError::NoError && !document.isArray())
        return;
    Experiment *head = m_experiment->first();
    // The components of each run index, in their order, each run given those
    // of its index at once: a walk of the chain for each component (there is
    // one a run) would cost the square of a long chain.
    QHash<int, QList<QJsonObject>> componentsOfIndex;
    const QJsonArray components = document.array();
    for (const QJsonValue &value : components) {
        const QJsonObject component = value.toObject();
        componentsOfIndex[component.value(QStringLiteral("event")).toInt()].append(component);
    }
    for (Experiment *run = head; run; run = run->next()) {
        const auto found = componentsOfIndex.constFind(run->index());
        if (found != componentsOfIndex.cend() && run->results())
            run->results()->refreshExposureComponents(*found);
    }
    setCurrentExperiment(head);
    if (head->results())
        head->results()->applyExposureComponents(head);
    emitPlace(&Core::resultsUpdated);
}

void Core::refreshGeneralData(QString generalData)
{
    const QJsonDocument document = QJsonDocument::fromJson(generalData.toUtf8());
    Results *results = m_experiment ? m_experiment->results() : nullptr;
    if (document.isNull() || !results || m_worker)
        return;
    results->refreshGeneralData(document.object());
    results->applyExposureComponents(m_experiment);
    emitPlace(&Core::resultsUpdated);
}
