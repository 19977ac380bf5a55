#pragma once

// The runs the report benchmarks write: every model's longest run with every
// section of its report on, made as the report tests make them.

#include "RunChain.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

class BenchReportRuns
{
public:
    // Every model with a report.
    static const QStringList &models();
    // A run of `samples` samples of `model`, or none when it could not be
    // made; `options` receives the report's options with every section on,
    // writing to `pdf`.
    static RunChain make(const QString &model, int samples, const QString &pdf,
                         QJsonObject *options);
    // The report's options of `model` with every section on, writing to `pdf`.
    static QJsonObject everySection(const QString &model, const QString &pdf);
};
