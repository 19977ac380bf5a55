#include "RumoPrinter.h"

#include "Experiment.h"
#include "PointThinning.h"
#include "VfReportChart.h"
#include "VfReportText.h"
#include "VfSubSuperScript.h"
#include "models/rumo/PhysicalQuantityDescriptor.h"
#include "models/rumo/RumoExpData.h"
#include "models/rumo/RumoLog.h"
#include "models/rumo/RumoResults.h"

#include <QChart>
#include <QDateTimeAxis>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
#include <QValueAxis>

#include <cmath>
#include <limits>

using namespace QtCharts;

namespace {

constexpr int kChartHeight = 150;
// A chart row is shrunk to share the room left on its page, but not below
// this; rows that do not fit even so are left out.
constexpr int kChartMinHeight = 60;
// Items of the configuration and evaluation grids stand three to a column.
constexpr int kItemsPerColumn = 3;
// A row of the grids holds no more columns than this, each a sixth of the
// width: narrower ones would cut the items' words. The columns past it go on
// in further rows below.
constexpr int kMostGridColumns = 6;

QString colon()
{
    return QStringLiteral(": ");
}

QString timeText(const QDateTime &dateTime)
{
    // The instrument's own wall-clock time.
    return dateTime.isValid() ? dateTime.time().toString(QStringLiteral("hh:mm:ss")) : QString();
}

QList<int> indexList(const QJsonValue &value)
{
    QList<int> indexes;
    const QJsonArray array = value.toArray();
    for (const QJsonValue &element : array)
        indexes.append(element.toInt(0));
    return indexes;
}

int columnsFor(int items)
{
    return (items + kItemsPerColumn - 1) / kItemsPerColumn;
}

} // namespace

RumoPrinter::RumoPrinter()
    : VfPrinter(QPrinter::ScreenResolution)
{
    m_reportTitle = tr("Rumo Report");
    m_runTablesNamed = true;
    m_footerText = QStringLiteral(" ");
    // The table and title faces are the framework's.
    m_labelFont = reportFont(QStringLiteral("FreeSans"), 10);
    m_familyFont = reportFont(QStringLiteral("FreeSans"), 9);
}

// ------------------------------------------------------------------ options

void RumoPrinter::setReportOptions(QString json)
{
    QJsonObject options;
    if (!readCommonOptions(json, &options))
        return;
    m_selectedTableColumns = indexList(options.value(QStringLiteral("selectedTableColumnsList")));
    m_ckbChart = options.value(QStringLiteral("ckbChart")).toBool();
    m_selectedCharts = indexList(options.value(QStringLiteral("selectedChartsList")));
    m_ckbMaxMin = options.value(QStringLiteral("ckbMaxMin")).toBool();
    m_ckbAvg = options.value(QStringLiteral("ckbAvg")).toBool();
    m_ckbCalibration = options.value(QStringLiteral("ckbCalibration")).toBool();
}

// ------------------------------------------------------------ helpers

RumoResults *RumoPrinter::resultsOf(const Experiment *run)
{
    return run ? qobject_cast<RumoResults *>(run->results()) : nullptr;
}

QList<int> RumoPrinter::presentQuantities(const QList<int> &selected, const Experiment *run)
{
    const RumoResults *results = resultsOf(run);
    QList<int> present;
    for (int quantity : selected) {
        if (results && results->quantity(quantity))
            present.append(quantity);
    }
    return present;
}

std::optional<double> RumoPrinter::singleValue(const QString &text)
{
    const std::optional<double> value = VfReportText::number(text);
    if (!value)
        return std::nullopt;
    // The instrument works in single precision: "1.115" is 1.12.
    const float single = float(*value);
    if (!std::isfinite(single))
        return std::nullopt;
    return double(single);
}

QString RumoPrinter::statisticText(const QString &text)
{
    const std::optional<double> value = singleValue(text);
    return value ? QLocale().toString(*value, 'f', 2) : VfReportText::absent();
}

int RumoPrinter::pairedCharts(int count)
{
    if (count <= ChartRows)
        return 0;
    for (int pairs = 1; pairs <= ChartRows; ++pairs) {
        if (ChartRows + pairs * (ChartColumns - 1) >= count)
            return pairs * ChartColumns;
    }
    return 0;
}

int RumoPrinter::drawCells(const QStringList &cells, const QList<int> &x, int width, int y)
{
    QList<Column> columns;
    for (const QString &cell : cells)
        columns.append(Column{cell});
    return drawColumnsAt(columns, x, width, y);
}

// ------------------------------------------------------------ print sequence

int RumoPrinter::print()
{
    const bool tables = m_tableEnable && !m_selectedTableColumns.isEmpty();
    if (beginPainting() != 0)
        return -1;
    measureBottomBand();
    m_contentTop = m_cursorY = drawTopBand();
    createTable(tables);
    drawFirstPages();
    m_footerHeight = drawBottomBand();
    for (Experiment *run = firstRun(); run; run = nextRun(run)) {
        drawRunPages(run);
        m_footerHeight = drawBottomBand();
        if (m_tabledRuns.contains(run) && printRunTable(run) != 0)
            return -1;
    }
    return 0;
}

void RumoPrinter::drawFirstPages()
{
    drawHeaderInformation();
    drawSensorInformation();
    // Below the last row of a long chain, on the next page when no room is
    // left for them.
    placeNotes();
    placeSection([this] { drawSignatureLine(); });
}

void RumoPrinter::drawRunPages(Experiment *run)
{
    drawConfiguration(run);
    drawEvaluationResults(run);
    drawLimitsAndAverage(run);
    drawCharts(run);
    if (m_tablesTooWide.contains(run))
        placeSection([this] { drawTableLeftOut(); });
}

void RumoPrinter::createTable(bool withTable)
{
    m_tabledRuns.clear();
    m_tablesTooWide.clear();
    int tablePages = 0;
    for (Experiment *run = withTable ? firstRun() : nullptr; run; run = nextRun(run)) {
        if (presentQuantities(m_selectedTableColumns, run).isEmpty())
            continue;
        // A table too wide for the page takes no page: the run's pages say so.
        bool tooWide = false;
        const int pages = runTablePages(run, &tooWide);
        if (pages > 0) {
            tablePages += pages;
            m_tabledRuns.insert(run);
        } else if (tooWide) {
            m_tablesTooWide.insert(run);
        }
        tellPagesLaidOut(tablePages);
    }
    // The pages are laid out as print draws them: a long chain's sensor
    // list and a run of many quantities or items take more than one.
    const int contentTop = m_contentTop;
    const int footerHeight = m_footerHeight;
    m_pageCount = measurePages(
                      [this] {
                          drawFirstPages();
                          for (Experiment *run = firstRun(); run; run = nextRun(run))
                              drawRunPages(run);
                      },
                      tablePages) +
                  tablePages;
    m_contentTop = contentTop;
    m_footerHeight = footerHeight;
}

// ------------------------------------------------------------ first page

void RumoPrinter::drawHeaderInformation()
{
    const int top = openSection(QString());
    Column left;
    if (m_cmpnyInfoEnable)
        left.append(tr("Company evaluated") + colon() + m_cmpnyName);
    if (m_siteInfoEnable)
        left.append(tr("Site/Area") + colon() + m_siteName);
    // The chain's first run tells the type and the date.
    const RumoResults *results = resultsOf(m_experiment);
    left.append(tr("Experiment type") + colon() +
                (results ? results->sensorTypeName() : QString()));
    Column right;
    if (m_ownCompanyInfoEnable)
        right.append(tr("Valuation company") + colon() + m_ownCompany);
    if (m_collectorInfoEnable)
        right.append(tr("Collected by") + colon() + m_collectorName);
    const QDateTime date = m_experiment ? m_experiment->dateTime() : QDateTime();
    right.append(tr("Date") + colon() + (date.isValid() ? dateText(date.date()) : QString()));
    m_cursorY = drawSpacedColumns({left, right}, m_cursorY) + m_spacing;
    closeSection(top);
}

void RumoPrinter::drawSensorInformation()
{
    const int columns = m_ckbCalibration ? 4 : 3;
    const QList<int> x = spacedColumnLefts(columns);
    const int width = contentWidth() / columns;
    QStringList header{tr("Event"), tr("Name"), tr("Sensor SN")};
    if (m_ckbCalibration)
        header.append(tr("Sensor certificate"));
    QList<const Experiment *> runs;
    for (Experiment *run = firstRun(); run; run = nextRun(run))
        runs.append(run);
    // A chain holds any number of runs: rows past the page go on the next
    // under the heads.
    drawContinuedRows(
        tr("Sensor information"), [&](int y) { return drawCells(header, x, width, y); },
        int(runs.size()),
        [&](int i, int y) {
            const RumoResults *results = resultsOf(runs.at(i));
            // The runs are listed from the chain's first: i + 1 is the run's
            // place in it.
            QStringList cells{QString::number(i + 1), results ? results->label() : QString(),
                              results ? results->sensorSN() : QString()};
            if (m_ckbCalibration) {
                const QDateTime date = results ? results->sensorCalibrationDate() : QDateTime();
                cells.append(
                    (results ? results->sensorCertificate() : QString()) + QStringLiteral(" (") +
                    (date.isValid() ? dateText(date.date()) : QString()) + QLatin1Char(')'));
            }
            return drawCells(cells, x, width, y);
        });
}

// ------------------------------------------------------------ run page

void RumoPrinter::drawGrid(const QString &heading, const HeadsRow &heads,
                           const QList<Column> &columns, int perRow, int width)
{
    const QList<int> lefts = spacedColumnLefts(perRow);
    const int rows = (int(columns.size()) + perRow - 1) / perRow;
    drawContinuedRows(heading, heads, rows, [&](int row, int y) {
        return drawColumnsAt(columns.mid(row * perRow, perRow), lefts, width, y);
    });
}

void RumoPrinter::drawConfiguration(Experiment *run)
{
    startPage();
    const RumoResults *results = resultsOf(run);
    const int usable = contentWidth();
    const QString event = tr("Event") + colon() + QString::number(run->position());
    const QString task = tr("Task name") + colon() + (results ? results->label() : QString());
    // The run's line, drawn again above the rest of a grid that goes on
    // on the next page.
    const auto heads = [&](int y1) {
        drawLine(event, m_inset, y1, usable / 2 - m_inset);
        const int h1 = drawLine(task, usable / 2 + m_inset, y1, usable / 2 - m_inset);
        // An empty line between the first row and the grid.
        return y1 + h1 + drawLine(QStringLiteral(" "), m_inset, y1 + h1, usable);
    };

    const QList<RumoExpData *> items = results ? results->configList() : QList<RumoExpData *>();
    QList<Column> columns{
        {tr("Sample time") + QStringLiteral(" [") + tr("s") + QStringLiteral("]: ") +
             QString::number(results ? results->sampleTime() : 0),
         tr("Start time") + colon() + timeText(results ? results->startTime() : QDateTime()),
         tr("Stop time") + colon() + timeText(results ? results->stopTime() : QDateTime())},
        {tr("Duration") + colon() + (results ? results->duration() : QString()),
         tr("Pause time") + colon() + (results ? results->pauseTime() : QString())}};
    for (int i = 0; i < items.size(); ++i) {
        if (i % kItemsPerColumn == 0)
            columns.append(Column());
        columns.last().append(items.at(i)->line());
    }
    // The times' two columns and a column per three items, as many as are
    // readable side by side.
    const int perRow = qMin(int(columns.size()), kMostGridColumns);
    drawGrid(tr("Configuration"), heads, columns, perRow, usable / perRow);
}

void RumoPrinter::drawEvaluationResults(Experiment *run)
{
    const RumoResults *results = resultsOf(run);
    const QList<RumoExpData *> items =
        results ? results->evaluationResultsList() : QList<RumoExpData *>();
    if (items.isEmpty())
        return;
    // Columns of three items side by side, each from the block's first line,
    // spaced as in the configuration's grid.
    const int perRow = qMin(columnsFor(items.size()) + 2, kMostGridColumns);
    QList<Column> columns;
    for (int i = 0; i < items.size(); ++i) {
        if (i % kItemsPerColumn == 0)
            columns.append(Column());
        columns.last().append(items.at(i)->line());
    }
    // A single column may use the whole width.
    const int width = columns.size() == 1 ? contentWidth() : contentWidth() / perRow;
    drawGrid(tr("Evaluation results"), HeadsRow(), columns, perRow, width);
}

void RumoPrinter::drawTableLeftOut()
{
    const int top = openSection(tr("Sample table"));
    m_cursorY += drawLine(tr("The sample table of this run is wider than the page with the "
                             "quantities selected for it: it is left out."),
                          m_inset, m_cursorY, contentWidth()) +
                 m_spacing;
    closeSection(top);
}

void RumoPrinter::drawLimitsAndAverage(Experiment *run)
{
    if (!m_ckbMaxMin && !m_ckbAvg)
        return;
    const RumoResults *results = resultsOf(run);
    QStringList header{tr("Quantity")};
    if (m_ckbMaxMin)
        header.append(tr("Min"));
    if (m_ckbAvg)
        header.append(tr("Avg"));
    if (m_ckbMaxMin)
        header.append(tr("Max"));
    const int count = int(header.size());
    const QList<int> x = spacedColumnLefts(count);
    const int width = contentWidth() / count;
    const QList<PhysicalQuantityDescriptor *> quantities =
        results ? results->quantitiesInfoList() : QList<PhysicalQuantityDescriptor *>();
    const QStringList minima = results ? results->minList() : QStringList();
    const QStringList averages = results ? results->averageList() : QStringList();
    const QStringList maxima = results ? results->maxList() : QStringList();
    // A run lists any number of quantities: rows past the page go on the
    // next under the heads.
    drawContinuedRows(
        tr("Limits and average"), [&](int y) { return drawCells(header, x, width, y); },
        int(quantities.size()),
        [&](int i, int y) {
            // A statistics list shorter than the quantities prints "---".
            QStringList cells{quantities.at(i)->titleWithUnit()};
            if (m_ckbMaxMin)
                cells.append(statisticText(minima.value(i)));
            if (m_ckbAvg)
                cells.append(statisticText(averages.value(i)));
            if (m_ckbMaxMin)
                cells.append(statisticText(maxima.value(i)));
            return drawCells(cells, x, width, y);
        });
}

int RumoPrinter::chartRowHeight(int rows, int top) const
{
    // The rows share the room left above the bottom band.
    const int bottom = m_painter->window().height() - m_footerHeight - m_spacing;
    const int room = bottom - top - m_spacing;
    return qMin(kChartHeight, room / rows - m_spacing);
}

void RumoPrinter::drawCharts(Experiment *run)
{
    if (m_selectedCharts.size() > MaxCharts)
        return;
    const QList<int> quantities = presentQuantities(m_selectedCharts, run);
    if (quantities.isEmpty())
        return;
    const int count = quantities.size();
    const int paired = pairedCharts(count);
    const int rows = paired / ChartColumns + (count - paired);
    // Charts too small to read below the blocks above go on the next page.
    const int heading = heightOnNewPage([this] { openSection(tr("Charts")); });
    if (m_cursorY > m_contentTop && chartRowHeight(rows, m_cursorY + heading) < kChartMinHeight)
        finishPage();
    const int top = openSection(tr("Charts"));
    const int height = chartRowHeight(rows, m_cursorY);
    const int usable = contentWidth();
    int y = m_cursorY;
    int next = 0;
    for (int row = 0; row < rows && height >= kChartMinHeight; ++row) {
        const int inRow = next < paired ? ChartColumns : 1;
        const int width = usable / inRow;
        for (int column = 0; column < inRow && next < count; ++column, ++next) {
            // Laid out measuring, a chart only takes its room: it is not
            // made; nor is one of a report asked to stop meanwhile.
            if (!measuring())
                onGuiThread([&] {
                    renderChart(quantityChart(run, quantities.at(next), width),
                                QRect(m_inset + column * width, y, width, height));
                });
        }
        y += height + m_spacing;
    }
    if (next < count) {
        // Only on a page too small for a small row per chart.
        y += drawLine(tr("The page has no room for the charts of this run."), m_inset, y, usable) +
             m_spacing;
    }
    m_cursorY = y;
    closeSection(top);
}

QChart *RumoPrinter::quantityChart(const Experiment *run, int quantity, int plotWidth)
{
    const RumoResults *results = resultsOf(run);
    const PhysicalQuantityDescriptor *descriptor = results ? results->quantity(quantity) : nullptr;
    if (!descriptor)
        return nullptr;
    QVector<QPointF> points;
    const QList<Log *> logs = run->logs();
    points.reserve(logs.size());
    double lo = std::numeric_limits<double>::infinity();
    double hi = -lo;
    QDateTime from;
    QDateTime to;
    for (const Log *log : logs) {
        const auto *sample = qobject_cast<const RumoLog *>(log);
        const QDateTime at = VfReportChart::chartTime(log->registerDate());
        // A value the instrument left empty (or could not have measured) is
        // left out of the chart.
        const std::optional<double> value =
            sample ? singleValue(sample->value(quantity)) : std::nullopt;
        if (!value || !at.isValid())
            continue;
        points.append(QPointF(at.toMSecsSinceEpoch(), *value));
        lo = qMin(lo, *value);
        hi = qMax(hi, *value);
        VfReportChart::widenSpan(from, to, at);
    }
    if (points.isEmpty()) {
        lo = -1;
        hi = 1;
    } else if (VfReportChart::nearlyEqual(lo, hi)) {
        // A flat series stands between 0 and its value (around 0 itself).
        lo = qMin(lo, 0.0);
        hi = qMax(hi, 0.0);
        if (VfReportChart::nearlyEqual(lo, hi)) {
            lo = -1;
            hi = 1;
        }
    }

    QChart *chart =
        VfReportChart::newChart(descriptor->displayName() + QStringLiteral(" x ") + tr("Time"));
    auto *series = new QLineSeries;
    series->setPen(QPen(QColor(0, 70, 160), 1.0));
    series->replace(thinToColumns(points, plotWidth));
    auto *time = new QDateTimeAxis;
    auto *values = new QValueAxis;
    VfReportChart::attach(chart, series, time, values);
    values->setRange(lo, hi);
    values->setTitleText(descriptor->titleWithUnit());
    VfReportChart::tidyValueAxis(values);
    VfReportChart::tidyTimeAxis(time, from, to);
    time->setTitleText(tr("Time", "X axis label"));
    return chart;
}

// ------------------------------------------------------------ sample table

QList<VfSubSuperScript *> RumoPrinter::tableHeader(Experiment *run)
{
    // The table does not own its titles; they go with the report.
    const auto owned = [this](VfSubSuperScript *title) {
        title->setParent(this);
        return title;
    };
    QList<VfSubSuperScript *> titles{owned(new VfSubSuperScript(tr("Idx"))),
                                     owned(new VfSubSuperScript(tr("D/T")))};
    const RumoResults *results = resultsOf(run);
    for (int quantity : presentQuantities(m_selectedTableColumns, run)) {
        const PhysicalQuantityDescriptor *descriptor = results->quantity(quantity);
        const QString unit = descriptor->unity().isEmpty()
                                 ? QString()
                                 : QStringLiteral(" [") + descriptor->unity() + QLatin1Char(']');
        titles.append(owned(new VfSubSuperScript(descriptor->displayName(), QString(), QString(),
                                                 owned(new VfSubSuperScript(unit)))));
    }
    return titles;
}

QList<VfTableRow> RumoPrinter::tableRow(Experiment *run)
{
    QList<VfTableRow> rows;
    if (!run)
        return rows;
    const QList<int> columns = presentQuantities(m_selectedTableColumns, run);
    const QList<Log *> logs = run->logs();
    rows.reserve(logs.size());
    const QLatin1Char zero('0');
    qint64 number = 0;
    for (const Log *log : logs) {
        // A day's rows take a while: a report asked to stop builds no more.
        if (stopRequested())
            break;
        const auto *sample = qobject_cast<const RumoLog *>(log);
        const QDateTime at = log->registerDate();
        QStringList cells{QStringLiteral("%1").arg(++number, 3, 10, zero), timeText(at)};
        for (int quantity : columns)
            cells.append(statisticText(sample ? sample->value(quantity) : QString()));
        rows.append(VfTableRow(cells, at.date()));
    }
    return rows;
}
