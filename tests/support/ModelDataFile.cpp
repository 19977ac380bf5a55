/*
 * Builds data files as the application saves them, for tests of the reader. modelDataFile goes
 * through the device, experiment and results factories and DataFileEnvelope. namedRunsDataFile
 * writes the JSON text by hand, encodes it as base64 and ends it with the envelope's line end.
 */
#include "ModelDataFile.h"

#include "DataFileEnvelope.h"
#include "Device.h"
#include "DeviceFactory.h"
#include "Experiment.h"
#include "ExperimentFactory.h"
#include "ResultsFactory.h"

#include <QJsonDocument>

#include <memory>

QByteArray modelDataFile(const QString &productName, const QJsonValue &runDeviceName)
{
    std::unique_ptr<Device> device(DeviceFactory::createByName(productName));
    std::unique_ptr<Experiment> run(ExperimentFactory::create(productName));
    // An unknown model gives an empty array.
    if (!device || !run)
        return {};
    device->setSn(QStringLiteral("1000"));
    run->setDeviceName(productName);
    run->setResults(ResultsFactory::create(productName));
    QJsonObject runJson = run->toJson();
    // Only an undefined value removes the key; any other value, null included, is written as the
    // run's "deviceName".
    if (runDeviceName.isUndefined())
        runJson.remove(QStringLiteral("deviceName"));
    else
        runJson.insert(QStringLiteral("deviceName"), runDeviceName);
    return DataFileEnvelope::encode(
        DataFileEnvelope::document(QStringLiteral("1"), device->toJson(), {runJson}));
}

QByteArray namedRunsDataFile(const QString &productName, int runs)
{
    std::unique_ptr<Device> device(DeviceFactory::createByName(productName));
    if (!device)
        return {};
    // Each run is the same compact text, {"deviceName":"<productName>"}.
    const QByteArray run = QJsonDocument(QJsonObject{{QStringLiteral("deviceName"), productName}})
                               .toJson(QJsonDocument::Compact);
    QByteArray json = "{\"Body\":[";
    // Room is reserved for every run plus its comma, and 1024 bytes more for the closing "Info"
    // part.
    json.reserve(json.size() + (run.size() + 1) * runs + 1024);
    for (int i = 0; i < runs; ++i)
        json += (i > 0 ? "," : "") + run;
    const QJsonObject info{{QStringLiteral("Sw"), QStringLiteral("1")},
                           {QStringLiteral("Device"), device->toJson()}};
    json += "],\"Info\":" + QJsonDocument(info).toJson(QJsonDocument::Compact) + '}';
    // The whole JSON becomes a single base64 line, followed by the line end the envelope picks for
    // that line.
    const QByteArray line = json.toBase64();
    return line + DataFileEnvelope::lineEnd(line);
}
