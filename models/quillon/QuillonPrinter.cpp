/*
 * Lays out and paints a vibration evaluation report: first pages with summary tables, then one
 * page per run with its configuration and result sections, optional chart and octave pages, an
 * optional sample table and an optional CSV file beside the PDF. The first pages are drawn twice.
 * A planning pass paints into an off-screen image, records which numbered blocks must start a new
 * page and counts the pages. The real pass replays the same blocks in the same order and breaks at
 * the recorded ones. Shared cursor and page state (m_cursorY, m_contentTop, m_pageClosed,
 * m_footerHeight) link the drawing helpers, and each section advances m_cursorY below what it
 * drew.
 */
#include "QuillonPrinter.h"

#include "Experiment.h"
#include "HoursMinutes.h"
#include "QuillonCsv.h"
#include "QuillonExposure.h"
#include "QuillonLog.h"
#include "QuillonReportCharts.h"
#include "QuillonResults.h"
#include "VfReportText.h"
#include "VfSubSuperScript.h"
#include "VfWrappedText.h"

#include <QImage>
#include <QJsonObject>
#include <QLocale>
#include <QPainter>

#include <cmath>
#include <optional>

namespace {

using Axis = QuillonResults::Axis;
// The three axes X, Y and Z; every per-axis loop and three-name table below assumes this count.
constexpr int kAxes = QuillonResults::AxisCount;
// The report's lines stand this much further apart than the framework's.
constexpr int kLineGap = 5;
// Room kept under the last line of a first page so that rounding between
// the planning and the drawing never reaches the footer.
constexpr int kPlanningSlack = 2;
// A chart's height, and the least it is shrunk to when it shares a page.
constexpr int kChartHeight = 250;
constexpr int kChartLeast = 120;

// Label and value separator used by every "name: value" line.
const QString kColon = QStringLiteral(": ");
// Unit suffix for accelerations, with a superscript two.
const QString kAcceleration = QStringLiteral(" [m/s\u00b2]");

QString absent()
{
    return VfReportText::absent();
}

// A value the instrument sent, with two decimals; as it stands when it is
// not a number ("---", "----"), "---" when empty.
QString value(const QString &text)
{
    return VfReportText::numberOrStored(text, 2);
}

// NaN, infinity and an empty optional all print as the absent mark, so a failed computation never
// shows as a number.
QString value(std::optional<double> number)
{
    return number && std::isfinite(*number) ? VfPrinter::zeroPaddedNumber(*number, 1, 2) : absent();
}

QString value(double number)
{
    return value(std::optional<double>(number));
}

// The exponent of the VDV unit, 1.75, in the locale's number format.
QString vdvExponent()
{
    return VfPrinter::zeroPaddedNumber(1.75, 1, 2);
}

// The wall-clock time the instrument recorded.
QString clockTime(const QDateTime &dateTime)
{
    return dateTime.isValid() ? dateTime.time().toString(QStringLiteral("hh:mm:ss")) : absent();
}

// What one run brings to the day as the report prints it: the acceleration
// the run's switch selects, and its partial exposures over its exposure time
// T, for the working day W and the reference day of 8 h.
class RunExposure
{
public:
    // A null results pointer leaves every value empty, so each method below yields nothing and
    // prints as absent.
    explicit RunExposure(const QuillonResults *results)
        : m_results(results)
    {
        if (!results)
            return;
        const int seconds = hoursMinutesToSeconds(results->exposureTime());
        // A negative conversion leaves the exposure time unset, so no partial exposure is computed
        // from it.
        if (seconds >= 0)
            m_seconds = seconds;
        const int working = hoursMinutesToSeconds(QuillonResults::workingHours());
        // A working day of zero or less stays unset, which also keeps are() from dividing by zero.
        if (working > 0)
            m_workingSeconds = working;
    }

    // The evaluation switch chooses the run's arep over its global amr, so av, are and aren follow
    // the same choice.
    std::optional<double> acceleration() const
    {
        if (!m_results)
            return std::nullopt;
        return VfReportText::number(m_results->bArepEvaluation() ? m_results->arep()
                                                                 : m_results->amrGlobal());
    }

    // Same choice as acceleration(), made per axis between arep and am.
    std::optional<double> axisAcceleration(int axis) const
    {
        if (!m_results)
            return std::nullopt;
        const QuillonResults::AxisValues &values = m_results->axis(Axis(axis));
        return VfReportText::number(m_results->bArepEvaluation() ? values.arep : values.am);
    }

    std::optional<double> are() const { return partial(acceleration(), m_workingSeconds); }
    std::optional<double> aren() const
    {
        return partial(acceleration(), QuillonExposure::ReferenceDay);
    }
    std::optional<double> a8(int axis) const
    {
        return partial(axisAcceleration(axis), QuillonExposure::ReferenceDay);
    }

private:
    // sqrt(a^2 T / over); nothing without an exposure time or a day.
    std::optional<double> partial(std::optional<double> a, std::optional<int> over) const
    {
        if (!a || !m_seconds || !over)
            return std::nullopt;
        return std::sqrt(*a * *a * *m_seconds / *over);
    }

    const QuillonResults *m_results;
    // Empty when the results carry no usable exposure time; every partial value is empty then.
    std::optional<int> m_seconds;
    std::optional<int> m_workingSeconds;
};

// "X: ", "Y: ", "Z: " before the three values of an axis column.
QStringList axisLines(const QStringList &values)
{
    // A list shorter than three leaves the missing axes with nothing after the colon, since
    // QStringList::value returns an empty string.
    QStringList lines;
    for (int a = 0; a < kAxes; ++a)
        lines << QuillonResults::axisLetter(Axis(a)) + kColon + values.value(a);
    return lines;
}

// The run's resultant VDV from its VDV scaled to its exposure time.
double runVdvR(const QuillonResults *results)
{
    // NaN makes value() print the absent mark instead of a number.
    if (!results)
        return std::nan("");
    double sum = 0;
    // The resultant is the fourth root of the sum of fourth powers. Axes of 1, 1 and 1 give 3^0.25
    // ≈ 1.316. A NaN on any axis makes the whole result NaN.
    for (int a = 0; a < kAxes; ++a)
        sum += std::pow(results->axis(Axis(a)).vdvExposure, 4.0);
    return std::pow(sum, 0.25);
}

} // namespace

QuillonPrinter::QuillonPrinter()
    : VfPrinter(QPrinter::ScreenResolution)
{
    m_reportTitle = tr("Vibration evaluation report");
    // A single blank footer keeps the bottom band's height without printing footer text.
    m_runTablesNamed = true;
    m_footerText = QStringLiteral(" ");
    useSectionReportFonts();
    // Chart texts are as large as the body's.
    m_familyFont = reportFont(QStringLiteral("FreeSans"), 10);
}

QString QuillonPrinter::applicationText(const QString &evaluationType)
{
    // The instrument's evaluation type code is matched after trimming blanks. Codes 1 and 2 both
    // read as HAV, and any other text, an empty one included, prints as absent.
    static const QStringList types{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                                   QStringLiteral("3"), QStringLiteral("4")};
    switch (types.indexOf(evaluationType.trimmed())) {
    case 0:
        return tr("WBV");
    case 1:
    case 2:
        return tr("HAV");
    case 3:
        return tr("8 kHz");
    case 4:
        return tr("1 kHz");
    default:
        return absent();
    }
}

// ------------------------------------------------------------------ options

void QuillonPrinter::setReportOptions(QString json)
{
    QJsonObject options;
    // When the common options cannot be read, the switches keep their previous values.
    if (!readCommonOptions(json, &options))
        return;
    const struct
    {
        const char *key;
        bool *member;
    } switches[] = {
        {"ckbCalibration", &m_ckbCalibration},
        {"ckbCsv", &m_ckbCsv},
        {"ckbChart", &m_ckbChart},
        {"ckbOctaves", &m_ckbOctaves},
        {"ckbAv", &m_ckbAv},
        {"ckbAre", &m_ckbAre},
        {"ckbAren", &m_ckbAren},
        {"ckbAxisVDV", &m_ckbAxisVDV},
        {"ckbA8", &m_ckbA8},
        {"ckbAreFinal", &m_ckbAreFinal},
        {"ckbArenFinal", &m_ckbArenFinal},
        {"ckbAxisA8Final", &m_ckbAxisA8Final},
        {"ckbVDVFinal", &m_ckbVDVFinal},
        {"ckbAxisVDVFinal", &m_ckbAxisVDVFinal},
        {"ckbA8Final", &m_ckbA8Final},
        {"ckbCFDetail", &m_ckbCFDetail},
        {"ckbPeakDetail", &m_ckbPeakDetail},
        {"ckbMTVVDetail", &m_ckbMTVVDetail},
        {"ckbAvgDetail", &m_ckbAvgDetail},
        {"ckbMinDetail", &m_ckbMinDetail},
        {"ckbMaxDetail", &m_ckbMaxDetail},
        {"ckbSensDetail", &m_ckbSensDetail},
        {"ckbAvgRDetail", &m_ckbAvgRDetail},
        {"ckbAxisVDVDetail", &m_ckbAxisVDVDetail},
        {"ckbAxisVDVexpDetail", &m_ckbAxisVDVexpDetail},
        {"ckbVDVRDetail", &m_ckbVDVRDetail},
        {"ckbA8Detail", &m_ckbA8Detail},
        {"ckbAreDetail", &m_ckbAreDetail},
        {"ckbArenDetail", &m_ckbArenDetail},
    };
    // Each switch is overwritten on every call. A key missing from the JSON reads as false,
    // because toBool() of an undefined value is false.
    for (const auto &flag : switches)
        *flag.member = options.value(QLatin1String(flag.key)).toBool();
}

// ------------------------------------------------------------ print sequence

int QuillonPrinter::print()
{
    // A failure to start painting ends the report before anything is planned.
    if (beginPainting() != 0)
        return -1;
    // summaryBottom() subtracts m_footerHeight, so the planning pass needs the footer measured
    // first.
    measureBottomBand();
    planSummaryPages();
    // Planning ran through closePage logic on a scratch image, so the real first page is marked
    // open again before it is drawn.
    m_pageClosed = false;
    drawSummaryPages();
    for (Experiment *run = firstRun(); run; run = nextRun(run)) {
        // drawConfiguration opens the run's page, which also closes the previous page and draws
        // its footer.
        drawConfiguration(run);
        if (m_ckbSensDetail)
            drawSensor(run);
        drawLimits(run);
        drawAcceleration(run);
        drawDose(run);
        // Chart and octave pages are added only in the cases createTable counts, so the announced
        // page total matches what is drawn.
        if (m_ckbChart) {
            openPage();
            drawCharts(run);
        }
        if (m_ckbOctaves && hasBands(run)) {
            openPage();
            drawOctaves(run);
        }
        // The run's last page gets its footer before its sample table starts.
        closePage();
        if (m_tableEnable && printRunTable(run) != 0)
            return -1;
    }
    // Usually a no-op; it draws a footer only when the last page is still open.
    closePage();
    exportCsv();
    return 0;
}

void QuillonPrinter::createTable(bool withTable)
{
    // The summary page count comes from the planning pass, so this is valid only after
    // planSummaryPages.
    m_pageCount = m_summaryPages;
    for (Experiment *run = firstRun(); run; run = nextRun(run)) {
        // One configuration page per run, plus a chart page and an octave page under the same
        // conditions print() uses.
        m_pageCount += 1;
        if (m_ckbChart)
            m_pageCount += 1;
        if (m_ckbOctaves && hasBands(run))
            m_pageCount += 1;
        // A table too wide for the page clears the switch for every run.
        if (withTable && m_tableEnable)
            m_pageCount += runTablePages(run);
        // Reported after each run, so progress grows as runs are counted.
        tellPagesLaidOut(m_pageCount);
    }
}

void QuillonPrinter::openPage()
{
    // Closing first guarantees the previous page's footer is drawn exactly once before the new
    // page.
    closePage();
    newPage();
    // Content on the new page starts under its top band, which is also where a resumed block
    // restarts.
    m_contentTop = m_cursorY = drawTopBand();
    m_pageClosed = false;
}

void QuillonPrinter::closePage()
{
    // The flag keeps repeated closes, such as one after a run and one at the end, from drawing the
    // footer twice.
    if (m_pageClosed)
        return;
    m_footerHeight = drawBottomBand();
    m_pageClosed = true;
}

bool QuillonPrinter::hasBands(Experiment *run)
{
    const QuillonResults *results = resultsOf(run);
    // Only the X axis is checked; a run with X bands gets an octave page for all three axes.
    return results && !results->bands(QuillonResults::AxisX).isEmpty();
}

// ------------------------------------------------------------ first pages

int QuillonPrinter::summaryBottom() const
{
    // Last usable y on a first page: the window height minus the footer and the slack.
    return m_painter->window().height() - m_footerHeight - kPlanningSlack;
}

void QuillonPrinter::planSummaryPages()
{
    const QRect window = m_painter->window();
    // The scratch image has the page's size and resolution, so text measured while planning wraps
    // as it will on paper. Dots per inch divided by 0.0254 metres per inch gives dots per metre.
    QImage scratch(window.size(), QImage::Format_ARGB32_Premultiplied);
    scratch.setDotsPerMeterX(qRound(resolution() / 0.0254));
    scratch.setDotsPerMeterY(qRound(resolution() / 0.0254));
    QPainter planner(&scratch);
    // The real painter and page number are saved because the planning pass draws top bands and may
    // count pages; both are restored so the real pass starts as if nothing had been drawn.
    QPainter *const pdf = m_painter;
    const int pageNumber = m_pageNumber;
    m_painter = &planner;
    m_planning = true;
    m_plannedBreaks.clear();
    // Planning starts at one page and adds one for each recorded break.
    m_summaryPages = 1;
    drawSummaryPages();
    m_planning = false;
    m_painter = pdf;
    m_pageNumber = pageNumber;
}

void QuillonPrinter::drawSummaryPages()
{
    // Block numbers restart at zero on each pass. The planned breaks are found by number, so both
    // passes must create their blocks in the same order.
    m_blockNumber = 0;
    drawIdentification();
    // The page total is known once the first page's top band is drawn: the
    // tables are laid out from there on every page.
    if (!m_planning)
        createTable(m_tableEnable);
    drawExposureComponents();
    drawSummaryBlock([this] { drawEvaluationResults(); });
    drawSummaryBlock([this] { drawCalibration(); });
    drawNotesAndSignature();
}

void QuillonPrinter::drawSummaryBlock(const Draw &draw, const Draw &leave, const Draw &resume)
{
    // The block's number is taken before drawing, so nested numbering is never interleaved.
    const int block = m_blockNumber++;
    // Both passes break the same way. leave() closes what is open on the old page, such as a table
    // frame, and resume() reopens it on the new page. The planning pass only moves the cursor,
    // while the real pass opens a page with its footer and top band.
    const auto breakPage = [&] {
        if (leave)
            leave();
        if (m_planning) {
            ++m_summaryPages;
            m_cursorY = m_contentTop;
        } else {
            openPage();
        }
        if (resume)
            resume();
    };
    if (!m_planning) {
        // The real pass does no measuring; it breaks only where planning recorded a break.
        if (m_plannedBreaks.contains(block))
            breakPage();
        draw();
        return;
    }
    // The block is drawn once to measure it. Example: a block starting at y = 900 that ends at
    // 1050, with a bottom of 1000, is rewound, recorded, and drawn again at the content top of a
    // new page.
    const int top = m_cursorY;
    draw();
    // A block that does not fit a page of its own either stays where it is.
    if (m_cursorY > summaryBottom() && top > m_contentTop) {
        m_cursorY = top;
        m_plannedBreaks.insert(block);
        breakPage();
        draw();
    }
    // Reported after each block, so the page total grows during planning.
    tellPagesLaidOut(m_summaryPages);
}

void QuillonPrinter::drawNotesAndSignature()
{
    // Notes that do not fit what is left of the page start on the next one,
    // rather than being cut at the bottom of this one.
    drawSummaryBlock([this] {
        // While planning, the notes are not drawn. If they would be cut, the cursor is pushed past
        // the bottom, which makes drawSummaryBlock record a break before them.
        if (m_planning && notesWouldBeCut())
            m_cursorY = summaryBottom() + 1;
        else
            drawNotes();
    });
    drawSummaryBlock([this] { drawSignatureLine(); });
}

// ------------------------------------------------------------ primitives

int QuillonPrinter::drawTextAt(QString text, int x, int y, QRect area)
{
    // Every line drawn through this override stands kLineGap further from the next.
    return VfPrinter::drawTextAt(text, x, y, area) + kLineGap;
}

int QuillonPrinter::drawLabelValueAt(QString label, QString value, int x, int y, int dx, int dy,
                                     QRect area)
{
    return VfPrinter::drawLabelValueAt(label, value, x, y, dx, dy, area) + kLineGap;
}

int QuillonPrinter::drawSmallTextAt(const QString &text, int x, int y, const QRect &area)
{
    // Values and exponents use the smaller value font. The caller's font is restored afterwards,
    // and the returned height uses that font's leading.
    const QFont saved = m_painter->font();
    m_painter->setFont(m_valueFont);
    // The text is drawn at the origin of a fresh translation, so the area is relative to (x, y).
    m_painter->resetTransform();
    m_painter->translate(x, y);
    const int flags = Qt::AlignLeft | Qt::TextWordWrap;
    const QRect rect = VfWrappedText::boundingRect(m_painter, area, flags, text);
    VfWrappedText::draw(m_painter, rect, flags, text);
    m_painter->setFont(saved);
    return rect.height() + QFontMetrics(saved).leading();
}

QRect QuillonPrinter::textArea() const
{
    QRect area = m_painter->window();
    // Narrowed on the right by two insets so that wrapped text stays inside the section frame.
    area.setRight(area.right() - 2 * m_inset);
    return area;
}

int QuillonPrinter::columnWidth(int columns) const
{
    // A count of zero is treated as one so the division never fails.
    return contentWidth() / qMax(1, columns);
}

int QuillonPrinter::drawLines(const QStringList &lines, int x, int y, int width)
{
    // Returns the y below the lines, not their height.
    return drawColumnsAt({lines}, {x}, width, y);
}

QString QuillonPrinter::vdvUnitText(const QString &label, const QFont &font, int *exponentX) const
{
    // Measured in the fonts drawn, whatever the label's language: an
    // exponent at a fixed offset stood over the "]".
    const QFontMetrics line(font, m_painter->device());
    const QFontMetrics exponent(m_valueFont, m_painter->device());
    const QString before = label + QStringLiteral(" [m/s");
    *exponentX = line.horizontalAdvance(before);
    // At least one pixel, so the division below cannot be by zero.
    const int blankWidth = qMax(1, line.horizontalAdvance(QLatin1Char(' ')));
    // Enough blanks to hold the exponent, and one between it and the "]".
    const int blanks = exponent.horizontalAdvance(vdvExponent()) / blankWidth + 2;
    return before + QString(blanks, QLatin1Char(' ')) + QLatin1Char(']');
}

int QuillonPrinter::drawVdvLine(const QString &label, const QString &text, int x, int y, int width)
{
    int exponentX = 0;
    // The label is drawn with blanks where the exponent goes, and the exponent is painted over
    // them in the small font at the measured offset.
    const QString unit = vdvUnitText(label, m_painter->font(), &exponentX);
    const QRect area(0, 0, qMax(1, width), 0);
    drawSmallTextAt(vdvExponent(), x + exponentX, y, area);
    // Returns the y below the line, so callers can chain one VDV line under another.
    return y + drawTextAt(unit + kColon + text, x, y, area);
}

void QuillonPrinter::drawColumnSection(const QString &heading, const QList<SectionColumn> &columns,
                                       int columnCount)
{
    const int top = openSection(heading);
    const int y0 = m_cursorY;
    // A negative count means one column per entry. drawLimits passes a larger count so that an
    // empty place still takes its width.
    const int step = columnWidth(columnCount < 0 ? int(columns.size()) : columnCount);
    int bottom = y0;
    // Each column wraps within its place, an inset short of the next: a long
    // text the instrument sent (a sensor's label) would otherwise run over
    // the next column.
    for (int k = 0; k < columns.size(); ++k)
        bottom = qMax(bottom, columns.at(k)(m_inset + k * step, y0, step - m_inset));
    m_cursorY = bottom + m_spacing;
    closeSection(top);
}

QuillonResults *QuillonPrinter::resultsOf(Experiment *run)
{
    // Null for a null run or for results of another kind; every caller checks for this.
    return run ? qobject_cast<QuillonResults *>(run->results()) : nullptr;
}

// ------------------------------------------------------------ identification

void QuillonPrinter::drawIdentification()
{
    // The first summary page's top band is drawn here, not through openPage, so m_contentTop is
    // set for both passes.
    m_contentTop = m_cursorY = drawTopBand();
    m_painter->resetTransform();
    m_painter->translate(0, m_cursorY);
    const int top = openSection(QString());
    const int half = m_painter->window().width() / 2;

    QStringList left;
    if (m_cmpnyInfoEnable)
        left << tr("Company evaluated") + kColon + m_cmpnyName;
    if (m_siteInfoEnable)
        left << tr("Site/Area") + kColon + m_siteName;
    if (m_emplInfoEnable)
        left << tr("Employee") + kColon + m_emplName;
    const QuillonResults *head = resultsOf(m_experiment);
    // The application line always prints, as absent when the first run has no results.
    left << tr("Application") + kColon + applicationText(head ? head->evaluationType() : QString());
    // Each column wraps within its half, an inset short of the next: a long
    // name would otherwise run over the right column.
    const int rightX = half + m_inset;
    const int width = half - m_inset;
    const int leftBottom = drawColumnsAt({left}, {m_inset}, width, m_cursorY);

    QStringList right;
    if (m_ownCompanyInfoEnable)
        right << tr("Valuation company") + kColon + m_ownCompany;
    if (m_collectorInfoEnable)
        right << tr("Collected by") + kColon + m_collectorName;
    int rightBottom = drawColumnsAt({right}, {rightX}, width, m_cursorY);
    // drawDateLine's return is added as a height, while drawColumnsAt returns a bottom y.
    rightBottom +=
        drawDateLine(m_experiment ? m_experiment->dateTime() : QDateTime(), rightX, rightBottom);
    rightBottom = drawColumnsAt(
        {{tr("Working hours") + QStringLiteral(" [hh:mm]: ") + QuillonResults::workingHours()}},
        {rightX}, width, rightBottom);

    // The section ends under the taller of the two columns.
    m_cursorY = qMax(leftBottom, rightBottom) + m_spacing;
    closeSection(top);
}

// ------------------------------------------------------------ exposure components

void QuillonPrinter::drawExposureComponents()
{
    struct Column
    {
        bool shown;
        QString title;
        std::function<QString(Experiment *run)> cell;
        // The title is "VDV [m/s^1.75]" over this axis letter.
        bool vdvAxis = false;
    };
    // A fresh RunExposure is built for each cell, from the run's current results.
    const auto exposure = [](Experiment *run) { return RunExposure(resultsOf(run)); };
    const auto vdvCell = [](int axis) {
        return [axis](Experiment *run) {
            const QuillonResults *r = resultsOf(run);
            return r ? value(r->axis(Axis(axis)).vdv) : absent();
        };
    };
    const QList<Column> all{
        {true, tr("Event"), [](Experiment *run) { return QString::number(run->position()); }},
        {true, tr("Exposure"),
         [](Experiment *run) {
             const QuillonResults *r = resultsOf(run);
             return r && !r->exposureTime().isEmpty() ? r->exposureTime() : absent();
         }},
        {m_ckbAv, tr("av") + QStringLiteral("[m/s\u00b2]"),
         [&](Experiment *run) { return value(exposure(run).acceleration()); }},
        {m_ckbAre, tr("are") + QStringLiteral("[m/s\u00b2]"),
         [&](Experiment *run) { return value(exposure(run).are()); }},
        {m_ckbAren, tr("aren") + QStringLiteral("[m/s\u00b2]"),
         [&](Experiment *run) { return value(exposure(run).aren()); }},
        {m_ckbAxisVDV, QStringLiteral("X"), vdvCell(0), true},
        {m_ckbAxisVDV, QStringLiteral("Y"), vdvCell(1), true},
        {m_ckbAxisVDV, QStringLiteral("Z"), vdvCell(2), true},
        {m_ckbA8, tr("A(8)") + QStringLiteral("[m/s\u00b2]"),
         [&](Experiment *run) { return value(exposure(run).aren()); }},
    };
    QList<Column> columns;
    for (const Column &column : all) {
        if (column.shown)
            columns.append(column);
    }
    // All shown columns share the content width equally. Example: six columns on a 600 px width
    // get 100 px each.
    const int width = columnWidth(int(columns.size()));
    const auto columnX = [&](int k) { return m_inset + k * width; };
    const QRect area(0, 0, qMax(1, width), 0);

    int frameTop = 0;
    // Titles wrap within their columns, and the title row ends under its tallest title.
    const auto drawTitles = [&] {
        int bottom = m_cursorY;
        for (int k = 0; k < columns.size(); ++k) {
            const QString &title = columns.at(k).title;
            int height;
            if (columns.at(k).vdvAxis) {
                int exponentX = 0;
                const QString unit =
                    vdvUnitText(QStringLiteral("VDV"), m_painter->font(), &exponentX);
                drawSmallTextAt(vdvExponent(), columnX(k) + exponentX, m_cursorY, area);
                // The VDV unit, with its blank for the exponent, is drawn as the label and the
                // axis letter as the value under it.
                height = drawLabelValueAt(unit, title, columnX(k), m_cursorY, 12, -3, area);
            } else {
                height = drawTextAt(title, columnX(k), m_cursorY, area);
            }
            bottom = qMax(bottom, m_cursorY + height);
        }
        m_cursorY = bottom;
    };
    // Also passed as the resume step, so a table continued on a new page gets a new frame with its
    // titles repeated.
    const auto openFrame = [&] {
        frameTop = m_cursorY;
        m_cursorY += m_spacing;
        m_painter->setFont(m_labelFont);
        drawTitles();
    };
    const auto closeFrame = [&] {
        m_cursorY += m_spacing;
        closeSection(frameTop);
    };

    // The heading and the frame's opening are one block, so they move to a new page together and
    // are never split from the titles.
    drawSummaryBlock([&] {
        m_cursorY += m_spacing;
        drawParagraph(tr("Exposure components"));
        openFrame();
    });
    for (Experiment *run = firstRun(); run; run = nextRun(run)) {
        // Each run's row is its own block. A row that does not fit closes the frame on the old
        // page and reopens it with titles on the next.
        drawSummaryBlock(
            [&] {
                int height = 0;
                for (int k = 0; k < columns.size(); ++k)
                    height = drawTextAt(columns.at(k).cell(run), columnX(k), m_cursorY, area);
                m_cursorY += height;
            },
            closeFrame, openFrame);
    }
    // The last frame is closed outside any block, so its bottom spacing is not planned.
    closeFrame();
}

// ------------------------------------------------------------ evaluation results

void QuillonPrinter::drawEvaluationResults()
{
    // The day's values, already combined over all runs.
    const QuillonResults::DailyValues day = QuillonResults::daily();
    const QString acceleration = kAcceleration + kColon;
    QList<SectionColumn> columns;
    if (m_ckbAreFinal || m_ckbArenFinal || m_ckbA8Final) {
        QStringList lines;
        if (m_ckbAreFinal)
            lines << tr("are") + acceleration + value(day.are);
        if (m_ckbArenFinal)
            lines << tr("aren") + acceleration + value(day.aren);
        // The daily A(8) line prints the day's aren value.
        if (m_ckbA8Final)
            lines << tr("A(8)") + acceleration + value(day.aren);
        columns << [this, lines](int x, int y, int width) { return drawLines(lines, x, y, width); };
    }
    if (m_ckbAxisVDVFinal) {
        columns << [this, day](int x, int y, int width) {
            const char *const names[] = {"VDVexpX", "VDVexpY", "VDVexpZ"};
            for (int a = 0; a < kAxes; ++a)
                y = drawVdvLine(tr(names[a]), value(day.vdvExposure[a]), x, y, width);
            return y;
        };
    }
    if (m_ckbAxisA8Final) {
        columns << [this, day](int x, int y, int width) {
            // These axis labels are not passed through tr(), so they print the same in every
            // language.
            return drawLines({QStringLiteral("A(8)X [m/s\u00b2]: ") + value(day.a8[0]),
                              QStringLiteral("A(8)Y [m/s\u00b2]: ") + value(day.a8[1]),
                              QStringLiteral("A(8)Z [m/s\u00b2]: ") + value(day.a8[2])},
                             x, y, width);
        };
    }
    if (m_ckbVDVFinal) {
        columns << [this, day](int x, int y, int width) {
            return drawVdvLine(tr("VDVR"), value(day.vdvR), x, y, width);
        };
    }
    // With every final switch off, the section and its heading are left out.
    if (columns.isEmpty())
        return;
    drawColumnSection(tr("Evaluation results"), columns);
}

// ------------------------------------------------------------ calibration

void QuillonPrinter::drawCalibration()
{
    if (!m_ckbCalibration)
        return;
    const int top = openSection(tr("Calibration"));
    const QDate date = m_calibration.date().date();
    const QString text = tr("Calibration certificate") + kColon + m_calibration.certification() +
                         QLatin1Char(' ') + (date.isValid() ? dateText(date) : absent());
    // Within the frame: a long certificate would otherwise run past it.
    m_cursorY = drawLines({text}, m_inset, m_cursorY, contentWidth()) + m_spacing;
    closeSection(top);
    // Spacing after the frame and a reset transform leave the next block starting from a known
    // state.
    m_cursorY += m_spacing;
    m_painter->resetTransform();
}

// ------------------------------------------------------------ a run's page

void QuillonPrinter::drawConfiguration(Experiment *run)
{
    openPage();
    const QuillonResults *r = resultsOf(run);
    // Reads a text field through a member pointer; with no results every field is an empty string.
    const auto text = [r](QString (QuillonResults::*field)() const) {
        return r ? (r->*field)() : QString();
    };
    const int top = openSection(tr("Configuration"));
    const int y0 = m_cursorY;
    const int half = contentWidth() / 2;
    drawTextAt(tr("Event") + kColon + QString::number(run->position()), m_inset, y0, textArea());
    const int rowBottom =
        y0 + drawTextAt(tr("Task name") + kColon + text(&QuillonResults::label), half + 2 * m_inset,
                        y0, QRect(0, 0, half - 2 * m_inset, 0));
    const int width = columnWidth(3);
    // One blank line separates the header row from the three columns below.
    const int y1 = drawLines({QStringLiteral(" ")}, m_inset, rowBottom, width - m_inset);

    QString timeWeighting;
    const QString weighting = text(&QuillonResults::timeWeighting);
    // Only the three known weightings are translated; any other text leaves the line empty after
    // the colon.
    if (weighting == QLatin1String("Slow"))
        timeWeighting = tr("Slow");
    else if (weighting == QLatin1String("Low-frequency"))
        timeWeighting = tr("Low-frequency");
    else if (weighting == QLatin1String("Fast"))
        timeWeighting = tr("Fast");
    // The stored exposure time is printed with ":00" appended; an empty one prints as absent.
    const QString exposure = text(&QuillonResults::exposureTime);
    const QString sampleTime = text(&QuillonResults::sampleTime);
    const QString pause = text(&QuillonResults::pauseTime);
    const int end =
        drawLines({tr("Time weighting") + kColon + timeWeighting,
                   tr("Sample time") + QStringLiteral(" [s]: ") +
                       (sampleTime.isEmpty() ? absent() : sampleTime),
                   tr("Start time") + kColon + clockTime(r ? r->startTime() : QDateTime()),
                   tr("Stop time") + kColon + clockTime(r ? r->stopTime() : QDateTime()),
                   tr("Duration") + kColon + (r ? r->durationStr() : absent()),
                   tr("Exposure time") + kColon +
                       (exposure.isEmpty() ? absent() : exposure + QStringLiteral(":00")),
                   tr("Pause time") + kColon + (pause.isEmpty() ? absent() : pause)},
                  m_inset, y1, width - m_inset);
    QStringList weightings{tr("Frequency weighting")};
    QStringList factors{tr("Multiplication factor")};
    // Each axis adds one line to both the weighting column and the factor column, so the two
    // columns stay row-aligned.
    for (int a = 0; a < kAxes; ++a) {
        const QString axis = QuillonResults::axisLetter(Axis(a)) + kColon;
        const QString frequency = r ? r->axis(Axis(a)).freqWeighting : QString();
        weightings << axis + (frequency.isEmpty() ? absent() : frequency);
        factors << axis + value(r ? r->axis(Axis(a)).factor : QString());
    }
    drawLines(weightings, m_inset + width, y1, width - m_inset);
    drawLines(factors, m_inset + 2 * width, y1, width - m_inset);
    // Only the first column is long enough to end the section.
    m_cursorY = end + m_spacing;
    closeSection(top);
}

void QuillonPrinter::drawSensor(Experiment *run)
{
    const QuillonResults *r = resultsOf(run);
    // The sensor name and serial number print as sent, empty when there are no results.
    const QStringList left{tr("Name") + kColon + (r ? r->sensorLabel() : QString()),
                           tr("SN") + kColon + (r ? r->sensorSN() : QString())};
    QStringList sensitivities;
    for (int a = 0; a < kAxes; ++a)
        sensitivities << value(r ? r->axis(Axis(a)).sensitivity : QString());
    const QStringList right =
        QStringList{tr("Sensitivity") + QStringLiteral(" [mV/g]")} + axisLines(sensitivities);
    drawColumnSection(
        tr("Sensor"),
        {[this, left](int x, int y, int width) { return drawLines(left, x, y, width); },
         [this, right](int x, int y, int width) { return drawLines(right, x, y, width); }});
}
void QuillonPrinter::drawLimits(Experiment *run)
{
    const QuillonResults *r = resultsOf(run);
    // Under an arep evaluation the averages, and the crest factors built from them, use arep
    // instead of am.
    const bool arep = r && r->bArepEvaluation();
    const auto axisTexts = [r](QString QuillonResults::AxisValues::*field) {
        QStringList texts;
        for (int a = 0; a < kAxes; ++a)
            texts << (r ? r->axis(Axis(a)).*field : QString());
        return texts;
    };
    const auto formatted = [](const QStringList &texts) {
        QStringList values;
        for (const QString &text : texts)
            values << value(text);
        return values;
    };
    const QString unit = kAcceleration;
    const QStringList averages =
        axisTexts(arep ? &QuillonResults::AxisValues::arep : &QuillonResults::AxisValues::am);
    const QStringList peaks = axisTexts(&QuillonResults::AxisValues::peak);
    QStringList mtvv;
    // MTVV is taken from the maximum of each axis's S-weighted values.
    for (int a = 0; a < kAxes; ++a)
        mtvv << (r ? r->axis(Axis(a)).weighted[QuillonResults::WeightingS].maximum : QString());
    QStringList crestFactors;
    for (int a = 0; a < kAxes; ++a) {
        // Example: a peak of 3.0 over an average of 1.5 gives a crest factor of 2.
        const std::optional<double> peak = VfReportText::number(peaks.at(a));
        const std::optional<double> average = VfReportText::number(averages.at(a));
        // No crest factor without an average to divide by.
        crestFactors << (peak && average && *average != 0 ? value(*peak / *average) : absent());
    }

    // Counts every shown place, including an MTVV place left empty, and sets the column width.
    int count = 0;
    QList<SectionColumn> columns;
    const auto add = [&](bool shown, const QString &title, const QStringList &values,
                         int titleShift, int valueShift) {
        if (!shown)
            return;
        ++count;
        columns << [this, title, values, titleShift, valueShift](int x, int y, int width) {
            // Values are shifted by their own inset, separately from the title, so the axis lines
            // can sit under or beside it.
            const int below = drawLines({title}, x + titleShift, y, width - titleShift);
            return drawLines(axisLines(values), x + valueShift, below, width - valueShift);
        };
    };
    add(m_ckbMaxDetail, tr("Maximum") + unit,
        formatted(axisTexts(&QuillonResults::AxisValues::maximum)), 0, 0);
    add(m_ckbMinDetail, tr("Minimum") + unit,
        formatted(axisTexts(&QuillonResults::AxisValues::minimum)), 0, 0);
    add(m_ckbAvgDetail, tr("Average") + unit, formatted(averages), 0, 0);
    add(m_ckbPeakDetail, tr("Peak") + unit, formatted(peaks), m_inset, m_inset);
    // The instrument leaves MTVV out of runs without a slow weighting: its
    // place stays empty.
    if (VfReportText::number(mtvv.at(0)))
        add(m_ckbMTVVDetail, tr("MTVV") + unit, formatted(mtvv), m_inset, m_inset);
    else if (m_ckbMTVVDetail)
        ++count;
    // The crest factors are already formatted, so they are passed as they are.
    add(m_ckbCFDetail, tr("C.F."), crestFactors, m_inset, 0);
    if (count == 0)
        return;
    drawColumnSection(tr("Limits"), columns, count);
}

void QuillonPrinter::drawAcceleration(Experiment *run)
{
    // All four columns use the same exposure object, so av, are, aren and A(8) follow the same
    // arep-or-amr choice.
    const RunExposure exposure(resultsOf(run));
    const QString unit = kAcceleration + kColon;
    QList<SectionColumn> columns;
    if (m_ckbA8Detail) {
        QStringList lines{tr("A(8)") + unit + value(exposure.aren())};
        const char *const names[] = {"A(8)X", "A(8)Y", "A(8)Z"};
        for (int a = 0; a < kAxes; ++a)
            lines << tr(names[a]) + unit + value(exposure.a8(a));
        columns << [this, lines](int x, int y, int width) { return drawLines(lines, x, y, width); };
    }
    if (m_ckbAreDetail) {
        const QStringList lines{tr("are") + unit + value(exposure.are())};
        columns << [this, lines](int x, int y, int width) { return drawLines(lines, x, y, width); };
    }
    if (m_ckbArenDetail) {
        const QStringList lines{tr("aren") + unit + value(exposure.aren())};
        columns << [this, lines](int x, int y, int width) { return drawLines(lines, x, y, width); };
    }
    if (m_ckbAvgRDetail) {
        const QStringList lines{tr("Av") + unit + value(exposure.acceleration())};
        columns << [this, lines](int x, int y, int width) { return drawLines(lines, x, y, width); };
    }
    if (columns.isEmpty())
        return;
    // Columns are laid out in the order their switches are tested.
    drawColumnSection(tr("Acceleration"), columns);
}

void QuillonPrinter::drawDose(Experiment *run)
{
    const QuillonResults *r = resultsOf(run);
    QList<SectionColumn> columns;
    if (m_ckbVDVRDetail) {
        columns << [this, r](int x, int y, int width) {
            // The resultant combines the per-axis VDVs scaled to the exposure time, not the VDVs
            // as sent.
            return drawVdvLine(tr("VDVR"), value(runVdvR(r)), x, y, width);
        };
    }
    if (m_ckbAxisVDVDetail) {
        columns << [this, r](int x, int y, int width) {
            const char *const names[] = {"VDVX", "VDVY", "VDVZ"};
            for (int a = 0; a < kAxes; ++a)
                y = drawVdvLine(tr(names[a]), value(r ? r->axis(Axis(a)).vdv : QString()), x, y,
                                width);
            return y;
        };
    }
    if (m_ckbAxisVDVexpDetail) {
        columns << [this, r](int x, int y, int width) {
            const char *const names[] = {"VDVexpX", "VDVexpY", "VDVexpZ"};
            for (int a = 0; a < kAxes; ++a)
                y = drawVdvLine(tr(names[a]),
                                value(r ? r->axis(Axis(a)).vdvExposure : std::nan("")), x, y,
                                width);
            return y;
        };
    }
    if (columns.isEmpty())
        return;
    drawColumnSection(tr("Dose"), columns);
}

// ------------------------------------------------------------ sample table

QList<VfSubSuperScript *> QuillonPrinter::tableHeader(Experiment *)
{
    // Every run's table has the same titles, made once: a chain's thousands
    // of tables would each hold two dozen of them until the report ends.
    if (m_tableTitles.isEmpty())
        m_tableTitles = makeTableTitles();
    return m_tableTitles;
}

QList<VfSubSuperScript *> QuillonPrinter::makeTableTitles()
{
    // The tables do not own their titles: the report keeps every part.
    const auto part = [this](const QString &text, const QString &sub = QString(),
                             const QString &sup = QString(), VfSubSuperScript *next = nullptr) {
        // Each part is owned by m_tableTitleParts, so the pointers handed out stay valid as long
        // as the printer does.
        m_tableTitleParts.push_back(std::make_unique<VfSubSuperScript>(text, sub, sup, next));
        return m_tableTitleParts.back().get();
    };
    const auto unit = [&](const QString &exponent) {
        // A unit is "[m/s" with the exponent as its superscript, followed by a separate "]" part.
        return part(QStringLiteral("[m/s"), QString(), exponent, part(QStringLiteral("]")));
    };
    const QString acceleration = QStringLiteral("2");
    const QString dose = vdvExponent();
    // Twelve titles; tableRow builds twelve cells in the same order, a number and a time followed
    // by ten values.
    return {part(tr("Idx")),
            part(tr("D/T")),
            part(tr("a"), QStringLiteral("wX"), QString(), unit(acceleration)),
            part(tr("a"), QStringLiteral("wY"), QString(), unit(acceleration)),
            part(tr("a"), QStringLiteral("wZ"), QString(), unit(acceleration)),
            part(tr("VDV"), QStringLiteral("X"), QString(), unit(dose)),
            part(tr("VDV"), QStringLiteral("Y"), QString(), unit(dose)),
            part(tr("VDV"), QStringLiteral("Z"), QString(), unit(dose)),
            part(tr("CF"), QStringLiteral("X")),
            part(tr("CF"), QStringLiteral("Y")),
            part(tr("CF"), QStringLiteral("Z")),
            part(tr("a"), QStringLiteral("mr"), QString(), unit(acceleration))};
}

QList<VfTableRow> QuillonPrinter::tableRow(Experiment *run)
{
    QList<VfTableRow> rows;
    // A null run gives an empty table.
    if (!run)
        return rows;
    const QList<Log *> logs = run->logs();
    rows.reserve(logs.size());
    const QLatin1Char zero('0');
    int number = 0;
    for (const Log *log : logs) {
        // A day's rows take a while: a report asked to stop builds no more.
        if (stopRequested())
            break;
        ++number;
        const auto *sample = qobject_cast<const QuillonLog *>(log);
        const QDateTime at = log->registerDate();
        // The row number is padded to three digits, so 7 prints as 007, while 1000 keeps all four
        // digits.
        QStringList cells{QStringLiteral("%1").arg(number, 3, 10, zero), clockTime(at)};
        const QStringList values =
            sample ? QStringList{sample->awX(),  sample->awY(),  sample->awZ(), sample->vdvX(),
                                 sample->vdvY(), sample->vdvZ(), sample->fcX(), sample->fcY(),
                                 sample->fcZ(),  sample->amr()}
                   : QStringList();
        for (int column = 0; column < 10; ++column)
            cells << value(values.value(column));
        // The sample's date goes with its row.
        rows.append(VfTableRow(cells, at.date()));
    }
    return rows;
}

// ------------------------------------------------------------ charts

void QuillonPrinter::drawCharts(Experiment *run)
{
    const int top = openSection(tr("Charts"));
    // The chart takes its full height unless it has to share room, and then never less than
    // kChartLeast.
    const int height = sharedChartHeight(1, m_spacing, kChartHeight, kChartLeast);
    // A report asked to stop makes no chart more.
    if (!measuring())
        onGuiThread(
            [&] { drawChart(QuillonReportCharts::acceleration(run->logs()), m_cursorY, height); });
    // The cursor advances even when no chart is drawn, so the page layout does not depend on it.
    m_cursorY += height + m_spacing;
    closeSection(top);
}

void QuillonPrinter::drawOctaves(Experiment *run)
{
    const QuillonResults *r = resultsOf(run);
    // No results means no octave page content. hasBands also requires results, so createTable did
    // not count a page for this run.
    if (!r)
        return;
    m_cursorY += m_spacing;
    drawParagraph(tr("Octaves"));
    // Three charts, each in a frame of its own, share the page.
    const int height = sharedChartHeight(kAxes, 3 * kAxes * m_spacing, kChartHeight, kChartLeast);
    for (int a = 0; a < kAxes; ++a) {
        const auto axis = Axis(a);
        // Each frame begins one spacing below the cursor, and its height is fixed before anything
        // is drawn in it.
        const int top = m_cursorY + m_spacing;
        m_cursorY = top + height;
        // A report asked to stop reads no bands and makes no chart more. The
        // bands are read here, off the GUI thread, which only draws the bars
        // that have room.
        if (!measuring()) {
            const QuillonReportCharts::OctaveBars bars =
                QuillonReportCharts::octaveBars(r->bands(axis), contentWidth());
            onGuiThread([&] {
                drawChart(QuillonReportCharts::octaves(bars, QuillonResults::axisLetter(axis),
                                                       r->octaveAnalysis()),
                          top, height);
            });
        }
        // The frame is drawn whether or not a chart was made, so every axis keeps its place.
        drawSectionFrame(top, m_cursorY);
        m_cursorY += 2 * m_spacing;
    }
    // The section end and translation are set here, because these frames do not go through
    // openSection and closeSection.
    m_sectionEndY = m_cursorY;
    m_painter->resetTransform();
    m_painter->translate(0, m_cursorY);
}

// ------------------------------------------------------------ CSV

QStringList QuillonPrinter::outputFileNames() const
{
    QStringList files = VfPrinter::outputFileNames();
    // The CSV path is derived from the report name in the same way exportCsv writes it, so the
    // listed file is the one produced.
    if (m_ckbCsv)
        files.append(VfCsvFile::besidePdf(reportFileName()));
    return files;
}

void QuillonPrinter::exportCsv()
{
    if (!m_ckbCsv)
        return;
    // Run by run, so that a report asked to stop makes no more of it.
    VfCsvFile csv;
    // Every run is added to the same file, which is written once after the last run.
    for (Experiment *run = firstRun(); run; run = nextRun(run))
        QuillonCsv::appendRun(csv, run);
    writeBesidePdf(VfCsvFile::besidePdf(reportFileName()), csv.bytes());
}
