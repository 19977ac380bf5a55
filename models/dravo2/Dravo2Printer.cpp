/*
 * Lays out and paints the dosimeter noise report: identification, configuration, evaluation
 * results and calibration, then charts, notes and signature on the first pages. An optional second
 * page holds the hearing-protector evaluation and the octave-band charts, and an optional table
 * lists every logged sample. setReportOptions fills the section switches from JSON before print
 * runs. print first measures the first pages in a pass that paints nothing, so the page count is
 * known before they are drawn for real. Every section reads the run's Dravo2Results through
 * results() and moves the shared m_cursorY down by what it takes.
 */
#include "Dravo2Printer.h"

#include "Experiment.h"
#include "VfFullPageTable.h"
#include "VfLevelCharts.h"
#include "VfNormalTable.h"
#include "VfReportText.h"
#include "VfSubSuperScript.h"
#include "models/dravo2/Dravo2Log.h"
#include "models/dravo2/Dravo2ReportCharts.h"
#include "models/dravo2/Dravo2Results.h"

#include <QChart>
#include <QFontMetrics>
#include <QJsonObject>
#include <QLocale>
#include <QPainter>

#include <memory>

namespace {

// Full height of a first-page chart before it is shrunk to fit the page.
constexpr int kChartHeight = 150;
// A chart of the first page is shrunk to leave room for the notes and the
// signature, but not below this.
constexpr int kChartMinHeight = 110;
// Room kept below the charts for the notes and the signature when the shared chart height is
// worked out.
constexpr int kBelowChartsReserve = 130;
// Full height of one octave-band chart on the second page.
constexpr int kOctaveChartHeight = 200;
// An octave chart is shrunk to share its page, but not below this.
constexpr int kOctaveChartMinHeight = 120;

QString absent()
{
    return VfReportText::absent();
}

// Two decimals in the default locale, or "---" for a text that is not a number.
QString twoDecimals(const QString &text)
{
    return VfReportText::numberOrAbsent(text, 2);
}

QString twoDecimals(double value)
{
    // Formats a number with two decimals in the default locale; for example, 3.456 gives "3.46" in
    // an English locale.
    return QLocale().toString(value, 'f', 2);
}

// A number of the hearing-protector evaluation, or "---" when the evaluation
// could not give it (a band level that was not known).
QString protectorNumber(const Dravo2Results &r, const QString &key, double value)
{
    // hearingProtectorHas tells whether the evaluation produced the value under this key, so a
    // value it never set is not printed as a number.
    return r.hearingProtectorHas(key) ? twoDecimals(value) : absent();
}

bool positive(const QString &text)
{
    // True only for a text that reads as a number above zero; "0", an empty text and a non-number
    // all give false.
    const std::optional<double> value = VfReportText::number(text);
    return value && *value > 0;
}

} // namespace

Dravo2Printer::Dravo2Printer()
    : VfPrinter(QPrinter::ScreenResolution)
{
    m_reportTitle = tr("Dosimeter Noise Report");
    m_footerText = tr(" ");
    useSectionReportFonts();
}

// ------------------------------------------------------------------ options

void Dravo2Printer::setReportOptions(QString json)
{
    QJsonObject options;
    // When readCommonOptions refuses the JSON, every switch below keeps its previous value.
    if (!readCommonOptions(json, &options))
        return;
    m_audCertified = options.value(QStringLiteral("audCertified")).toString();
    // Each option key is paired with the switch it sets, so adding a switch needs only one more
    // row here.
    const struct
    {
        const char *key;
        bool *member;
    } switches[] = {
        {"ckbChartLvl", &m_ckbChartLvl},
        {"ckbChartLeq", &m_ckbChartLeq},
        {"ckbLeqZ", &m_ckbLeqZ},
        {"ckbLeqA", &m_ckbLeqA},
        {"ckbLeqC", &m_ckbLeqC},
        {"ckbChartHisto", &m_ckbChartHisto},
        {"ckbDos2DosiCfg", &m_ckbDos2DosiCfg},
        {"ckbDos1DosiCfg", &m_ckbDos1DosiCfg},
        {"ckbDosUSERDosiCfg", &m_ckbDosUSERDosiCfg},
        {"ckbHearingProtector", &m_ckbHearingProtector},
        {"ckbImpact", &m_ckbImpact},
        {"ckbCalField", &m_ckbCalField},
        {"ckbPreCal", &m_ckbPreCal},
        {"ckbPosCal", &m_ckbPosCal},
        {"ckbCalLab", &m_ckbCalLab},
        {"ckbCalAudLab", &m_ckbCalAudLab},
    };
    // A key that is absent or not a boolean turns its switch off, since QJsonValue::toBool gives
    // false for those.
    for (const auto &flag : switches)
        *flag.member = options.value(QLatin1String(flag.key)).toBool();
}

Dravo2Results *Dravo2Printer::results() const
{
    // Null when no run is set or when its results are not Dravo2Results; the sections that read
    // results check for null before using them.
    return m_experiment ? qobject_cast<Dravo2Results *>(m_experiment->results()) : nullptr;
}

bool Dravo2Printer::octavePageWanted() const
{
    // The octave page needs its chart switch and at least one of the three weightings; the
    // weighting switches alone print nothing.
    return m_ckbChartLeq && (m_ckbLeqZ || m_ckbLeqA || m_ckbLeqC);
}

bool Dravo2Printer::secondPageWanted() const
{
    // createTable counts the second page under the same test, so the page count and the pages
    // drawn stay in step.
    return m_ckbHearingProtector || octavePageWanted();
}

QList<int> Dravo2Printer::selectedDosimeters() const
{
    QList<int> selected;
    // The order is dosimeter 1, dosimeter 2, then the user dosimeter, so each index is the
    // DosimeterIndex given to dosimeter(); for example, dosimeter 1 and the user dosimeter
    // selected give {0, 2}.
    const bool switches[] = {m_ckbDos1DosiCfg, m_ckbDos2DosiCfg, m_ckbDosUSERDosiCfg};
    for (int i = 0; i < 3; ++i) {
        if (switches[i])
            selected.append(i);
    }
    return selected;
}

// ------------------------------------------------------------ print sequence

int Dravo2Printer::print()
{
    // When painting cannot begin, nothing is drawn and -1 is returned.
    if (beginPainting() != 0)
        return -1;
    measureBottomBand();
    // The histogram's extra height depends on how many minutes were logged. It must be known
    // before the first pages are measured, because drawCharts adds it to the chart height.
    if (m_ckbChartHisto && m_experiment)
        m_histogramExtra = Dravo2ReportCharts::histogramExtraHeight(
            Dravo2ReportCharts::histogramMinutes(m_experiment->logs(), sampleSeconds()));
    // drawFirstPages compares the cursor with m_contentTop to tell whether the page holds anything
    // yet.
    m_contentTop = m_cursorY = drawTopBand();
    // This measuring pass counts the first pages without painting. It must come before
    // createTable, which needs that count, and before the real drawing below repeats the same
    // layout.
    m_firstPages = measurePages([this] { drawFirstPages(); });
    createTable(m_tableEnable);
    drawFirstPages();
    if (secondPageWanted()) {
        // The hearing-protector and octave sections always begin on a new page.
        finishPage();
        if (m_ckbHearingProtector)
            drawHearingProtectorSection();
        if (octavePageWanted())
            drawOctaveBandsSection();
    }
    m_footerHeight = drawBottomBand();
    // The sample table comes last, after the bottom band; if it fails to print, the whole print
    // returns -1.
    if (m_tableEnable && m_experiment && printRunTable(m_experiment) != 0)
        return -1;
    return 0;
}

void Dravo2Printer::drawFirstPages()
{
    drawIdentification();
    placeSection([this] { drawConfiguration(); });
    placeSection([this] { drawEvaluationResults(); });
    placeSection([this] { drawCalibration(); });
    // The charts shrink to leave the notes and the signature their room;
    // where the page has too little left even so (long texts above), the
    // three go on on the next page together.
    const auto closing = [this] {
        drawChartsSection();
        drawNotes();
        drawSignatureLine();
    };
    // The closing block is moved only when something already sits above it on the page; on a page
    // that is still empty it is drawn where it is, since moving it would only leave an empty page
    // behind.
    if (m_cursorY > m_contentTop && m_cursorY + heightHere(closing) > pageBottom())
        finishPage();
    closing();
}

void Dravo2Printer::createTable(bool withTable)
{
    // For example, two first pages plus the second page give 3, before the pages of the run table
    // are added.
    m_pageCount = m_firstPages + (secondPageWanted() ? 1 : 0);
    if (!withTable || !m_experiment)
        return;
    m_pageCount += runTablePages(m_experiment);
}

QList<VfSubSuperScript *> Dravo2Printer::tableHeader(Experiment *)
{
    QList<VfSubSuperScript *> titles;
    // The column titles are the sample number, its time and its level.
    for (const QString &text : {tr("Idx"), tr("D/T"), tr("L [dB]")}) {
        auto *title = new VfSubSuperScript(text);
        // The table does not own its titles; they go with the report.
        title->setParent(this);
        titles.append(title);
    }
    return titles;
}

QList<VfTableRow> Dravo2Printer::tableRow(Experiment *run)
{
    QList<VfTableRow> rows;
    if (!run)
        return rows;
    const QList<Log *> logs = run->logs();
    rows.reserve(logs.size());
    const QLocale locale;
    const QLatin1Char zero('0');
    // Rows are numbered from 1 and zero-padded to three digits: the first row is "001", and the
    // thousandth is "1000".
    int number = 0;
    for (const Log *log : logs) {
        // A day's rows take a while: a report asked to stop builds no more.
        if (stopRequested())
            break;
        // The instrument's own wall-clock time, whatever this computer's zone.
        const QDateTime at = log->registerDate();
        // A sample without a readable level shows "---" rather than 0.
        const std::optional<double> level = Dravo2ReportCharts::level(log);
        // Each row carries the sample's date beside its three cells.
        rows.append(VfTableRow({QStringLiteral("%1").arg(++number, 3, 10, zero),
                                at.time().toString(QStringLiteral("hh:mm:ss")),
                                level ? locale.toString(*level, 'f', 2) : absent()},
                               at.date()));
    }
    return rows;
}

// ------------------------------------------------------------ layout helpers

QString Dravo2Printer::timeText(const QDateTime &dateTime, bool withDate) const
{
    // A time that was never read prints as "---".
    if (!dateTime.isValid())
        return absent();
    // The instrument's own wall-clock time, whatever this computer's zone.
    const QString time = dateTime.time().toString(QStringLiteral("hh:mm:ss"));
    // With the date, the result reads as the date in dateText's format, a space, then for example
    // "14:05:09".
    return withDate ? dateText(dateTime.date()) + QLatin1Char(' ') + time : time;
}

// ------------------------------------------------------------ identification

int Dravo2Printer::drawIdentification()
{
    m_painter->resetTransform();
    m_painter->translate(0, m_cursorY);
    drawParagraph(tr(""));
    const int top = m_cursorY;
    m_cursorY += m_spacing;
    m_painter->setFont(m_labelFont);
    const int half = contentWidth() / 2;
    const QString colon = QStringLiteral(": ");

    // The left and right columns grow on their own; the section ends one spacing below the taller
    // of the two.
    int left = m_cursorY;
    const struct
    {
        bool shown;
        QString label;
        QString value;
    } leftLines[] = {
        {m_cmpnyInfoEnable, tr("Company evaluated"), m_cmpnyName},
        {m_siteInfoEnable, tr("Site/Area"), m_siteName},
        {m_emplInfoEnable, tr("Employee"), m_emplName},
    };
    for (const auto &line : leftLines) {
        if (line.shown)
            left += drawLine(line.label + colon + line.value, m_inset, left, half - m_inset);
    }
    const Dravo2Results *r = results();
    // The working hours line always prints, showing "---" when there are no results.
    left += drawLine(tr("Working hours") + QStringLiteral(" [hh:mm]: ") +
                         (r ? r->workingHours() : absent()),
                     m_inset, left, half - m_inset);

    int right = m_cursorY;
    const int rightX = m_inset + half;
    if (m_ownCompanyInfoEnable)
        right += drawLine(tr("Valuation company") + colon + m_ownCompany, rightX, right, half);
    if (m_collectorInfoEnable)
        right += drawLine(tr("Collected by") + colon + m_collectorName, rightX, right, half);
    m_painter->setFont(m_labelFont);
    right += drawDateLine(m_experiment ? m_experiment->dateTime() : QDateTime(), rightX, right);

    m_cursorY = qMax(left, right) + m_spacing;
    closeSection(top);
    return 0;
}

// ------------------------------------------------------------ configuration

Dravo2Printer::Column Dravo2Printer::configurationColumn(int dosimeter) const
{
    // Requires results() to be non-null; drawConfiguration checks this before calling.
    const Dravo2Results::Dosimeter &d =
        results()->dosimeter(Dravo2Results::DosimeterIndex(dosimeter));
    QString timeWeighting;
    // Only the three known time weightings are translated; any other text leaves the line with an
    // empty value.
    if (d.timeWeighting == QLatin1String("Slow"))
        timeWeighting = tr("Slow");
    else if (d.timeWeighting == QLatin1String("Fast"))
        timeWeighting = tr("Fast");
    else if (d.timeWeighting == QLatin1String("Impulse"))
        timeWeighting = tr("Impulse");
    const QString db = QStringLiteral(" [dB]: ");
    return {tr("Dosimeter") + QLatin1Char(' ') + d.label,
            tr("Freq. weighting curve") + QStringLiteral(": ") + d.freqWeighting,
            tr("Time weighting") + QStringLiteral(": ") + timeWeighting,
            tr("Threshold level") + db + d.actionLevel,
            tr("Criterion level") + db + d.criterionLevel,
            tr("Exchange rate") + db + d.exchangeRate};
}

void Dravo2Printer::drawConfiguration()
{
    const QList<int> selected = selectedDosimeters();
    // Nothing at all is drawn, heading included, when no dosimeter is selected or the run has no
    // results.
    if (selected.isEmpty() || !results())
        return;
    const int top = openSection(tr("Configuration"));
    QList<Column> columns;
    for (int dosimeter : selected)
        columns.append(configurationColumn(dosimeter));
    m_cursorY = drawColumns(columns, m_cursorY) + m_spacing;
    closeSection(top);
}

// ------------------------------------------------------------ evaluation results

Dravo2Printer::Column Dravo2Printer::evaluationColumn(int dosimeter) const
{
    const Dravo2Results::Dosimeter &d =
        results()->dosimeter(Dravo2Results::DosimeterIndex(dosimeter));
    // The levels that come from the dose mean nothing without a dose.
    const bool hasDose = positive(d.dose);
    // For example, a dose of "0" or "" makes the average, EL, NEL and TWA all show "---", while
    // the two dose lines still print.
    auto level = [&](const QString &value) { return hasDose ? twoDecimals(value) : absent(); };
    const QString db = QStringLiteral(" [dB]: ");
    const QString percent = QStringLiteral(" [%]: ");
    bool rateOk = false;
    // The average is labelled Lavg only for an exchange rate of exactly 5; a rate of 3, or a text
    // that is not a whole number such as "5.0", gives Leq.
    const bool lavg = d.exchangeRate.toInt(&rateOk, 10) == 5 && rateOk;
    return {tr("Dosimeter") + QLatin1Char(' ') + d.label,
            tr("Dose") + percent + twoDecimals(d.dose),
            tr("Daily dose") + percent + twoDecimals(d.dailyDose),
            (lavg ? tr("Lavg") : tr("Leq")) + db + level(d.lavg),
            tr("EL") + db + level(d.ne),
            tr("NEL") + db + level(d.nen),
            tr("TWA") + db + level(d.twa)};
}

int Dravo2Printer::drawTimes(int y)
{
    const Dravo2Results *r = results();
    // A run past midnight shows the days of its start and stop.
    const bool severalDays = r->startTime().isValid() && r->stopTime().isValid() &&
                             r->startTime().date() != r->stopTime().date();
    const QString colon = QStringLiteral(": ");
    // An empty pause time prints as "---".
    const QString pause = r->pauseTime().isEmpty() ? absent() : r->pauseTime();
    // Two columns are drawn: duration above start time, and pause above stop time.
    return drawColumns({Column{tr("Duration") + colon + r->durationStr(),
                               tr("Start time") + colon + timeText(r->startTime(), severalDays)},
                        Column{tr("Pause time") + colon + pause,
                               tr("Stop time") + colon + timeText(r->stopTime(), severalDays)}},
                       y, false);
}

void Dravo2Printer::drawEvaluationResults()
{
    const QList<int> selected = selectedDosimeters();
    const Dravo2Results *r = results();
    if (selected.isEmpty() || !r)
        return;
    const int top = openSection(tr("Evaluation results"));
    // The times go above the dosimeter columns, which begin one spacing below them.
    const int y0 = drawTimes(m_cursorY) + m_spacing;
    QList<Column> columns;
    for (int dosimeter : selected)
        columns.append(evaluationColumn(dosimeter));
    m_cursorY = drawColumns(columns, y0) + m_spacing;
    // The count of 115 dB peaks is a separate line under its own switch, placed after the columns.
    if (m_ckbImpact) {
        m_cursorY += drawLine(tr("115 dB peaks occurrence") + QStringLiteral(": ") + r->nPk(),
                              m_inset, m_cursorY, contentWidth()) +
                     m_spacing;
    }
    closeSection(top);
}

// ------------------------------------------------------------ calibration

QString Dravo2Printer::checkLine(const QString &label, const QString &value,
                                 const QDateTime &date) const
{
    const QString head = label + QStringLiteral(" [dB]: ");
    const std::optional<double> level = VfReportText::number(value);
    // A check shows its level with its date and time only when both can be read; otherwise the
    // whole value is "---". A full line looks like "Pre check [dB]: 94.00 (<date> 09:30)".
    if (!date.isValid() || !level)
        return head + absent();
    return head + twoDecimals(*level) + QStringLiteral(" (") + dateText(date.date()) +
           QLatin1Char(' ') + date.time().toString(QStringLiteral("hh:mm")) + QLatin1Char(')');
}

Dravo2Printer::Column Dravo2Printer::fieldCheckColumn() const
{
    const Dravo2Results *r = results();
    // An empty column tells drawCalibration to leave this column out.
    if (!r || !(m_ckbPreCal || m_ckbPosCal))
        return {};
    Column lines{tr("Field cal. @ 1kHz")};
    if (m_ckbPreCal)
        lines.append(checkLine(tr("Pre check"), r->preCal(), r->preCalDate()));
    if (m_ckbPosCal)
        lines.append(checkLine(tr("Pos check"), r->posCal(), r->posCalDate()));
    const std::optional<double> pre = VfReportText::number(r->preCal());
    const std::optional<double> pos = VfReportText::number(r->posCal());
    // The deviation needs both checks switched on and both values numeric; for example, pre 94.10
    // and pos 93.95 give "0.15".
    if (m_ckbPreCal && m_ckbPosCal && pre && pos)
        lines.append(tr("Desviate") + QStringLiteral(" [dB]: ") + twoDecimals(*pre - *pos));
    return lines;
}

Dravo2Printer::Column Dravo2Printer::laboratoryColumn() const
{
    if (!(m_ckbCalLab || m_ckbCalAudLab))
        return {};
    Column lines{tr("Laboratory calibration")};
    if (m_ckbCalLab) {
        // Without a certification text, the dosimeter line reads "invalid" instead of showing a
        // date.
        const QString certificate = m_calibration.certification().isEmpty()
                                        ? tr("invalid")
                                        : m_calibration.certification() + QLatin1Char(' ') +
                                              dateText(m_calibration.date().date());
        lines.append(tr("Dosimeter") + QStringLiteral(": ") + certificate);
    }
    if (m_ckbCalAudLab)
        lines.append(tr("Sound calibrator") + QStringLiteral(": ") + m_audCertified);
    return lines;
}

void Dravo2Printer::drawCalibration()
{
    QList<Column> columns;
    // Empty columns are dropped, so a single wanted column takes the left place.
    for (const Column &column : {fieldCheckColumn(), laboratoryColumn()}) {
        if (!column.isEmpty())
            columns.append(column);
    }
    if (columns.isEmpty())
        return;
    // Two columns side by side take half the width each; one takes it all.
    if (columns.size() == 1)
        columns.append(Column());
    const int top = openSection(tr("Calibration"));
    m_cursorY = drawColumns(columns, m_cursorY) + m_spacing;
    closeSection(top);
}

// ------------------------------------------------------------ charts

int Dravo2Printer::sampleSeconds() const
{
    // The sample time in whole seconds. It is 0 when there are no results or the text is not a
    // whole number, and the chart helpers receive that 0 as it is.
    const Dravo2Results *r = results();
    bool ok = false;
    const int seconds = r ? r->sampleTime().toInt(&ok) : 0;
    return ok ? seconds : 0;
}

void Dravo2Printer::drawChartsSection()
{
    // Laid out, the charts take their room without being made.
    if (measuring())
        drawCharts();
    else
        onGuiThread([this] { drawCharts(); });
}

void Dravo2Printer::drawCharts()
{
    // No Charts section is drawn when neither chart is wanted.
    if (!m_ckbChartLvl && !m_ckbChartHisto)
        return;
    const int top = openSection(tr("Charts"));
    const QList<Log *> logs = m_experiment ? m_experiment->logs() : QList<Log *>();
    // When charts are wanted but no samples were logged, a note takes their place.
    if (logs.isEmpty()) {
        m_cursorY +=
            drawLine(tr("No samples were logged in this run."), m_inset, m_cursorY, contentWidth());
    } else {
        // The level chart and the histogram, each with the room it needs
        // beyond the height they share.
        QList<int> extras;
        if (m_ckbChartLvl)
            extras.append(0);
        if (m_ckbChartHisto)
            extras.append(m_histogramExtra);
        int extra = 0;
        for (int chartExtra : qAsConst(extras))
            extra += chartExtra;
        // The charts give way to the notes and the signature below them.
        const int height = sharedChartHeight(int(extras.size()), kBelowChartsReserve + extra,
                                             kChartHeight, kChartMinHeight);
        // k indexes extras. With both charts, k 0 is the level chart and k 1 the histogram. With
        // only the histogram, k 0 is the histogram, hence the test m_ckbChartLvl && k == 0.
        for (int k = 0; k < extras.size(); ++k) {
            // For example, a shared height of 120 and a histogram extra of 30 give the level chart
            // 120 and the histogram 150.
            const int chartHeight = height + extras.at(k);
            // While measuring, only the cursor moves, so both passes advance by the same heights.
            if (!measuring()) {
                const bool level = m_ckbChartLvl && k == 0;
                drawChart(level ? Dravo2ReportCharts::levelOverTime(logs, contentWidth())
                                : Dravo2ReportCharts::histogram(logs, sampleSeconds()),
                          m_cursorY, chartHeight);
            }
            m_cursorY += chartHeight + m_spacing;
        }
    }
    m_cursorY += m_spacing;
    closeSection(top);
}

void Dravo2Printer::drawOctaveBandsSection()
{
    const int top = openSection(tr("Octave bands"));
    const Dravo2Results *r = results();
    // The section is still drawn, with a note, when the run has no octave levels, because the
    // switches already asked for its page.
    if (!r || r->leqList().isEmpty()) {
        m_cursorY += drawLine(tr("This run holds no octave-band levels."), m_inset, m_cursorY,
                              contentWidth()) +
                     m_spacing;
        closeSection(top);
        return;
    }
    // The charts follow in Z, A, C order, whatever order the options were set in.
    QList<char> weightings;
    if (m_ckbLeqZ)
        weightings.append('Z');
    if (m_ckbLeqA)
        weightings.append('A');
    if (m_ckbLeqC)
        weightings.append('C');
    // The charts share the room left on the page, each at most full height.
    const int height = sharedChartHeight(int(weightings.size()), m_spacing, kOctaveChartHeight,
                                         kOctaveChartMinHeight);
    onGuiThread([&] {
        for (char weighting : weightings)
            m_cursorY +=
                drawChart(VfLevelCharts::octaveBands(r->leqList(), r->octaveAnalysis(), weighting),
                          m_cursorY, height) +
                m_spacing;
    });
    closeSection(top);
}

// ------------------------------------------------------------ hearing protector

void Dravo2Printer::drawHearingProtector()
{
    // Requires non-null results with a hearing protector; drawHearingProtectorSection checks both
    // before calling.
    const Dravo2Results *r = results();
    const QString colon = QStringLiteral(": ");
    Column left{tr("Manufacturer") + colon + r->hearProtectMfc(),
                tr("Model") + colon + r->hearProtectModel()};
    Column right{tr("C.A.") + colon + r->hearProtectCANumber(),
                 tr("Std. applied") + colon + r->stdApplied()};
    // The protector type line is shown only when the standard number is 2.
    if (r->stdNumber() == 2)
        right.append(tr("Type") + colon + r->hearingProtectorType());
    m_cursorY = drawColumns({left, right}, m_cursorY + m_spacing, false) + m_spacing;
}

void Dravo2Printer::drawTotalSpl()
{
    const Dravo2Results *r = results();
    const QString unit = QStringLiteral(" [dB(A)]: ");
    const int half = contentWidth() / 2;
    // Two spacings separate the totals from the table above them.
    const int y = m_cursorY + 2 * m_spacing;
    const int height = drawLine(tr("Total SPL") + unit + protectorNumber(*r, "NPS", r->NPS()),
                                m_inset, y, half - m_inset);
    drawLine(tr("Total SPLp") + unit + protectorNumber(*r, "NPSp", r->NPSp()), m_inset + half, y,
             half - m_inset);
    // The cursor moves by the height of the left line only; both totals sit on the same y.
    m_cursorY = y + height + m_spacing;
}

VfNormalTable *Dravo2Printer::createHearingProtectorTable(Experiment *run)
{
    // Returns null for a run without Dravo2Results.
    const Dravo2Results *r = run ? qobject_cast<Dravo2Results *>(run->results()) : nullptr;
    if (!r)
        return nullptr;
    auto *table = new VfNormalTable(m_painter);
    table->setBodyFont(m_tableBodyFont);
    table->setHeaderFont(m_tableHeaderFont);
    // Each row is a title followed by one cell per protector band. protectorBandKey(key, band)
    // gives the key that hearingProtectorHas is asked about, so a band value the evaluation lacks
    // prints "---".
    auto row = [r](const QString &title, const char *key, const Dravo2Results::BandValues &values) {
        QStringList cells{title};
        for (int band = 0; band < Dravo2Results::ProtectorBands; ++band)
            cells.append(protectorNumber(*r, Dravo2Results::protectorBandKey(key, band),
                                         values[size_t(band)]));
        return VfTableRow(cells);
    };
    table->setRows({row(tr("SPL") + QStringLiteral(" [dB(A)]"), "nps", r->nps()),
                    row(tr("Attenuation") + QStringLiteral(" [dB]"), "att", r->att()),
                    row(tr("Standard deviation") + QStringLiteral(" [dB]"), "desv", r->desv()),
                    row(tr("SPLp") + QStringLiteral(" [dB(A)]"), "npsp", r->npsp())});
    // After the row heading, the header lists seven bands from 125 Hz to 8 kHz.
    table->setHeaderTitles({tr("Frequency") + QStringLiteral(" [Hz]"), tr("125"), tr("250"),
                            tr("500"), tr("1k"), tr("2k"), tr("4k"), tr("8k")});
    return table;
}

void Dravo2Printer::drawHearingProtectorSection()
{
    const int top = openSection(tr("Hearing protector evaluation"));
    const Dravo2Results *r = results();
    // A section with a note is drawn when there are no results or no protector was evaluated; the
    // second page was already started for it.
    if (!r || !r->hasHearingProtector()) {
        m_cursorY += drawLine(tr("No hearing protector was evaluated for this run."), m_inset,
                              m_cursorY, contentWidth()) +
                     m_spacing;
        closeSection(top);
        return;
    }
    drawHearingProtector();
    m_cursorY += m_spacing;
    // The table cannot be null here: it reads the same run's results that were just checked. The
    // unique_ptr deletes it when the section ends.
    std::unique_ptr<VfNormalTable> table(createHearingProtectorTable(m_experiment));
    const int below = table->draw(0, m_cursorY);
    // A table wider than the page draws nothing and leaves the cursor.
    if (below > 0)
        m_cursorY = below + m_spacing;
    // The total SPL and SPLp go under the table, or under the protector lines when the table drew
    // nothing.
    drawTotalSpl();
    closeSection(top);
}
