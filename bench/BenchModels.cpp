/*
 * Holds the fixed table of models the scene benchmarks drive, and the steps that depend on it. It
 * picks models by name or by a file's registry entry and starts a download in the way each model's
 * device page expects. Each frame, it checks whether the results page and a tab show core's
 * current run fully loaded. waitForResultsPage repeats resultsPageShowing through Frames::waitFor;
 * that check also presses "next" on an intermediate first page, so it is meant to be polled, not
 * called once.
 */
#include "BenchModels.h"

#include "AppScene.h"
#include "BenchScene.h"
#include "Core.h"
#include "ModelRegistry.h"

QStringList BenchModel::simulatorArguments() const
{
    // One run of kBenchLongestRun records (32400), followed by the model's own simulator options,
    // such as the interval or boards.
    return QStringList{"--model", productName, "--runs",
                       "1",       "--records", QString::number(kBenchLongestRun)} +
           simulatorOptions;
}

const QList<BenchModel> &benchModels()
{
    // Entries follow BenchModel's field order, and the fields left out keep their defaults (no
    // first page, chartsTab -1). Two entries set chartsTab to 1 with a chart name, so tabShowing
    // looks for that chart on tab 1.
    static const QList<BenchModel> models = {
        {"DRAVO 2",
         {},
         "Dravo2State",
         "pageDravo2",
         Download::IndexesAndFile,
         "DravoResultsState",
         "pageDravoResults",
         "drv",
         QString(),
         QString(),
         1,
         "noiseChart"},
        {"BEMARI",
         {},
         "BemariState",
         "pageBemari",
         Download::IndexesAndFile,
         "BemariResultsState",
         "pageBemariResults",
         "bmv"},
        {"BEMARI+",
         {},
         "BemariPlusState",
         "pageBemariPlus",
         Download::IndexesAndFile,
         "BemariPlusResultsState",
         "pageBemariPlusResults",
         "bmq"},
        {"QUILLON",
         {},
         "QuillonState",
         "pageQuillon",
         Download::ToggleThenFile,
         "QuillonResultsState",
         "pageQuillonResults",
         "qln",
         "QuillonComponentsState",
         "pageQuillonExposureComponents"},
        {"KESTRUM 2",
         {"--interval", "1"},
         "Kestrum2State",
         "pageKestrum2",
         Download::ChooseThenSave,
         "Kestrum2ResultsState",
         "pageKestrum2Results",
         "ksm"},
        {"KESTRUM 4",
         {"--interval", "1", "--boards", "3"},
         "Kestrum4State",
         "pageKestrum4",
         Download::ChooseThenSave,
         "Kestrum4ResultsState",
         "pageKestrum4Results",
         "ks4"},
        {"TOLVAR 3 PLUS",
         {},
         "TolvarState",
         "pageTolvar",
         Download::ChooseThenSave,
         "TolvarResultsState",
         "pageTolvarResults",
         "tlv"},
        {"TOLVAR 4",
         {},
         "Tolvar4State",
         "pageTolvar4",
         Download::ChooseThenSave,
         "Tolvar4ResultsState",
         "pageTolvar4Results",
         "tl4"},
        {"RUMO",
         {},
         "RumoState",
         "pageRumo",
         Download::CheckThenFile,
         "RumoResultsState",
         "pageRumoResults",
         "rmx",
         QString(),
         QString(),
         1,
         "rumoChart0"},
    };
    return models;
}

QList<BenchModel> benchModelsNamed(const QStringList &names)
{
    QList<BenchModel> models;
    for (const BenchModel &model : benchModels()) {
        // Names match product names exactly; the table's order is kept, not that of names, and
        // unknown names are ignored.
        if (names.isEmpty() || names.contains(model.productName))
            models.append(model);
    }
    return models;
}

bool startDownload(QObject *devicePage, const BenchModel &model, const QString &fileUrl)
{
    // Index 0 picks the first run. Only the final download or save call's result is tested, with 0
    // meaning success; the selection calls' results are ignored.
    switch (model.download) {
    case Download::IndexesAndFile:
        // Here the run index goes as a list in the same call as the file.
        return call(devicePage, "downloadRuns", {QVariantList{0}, fileUrl}).toInt() == 0;
    case Download::CheckThenFile:
        call(devicePage, "check", {0});
        return call(devicePage, "downloadRuns", {fileUrl}).toInt() == 0;
    case Download::ToggleThenFile:
        call(devicePage, "toggleRun", {0});
        return call(devicePage, "downloadRuns", {fileUrl}).toInt() == 0;
    case Download::ChooseThenSave:
        call(devicePage, "chooseRun", {0});
        return call(devicePage, "saveChosenRun", {fileUrl}).toInt() == 0;
    }
    // Reached only for a value outside the enum.
    return false;
}

QObject *resultsPageShowing(QQuickWindow *window, const Core &core, const BenchModel &model)
{
    const QString state = findNamed(window, QStringLiteral("root"))->property("state").toString();
    // While the intermediate page is up, every poll queues "next" and returns null; the results
    // state comes later.
    if (!model.firstState.isEmpty() && state == model.firstState) {
        // Pressed as a user presses it: after the frame, not while it is
        // drawn.
        QMetaObject::invokeMethod(findNamed(window, model.firstPage), "next", Qt::QueuedConnection);
        return nullptr;
    }
    if (state != model.resultsState)
        return nullptr;
    QObject *page = findNamed(window, model.resultsPage);
    const QObject *samples = core.samples();
    // The page counts as shown only when its shownRun equals the samples' runId and filling has
    // ended, so a page still showing an earlier run fails.
    const bool shown = page &&
                       page->property("shownRun").toInt() == samples->property("runId").toInt() &&
                       !samples->property("filling").toBool();
    return shown ? page : nullptr;
}

ShownRun waitForResultsPage(Frames &frames, QQuickWindow *window, const Core &core,
                            const BenchModel &model)
{
    QObject *root = findNamed(window, QStringLiteral("root"));
    ShownRun shown;
    // pageAt is the clock at the first frame check that finds the results state, even before the
    // run shows; filledAt is that frame's time, or -1 once the wait limit passes.
    shown.filledAt = frames.waitFor([&] {
        if (shown.pageAt < 0 && root->property("state").toString() == model.resultsState)
            shown.pageAt = frames.now();
        shown.page = resultsPageShowing(window, core, model);
        return shown.page != nullptr;
    });
    return shown;
}

bool tabShowing(QObject *page, const Core &core, const BenchModel &model, int tab)
{
    const QObject *samples = core.samples();
    // On the charts tab the named chart is checked; on any other tab the page itself is, and a
    // missing filledRun counts as filled.
    QObject *chart = tab == model.chartsTab ? findNamed(page, model.tabChart) : page;
    const QVariant filled = chart ? chart->property("filledRun") : QVariant();
    // A run with no samples may have no chart at all: ready samples with count 0 count as shown
    // once filling has ended.
    const bool nothingToChart =
        !chart && samples->property("ready").toBool() && samples->property("count").toInt() == 0;
    if (nothingToChart)
        return !samples->property("filling").toBool();
    return chart && (!filled.isValid() || filled.toInt() == samples->property("runId").toInt()) &&
           !samples->property("filling").toBool();
}

const BenchModel *benchModelOfFile(const QString &path)
{
    // Null when the registry knows no model for the path, or when its model is not in the bench
    // table.
    const ModelEntry *info = ModelRegistry::instance().byFileName(path);
    for (const BenchModel &each : benchModels()) {
        if (info && each.productName == info->productName)
            return &each;
    }
    return nullptr;
}
