#include "ModelDataFile.h"

#include "DataFileEnvelope.h"
#include "Device.h"
#include "DeviceFactory.h"
#include "Experiment.h"
#include "ExperimentFactory.h"
#include "ResultsFactory.h"

#include <memory>

QByteArray modelDataFile(const QString &productName, const QJsonValue &runDeviceName)
{
    std::unique_ptr<Device> device(DeviceFactory::createByName(productName));
    std::unique_ptr<Experiment> run(ExperimentFactory::create(productName));
    if (!device || !run)
        return {};
    device->setSn(QStringLiteral("1000"));
    run->setDeviceName(productName);
    run->setResults(ResultsFactory::create(productName));
    QJsonObject runJson = run->toJson();
    if (runDeviceName.isUndefined())
        runJson.remove(QStringLiteral("deviceName"));
    else
        runJson.insert(QStringLiteral("deviceName"), runDeviceName);
    return DataFileEnvelope::encode(
        DataFileEnvelope::document(QStringLiteral("1"), device->toJson(), {runJson}));
}
