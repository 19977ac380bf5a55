/*
 * Lays out the "BEMARI+" noise report. The first page holds identification, a table of measuring
 * points and the laboratory calibration. Each run then gets configuration, field check, results,
 * max/min and statistics sections, and charts on a page of their own. readModelOptions sets the
 * switches that pick which weighting rows the results and max/min sections print and whether
 * statistics are printed. A run without BemariPlusResults keeps a row of absent texts in the
 * measuring points table and skips the sections that need results.
 */
#include "BemariPlusPrinter.h"

#include "Experiment.h"
#include "VfReportText.h"
#include "models/bemari/BemariPlusResults.h"

#include <QJsonObject>
#include <QPainter>

namespace {

// The "BEMARI+" levels are printed from double-precision numbers.
QString level(const QString &text)
{
    return SoundLevelPrinter::levelText(text, false);
}

} // namespace

BemariPlusPrinter::BemariPlusPrinter() = default;

void BemariPlusPrinter::readModelOptions(const QJsonObject &options)
{
    // Each option key maps to the flag it sets. A key absent from options reads as false, so all
    // seven switches are rewritten on every call.
    const struct
    {
        const char *key;
        bool *member;
    } switches[] = {
        {"ckbResZ", &m_ckbResZ},
        {"ckbResA", &m_ckbResA},
        {"ckbResC", &m_ckbResC},
        {"ckbMaxMinZ", &m_ckbMaxMinZ},
        {"ckbMaxMinA", &m_ckbMaxMinA},
        {"ckbMaxMinC", &m_ckbMaxMinC},
        {"ckbStatistics", &m_ckbStatistics},
    };
    for (const auto &flag : switches)
        *flag.member = options.value(QLatin1String(flag.key)).toBool();
}

// Any one of the level chart flag or the Z, A, C Leq chart flags asks for the charts page;
// readModelOptions here sets none of these four.
bool BemariPlusPrinter::chartsWanted() const
{
    return m_ckbChartLvl || m_ckbLeqZ || m_ckbLeqA || m_ckbLeqC;
}

// ------------------------------------------------------------ first page

void BemariPlusPrinter::printHeader()
{
    layOutIdentification();
}

void BemariPlusPrinter::layOutMeasuringPoints()
{
    printMeasuringPoints();
}

void BemariPlusPrinter::printMeasuringPoints()
{
    // Five columns: the event number, the name, then the A-weighted Leq, the A fast maximum and
    // the C peak, fetched from the results by weightedText key.
    const CellRow header{Cell{tr("Event"), QString(), false}, Cell{tr("Name"), QString(), false},
                         levelTitle(QStringLiteral("Aeq")), levelTitle(QStringLiteral("AFmax")),
                         levelTitle(QStringLiteral("Cpeak"))};
    QList<CellRow> rows;
    for (Experiment *run = firstRun(); run; run = nextRun(run)) {
        const BemariPlusResults *r = resultsOf<BemariPlusResults>(run);
        const QString absent = VfReportText::absent();
        // A run without BEMARI+ results keeps its row, with the absent text in each of the four
        // cells after its position, so the columns stay aligned.
        const QStringList texts =
            r ? QStringList{r->label(), level(r->weightedText(QStringLiteral("LAEq"))),
                            level(r->weightedText(QStringLiteral("LAFMax"))),
                            level(r->weightedText(QStringLiteral("LCpeak")))}
              : QStringList{absent, absent, absent, absent};
        CellRow row{Cell{QString::number(run->position()), QString(), false}};
        for (const QString &text : texts)
            row.append(Cell{text, QString(), false});
        rows.append(row);
    }
    layOutRows(tr("Measuring points"), 5, header, rows);
}

void BemariPlusPrinter::printLabCalibration()
{
    layOutLaboratoryCalibration();
}

// ------------------------------------------------------------ a run's pages

void BemariPlusPrinter::layOutRun(Experiment *run)
{
    placeSection([&] { printConfiguration(run); });
    placeSection([&] { printFieldCheck(run); });
    printResults(run);
    printMaxMin(run);
    placeSection([&] { printStatistics(run); });
    // When charts are asked for, finishPage closes the run's page so that the charts start on a
    // new one.
    if (chartsWanted()) {
        finishPage();
        printCharts(run);
    }
}

// Two columns, against the BEMARI's three: the octave analysis is appended to the duration column
// and no weighting texts are given.
void BemariPlusPrinter::printConfiguration(Experiment *run)
{
    const BemariPlusResults *r = resultsOf<BemariPlusResults>(run);
    if (!r)
        return;
    // The weightings stand in the statistics section.
    layOutConfiguration(run, 2,
                        durationColumn(*r)
                            << tr("Octave analysis") + QStringLiteral(": ") + r->octaveAnalysis(),
                        {});
}

void BemariPlusPrinter::printFieldCheck(Experiment *run)
{
    if (resultsOf<BemariPlusResults>(run))
        layOutFieldCheck(run, true, m_spacing);
}

// Builds one row per selected weighting, always in the order Z, C, A, even though the arguments
// come as z, c, a. An unselected weighting adds no row, so all false gives an empty list.
QList<SoundLevelPrinter::CellRow>
BemariPlusPrinter::weightingRows(bool z, bool c, bool a,
                                 const std::function<CellRow(QChar)> &row) const
{
    QList<CellRow> rows;
    if (z)
        rows.append(row(QLatin1Char('Z')));
    if (c)
        rows.append(row(QLatin1Char('C')));
    if (a)
        rows.append(row(QLatin1Char('A')));
    return rows;
}

void BemariPlusPrinter::printResults(Experiment *run)
{
    const BemariPlusResults *r = resultsOf<BemariPlusResults>(run);
    if (!r || !(m_ckbResZ || m_ckbResC || m_ckbResA))
        return;
    // For weighting 'A' the keys are "LAEq", "LAE" and "LApeak", matching the names
    // BemariPlusResults builds; a key it does not know gives empty text.
    const auto row = [r](QChar w) {
        const QString key = QStringLiteral("L") + w;
        return CellRow{levelCell(w + QStringLiteral("eq"), level(r->weightedText(key + "Eq"))),
                       levelCell(w + QStringLiteral("E"), level(r->weightedText(key + "E"))),
                       levelCell(w + QStringLiteral("peak"), level(r->weightedText(key + "peak")))};
    };
    // Three cells per row and no header row; the section is skipped entirely when no weighting is
    // selected.
    layOutRows(tr("Results"), 3, {}, weightingRows(m_ckbResZ, m_ckbResC, m_ckbResA, row));
}

void BemariPlusPrinter::printMaxMin(Experiment *run)
{
    const BemariPlusResults *r = resultsOf<BemariPlusResults>(run);
    if (!r || !(m_ckbMaxMinZ || m_ckbMaxMinC || m_ckbMaxMinA))
        return;
    const auto row = [r](QChar w) {
        CellRow cells;
        // For each time weighting I, F and S, a min cell and a max cell, giving six cells a row.
        // For example, 'C' with "F" reads "LCFMin" and "LCFMax".
        for (const char *time : {"I", "F", "S"}) {
            const QString name = w + QLatin1String(time);
            const QString key = QStringLiteral("L") + name;
            cells << levelCell(name + QStringLiteral("min"), level(r->weightedText(key + "Min")))
                  << levelCell(name + QStringLiteral("max"), level(r->weightedText(key + "Max")));
        }
        return cells;
    };
    layOutRows(tr("Max/Min"), 6, {}, weightingRows(m_ckbMaxMinZ, m_ckbMaxMinC, m_ckbMaxMinA, row));
}

void BemariPlusPrinter::printStatistics(Experiment *run)
{
    const BemariPlusResults *r = resultsOf<BemariPlusResults>(run);
    if (!r || !m_ckbStatistics)
        return;
    // The frequency and time weightings are written as text lines, then a blank line, then one row
    // with the five levels L05 to L95. y advances by the height each drawTextAt returns.
    const int top = openSection(tr("Statistics"));
    const QRect area = areaOf(contentWidth());
    const QString colon = QStringLiteral(": ");
    int y = m_cursorY;
    y += drawTextAt(tr("Frequency weighting") + colon + r->freqWeighting(), m_inset, y, area);
    y += drawTextAt(tr("Time weighting") + colon + timeWeightingText(r->timeWeighting()), m_inset,
                    y, area);
    y += drawTextAt(QStringLiteral(" "), m_inset, y, area);
    const CellRow levels{levelCell(QStringLiteral("05"), level(r->l05())),
                         levelCell(QStringLiteral("10"), level(r->l10())),
                         levelCell(QStringLiteral("50"), level(r->l50())),
                         levelCell(QStringLiteral("90"), level(r->l90())),
                         levelCell(QStringLiteral("95"), level(r->l95()))};
    // m_cursorY moves only once, past the row plus spacing, and before closeSection so that the
    // section ends below the row.
    m_cursorY = layOutCellRow(levels, 5, y) + m_spacing;
    closeSection(top);
}
