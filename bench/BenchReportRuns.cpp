/*
 * Maps each model that has a report to report options with every section on, writing to a given
 * PDF. It also makes the longest-run chain those report benchmarks render.
 */
#include "BenchReportRuns.h"

#include "BemariReportRun.h"
#include "Dravo2ReportRun.h"
#include "Experiment.h"
#include "KestrumReportRun.h"
#include "LongestRun.h"
#include "QuillonReportRun.h"
#include "RumoReportChain.h"
#include "TolvarReportRun.h"

QJsonObject BenchReportRuns::everySection(const QString &model, const QString &pdf)
{
    // Dispatch is by exact name or by prefix; any name not matched above falls through to the
    // chain report builder.
    if (model == QLatin1String("DRAVO 2"))
        return Dravo2ReportRun::everySection(pdf);
    // Both names with this prefix share one builder, told apart by a trailing '+'.
    if (model.startsWith(QLatin1String("BEMARI")))
        return BemariReportRun::everySection(pdf, model.endsWith(QLatin1Char('+')));
    if (model == QLatin1String("QUILLON"))
        return QuillonReportRun::everySection(pdf);
    if (model.startsWith(QLatin1String("KESTRUM")))
        return KestrumReportRun::everySection(model, pdf);
    if (model.startsWith(QLatin1String("TOLVAR")))
        return TolvarReportRun::everySection(pdf);
    return RumoReportChain::everySection(pdf);
}

const QStringList &BenchReportRuns::models()
{
    static const QStringList names = {
        QStringLiteral("DRAVO 2"),  QStringLiteral("BEMARI"),        QStringLiteral("BEMARI+"),
        QStringLiteral("QUILLON"),  QStringLiteral("KESTRUM 2"),     QStringLiteral("KESTRUM 4"),
        QStringLiteral("TOLVAR 4"), QStringLiteral("TOLVAR 3 PLUS"), QStringLiteral("RUMO"),
    };
    return names;
}

RunChain BenchReportRuns::make(const QString &model, int samples, const QString &pdf,
                               QJsonObject *options)
{
    *options = everySection(model, pdf);
    // options is filled before the run is made, so it is set even when no run results.
    return RunChain(makeModelRun(model, samples));
}
