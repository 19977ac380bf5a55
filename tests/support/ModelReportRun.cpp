/*
 * Gives each report model's run and sections from one product name. models() lists the nine names
 * that make and everySection handle. Both dispatch the name through the same kind of chain of
 * comparisons to the matching report-run type. A name that no branch takes gives null from make
 * and an empty object from everySection.
 */
#include "ModelReportRun.h"

#include "BemariReportRun.h"
#include "Dravo2ReportRun.h"
#include "KestrumReportRun.h"
#include "QuillonReportRun.h"
#include "RumoReportChain.h"
#include "SimulatedKestrumRuns.h"
#include "TolvarReportRun.h"

namespace {

bool isPlus(const QString &productName)
{
    // Only the exact name "BEMARI+" counts as the plus model; "BEMARI" and any other name do not.
    return productName == QLatin1String("BEMARI+");
}

SimulatedTolvarRuns::Model tolvarModel(const QString &productName)
{
    // Only the exact "TOLVAR 4" gives Tolvar4; any other TOLVAR name, such as "TOLVAR 3 PLUS",
    // gives Tolvar3Plus.
    return productName == QLatin1String("TOLVAR 4") ? SimulatedTolvarRuns::Model::Tolvar4
                                                    : SimulatedTolvarRuns::Model::Tolvar3Plus;
}

} // namespace

QStringList ModelReportRun::models()
{
    return {"DRAVO 2",   "BEMARI",        "BEMARI+",  "QUILLON", "KESTRUM 2",
            "KESTRUM 4", "TOLVAR 3 PLUS", "TOLVAR 4", "RUMO"};
}

Experiment *ModelReportRun::make(const QString &productName, int samples, const QDateTime &start)
{
    if (productName == QLatin1String("QUILLON"))
        return QuillonReportRun::make(1, samples, start);
    if (productName == QLatin1String("RUMO"))
        return RumoReportChain::download({samples}, start);
    if (productName == QLatin1String("DRAVO 2"))
        return Dravo2ReportRun::make(samples, start);
    if (productName.startsWith(QLatin1String("TOLVAR")))
        return TolvarReportRun::make(tolvarModel(productName), samples, start);
    // make accepts only the exact KESTRUM names "KESTRUM 2" and "KESTRUM 4", while everySection
    // below passes any name starting with KESTRUM on to KestrumReportRun.
    if (productName == QLatin1String("KESTRUM 2"))
        return KestrumReportRun::make(productName,
                                      SimulatedKestrumRuns::makeKestrum2Run(1, samples, start));
    if (productName == QLatin1String("KESTRUM 4"))
        return KestrumReportRun::make(productName,
                                      SimulatedKestrumRuns::makeKestrum4Run(1, samples, start));
    if (productName.startsWith(QLatin1String("BEMARI"))) {
        SimulatedBemariRuns::Header header;
        header.plus = isPlus(productName);
        return BemariReportRun::make(samples, start, header);
    }
    // A name that none of the checks match gives null.
    return nullptr;
}

QJsonObject ModelReportRun::everySection(const QString &productName, const QString &fileName)
{
    if (productName == QLatin1String("QUILLON"))
        return QuillonReportRun::everySection(fileName);
    if (productName == QLatin1String("RUMO"))
        return RumoReportChain::everySection(fileName);
    if (productName == QLatin1String("DRAVO 2"))
        return Dravo2ReportRun::everySection(fileName);
    if (productName.startsWith(QLatin1String("TOLVAR")))
        return TolvarReportRun::everySection(fileName);
    if (productName.startsWith(QLatin1String("KESTRUM")))
        return KestrumReportRun::everySection(productName, fileName);
    if (productName.startsWith(QLatin1String("BEMARI")))
        return BemariReportRun::everySection(fileName, isPlus(productName));
    // A name that none of the checks match gives an empty object.
    return {};
}
