/*
 * Builds the text of a simulated "QUILLON" run: a run-list entry, numbered sample records and
 * header sections 1 to 5, 7 and 8. header() fills a Header with per-axis figures that differ by
 * axis, and makeRun turns a Header into a SimulatedInstrument::Run through listEntry, record and
 * section. Each section reads only the Header, so a test that edits one Header field finds it
 * again in the matching section. sampleValue is public so that tests can work out the expected
 * sample values without parsing records.
 */
#include "SimulatedQuillonRuns.h"

namespace {

QByteArray number(int value)
{
    return QByteArray::number(value);
}

using SimulatedText::joinFields;
using SimulatedText::quoted;
using SimulatedText::quotedDateTime;

// Fixed notation with two decimals, so sums such as 0.80 + 0.1 come out as "0.90" rather than a
// long binary fraction.
QByteArray twoDecimals(double value)
{
    return QByteArray::number(value, 'f', 2);
}

// Expects axis 0, 1 or 2 (X, Y, Z), because the weighting and factor lists each hold three
// entries.
SimulatedQuillonRuns::Axis axisValues(int axis)
{
    SimulatedQuillonRuns::Axis values;
    // Each value is offset by a tenth per axis, so the three axes stay apart in the downloaded
    // results. For example, axis 2 has a vdv of "1.00" where axis 0 has "0.80".
    const double shift = axis * 0.1;
    values.freqWeighting = QList<QByteArray>{"Wd", "Wd", "Wk"}.at(axis);
    values.factor = QList<QByteArray>{"1.40", "1.40", "1.00"}.at(axis);
    values.vdv = twoDecimals(0.80 + shift);
    values.crestFactor = twoDecimals(3.10 + shift);
    values.maximum = twoDecimals(1.90 + shift);
    values.minimum = twoDecimals(0.05 + shift);
    values.peak = twoDecimals(2.40 + shift);
    values.am = twoDecimals(0.30 + shift);
    values.arep = twoDecimals(0.35 + shift);
    values.sensitivity = twoDecimals(10.10 + shift);
    // One entry per time weighting (F, S, L). For axis 1 and w 2, base is 0.42, giving "0.42",
    // "1.92", "0.22" and a maximum 720 s after the start.
    for (int w = 0; w < 3; ++w) {
        const double base = 0.30 + shift + w * 0.01;
        values.weighted[w] = {twoDecimals(base), twoDecimals(base + 1.5), twoDecimals(base - 0.2),
                              600 + 60 * w};
    }
    // Five values, one per frequency in header().bandFrequencies, shifted like the other figures
    // of the axis.
    const double bands[] = {0.12, 0.34, 0.28, 0.19, 0.08};
    for (double band : bands)
        values.bandValues.append(twoDecimals(band + shift));
    return values;
}

} // namespace

// Duration and total time are both `records`. This matches one record per second under the default
// sampleTime of "1".
SimulatedQuillonRuns::Header SimulatedQuillonRuns::header(int index, int records)
{
    Header header;
    header.name = "RUN " + number(index);
    header.duration = number(records);
    header.totalTime = number(records);
    header.bandFrequencies = {"6.30", "8.00", "31.50", "1000.00", "1250.00"};
    // Derived from the list, so it reads "5" until a test changes bandFrequencies and recomputes
    // it.
    header.numFreq = number(header.bandFrequencies.size());
    for (int axis = 0; axis < 3; ++axis)
        header.axes[axis] = axisValues(axis);
    return header;
}

QByteArray SimulatedQuillonRuns::sampleValue(int number, int column)
{
    if (column == 0)
        return "1";
    // A slow wave per column between 0.05 and 2.04.
    const int step = (number * 7 + column * 13) % 200;
    // Column 0 is the interval. Sample 1 in column 1 gives step 7 + 13 = 20, which is "0.25". Step
    // stays within 0..199, so values lie in 0.05..2.04.
    return twoDecimals(0.05 + step / 100.0);
}

QByteArray SimulatedQuillonRuns::listEntry(int index, int records, const QDateTime &start,
                                           const Header &header)
{
    // The type field is left unquoted, unlike the start and the name.
    return joinFields({"0", number(index), number(records), quotedDateTime(start),
                       quoted(header.name), header.type});
}

QByteArray SimulatedQuillonRuns::record(int index, int number, const QDateTime &time)
{
    // Index, sample number, a "0" field and the quoted time, then the 11 logged columns that
    // sampleValue produces.
    QList<QByteArray> fields{QByteArray::number(index), QByteArray::number(number), "0",
                             quotedDateTime(time)};
    for (int column = 0; column < 11; ++column)
        fields.append(sampleValue(number, column));
    return joinFields(fields);
}

QByteArray SimulatedQuillonRuns::section(int section, int index, const QDateTime &start,
                                         const Header &h)
{
    const QByteArray run = number(index);
    const std::array<Axis, 3> &axes = h.axes;
    // Sections outside 1 to 5, 7 and 8 fall to the default branch.
    switch (section) {
    case 1: {
        // The stop is start + duration + pause; with 10 records and the default pause that is 135
        // s after the start. An emptied duration or pause counts as 0, because toLongLong returns
        // 0 when it fails.
        const QDateTime stop = start.addSecs(h.duration.toLongLong() + h.pauseSeconds.toLongLong());
        QList<QByteArray> fields{"1",
                                 run,
                                 quoted(h.label),
                                 quotedDateTime(start),
                                 quotedDateTime(stop),
                                 h.sampleTime,
                                 h.duration,
                                 h.pauseSeconds,
                                 h.timeWeighting,
                                 axes[0].freqWeighting,
                                 axes[1].freqWeighting,
                                 axes[2].freqWeighting,
                                 axes[0].factor,
                                 axes[1].factor,
                                 axes[2].factor,
                                 h.evaluationType,
                                 h.profile};
        // withoutBandAnalysis is checked first, so it wins over olderFormat. The older format adds
        // nothing after the profile.
        if (h.withoutBandAnalysis)
            fields << h.exposeTimeFromExp << h.totalTime;
        else if (!h.olderFormat)
            fields << h.exposeTimeFromExp << quoted(h.octaveAnalysis) << h.totalTime;
        return joinFields(fields);
    }
    case 2: {
        QList<QByteArray> fields{"2",
                                 run,
                                 h.arep,
                                 axes[0].vdv,
                                 axes[1].vdv,
                                 axes[2].vdv,
                                 axes[0].crestFactor,
                                 axes[1].crestFactor,
                                 axes[2].crestFactor};
        // Only the older format drops a_mr. withoutBandAnalysis does not change this section.
        if (!h.olderFormat)
            fields << h.amrGlobal;
        return joinFields(fields);
    }
    case 3: {
        QList<QByteArray> fields{"3", run};
        // Values are grouped by quantity, then by axis: maxima X, Y, Z, then minima X, Y, Z, and
        // so on, for 15 values after the run number.
        for (QByteArray Axis::*member :
             {&Axis::maximum, &Axis::minimum, &Axis::peak, &Axis::am, &Axis::arep}) {
            for (const Axis &axis : axes)
                fields << axis.*member;
        }
        return joinFields(fields);
    }
    case 4: {
        QList<QByteArray> fields{"4", run};
        for (const Axis &axis : axes) {
            for (const Weighted &w : axis.weighted) {
                // A negative offset passes a null QDateTime to quotedDateTime for that field. The
                // loops write 3 axes × 3 weightings × 4 fields.
                const QDateTime at =
                    w.maximumAfterSeconds < 0 ? QDateTime() : start.addSecs(w.maximumAfterSeconds);
                fields << w.value << w.maximum << w.minimum << quotedDateTime(at);
            }
        }
        return joinFields(fields);
    }
    case 5:
        return joinFields({"5", run, quoted(h.sensorLabel), quoted(h.sensorSN), axes[0].sensitivity,
                           axes[1].sensitivity, axes[2].sensitivity});
    case 7: {
        QList<QByteArray> lines;
        for (int a = 0; a < 3; ++a) {
            const QList<QByteArray> &values = axes[a].bandValues;
            // The band count is the shorter of bandValues and bandFrequencies, so shortening
            // either one drops bands. Each line carries the band number and the axis number.
            for (int band = 0; band < values.size() && band < h.bandFrequencies.size(); ++band)
                lines << joinFields({"7", run, h.numFreq, number(band), number(a),
                                     h.bandFrequencies.at(band), values.at(band)});
        }
        // With no bands, lines is empty. makeRun treats an empty text from this section as a run
        // without a band section.
        return SimulatedText::joinInformationLines("VFXPHDR", lines);
    }
    case 8:
        return joinFields({"8", run, number(h.vbatStart), number(h.vbatStop),
                           number(h.coulombCounterStart), number(h.coulombCounterStop),
                           quoted(h.stopReason)});
    // An empty text here is also why makeRun can skip section 7 when it has no bands.
    default:
        return QByteArray();
    }
}

SimulatedInstrument::Run SimulatedQuillonRuns::makeRun(int index, int records,
                                                       const QDateTime &start, const Header &header)
{
    SimulatedInstrument::Run run;
    run.index = index;
    run.start = start;
    run.listEntry = listEntry(index, records, start, header);
    run.records.reserve(records);
    // The sample time is clamped to at least one second, so an empty or "0" sampleTime still
    // spaces records. With "2" and 3 records, the times are start + 0, 2 and 4 s.
    const qint64 step = qMax<qint64>(1, header.sampleTime.toLongLong());
    for (int n = 1; n <= records; ++n)
        run.records.append(record(index, n, start.addSecs((n - 1) * step)));
    // Pages other than 7 are stored even when their text is empty.
    for (int page : {1, 2, 3, 4, 5, 7, 8}) {
        const QByteArray text = section(page, index, start, header);
        // A run without bands has no band section: the instrument answers
        // ERROR to it.
        if (page != 7 || !text.isEmpty())
            run.pages.insert(page, text);
    }
    return run;
}

SimulatedInstrument::Run SimulatedQuillonRuns::makeRun(int index, int records,
                                                       const QDateTime &start)
{
    // Uses the Header that header() fills from the index and the record count.
    return makeRun(index, records, start, header(index, records));
}
