/*
 * Builds simulated heat-stress runs for two- and four-group instruments: sample records, a
 * run-list entry and numbered header pages, all as comma-joined text. Every reading comes from the
 * pure function reading(), so records and header pages can be computed separately and still agree.
 * BoardSummary re-reads the same samples to get the extremes and means that the header pages
 * carry. The four-group variant always writes four groups and leaves absent boards as empty
 * fields, so its field count does not depend on the board count. The short overloads fill in a
 * default Header.
 */
#include "SimulatedKestrumRuns.h"

#include <cmath>

namespace {

using Quantity = SimulatedKestrumRuns::Quantity;

QByteArray number(int value)
{
    return QByteArray::number(value);
}

// Uses the 'f' format, so the result always has exactly `decimals` digits after the point; for
// example, a mean of 25 with 2 decimals gives "25.00".
QByteArray fixed(double value, int decimals)
{
    return QByteArray::number(value, 'f', decimals);
}

using SimulatedText::quoted;

// The extremes and means of one board over a run's samples.
struct BoardSummary
{
    double max[SimulatedKestrumRuns::QuantityCount];
    double min[SimulatedKestrumRuns::QuantityCount];
    double mean[SimulatedKestrumRuns::QuantityCount];

    // Recomputes each reading with reading() rather than parsing records, so a test that edits a
    // record with replaceField does not change the summary. The ±1e9 starting values are replaced
    // by the first sample; with zero records they remain, and the mean is set to 0. headerValue
    // then writes "---" in their place, so they never reach the output.
    BoardSummary(int records, int board)
    {
        for (int q = 0; q < SimulatedKestrumRuns::QuantityCount; ++q) {
            max[q] = -1e9;
            min[q] = 1e9;
            double sum = 0;
            for (int sample = 1; sample <= records; ++sample) {
                const double value = SimulatedKestrumRuns::reading(sample, board, Quantity(q));
                max[q] = qMax(max[q], value);
                min[q] = qMin(min[q], value);
                sum += value;
            }
            mean[q] = records > 0 ? sum / records : 0;
        }
    }
};

// A header value of a run without samples is not available.
QByteArray headerValue(int records, double value, int decimals)
{
    return records > 0 ? fixed(value, decimals) : QByteArray("---");
}

// Fills the place of an absent board or value with `count` empty entries, which keeps the fields
// that follow at their usual positions.
QList<QByteArray> emptyFields(int count)
{
    QList<QByteArray> fields;
    for (int i = 0; i < count; ++i)
        fields.append(QByteArray());
    return fields;
}

// The run-list entry is "1", the run index, the record count and the quoted start time.
QByteArray listEntry(int index, int records, const QDateTime &start)
{
    return SimulatedText::joinFields(
        {"1", number(index), number(records), SimulatedText::quotedDateTime(start)});
}

// The head of every record is the run index, the sample number (from 1), a literal "0" and the
// sample's time.
QByteArray recordHead(int index, int sample, const QDateTime &time)
{
    return SimulatedText::joinFields(
        {number(index), number(sample), "0", SimulatedText::quotedDateTime(time)});
}

// Page 8 carries the battery and coulomb-counter start/stop values and the quoted stop reason from
// the header.
QByteArray pageEight(int index, const SimulatedKestrumRuns::Header &header)
{
    return SimulatedText::joinFields({"8", number(index), number(header.vbatStart),
                                      number(header.vbatStop), number(header.coulombCounterStart),
                                      number(header.coulombCounterStop),
                                      quoted(header.stopReason)});
}

// Sets only the index and start; the callers fill in the list entry, records and pages.
SimulatedInstrument::Run emptyRun(int index, const QDateTime &start)
{
    SimulatedInstrument::Run run;
    run.index = index;
    run.start = start;
    return run;
}

} // namespace

double SimulatedKestrumRuns::reading(int sample, int board, Quantity quantity)
{
    // Slow waves up and down a few degrees, with a phase per quantity and
    // board.
    const auto wave = [sample, board](int phase, double base) {
        // step advances by 7 per sample modulo 120, and board and phase shift it. Folding at 60
        // makes a triangle wave from 0 to 60, so the offset lies between 0.0 and 6.0 degrees.
        // Sample 1 of board 0 gives steps 7, 32 and 57, so wet is 20.7, dry is 31.2 and globe is
        // 39.7.
        const int step = (sample * 7 + board * 11 + phase * 25) % 120;
        return base + board * 0.7 + (step < 60 ? step : 120 - step) / 10.0;
    };
    // The three base values are rounded to one decimal before they are combined, so the WBGT
    // values are derived from the same numbers the records show. With the values above, indoor is
    // 0.7·20.7 + 0.3·39.7 = 26.4.
    const double wet = std::round(wave(0, 20.0) * 10) / 10;
    const double dry = std::round(wave(1, 28.0) * 10) / 10;
    const double globe = std::round(wave(2, 34.0) * 10) / 10;
    switch (quantity) {
    case Wet:
        return wet;
    case Dry:
        return dry;
    case Globe:
        return globe;
    case WbgtIndoor:
        return std::round((0.7 * wet + 0.3 * globe) * 10) / 10;
    case WbgtOutdoor:
    // QuantityCount is not a real quantity; it falls through to the outdoor formula together with
    // WbgtOutdoor.
    case QuantityCount:
        break;
    }
    return std::round((0.7 * wet + 0.2 * globe + 0.1 * dry) * 10) / 10;
}

QByteArray SimulatedKestrumRuns::readingText(int sample, int board, Quantity quantity)
{
    return fixed(reading(sample, board, quantity), 1);
}

QByteArray SimulatedKestrumRuns::boardSerial(int board)
{
    // Pads the board number to four digits: board 1 gives "EXP0001".
    return "EXP" + QByteArray::number(board).rightJustified(4, '0');
}

QByteArray SimulatedKestrumRuns::replaceField(const QByteArray &line, int field,
                                              const QByteArray &text)
{
    // The line is split at every comma, including commas inside quoted text, so a quoted date-time
    // that contains a comma counts as more than one field. An index outside the split fields
    // leaves the fields unchanged.
    QList<QByteArray> fields = line.split(',');
    if (field >= 0 && field < fields.size())
        fields[field] = text;
    return SimulatedText::joinFields(fields);
}

SimulatedInstrument::Run SimulatedKestrumRuns::makeKestrum2Run(int index, int records,
                                                               const QDateTime &start,
                                                               const Header &header)
{
    SimulatedInstrument::Run run = emptyRun(index, start);
    run.listEntry = listEntry(index, records, start);
    run.records.reserve(records);
    for (int sample = 1; sample <= records; ++sample) {
        QList<QByteArray> fields{
            recordHead(index, sample, start.addSecs(qint64(sample - 1) * header.sampleSeconds))};
        for (int q = 0; q < QuantityCount; ++q)
            fields.append(readingText(sample, 0, Quantity(q)));
        run.records.append(SimulatedText::joinFields(fields));
    }
    // The stop time is the start plus records × interval plus the pause. With 10 records at 60 s
    // and no pause, it is 600 s after the start.
    const int duration = records * header.sampleSeconds;
    const QDateTime stop = start.addSecs(duration + header.pauseSeconds);
    const BoardSummary main(records, 0);
    const QByteArray runIndex = number(index);
    run.pages.insert(
        1, SimulatedText::joinFields({"1", runIndex, number(header.sampleSeconds),
                                      number(header.pauseSeconds), number(duration), header.unit}));
    run.pages.insert(
        2, SimulatedText::joinFields({"2", runIndex, headerValue(records, main.mean[WbgtIndoor], 2),
                                      headerValue(records, main.mean[WbgtOutdoor], 2),
                                      SimulatedText::quotedDateTime(start),
                                      SimulatedText::quotedDateTime(stop)}));
    QList<QByteArray> extremes{"3", runIndex};
    // Page 3 holds a max/min pair for wet, dry and globe in that order, six values in all; the
    // WBGT means are on page 2.
    for (Quantity q : {Wet, Dry, Globe}) {
        extremes.append(headerValue(records, main.max[q], 1));
        extremes.append(headerValue(records, main.min[q], 1));
    }
    run.pages.insert(3, SimulatedText::joinFields(extremes));
    run.pages.insert(8, pageEight(index, header));
    return run;
}

SimulatedInstrument::Run SimulatedKestrumRuns::makeKestrum4Run(int index, int records,
                                                               const QDateTime &start,
                                                               const Header &header)
{
    constexpr int kGroups = 4;
    // The expansion count is clamped to 0..3, so boards is 1..4. For example, 5 gives 4 boards and
    // -1 gives only the main unit.
    const int boards = 1 + qBound(0, header.expansionBoards, kGroups - 1);
    SimulatedInstrument::Run run = emptyRun(index, start);
    // A four-group run-list entry adds a quoted name, "RUN <index>" when the header has none.
    run.listEntry = listEntry(index, records, start) + ',' +
                    quoted(header.name.isEmpty() ? "RUN " + number(index) : header.name);
    run.records.reserve(records);
    for (int sample = 1; sample <= records; ++sample) {
        QList<QByteArray> fields{
            recordHead(index, sample, start.addSecs(qint64(sample - 1) * header.sampleSeconds))};
        for (int board = 0; board < kGroups; ++board) {
            if (board >= boards) {
                // Eight empty fields match what a present board writes: five readings plus three
                // trailing values.
                fields.append(emptyFields(8));
                continue;
            }
            for (int q = 0; q < QuantityCount; ++q)
                fields.append(readingText(sample, board, Quantity(q)));
            // The first trailing value cycles from 0.1 to 0.5: sample 1 of board 0 gives 0.1 × (1
            // + 1) = 0.2.
            fields << fixed(0.1 * (1 + (sample + board) % 5), 1) << "1"
                   << "0";
        }
        run.records.append(SimulatedText::joinFields(fields));
    }

    const int duration = records * header.sampleSeconds;
    const QDateTime stop = start.addSecs(duration + header.pauseSeconds);
    const QByteArray runIndex = number(index);
    // Page 1 of the four-group layout orders its fields differently from the two-group page 1:
    // "0", duration, start, stop, pause, interval and unit.
    run.pages.insert(1,
                     SimulatedText::joinFields(
                         {"1", runIndex, "0", number(duration),
                          SimulatedText::quotedDateTime(start), SimulatedText::quotedDateTime(stop),
                          number(header.pauseSeconds), number(header.sampleSeconds), header.unit}));
    // Page 2 gives the number of expansion boards, then a serial, a certificate and a date for
    // each one. The date for board n is 30·n days before the start. A non-empty header serial or
    // certificate is used for every board.
    QList<QByteArray> expansions{"2", runIndex, number(boards - 1)};
    for (int board = 1; board < boards; ++board)
        expansions << quoted(header.boardSerial.isEmpty() ? boardSerial(board) : header.boardSerial)
                   << quoted(header.boardCertificate.isEmpty() ? "CERT-EXP" + number(board)
                                                               : header.boardCertificate)
                   << SimulatedText::quotedDateTime(start.addDays(-30 * board));
    run.pages.insert(2, SimulatedText::joinFields(expansions));
    QList<QByteArray> means{"3", runIndex};
    QList<QByteArray> extremes{"4", runIndex};
    // Page 3 takes two means per group and page 4 six extremes per group; absent groups are filled
    // with empty fields so the pages keep a fixed width.
    for (int board = 0; board < kGroups; ++board) {
        if (board >= boards) {
            means.append(emptyFields(2));
            extremes.append(emptyFields(6));
            continue;
        }
        const BoardSummary summary(records, board);
        means << headerValue(records, summary.mean[WbgtIndoor], 2)
              << headerValue(records, summary.mean[WbgtOutdoor], 2);
        for (Quantity q : {Wet, Dry, Globe}) {
            extremes.append(headerValue(records, summary.max[q], 1));
            extremes.append(headerValue(records, summary.min[q], 1));
        }
    }
    run.pages.insert(3, SimulatedText::joinFields(means));
    run.pages.insert(4, SimulatedText::joinFields(extremes));
    run.pages.insert(8, pageEight(index, header));
    return run;
}

SimulatedInstrument::Run SimulatedKestrumRuns::makeKestrum2Run(int index, int records,
                                                               const QDateTime &start)
{
    // A default Header gives a 60 s interval, no pause, unit "C" and stop reason "USER".
    return makeKestrum2Run(index, records, start, Header());
}

SimulatedInstrument::Run SimulatedKestrumRuns::makeKestrum4Run(int index, int records,
                                                               const QDateTime &start,
                                                               int expansionBoards)
{
    // Only the board count differs from the defaults; the name stays empty, so the run is listed
    // as "RUN <index>".
    Header header;
    header.expansionBoards = expansionBoards;
    return makeKestrum4Run(index, records, start, header);
}
