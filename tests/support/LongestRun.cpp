/*
 * Makes a run of one-second samples for a model, choosing the report-run maker by the model's
 * name. Every model gets the same fixed start time. A name that no branch matches falls through to
 * a RUMO chain download.
 */
#include "LongestRun.h"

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
    // Any name ending in '4' gives Tolvar4; any other gives Tolvar3Plus.
    return model.endsWith(QLatin1Char('4')) ? SimulatedTolvarRuns::Model::Tolvar4
                                            : SimulatedTolvarRuns::Model::Tolvar3Plus;
}

} // namespace

Experiment *makeModelRun(const QString &model, int samples)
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
        // The exposure is set only on a run that was made, so a null run is passed on as it is.
        if (run)
            QuillonReportRun::setExposures(run, {QStringLiteral("04:00")});
        return run;
    }
    if (model.startsWith(QLatin1String("KESTRUM"))) {
        const bool four = model.endsWith(QLatin1Char('4'));
        SimulatedKestrumRuns::Header header;
        header.sampleSeconds = 1;
        // Only names ending in '4' get three expansion boards and the KESTRUM 4 run.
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
    // "RUMO" and any name not matched above come here, as a single download of `samples`.
    return RumoReportChain::download({samples}, start);
}
