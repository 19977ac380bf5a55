#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>

// A data file of a model of the registry, as the application saves it: the
// model's instrument and one run of that model without samples, whose
// "deviceName" is `runDeviceName` (the key left out where it is undefined).
// Empty when the registry does not know the model.
QByteArray modelDataFile(const QString &productName, const QJsonValue &runDeviceName);

// A data file of `runs` runs of the model each holding only its name
// ("deviceName"), written compact as a file made by hand may be: a few bytes
// a run, far fewer than the run takes once read.
QByteArray namedRunsDataFile(const QString &productName, int runs);
