/*
 * Draws the "KESTRUM 2" report. print measures the sections to count pages, then draws the top
 * band, the sections and the bottom band, appends the sample table when it is wanted, and finally
 * writes the CSV. The evaluation section shows temperature extremes and WBGT means, as the two
 * options read by readOwnOptions choose. The table and the CSV take their rows from
 * KestrumReadings of the run.
 */
#include "Kestrum2Printer.h"

#include "Experiment.h"
#include "Kestrum2Results.h"
#include "KestrumCsv.h"
#include "VfCsvFile.h"
#include "VfReportText.h"

Kestrum2Printer::Kestrum2Printer()
    : KestrumPrinter(tr("Kestrum 2 Report"))
{
}

void Kestrum2Printer::readOwnOptions(const QJsonObject &options)
{
    // A missing option reads as false, so neither kind of evaluation column is drawn.
    m_ckbMaxMin = options.value(QStringLiteral("ckbMaxMin")).toBool();
    m_ckbAvg = options.value(QStringLiteral("ckbAvg")).toBool();
}

Kestrum2Results *Kestrum2Printer::results() const
{
    // Null when there is no run or its results are not Kestrum2Results; every caller below checks
    // for this.
    return m_experiment ? qobject_cast<Kestrum2Results *>(m_experiment->results()) : nullptr;
}

QString Kestrum2Printer::unity() const
{
    const Kestrum2Results *r = results();
    return r ? r->unity() : QString();
}

// ------------------------------------------------------------ print sequence

int Kestrum2Printer::print()
{
    // Nothing is drawn when there is no run or painting cannot begin.
    if (!m_experiment || beginPainting() != 0)
        return -1;
    measureBottomBand();
    m_contentTop = m_cursorY = drawTopBand();
    // drawSections is handed to measurePages first, only to count its pages. createTable needs
    // that count before the real drawing pass below.
    m_sectionPages = measurePages([this] { drawSections(); });
    const bool tables = tablesWanted();
    createTable(tables);
    drawSections();
    m_footerHeight = drawBottomBand();
    // When tables are wanted, a failing table returns -1 before any CSV is written.
    if (tables && printRunTable(m_experiment) != 0)
        return -1;
    writeCsv();
    return 0;
}

void Kestrum2Printer::drawSections()
{
    drawIdentificationBlock(m_experiment->dateTime());
    placeSection([this] { drawExperimentSection(); });
    placeSection([this] { drawEvaluationResults(); });
    placeSection([this] { drawCalibration(); });
    placeSection([this] { drawChartSection(KestrumReadings::ofKestrum2(m_experiment), unity()); });
    placeNotes();
    placeSection([this] { drawSignatureLine(); });
}

void Kestrum2Printer::createTable(bool withTable)
{
    // Total pages are the section pages plus the table pages, e.g. 2 section pages and 3 table
    // pages give 5.
    m_pageCount = m_sectionPages;
    if (withTable && m_experiment)
        m_pageCount += runTablePages(m_experiment);
}

// ------------------------------------------------------------ sections

void Kestrum2Printer::drawExperimentSection()
{
    const Kestrum2Results *r = results();
    const int top = openSection(tr("Experiment"));
    // Without results, the times are drawn from a default-built header.
    m_cursorY = drawTimes(r ? r->header() : KestrumRunHeader(), m_cursorY) + m_spacing;
    closeSection(top);
}

void Kestrum2Printer::drawEvaluationResults()
{
    const Kestrum2Results *r = results();
    // The whole section is left out when neither option is set.
    if (!(m_ckbMaxMin || m_ckbAvg) || !r)
        return;
    const QString unit = r->unity();
    QList<Column> columns;
    if (m_ckbMaxMin) {
        // With both options set, five columns follow in this order: dry, wet and globe extremes,
        // then the WBGTo and WBGTi means.
        columns.append(
            extremesColumn(tr("Dry temp"), unit, r->dry_T_Max(), r->dry_T_Min(), twoDecimals));
        columns.append(
            extremesColumn(tr("Wet temp"), unit, r->wet_T_Max(), r->wet_T_Min(), twoDecimals));
        columns.append(extremesColumn(tr("Globe temp"), unit, r->globe_T_Max(), r->globe_T_Min(),
                                      twoDecimals));
    }
    if (m_ckbAvg) {
        columns.append(meanColumn(tr("WBGTo"), unit, r->IBUTGe_T_Med(), twoDecimals));
        columns.append(meanColumn(tr("WBGTi"), unit, r->IBUTGi_T_Med(), twoDecimals));
    }
    drawColumnsSection(tr("Evaluation results"), columns);
}

void Kestrum2Printer::drawCalibration()
{
    if (!calibrationEnabled())
        return;
    // Only the date part of the calibration time is shown; an invalid date prints the absent-value
    // text.
    const QDate date = m_calibration.date().date();
    drawColumnsSection(tr("Calibration"),
                       {Column{tr("Cal. cert.") + QStringLiteral(": ") +
                               storedText(m_calibration.certification()) + QLatin1Char(' ') +
                               (date.isValid() ? dateText(date) : VfReportText::absent())}},
                       false);
}

// ------------------------------------------------------------ sample table

QList<VfSubSuperScript *> Kestrum2Printer::tableHeader(Experiment *)
{
    return readingsHeader(unity());
}

QList<VfTableRow> Kestrum2Printer::tableRow(Experiment *run)
{
    // The rows come from the same KestrumReadings as the chart and the CSV, limited to the columns
    // tableColumns gives.
    return readingsRows(KestrumReadings::ofKestrum2(run), tableColumns());
}

// ------------------------------------------------------------ CSV

void Kestrum2Printer::writeCsv()
{
    // A report asked to stop writes no file: its CSV is not made either.
    if (!csvEnabled() || stopRequested())
        return;
    VfCsvFile file;
    KestrumCsv::appendTitle(
        file, {tr("Wet temp"), tr("Dry temp"), tr("Globe temp"), tr("WBGTi"), tr("WBGTo")},
        unity());
    KestrumCsv::appendSamples(file, KestrumReadings::ofKestrum2(m_experiment));
    saveCsv(file);
}
