#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QStringList>

class Experiment;

// A run of any model for report tests, made by that model's own report-run
// helper (downloaded from its simulated instrument or read from its texts).
class ModelReportRun
{
public:
    // The product names of every model that prints a report.
    static QStringList models();
    // Run 1 of `productName` with `samples` samples from `start` (the caller
    // owns it), or null when it could not be made.
    static Experiment *make(const QString &productName, int samples, const QDateTime &start);
    // Report options with every switch of the model's report set, writing to
    // `fileName`.
    static QJsonObject everySection(const QString &productName, const QString &fileName);
};
