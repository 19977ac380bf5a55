#pragma once

// Every model as the scene benchmarks drive it: its pages and states, how a
// run is downloaded on its device page, and the wait for its results page.

#include <QList>
#include <QString>
#include <QStringList>

class Core;
class Frames;
class QObject;
class QQuickWindow;

// The longest run of a model (one-second samples).
constexpr int kBenchLongestRun = 32400;

// How a model's run is chosen and downloaded on its device page.
enum class Download
{
    IndexesAndFile,
    CheckThenFile,
    ToggleThenFile,
    ChooseThenSave
};

struct BenchModel
{
    QString productName;
    // Beside the model and the run's length: the simulated instrument's own.
    QStringList simulatorOptions;
    QString deviceState;
    QString devicePage;
    Download download;
    QString resultsState;
    QString resultsPage;
    // The data file's extension.
    QString extension;
    // The page shown first with a new run, when it is not the results page
    // (the vibration meter asks for exposure times first).
    QString firstState = QString();
    QString firstPage = QString();
    // A tab whose charts are drawn when it is brought up: its index in the
    // page's tabBar, and a chart of it (with filledRun when the chart is
    // made then).
    int chartsTab = -1;
    QString tabChart = QString();

    // The simulated instrument's arguments: one run of the longest length.
    QStringList simulatorArguments() const;
};

// Every model, in the order of a day's work.
const QList<BenchModel> &benchModels();

// The models of `names` (all of them for none), in the same order.
QList<BenchModel> benchModelsNamed(const QStringList &names);

// Chooses the first run on `devicePage` as the model's page lets a user
// choose it and downloads it into the data file `fileUrl`: whether the
// download started.
bool startDownload(QObject *devicePage, const BenchModel &model, const QString &fileUrl);

// When core's current run was shown: its results page up, and its charts
// filled (in the benchmark's clock, -1 when not within the wait limit).
struct ShownRun
{
    qint64 pageAt = -1;
    qint64 filledAt = -1;
    // The results page, made anew for every showing.
    QObject *page = nullptr;
};

// The model's results page when it shows core's current run with its
// samples filled, else null; on the page shown first (the exposure times as
// the instrument gave them) it presses "next", as a user does.
QObject *resultsPageShowing(QQuickWindow *window, const Core &core, const BenchModel &model);

// Whether tab `tab` of the model's results page `page`, brought up, shows
// core's current run: its chart filled (a run of no samples may have no
// chart to fill) and its samples read.
bool tabShowing(QObject *page, const Core &core, const BenchModel &model, int tab);

// The model of the scene benchmarks whose files have the extension of
// `path`, or null.
const BenchModel *benchModelOfFile(const QString &path);

// Waits for the model's results page with core's current run and its charts
// filled, answering the page shown first (the exposure times as the
// instrument gave them) on the way.
ShownRun waitForResultsPage(Frames &frames, QQuickWindow *window, const Core &core,
                            const BenchModel &model);
