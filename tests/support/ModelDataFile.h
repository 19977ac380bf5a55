#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>

// A data file of a model of the registry, as the application saves it: the
// model's instrument and one run of that model without samples, whose
// "deviceName" is `runDeviceName` (the key left out where it is undefined).
// Empty when the registry does not know the model.
QByteArray modelDataFile(const QString &productName, const QJsonValue &runDeviceName);
