/*
 * Lays out the PDF report of a heat-stress monitor run and, when asked, a CSV file beside it.
 * setReportOptions fills the per-quantity switches for table columns and chart lines from the
 * options JSON. The drawing methods move the shared m_cursorY down and wrap each block in
 * openSection and closeSection. The readings table is built from rows made in parallel chunks,
 * under subscript titles that the printer owns. While measuring, the chart only reserves its fixed
 * height.
 */
#include "KestrumPrinter.h"

#include "KestrumRunHeader.h"
#include "ParallelChunks.h"
#include "VfCsvFile.h"
#include "VfFullPageTable.h"
#include "VfReportText.h"
#include "VfSubSuperScript.h"

#include <QLocale>
#include <QPainter>

#include <cmath>
#include <vector>

namespace {

constexpr int kChartHeight = 300;
// Fewer table rows are made faster on one thread.
constexpr int kRowsPerThread = 2048;

// Entry q of each key list sets switch q in setReportOptions, so both lists must follow the order
// of the KestrumReading quantity indices.
const char *const kTableKeys[] = {"ckbWetTempTable", "ckbDryTempTable", "ckbGlobeTempTable",
                                  "ckbIBUTGiTable", "ckbIBUTGeTable"};
const char *const kChartKeys[] = {"ckbWetTempChart", "ckbDryTempChart", "ckbGlobeTempChart",
                                  "ckbIBUTGiChart", "ckbIBUTGeChart"};

// The table shows dry before wet, as the reports always did.
const int kTableOrder[] = {KestrumReading::Dry, KestrumReading::Wet, KestrumReading::Globe,
                           KestrumReading::WbgtIndoor, KestrumReading::WbgtOutdoor};

} // namespace

KestrumPrinter::KestrumPrinter(const QString &title)
    : VfPrinter(QPrinter::ScreenResolution)
{
    m_reportTitle = title;
    m_footerText = QStringLiteral(" ");
    useSectionReportFonts();
}

void KestrumPrinter::setReportOptions(QString json)
{
    QJsonObject options;
    // When the common options do not read, every switch keeps its previous value.
    if (!readCommonOptions(json, &options))
        return;
    for (int q = 0; q < KestrumReading::QuantityCount; ++q) {
        // A missing key reads as false, which hides that column or chart line.
        m_tableColumns[size_t(q)] = options.value(QLatin1String(kTableKeys[q])).toBool();
        m_chartLines[size_t(q)] = options.value(QLatin1String(kChartKeys[q])).toBool();
    }
    m_ckbChart = options.value(QStringLiteral("ckbChart")).toBool();
    m_ckbCsv = options.value(QStringLiteral("ckbCsv")).toBool();
    m_ckbCalibration = options.value(QStringLiteral("ckbCalibration")).toBool();
    readOwnOptions(options);
}

bool KestrumPrinter::tablesWanted() const
{
    // Tables need both the common table switch and at least one column switched on.
    return m_tableEnable && KestrumChart::anyShown(m_tableColumns);
}

QString KestrumPrinter::csvFileName() const
{
    return VfCsvFile::besidePdf(reportFileName());
}

QStringList KestrumPrinter::outputFileNames() const
{
    QStringList files = VfPrinter::outputFileNames();
    if (m_ckbCsv)
        files.append(csvFileName());
    return files;
}

QString KestrumPrinter::timeText(const QDateTime &time)
{
    return time.isValid() ? time.toString(QStringLiteral("hh:mm:ss")) : VfReportText::absent();
}

QString KestrumPrinter::twoDecimals(double value)
{
    // A value the instrument could not measure arrives as NaN and prints as the absent text, not
    // as "nan".
    return std::isfinite(value) ? QLocale().toString(value, 'f', 2) : VfReportText::absent();
}

QString KestrumPrinter::storedText(const QString &text)
{
    return text.isEmpty() ? VfReportText::absent() : text;
}

void KestrumPrinter::drawIdentificationBlock(const QDateTime &date)
{
    m_painter->resetTransform();
    const int top = m_cursorY + m_spacing;
    m_cursorY = top + m_spacing;
    m_painter->setFont(m_labelFont);
    const int half = contentWidth() / 2;
    const QString colon = QStringLiteral(": ");
    // left and right are y positions, one per half of the block; each drawLine adds the height of
    // the line it drew.
    int left = m_cursorY;
    if (m_cmpnyInfoEnable)
        left +=
            drawLine(tr("Company evaluated") + colon + m_cmpnyName, m_inset, left, half - m_inset);
    if (m_siteInfoEnable)
        left += drawLine(tr("Site/Area") + colon + m_siteName, m_inset, left, half - m_inset);
    const int rightX = m_inset + half;
    int right = m_cursorY;
    if (m_ownCompanyInfoEnable)
        right += drawLine(tr("Valuation company") + colon + m_ownCompany, rightX, right, half);
    if (m_collectorInfoEnable)
        right += drawLine(tr("Collected by") + colon + m_collectorName, rightX, right, half);
    if (date.isValid()) {
        m_painter->setFont(m_labelFont);
        right += drawDateLine(date, rightX, right);
    }
    // The cursor moves past the taller of the two halves, so neither half overlaps what follows.
    m_cursorY = qMax(left, right) + m_spacing;
    closeSection(top);
}

int KestrumPrinter::drawTimes(const KestrumRunHeader &header, int y)
{
    const QString colon = QStringLiteral(": ");
    return drawColumns({Column{tr("Duration") + colon + storedText(header.duration),
                               tr("Start time") + colon + timeText(header.startTime)},
                        Column{tr("Pause time") + colon + storedText(header.pauseTime),
                               tr("Stop time") + colon + timeText(header.stopTime)}},
                       y, false);
}

KestrumPrinter::Column KestrumPrinter::extremesColumn(const QString &title, const QString &unity,
                                                      double max, double min, ValueText text)
{
    // For example, the title "Globe" with the unit "°C" gives the heading "Globe [°C]".
    return {title + QStringLiteral(" [") + unity + QLatin1Char(']'),
            tr("Max") + QStringLiteral(": ") + text(max),
            tr("Min") + QStringLiteral(": ") + text(min)};
}

KestrumPrinter::Column KestrumPrinter::meanColumn(const QString &title, const QString &unity,
                                                  double mean, ValueText text)
{
    return {title + QStringLiteral(" [") + unity + QLatin1Char(']'),
            tr("Avg") + QStringLiteral(": ") + text(mean)};
}

void KestrumPrinter::drawColumnsSection(const QString &heading, const QList<Column> &columns,
                                        bool headed)
{
    const int top = openSection(heading);
    m_cursorY = drawColumns(columns, m_cursorY, headed) + m_spacing;
    closeSection(top);
}

void KestrumPrinter::drawChartSection(const QList<KestrumReading> &readings, const QString &unity)
{
    if (!chartWanted())
        return;
    const int top = openSection(tr("Chart"));
    // The chart's height is fixed: while measuring it is not built.
    if (measuring())
        m_cursorY += kChartHeight;
    else
        onGuiThread([&] {
            // The chart is built and drawn through onGuiThread, and the cursor moves down by the
            // height that drawChart returns.
            m_cursorY += drawChart(KestrumChart::temperatureChart(readings, m_chartLines, unity,
                                                                  contentWidth(), kChartHeight),
                                   m_cursorY, kChartHeight);
        });
    m_cursorY += m_spacing;
    closeSection(top);
}

QStringList KestrumPrinter::temperatureSubscripts() const
{
    return {tr("Wet"), tr("Dry"), tr("Globe")};
}

QList<VfSubSuperScript *> KestrumPrinter::readingsHeader(const QString &unity)
{
    // The table does not own its titles; they go with the report.
    auto owned = [this](VfSubSuperScript *label) {
        // Parenting each label to the printer ties its lifetime to the printer through QObject
        // ownership.
        label->setParent(this);
        return label;
    };
    // One unit label is shared by every quantity title, passed as each title's fourth argument.
    auto *unitLabel = owned(new VfSubSuperScript(QLatin1Char('[') + unity + QLatin1Char(']')));
    QList<VfSubSuperScript *> titles{owned(new VfSubSuperScript(tr("Idx"))),
                                     owned(new VfSubSuperScript(tr("D/T")))};
    const QStringList bulbs = temperatureSubscripts();
    const struct
    {
        QString text;
        QString sub;
    } labels[] = {{tr("T"), bulbs.value(KestrumReading::Wet)},
                  {tr("T"), bulbs.value(KestrumReading::Dry)},
                  {tr("T"), bulbs.value(KestrumReading::Globe)},
                  {tr("WBGT"), tr("i")},
                  {tr("WBGT"), tr("o")}};
    // Titles and row cells follow the same kTableOrder and the same switches, so each title sits
    // over its column; labels is indexed by quantity, not by position.
    for (int q : kTableOrder) {
        if (m_tableColumns[size_t(q)])
            titles.append(
                owned(new VfSubSuperScript(labels[q].text, labels[q].sub, QString(), unitLabel)));
    }
    return titles;
}

QList<VfTableRow> KestrumPrinter::readingsRows(const QList<KestrumReading> &readings,
                                               const Switches &columns) const
{
    // A full day of rows is made on several threads, each chunk's in order.
    // A reading's text repeats all day long: each is formatted once per chunk.
    const int count = readings.size();
    // There is one list per chunk, and each worker writes only its own list; joining them in chunk
    // order restores the order of the readings.
    std::vector<QList<VfTableRow>> chunks(ParallelChunks::chunkCount(count, kRowsPerThread));
    ParallelChunks::run(count, kRowsPerThread, [&](int chunk, int begin, int end) {
        QList<VfTableRow> &rows = chunks[size_t(chunk)];
        rows.reserve(end - begin);
        // The cache belongs to one chunk, so threads share no map. A value such as "23.45" is
        // formatted to one decimal once, then reused.
        QHash<QString, QString> formatted;
        const auto format = [&formatted](const QString &value) {
            auto found = formatted.constFind(value);
            if (found == formatted.constEnd())
                found = formatted.insert(value, VfReportText::numberOrAbsent(value, 1));
            return *found;
        };
        const QLatin1Char zero('0');
        // A stop request ends each chunk early, so the table can hold fewer rows than there are
        // readings.
        for (int i = begin; i < end && !stopRequested(); ++i) {
            const KestrumReading &reading = readings.at(i);
            // The index is padded to three digits, so reading 7 shows as "007"; from 1000 on the
            // number simply grows wider.
            QStringList cells{QStringLiteral("%1").arg(i + 1, 3, 10, zero), timeText(reading.time)};
            for (int q : kTableOrder) {
                if (columns[size_t(q)])
                    cells.append(format(reading.values[q]));
            }
            rows.append(VfTableRow(cells, reading.time.date()));
        }
    });
    QList<VfTableRow> rows;
    rows.reserve(count);
    for (const QList<VfTableRow> &chunk : chunks)
        rows += chunk;
    return rows;
}

VfFullPageTable *KestrumPrinter::readingsTable(const QList<KestrumReading> &readings,
                                               const QString &unity)
{
    auto *table = new VfFullPageTable(m_painter);
    table->setBodyFont(m_tableBodyFont);
    // The rows use the same m_tableColumns as the header that readingsHeader builds.
    table->setRows(readingsRows(readings, m_tableColumns));
    table->setHeaderFont(m_tableHeaderFont);
    table->setHeader(readingsHeader(unity));
    return table;
}

void KestrumPrinter::saveCsv(const VfCsvFile &file)
{
    // The file is written only under the same switch that makes outputFileNames list it.
    if (m_ckbCsv)
        writeBesidePdf(csvFileName(), file.bytes());
}
