/*
 * Prints a "KESTRUM 4" run report. It has a first page with the experiment times and each board's
 * WBGT means. Each board then gets a page with its device info, partial results and chart,
 * optionally followed by its sample table. A CSV of the consecutive KESTRUM 4 runs comes last.
 * print lays the pages out twice: first inside measurePages to count the section pages, then for
 * real. Between the two, createTable builds and measures every board's table and adds its pages to
 * the total. Tables built there wait in m_boardTables until takeBoardTable hands each one over,
 * building afresh any that is missing. Without results, the report uses one board, an empty unit
 * and absent values.
 */
#include "Kestrum4Printer.h"

#include "Experiment.h"
#include "Kestrum4Experiment.h"
#include "Kestrum4Results.h"
#include "KestrumCsv.h"
#include "VfCsvFile.h"
#include "VfFullPageTable.h"
#include "VfReportText.h"

#include <QPainter>

#include <cmath>
#include <memory>

namespace {

// readOwnOptions indexes this array by quantity q from 0 up to QuantityCount, so entry q must name
// the option of quantity q.
const char *const kResultKeys[] = {"ckbWetTempResults", "ckbDryTempResults", "ckbGlobeTempResults",
                                   "ckbIBUTGiResults", "ckbIBUTGeResults"};
// "Partial results" columns, in the order they are packed from the left.
const int kResultOrder[] = {KestrumReading::Dry, KestrumReading::Wet, KestrumReading::Globe,
                            KestrumReading::WbgtIndoor, KestrumReading::WbgtOutdoor};
// The partial-results section is always padded to this many columns.
constexpr int kResultSlots = 5;

// A mean or extreme of a board: two whole digits at least, two decimals.
QString boardValue(double value)
{
    // NaN or infinite values print as the absent text. Otherwise the value has at least two whole
    // digits and two decimals, so 5.3 gives "05.30".
    return std::isfinite(value) ? VfPrinter::zeroPaddedNumber(value, 2, 2) : VfReportText::absent();
}

} // namespace

Kestrum4Printer::Kestrum4Printer()
    : KestrumPrinter(tr("Kestrum 4 Report"))
{
}

Kestrum4Printer::~Kestrum4Printer()
{
    // This deletes tables that printing never took, for example after a stop request or a failed
    // table. Taken slots hold null, and deleting null does nothing.
    qDeleteAll(m_boardTables);
}

void Kestrum4Printer::readOwnOptions(const QJsonObject &options)
{
    // A missing option reads as false, which hides that part of the report.
    m_ckbResults = options.value(QStringLiteral("ckbResults")).toBool();
    for (int q = 0; q < KestrumReading::QuantityCount; ++q)
        m_resultColumns[size_t(q)] = options.value(QLatin1String(kResultKeys[q])).toBool();
}

Kestrum4Results *Kestrum4Printer::results() const
{
    return m_experiment ? qobject_cast<Kestrum4Results *>(m_experiment->results()) : nullptr;
}

QString Kestrum4Printer::unity() const
{
    const Kestrum4Results *r = results();
    return r ? r->header().unity : QString();
}

int Kestrum4Printer::boardCount() const
{
    const Kestrum4Results *r = results();
    // Without results the report still has the main unit's pages.
    return r ? r->boardCount() : 1;
}

// ------------------------------------------------------------ print sequence

int Kestrum4Printer::print()
{
    // Nothing is drawn and -1 is returned if there is no run or painting cannot start.
    if (!m_experiment || beginPainting() != 0)
        return -1;
    measureBottomBand();
    m_contentTop = m_cursorY = drawTopBand();
    // This pass only measures. It draws the same sequence as below so the page count matches the
    // real pass.
    m_sectionPages = measurePages([this] {
        drawFirstPage();
        for (int board = 0; board < boardCount() && !stopRequested(); ++board) {
            startPage();
            drawBoardSections(board);
        }
    });
    const bool tables = tablesWanted();
    // This must run before the real pass so that m_pageCount, which includes the tables, is known
    // while footers are drawn.
    createTable(tables);

    drawFirstPage();
    m_footerHeight = drawBottomBand();
    for (int board = 0; board < boardCount() && !stopRequested(); ++board) {
        startPage();
        drawBoardSections(board);
        m_footerHeight = drawBottomBand();
        // A failed table aborts the report with -1 and skips the CSV.
        if (tables && printTable(takeBoardTable(board)) != 0)
            return -1;
    }
    // A stop request ends the board loop early but still reaches the CSV.
    writeCsv();
    return 0;
}

void Kestrum4Printer::createTable(bool withTables)
{
    // The total starts at the section pages; each table adds its own pages below.
    m_pageCount = m_sectionPages;
    if (!withTables)
        return;
    // Each table is built and measured once: printing takes it.
    qDeleteAll(m_boardTables);
    m_boardTables.clear();
    for (int board = 0; board < boardCount() && !stopRequested(); ++board) {
        m_boardTables.append(createBoardTable(m_experiment, board));
        m_pageCount += tablePages(m_boardTables.last());
        // The running total is reported after each table, so progress grows board by board.
        tellPagesLaidOut(m_pageCount);
    }
}

VfFullPageTable *Kestrum4Printer::takeBoardTable(int board)
{
    // value() gives null past the list's end, as when tables were not built or a stop cut their
    // creation short. Such a table is then built now.
    VfFullPageTable *counted = m_boardTables.value(board);
    if (!counted)
        return createBoardTable(m_experiment, board);
    // Clearing the slot keeps the destructor from deleting the table handed out.
    m_boardTables[board] = nullptr;
    return counted;
}

void Kestrum4Printer::drawFirstPage()
{
    drawIdentificationBlock(QDateTime());
    placeSection([this] { drawExperimentSection(); });
    placeSection([this] { drawEvaluationResults(); });
    placeNotes();
    placeSection([this] { drawSignatureLine(); });
}

void Kestrum4Printer::drawBoardSections(int board)
{
    placeSection([this, board] { drawDeviceInfo(board); });
    placeSection([this, board] { drawPartialResults(board); });
    placeSection([this, board] {
        drawChartSection(KestrumReadings::ofKestrum4(m_experiment, board), unity());
    });
}

// ------------------------------------------------------------ first page

void Kestrum4Printer::drawExperimentSection()
{
    const Kestrum4Results *r = results();
    m_cursorY += m_spacing;
    const int top = openSection(tr("Experiment"));
    m_painter->setFont(m_labelFont);
    m_cursorY += drawDateLine(m_experiment->dateTime(), m_inset, m_cursorY);
    // Without results, the times come from an empty header.
    m_cursorY = drawTimes(r ? r->header() : KestrumRunHeader(), m_cursorY) + m_spacing;
    closeSection(top);
}

void Kestrum4Printer::drawEvaluationResults()
{
    const Kestrum4Results *r = results();
    const QList<Kestrum4WbgtMean> means = r ? r->wbgtList() : QList<Kestrum4WbgtMean>();
    QList<Column> columns{
        {tr("Instrument index")}, {tr("Instrument Model")}, {tr("WBGTi")}, {tr("WBGTo")}};
    for (int board = 0; board < boardCount(); ++board) {
        // A board without a WBGT mean prints absent values. With three boards and two means, board
        // 3's row shows absent.
        const bool known = board < means.size();
        columns[0].append(QString::number(board + 1));
        // Board 0 is always the main unit; every later row is an expansion board.
        columns[1].append(board == 0 ? tr("KESTRUM 4") : tr("EXP. KESTRUM 4"));
        columns[2].append(known ? boardValue(means.at(board).WBGTiMed()) : VfReportText::absent());
        columns[3].append(known ? boardValue(means.at(board).WBGToMed()) : VfReportText::absent());
    }
    drawColumnsSection(tr("Evaluation results"), columns);
}

// ------------------------------------------------------------ board pages

void Kestrum4Printer::drawDeviceInfo(int board)
{
    const Kestrum4Results *r = results();
    const QList<Kestrum4ExpansionBoard> boards =
        r ? r->expansionBoardList() : QList<Kestrum4ExpansionBoard>();
    // Expansion board b is entry b - 1 of expansionBoardList. Board 0 takes the printer's own
    // serial number and calibration.
    const bool known = board == 0 || board - 1 < boards.size();
    QString product;
    CalibrationCertificate certificate;
    if (board == 0) {
        product = tr("KESTRUM 4") + QLatin1Char('(') + storedText(m_sn) + QLatin1Char(')');
        certificate = m_calibration;
    } else {
        const QString serial = known ? boards.at(board - 1).SN() : QString();
        product = tr("EXP. KESTRUM 4") + QLatin1Char('(') + storedText(serial) + QLatin1Char(')');
        if (known)
            certificate = boards.at(board - 1).calibration();
    }
    Column lines{product};
    if (calibrationEnabled()) {
        // An invalid certificate date prints as the absent text.
        const QDate date = certificate.date().date();
        lines.append(tr("Cal. cert.") + QStringLiteral(": ") +
                     storedText(certificate.certification()) + QLatin1Char(' ') +
                     (date.isValid() ? dateText(date) : VfReportText::absent()));
    }
    drawColumnsSection(tr("Device info"), {lines}, false);
    m_cursorY += m_spacing;
}

void Kestrum4Printer::drawPartialResults(int board)
{
    // The section is skipped when the results option is off or no quantity column is chosen.
    if (!m_ckbResults || !KestrumChart::anyShown(m_resultColumns))
        return;
    const Kestrum4Results *r = results();
    const QList<Kestrum4MaxMinTemperatures> extremes =
        r ? r->maxMinTemperatures() : QList<Kestrum4MaxMinTemperatures>();
    const QList<Kestrum4WbgtMean> means = r ? r->wbgtList() : QList<Kestrum4WbgtMean>();
    // A board beyond the lists gets default-constructed extremes and means.
    const Kestrum4MaxMinTemperatures extreme =
        board < extremes.size() ? extremes.at(board) : Kestrum4MaxMinTemperatures();
    const Kestrum4WbgtMean mean = board < means.size() ? means.at(board) : Kestrum4WbgtMean();

    const QString unit = unity();
    QList<Column> columns;
    // Columns follow kResultOrder (dry, wet, globe, WBGTi, WBGTo), not the order of kResultKeys.
    for (int q : kResultOrder) {
        if (!m_resultColumns[size_t(q)])
            continue;
        switch (q) {
        case KestrumReading::Dry:
            columns.append(extremesColumn(tr("Dry bulb"), unit, extreme.dryTMax(),
                                          extreme.dryTMin(), boardValue));
            break;
        case KestrumReading::Wet:
            columns.append(extremesColumn(tr("Wet bulb"), unit, extreme.wetTMax(),
                                          extreme.wetTMin(), boardValue));
            break;
        case KestrumReading::Globe:
            columns.append(extremesColumn(tr("Globe"), unit, extreme.globeTMax(),
                                          extreme.globeTMin(), boardValue));
            break;
        case KestrumReading::WbgtIndoor:
            columns.append(meanColumn(tr("WBGTi"), unit, mean.WBGTiMed(), boardValue));
            break;
        // The only quantity left in kResultOrder here is WbgtOutdoor.
        default:
            columns.append(meanColumn(tr("WBGTo"), unit, mean.WBGToMed(), boardValue));
            break;
        }
    }
    // The columns are packed from the left, each a fifth of the width.
    while (columns.size() < kResultSlots)
        columns.append(Column());
    drawColumnsSection(tr("Partial results"), columns);
}

// ------------------------------------------------------------ sample tables

QList<VfSubSuperScript *> Kestrum4Printer::tableHeader(Experiment *)
{
    return readingsHeader(unity());
}

QStringList Kestrum4Printer::temperatureSubscripts() const
{
    // Wet, dry and globe, the order the readings header takes its temperature subscripts in.
    return {tr("wet"), tr("dry"), tr("globe")};
}

VfFullPageTable *Kestrum4Printer::createBoardTable(Experiment *run, int board)
{
    return readingsTable(KestrumReadings::ofKestrum4(run, board), unity());
}

// ------------------------------------------------------------ CSV

void Kestrum4Printer::writeCsv()
{
    if (!csvEnabled())
        return;
    VfCsvFile file;
    for (Experiment *run = firstRun(); run; run = nextRun(run)) {
        // The CSV stops at the first run that is not a KESTRUM 4 run; later runs, whatever their
        // model, are left out.
        if (!qobject_cast<Kestrum4Experiment *>(run))
            break;
        appendRunToCsv(file, run);
    }
    saveCsv(file);
}

void Kestrum4Printer::appendRunToCsv(VfCsvFile &file, Experiment *run) const
{
    const auto *r = qobject_cast<const Kestrum4Results *>(run->results());
    const QString unit = r ? r->header().unity : QString();
    // Without results, one board and an empty unit are written.
    const int boards = r ? r->boardCount() : 1;
    const QStringList titles{tr("Wet bulb"), tr("Dry bulb"), tr("Globe"), tr("WBGTi"), tr("WBGTo")};
    KestrumCsv::appendHeading(file,
                              tr("Event") + QLatin1Char(' ') + QString::number(run->position()));
    for (int board = 0; board < boards; ++board) {
        // Board 0 is headed "Main" and the others "Expansion 1", "Expansion 2" and so on.
        KestrumCsv::appendHeading(file, board == 0 ? tr("Main")
                                                   : tr("Expansion") + QLatin1Char(' ') +
                                                         QString::number(board));
        KestrumCsv::appendTitle(file, titles, unit);
        KestrumCsv::appendSamples(file, KestrumReadings::ofKestrum4(run, board));
    }
    // An empty heading ends the run's block in the file.
    KestrumCsv::appendHeading(file, QString());
}
