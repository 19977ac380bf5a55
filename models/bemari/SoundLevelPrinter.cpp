/*
 * Lays out and paints the parts of a noise report that both sound level meters share. print runs
 * the first-page and run layout once inside measurePages to count pages into m_sectionPages, lets
 * createTable add the sample-table pages, and then runs the same layout again while painting, so
 * each page's footer knows the total. setReportOptions fills the switch members that decide which
 * sections and lines are drawn. Text helpers turn instrument numbers into zero-padded two-decimal
 * text. Cell helpers place labels in equal-width columns and return their heights, which callers
 * add to the cursor to move down.
 */
#include "SoundLevelPrinter.h"

#include "Experiment.h"
#include "Results.h"
#include "VfReportText.h"
#include "VfSubSuperScript.h"
#include "models/bemari/SoundLevelResults.h"

#include <QPainter>

#include <cmath>
#include <optional>

namespace {

QString colon()
{
    return QStringLiteral(": ");
}

// The instrument's own wall-clock time, or "---" for a time it did not give.
QString clockText(const QDateTime &dateTime)
{
    // An invalid date/time prints the absent marker instead of a clock time.
    return dateTime.isValid() ? dateTime.time().toString(QStringLiteral("hh:mm:ss"))
                              : VfReportText::absent();
}

std::optional<double> singleNumber(const QString &text)
{
    // A missing or non-finite value is returned as it is, so a number too large for float (1e39
    // becomes inf) keeps its double value.
    const std::optional<double> value = VfReportText::number(text);
    if (!value || !std::isfinite(float(*value)))
        return value;
    // The instrument works in single precision.
    return double(float(*value));
}

} // namespace

SoundLevelPrinter::SoundLevelPrinter()
    : VfPrinter(QPrinter::ScreenResolution)
{
    m_reportTitle = tr("Noise Report");
    m_runTablesNamed = true;
    m_footerText = tr(" ");
    const QString mono = QStringLiteral("FreeMono");
    const QString sans = QStringLiteral("FreeSans");
    // The table body and header both use the monospaced family at size 8.
    m_tableBodyFont = reportFont(mono, 8);
    m_tableHeaderFont = reportFont(mono, 8);
    m_sectionTitleFont = reportFont(sans, 10, QFont::Bold);
    m_labelFont = reportFont(sans, 10);
    m_familyFont = reportFont(sans, 9);
    m_valueFont = reportFont(sans, 6);
}

bool SoundLevelPrinter::bandChartShown(char weighting) const
{
    // Only Z, A and C map to a switch; any other letter gives false.
    switch (weighting) {
    case 'Z':
        return m_ckbLeqZ;
    case 'A':
        return m_ckbLeqA;
    case 'C':
        return m_ckbLeqC;
    default:
        return false;
    }
}

// ------------------------------------------------------------------ options

void SoundLevelPrinter::setReportOptions(QString json)
{
    QJsonObject options;
    // When readCommonOptions fails, every member keeps its previous value.
    if (!readCommonOptions(json, &options))
        return;
    // A missing key gives an empty certificate text.
    m_audCertified = options.value(QStringLiteral("audCertified")).toString();
    // Pairs each option key with the member it sets, so one loop reads them all.
    const struct
    {
        const char *key;
        bool *member;
    } switches[] = {
        {"ckbChartLvl", &m_ckbChartLvl},   {"ckbLeqZ", &m_ckbLeqZ},
        {"ckbLeqA", &m_ckbLeqA},           {"ckbLeqC", &m_ckbLeqC},
        {"ckbCalField", &m_ckbCalField},   {"ckbPreChk", &m_ckbPreChk},
        {"ckbPosChk", &m_ckbPosChk},       {"ckbCalLab", &m_ckbCalLab},
        {"ckbCalAudLab", &m_ckbCalAudLab},
    };
    for (const auto &flag : switches)
        *flag.member = options.value(QLatin1String(flag.key)).toBool();
    // The model's own keys are read last, after the shared ones.
    readModelOptions(options);
}

// ------------------------------------------------------------------ texts

QString SoundLevelPrinter::levelText(const QString &text, bool single)
{
    const std::optional<double> value = single ? singleNumber(text) : VfReportText::number(text);
    if (!value)
        return text.isEmpty() ? VfReportText::absent() : text;
    return zeroPaddedNumber(*value, 2, 2);
}

QString SoundLevelPrinter::deviationText(const QString &pre, const QString &post)
{
    const std::optional<double> before = singleNumber(pre);
    const std::optional<double> after = singleNumber(post);
    if (!before || !after)
        return VfReportText::absent();
    // Both values are subtracted as floats, so pre 94.0 and post 93.7 give 0.300003..., printed as
    // "00.30".
    return zeroPaddedNumber(double(float(*before) - float(*after)), 2, 2);
}

SoundLevelResults *SoundLevelPrinter::soundLevelResults(const Experiment *run)
{
    // A null run, or results of another class, give null through qobject_cast.
    return run ? qobject_cast<SoundLevelResults *>(run->results()) : nullptr;
}

QString SoundLevelPrinter::timeWeightingText(const QString &timeWeighting) const
{
    if (timeWeighting == QLatin1String("Slow"))
        return tr("Slow");
    if (timeWeighting == QLatin1String("Fast"))
        return tr("Fast");
    if (timeWeighting == QLatin1String("Impulse"))
        return tr("Impulse");
    // Any other word, an empty one included, gives an empty text.
    return QString();
}

// ------------------------------------------------------------ sequence

int SoundLevelPrinter::print()
{
    // When painting cannot begin, nothing is laid out.
    if (beginPainting() != 0)
        return -1;
    measureBottomBand();
    // Both the content top and the cursor start right below the first page's top band.
    m_contentTop = m_cursorY = drawTopBand();
    // This pass only counts pages; its count must be ready before createTable, which builds on
    // m_sectionPages.
    m_sectionPages = measurePages([this] {
        layOutFirstPage();
        layOutRunPages();
    });
    // createTable may switch m_tableEnable off, which the loop below then respects.
    createTable(m_tableEnable);

    layOutFirstPage();
    // The bottom band is drawn after the page's content, and its height is kept for the layout
    // that follows.
    m_footerHeight = drawBottomBand();
    for (Experiment *run = firstRun(); run; run = nextRun(run)) {
        // Each run opens a page of its own, as in the counting pass, so the two passes agree on
        // the page count.
        startPage();
        layOutRun(run);
        m_footerHeight = drawBottomBand();
        // A failed table stops the report with -1 and leaves the remaining runs unprinted.
        if (m_tableEnable && printRunTable(run) != 0)
            return -1;
    }
    return 0;
}

void SoundLevelPrinter::createTable(bool withTable)
{
    // The count starts again from the section pages, so calling this twice does not add the tables
    // twice.
    m_pageCount = m_sectionPages;
    if (!withTable || !m_experiment)
        return;
    int tablePages = 0;
    // The loop ends as soon as m_tableEnable is switched off while a table is counted.
    for (Experiment *run = firstRun(); run && m_tableEnable; run = nextRun(run)) {
        tablePages += tablePageCount(run);
        // Reports the running total after each run's table.
        tellPagesLaidOut(m_sectionPages + tablePages);
    }
    // The tables counted before one too wide are not printed either.
    if (m_tableEnable)
        m_pageCount += tablePages;
}

void SoundLevelPrinter::layOutFirstPage()
{
    layOutIdentification();
    layOutMeasuringPoints();
    placeSection([this] { layOutLaboratoryCalibration(); });
    placeNotes();
    placeSection([this] { drawSignatureLine(); });
}

void SoundLevelPrinter::layOutRunPages()
{
    for (Experiment *run = firstRun(); run; run = nextRun(run)) {
        startPage();
        layOutRun(run);
    }
}

// ------------------------------------------------------------ rows of cells

QRect SoundLevelPrinter::areaOf(int width)
{
    // The width is kept at least 1, so a column narrower than its inset still gives a valid area;
    // the height of 0 leaves the height to the text helpers.
    return QRect(0, 0, qMax(1, width), 0);
}

SoundLevelPrinter::Cell SoundLevelPrinter::levelCell(const QString &subscript, const QString &value)
{
    // levelCell("X", "85.00") gives the text " [dB]: 85.00", which follows an "L" indexed by X.
    return Cell{QStringLiteral(" [dB]: ") + value, subscript, true};
}

SoundLevelPrinter::Cell SoundLevelPrinter::levelTitle(const QString &subscript)
{
    return Cell{QStringLiteral(" [dB]"), subscript, true};
}

int SoundLevelPrinter::layOutCell(const Cell &cell, int column, int columns, int y)
{
    // Columns share the content width equally; with 700 px and 3 columns the step is 233, and
    // column 2 starts at inset + 466. qMax keeps a zero column count from dividing by zero.
    const int step = contentWidth() / qMax(1, columns);
    const QRect area = areaOf(step - m_inset);
    const int x = m_inset + column * step;
    m_painter->setFont(m_labelFont);
    if (!cell.level)
        return drawTextAt(cell.text, x, y, area);
    // The index stands on the line beside its "L", half a line down, so that
    // it does not run into the row below.
    VfSubSuperScript rest(cell.text);
    VfSubSuperScript level(tr("L"), cell.subscript, QString(), &rest);
    level.setFont(m_labelFont);
    // The height of the whole label, "L", index and text together, is returned for the caller to
    // advance y.
    return drawLabel(level, x, y);
}

int SoundLevelPrinter::layOutCellRow(const CellRow &cells, int columns, int y)
{
    int bottom = y;
    // A cell whose text wraps pushes the next row down.
    for (int i = 0; i < cells.size(); ++i)
        bottom = qMax(bottom, y + layOutCell(cells.at(i), i, columns, y));
    return bottom;
}

int SoundLevelPrinter::layOutCellColumns(const QList<CellRow> &columns, int y)
{
    int bottom = y;
    // Each column stacks its own cells from y, independently of the others.
    for (int i = 0; i < columns.size(); ++i) {
        int cur = y;
        for (const Cell &cell : columns.at(i))
            cur += layOutCell(cell, i, int(columns.size()), cur);
        bottom = qMax(bottom, cur);
    }
    return bottom;
}

void SoundLevelPrinter::layOutRows(const QString &title, int columns, const CellRow &header,
                                   const QList<CellRow> &rows)
{
    HeadsRow heads;
    // With an empty header, heads stays empty and no header row is drawn or repeated.
    if (!header.isEmpty())
        heads = [&](int y) { return layOutCellRow(header, columns, y); };
    drawContinuedRows(title, heads, int(rows.size()),
                      [&](int row, int y) { return layOutCellRow(rows.at(row), columns, y); });
}

// ------------------------------------------------------------ identification

void SoundLevelPrinter::layOutIdentification()
{
    // The first page's top band is drawn; the block stands right below it.
    m_painter->resetTransform();
    // The painter is moved to the cursor, and the following coordinates are relative to it.
    m_painter->translate(0, m_cursorY);
    drawParagraph(QString());
    // The section's top is kept for closeSection.
    const int top = m_cursorY;
    m_cursorY += m_spacing;
    m_painter->setFont(m_labelFont);
    const int half = m_painter->window().width() / 2;
    const QRect halfArea = areaOf(half - 2 * m_inset);

    // The right column starts at the same height as the left one.
    int right = m_cursorY;
    // Without an experiment the date is invalid and drawDateLine receives it as it is.
    const QDateTime date = m_experiment ? m_experiment->dateTime() : QDateTime();
    m_cursorY += drawDateLine(date, m_inset, m_cursorY);
    if (m_cmpnyInfoEnable)
        m_cursorY += drawTextAt(tr("Company evaluated") + colon() + m_cmpnyName, m_inset, m_cursorY,
                                halfArea);
    if (m_siteInfoEnable)
        m_cursorY +=
            drawTextAt(tr("Site/Area") + colon() + m_siteName, m_inset, m_cursorY, halfArea);

    const int rightX = half + m_inset;
    if (m_emplInfoEnable)
        right += drawTextAt(tr("Employee") + colon() + m_emplName, rightX, right, halfArea);
    if (m_ownCompanyInfoEnable)
        right +=
            drawTextAt(tr("Valuation company") + colon() + m_ownCompany, rightX, right, halfArea);
    if (m_collectorInfoEnable)
        right +=
            drawTextAt(tr("Collected by") + colon() + m_collectorName, rightX, right, halfArea);

    // The block ends below the taller of the two columns, plus a gap.
    m_cursorY = qMax(m_cursorY, right) + m_spacing;
    closeSection(top);
}

// ------------------------------------------------------------ calibration

void SoundLevelPrinter::layOutLaboratoryCalibration()
{
    // With both switches off no section is opened at all.
    if (!m_ckbCalLab && !m_ckbCalAudLab)
        return;
    const int top = openSection(tr("Laboratory calibration"));
    const QRect area = areaOf(contentWidth());
    int y = m_cursorY;
    if (m_ckbCalLab) {
        const QString certification = m_calibration.certification();
        // A calibration without a certificate prints "invalid" and no date.
        const QString text = certification.isEmpty() ? tr("invalid")
                                                     : certification + QLatin1Char(' ') +
                                                           dateText(m_calibration.date().date());
        y += drawTextAt(tr("Sonometer") + colon() + text, m_inset, y, area);
    }
    if (m_ckbCalAudLab)
        y += drawTextAt(tr("Sound calibrator") + colon() + m_audCertified, m_inset, y, area);
    // qMax keeps the cursor from moving back up.
    m_cursorY = qMax(m_cursorY, y + m_spacing);
    closeSection(top);
}

void SoundLevelPrinter::layOutFieldCheck(Experiment *run, bool absentDeviation, int spacingBelow)
{
    const SoundLevelResults *results = soundLevelResults(run);
    if (!results || (!m_ckbPreChk && !m_ckbPosChk))
        return;
    const int top = openSection(tr("Field ver. @ 1kHz"));
    const QRect area = areaOf(contentWidth());
    const QString db = QStringLiteral(" [dB]: ");
    const auto checkLine = [&](const QString &label, const QString &level, const QDateTime &date) {
        // A check without a valid date prints the absent marker and no level.
        if (!date.isValid())
            return label + db + VfReportText::absent() + QLatin1Char(' ');
        // The instrument's own wall-clock time.
        return label + db + levelText(level, true) + QStringLiteral(" (") + dateText(date.date()) +
               QLatin1Char(' ') + date.time().toString(QStringLiteral("hh:mm")) + QLatin1Char(')');
    };
    int y = m_cursorY;
    if (m_ckbPreChk)
        y += drawTextAt(checkLine(tr("Pre check"), results->preChk(), results->preChkDate()),
                        m_inset, y, area);
    if (m_ckbPosChk)
        y += drawTextAt(checkLine(tr("Pos check"), results->posChk(), results->posChkDate()),
                        m_inset, y, area);
    // The deviation needs both checks to be shown.
    if (m_ckbPreChk && m_ckbPosChk) {
        const QString deviation = deviationText(results->preChk(), results->posChk());
        // The deviation line is printed when both levels are numbers; otherwise it is printed only
        // if absentDeviation asks for it.
        if (deviation != VfReportText::absent())
            y += drawTextAt(tr("Desviate") + db + deviation, m_inset, y, area);
        else if (absentDeviation)
            y += drawTextAt(tr("Desviate") + db + deviation + QLatin1Char(' '), m_inset, y, area);
    }
    m_cursorY = y + spacingBelow;
    closeSection(top);
}

// ------------------------------------------------------------ configuration

SoundLevelPrinter::Column SoundLevelPrinter::durationColumn(const SoundLevelResults &results) const
{
    return {tr("Duration") + colon() + Results::durationToString(results.duration()),
            tr("Pause time") + colon() + results.pauseTime()};
}

void SoundLevelPrinter::layOutConfiguration(Experiment *run, int columns,
                                            const Column &durationColumn, const Column &settings)
{
    const SoundLevelResults *results = soundLevelResults(run);
    if (!results)
        return;
    const int top = openSection(tr("Configuration"));
    const QRect area = areaOf(contentWidth());
    const QRect halfArea = areaOf(contentWidth() / 2 - m_inset);
    const int y = m_cursorY;
    // The event number and the task name stand side by side; only the task name's height moves the
    // row down.
    drawTextAt(tr("Event") + colon() + QString::number(run->position()), m_inset, y, halfArea);
    const int y2 = y + drawTextAt(tr("Task name") + colon() + results->label(),
                                  m_inset + contentWidth() / 2, y, halfArea);
    // A blank line separates the header row from the grid of times.
    const int y3 = y2 + drawTextAt(QStringLiteral(" "), m_inset, y2, area);
    QList<Column> grid{{tr("Sample time") + QStringLiteral(" [") + tr("s") + QStringLiteral("]: ") +
                            results->sampleTime(),
                        tr("Start time") + colon() + clockText(results->startTime()),
                        tr("Stop time") + colon() + clockText(results->stopTime())},
                       durationColumn};
    // The settings column is added only when more than two columns are asked for.
    if (columns > 2)
        grid.append(settings);
    m_cursorY = drawColumns(grid, y3, false) + m_spacing;
    closeSection(top);
}
