#include "BenchReportRuns.h"

#include "BemariReportRun.h"
#include "DeviceDateTime.h"
#include "Dravo2ReportRun.h"
#include "Experiment.h"
#include "KestrumReportRun.h"
#include "QuillonReportRun.h"
#include "RumoReportChain.h"
#include "SimulatedKestrumRuns.h"
#include "TolvarReportRun.h"

namespace {

SimulatedTolvarRuns::Model tolvarModel(const QString &model)
{
    return model.endsWith(QLatin1Char('4')) ? SimulatedTolvarRuns::Model::Tolvar4
                                            : SimulatedTolvarRuns::Model::Tolvar3Plus;
}

// A run of `samples` samples of `model`, owned by the caller.
Experiment *makeRun(const QString &model, int samples)
{
    const QDateTime start = parseDeviceDateTime("24/05/17,08:00:00+00");
    if (model == QLatin1String("DRAVO 2"))
        return Dravo2ReportRun::make(samples, start);
    if (model.startsWith(QLatin1String("BEMARI"))) {
        SimulatedBemariRuns::Header header;
        header.plus = model.endsWith(QLatin1Char('+'));
        header.octaveAnalysis = "1/3";
        return BemariReportRun::make(samples, start, header);
    }
    if (model == QLatin1String("QUILLON")) {
        Experiment *run = QuillonReportRun::make(1, samples, start);
        if (run)
            QuillonReportRun::setExposures(run, {QStringLiteral("04:00")});
        return run;
    }
    if (model.startsWith(QLatin1String("KESTRUM"))) {
        const bool four = model.endsWith(QLatin1Char('4'));
        SimulatedKestrumRuns::Header header;
        header.sampleSeconds = 1;
        header.expansionBoards = four ? 3 : 0;
        const SimulatedInstrument::Run texts =
            four ? SimulatedKestrumRuns::makeKestrum4Run(1, samples, start, header)
                 : SimulatedKestrumRuns::makeKestrum2Run(1, samples, start, header);
        return KestrumReportRun::make(model, texts);
    }
    if (model.startsWith(QLatin1String("TOLVAR"))) {
        SimulatedTolvarRuns::Header header;
        header.sampleSeconds = 1;
        return TolvarReportRun::make(tolvarModel(model), samples, start, header);
    }
    return RumoReportChain::download({samples}, start);
}

} // namespace

QJsonObject BenchReportRuns::everySection(const QString &model, const QString &pdf)
{
    if (model == QLatin1String("DRAVO 2"))
        return Dravo2ReportRun::everySection(pdf);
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
    return RunChain(makeRun(model, samples));
}
