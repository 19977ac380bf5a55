#include "VfFile.h"

#include "CalibrationCertificate.h"
#include "DataFileCensus.h"
#include "DataFileEnvelope.h"
#include "DataFileStream.h"
#include "Device.h"
#include "DeviceDateTime.h"
#include "DeviceFactory.h"
#include "Experiment.h"
#include "FileMemoryBound.h"
#include "MemoryPages.h"
#include "WholeFile.h"

#include <QFileInfo>

#include <memory>
#include <utility>

namespace {

// The member of a document that holds its instrument.
QString infoKey()
{
    return QStringLiteral("Info");
}

} // namespace

VfFile::VfFile(const QString &fileName)
    : QFile(fileName)
{
    const QFileInfo info(fileName);
    m_path = info.path();
    m_baseName = info.completeBaseName();
}

VfFile::VfFile(const QString &fileName, const QString &productName)
    : VfFile(fileName)
{
    m_productName = productName;
}

bool VfFile::openForReading()
{
    const QFileInfo info(fileName());
    if (!info.isFile() || info.size() > MaxSize)
        return false;
    return open(QIODevice::ReadOnly);
}

QByteArray VfFile::readContent()
{
    // Read in one go into room made for the whole file; whatever the file
    // has grown by since is read after it. The room's pages are made present
    // in one call before the read rather than faulted in one by one by it
    // (half the read's time for a day's file). They are not advised into
    // huge pages: once a day's work has fragmented memory, the kernel
    // compacts it for them on first touch, which took longer than the page
    // faults saved.
    QByteArray content;
    const qint64 expected = size();
    if (expected > 0 && expected <= MaxSize) {
        content.reserve(int(expected));
        content.resize(int(expected));
        MemoryPages::makePresent(content.data(), expected);
        content.resize(int(qMax<qint64>(0, read(content.data(), expected))));
    }
    content += readAll();
    return content;
}

bool VfFile::readDocument(QJsonObject &root)
{
    const std::optional<DataFileEnvelope::Status> status =
        DataFileEnvelope::decode(*this, MaxSize, root, m_samplesMaker.get(), admission());
    if (!status) {
        // Text only a whole read judges (see DataFileStream): the content is
        // held whole, and its text beside it.
        seek(0);
        if (!admitsText(DataFileStream::decodedBytes(size()), size())) {
            m_status = TooLarge;
            return false;
        }
        return decodeEnvelope(readContent(), root);
    }
    if (*status != DataFileEnvelope::Ok) {
        m_status = *status;
        return false;
    }
    return true;
}

bool VfFile::decodeEnvelope(QByteArray content, QJsonObject &root)
{
    const DataFileEnvelope::Status status =
        DataFileEnvelope::decode(std::move(content), root, m_samplesMaker.get(), admission());
    if (status != DataFileEnvelope::Ok) {
        m_status = status;
        return false;
    }
    return true;
}

DataFileEnvelope::Admission VfFile::admission()
{
    DataFileEnvelope::Admission admission;
    admission.text = [this](qint64 textBytes, qint64 otherBytes) {
        return admitsText(textBytes, otherBytes);
    };
    admission.json = [this](const QByteArray &json) { return admits(json); };
    return admission;
}

DataFileCensus VfFile::census(const QByteArray &json) const
{
    return DataFileCensus::of(json, shownList().key, textList().key, Experiment::samplesKey(),
                              m_samplesMaker ? m_samplesMaker->key() : QString());
}

DataFileCensus::Costs VfFile::memoryCosts() const
{
    DataFileCensus::Costs costs;
    costs.runBytes = runBytes();
    costs.shownElementBytes = shownList().elementBytes;
    costs.textElementBytes = textList().elementBytes;
    costs.sample = sampleCost();
    costs.readingThreads = QThread::idealThreadCount();
    return costs;
}

qint64 VfFile::contentMemory(const QByteArray &json) const
{
    return census(json).memoryBytes(memoryCosts());
}

bool VfFile::admitsText(qint64 textBytes, qint64 otherBytes)
{
    // The least any file whose text is this long takes: the text and what
    // any file's page and report take.
    m_refusal = FileMemoryBound::shortage(DataFileCensus::PageBytes + textBytes + otherBytes);
    return m_refusal.isEmpty();
}

bool VfFile::admitsReading(const DataFileCensus &counted, bool whole)
{
    // Bounded by its content, the same however it is laid out; then against
    // what is free, beside the text held already.
    const DataFileCensus::Costs costs = memoryCosts();
    m_refusal = FileMemoryBound::refusal(DataFileCensus::PageBytes +
                                             counted.contentMemoryBytes(costs, whole),
                                         counted.contentBytes, -1);
    if (m_refusal.isEmpty())
        m_refusal =
            FileMemoryBound::shortage(counted.memoryBytes(costs, whole) - counted.textBytes);
    return m_refusal.isEmpty();
}

std::optional<JsonReader::Admission> VfFile::admits(const QByteArray &json)
{
    auto counted = std::make_shared<const DataFileCensus>(census(json));
    if (!admitsReading(*counted, !counted->cut()))
        return std::nullopt;
    m_runsMemory = counted->runObjectBytes(memoryCosts());
    JsonReader::Admission admission;
    admission.cutArrays = counted->cutArrays;
    // A text the reader finds it cannot cut as counted is read whole, which
    // may take more.
    if (counted->cut())
        admission.whole = [this, counted] { return admitsReading(*counted, true); };
    return admission;
}

bool VfFile::admitsRuns()
{
    // Once the document is made, the runs' objects made of it have to be
    // free still: a document that took more than was counted is refused
    // here, before the runs are made of it.
    const qint64 runs = std::exchange(m_runsMemory, 0);
    if (runs <= 0)
        return true;
    m_refusal = FileMemoryBound::shortage(runs);
    return m_refusal.isEmpty();
}

Device *VfFile::readHeader(QByteArray content)
{
    QJsonObject root;
    if (!decodeEnvelope(std::move(content), root))
        return nullptr;
    return readHeader(root);
}

QJsonObject VfFile::headerOf(const QJsonObject &root)
{
    return {{infoKey(), root.value(infoKey())}};
}

Device *VfFile::readHeader(const QJsonObject &root)
{
    const QJsonObject device =
        root.value(infoKey()).toObject().value(QStringLiteral("Device")).toObject();
    const QString name = device.value(QStringLiteral("name")).toString();
    if (checkDeviceName(name)) {
        m_status = Malformed;
        return nullptr;
    }
    Device *instrument = DeviceFactory::createByName(name);
    if (!instrument) {
        m_status = Malformed;
        return nullptr;
    }
    instrument->setManufactoryName(device.value(QStringLiteral("manufactory")).toString());
    instrument->setSn(device.value(QStringLiteral("SN")).toString());
    instrument->setFirmware(device.value(QStringLiteral("Fw")).toString());
    const QJsonObject calibration = device.value(QStringLiteral("calibration")).toObject();
    CalibrationCertificate certificate;
    certificate.setCertification(calibration.value(QStringLiteral("certification")).toString());
    certificate.setDate(parseDeviceDateTime(calibration.value(QStringLiteral("date")).toString()));
    instrument->setCalibration(certificate);
    return instrument;
}

Experiment *VfFile::parse(QByteArray content)
{
    QJsonObject root;
    if (!decodeEnvelope(std::move(content), root))
        return nullptr;
    return parseDocument(root);
}

Experiment *VfFile::parseDocument(const QJsonObject &root)
{
    if (!admitsRuns()) {
        m_status = TooLarge;
        if (m_samplesMaker)
            m_samplesMaker->prepare({});
        return nullptr;
    }
    Experiment *head = chainOfRuns(root);
    // Made samples no run took (a run refused, or a document without them).
    if (m_samplesMaker)
        m_samplesMaker->prepare({});
    return head;
}

Experiment *VfFile::chainOfRuns(const QJsonObject &root)
{
    Experiment *head = nullptr;
    const QList<QJsonObject> runs = runObjects(root);
    for (const QJsonObject &object : runs) {
        Experiment *run = parseRun(object);
        // A run names the model that recorded it, and only that model's
        // pages show it: one that names another model, or none, is no run of
        // this file's instrument, and would open a page that shows nothing.
        if (run && checkDeviceName(run->deviceName())) {
            delete run;
            run = nullptr;
        }
        if (!run) {
            if (head)
                head->deleteChain();
            m_status = Malformed;
            return nullptr;
        }
        if (head)
            head->append(run);
        else
            head = run;
    }
    if (!head)
        m_status = Malformed;
    return head;
}

bool VfFile::checkDeviceName(QString name)
{
    return !m_productName.isEmpty() && name != m_productName;
}

Experiment *VfFile::parseRun(const QJsonObject &run)
{
    Q_UNUSED(run)
    return nullptr;
}

qint64 VfFile::runBytes() const
{
    // More than any model's run takes.
    return 4096;
}

VfFile::ListCost VfFile::shownList() const
{
    return {};
}

VfFile::ListCost VfFile::textList() const
{
    return {};
}

DataFileCensus::SampleCost VfFile::sampleCost() const
{
    return {};
}

QList<QJsonObject> VfFile::runObjects(const QJsonObject &root) const
{
    return DataFileEnvelope::runObjects(root);
}

int VfFile::write(const QString &fileName, const QByteArray &content, QString *error)
{
    return WholeFile::write(fileName, content, error) ? 0 : -1;
}

int VfFile::writeParts(const QString &fileName,
                       const std::function<void(const WholeFile::PartWriter &)> &produce,
                       QString *error)
{
    return WholeFile::write(fileName, produce, error) ? 0 : -1;
}
