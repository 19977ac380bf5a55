/*
 * Builds the simulated "DRAVO 2" replies from a Header: list entry, sample records, header pages
 * and dosimeter configuration. makeRun joins the list entry, one record per sample and the pages
 * into a Run. installConfiguration makes the instrument answer the configuration query with
 * configurationTexts. Sample levels come from a fixed formula of sample number and column, so a
 * test can compute the value any record should hold.
 */
#include "SimulatedDravo2Runs.h"

#include <cmath>
#include <iterator>

namespace {

QByteArray number(int value)
{
    return QByteArray::number(value);
}

using SimulatedText::joinFields;
using SimulatedText::quoted;
using SimulatedText::quotedDateTime;

} // namespace

QList<SimulatedDravo2Runs::Band> SimulatedDravo2Runs::octaveBands(const QByteArray &octaveAnalysis)
{
    static const double thirds[] = {50,   63,   80,   100,  125,  160,   200,   250,  315,
                                    400,  500,  630,  800,  1000, 1250,  1600,  2000, 2500,
                                    3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000};
    static const double octaves[] = {31.5, 63, 125, 250, 500, 1000, 2000, 4000, 8000};
    const bool third = octaveAnalysis == "1/3";
    const int count = third ? int(std::size(thirds)) : int(std::size(octaves));
    // The spectrum's peak position: 4 for 9 octave bands, 12.5 for 26 third bands.
    const double middle = (count - 1) / 2.0;
    QList<Band> bands;
    for (int i = 0; i < count; ++i) {
        // A spectrum that rises to the middle bands and falls again.
        const double level = 80.0 - 18.0 * std::abs(i - middle) / middle + (i % 3) * 0.7;
        bands.append({QByteArray::number(third ? thirds[i] : octaves[i], 'f', 2),
                      QByteArray::number(level, 'f', 1)});
    }
    return bands;
}

QByteArray SimulatedDravo2Runs::sampleLevel(int number, int dosimeter)
{
    // A slow wave between 60 and 95 dB with a different phase per column.
    const int step = (number * 7 + dosimeter * 13) % 350;
    // step runs from 0 to 349, so levels span 60.0 to 94.9. Sample 1 of column 0 gives step 7,
    // "60.7"; of column 3 it gives 7 + 39 = 46, "64.6".
    return QByteArray::number(60.0 + step / 10.0, 'f', 1);
}

QByteArray SimulatedDravo2Runs::listEntry(int index, int records, const QDateTime &start,
                                          const QByteArray &name)
{
    // An entry with an empty name at index 5 is listed as "RUN 5".
    return joinFields({"1", number(index), number(records), quotedDateTime(start),
                       quoted(name.isEmpty() ? "RUN " + number(index) : name)});
}

QByteArray SimulatedDravo2Runs::record(int index, int number, const QDateTime &time)
{
    // Columns 0 to 2 are the dosimeters and 3 the sound level; the last field cycles from 100 to
    // 129 with the sample number.
    return joinFields({QByteArray::number(index), QByteArray::number(number), "0",
                       quotedDateTime(time), sampleLevel(number, 0), sampleLevel(number, 1),
                       sampleLevel(number, 2), sampleLevel(number, 3),
                       QByteArray::number(100 + number % 30)});
}

QMap<int, QByteArray> SimulatedDravo2Runs::pages(int index, int records, const QDateTime &start,
                                                 const Header &header)
{
    const QByteArray run = number(index);
    const int duration = durationSeconds(records, header);
    // Stop includes the pause: 60 records of 1 s with a 600 s pause put the stop 660 s after the
    // start.
    const QDateTime stop = start.addSecs(duration + header.pauseSeconds);
    // Page 1's limits and weightings are the third dosimeter's, the one labelled "OWN" by default.
    const Dosimeter &user = header.dosimeters.at(2);
    QMap<int, QByteArray> pages;
    pages.insert(1, joinFields({"1", run, quoted(header.label),
                                quoted(number(header.sampleSeconds)), user.actionLevel,
                                user.criterionLevel, user.exchangeRate, quoted(user.timeWeighting),
                                quoted(user.freqWeighting), quoted(header.octaveAnalysis)}));
    // Pages 2 to 4 carry one dosimeter each, in the order of header.dosimeters.
    for (int i = 0; i < 3; ++i) {
        const Dosimeter &dosimeter = header.dosimeters.at(i);
        pages.insert(2 + i, joinFields({number(2 + i), run, dosimeter.dose, dosimeter.twa,
                                        dosimeter.lavg, quoted(dosimeter.label)}));
    }
    pages.insert(5, joinFields({"5", run, header.l10, header.l50, header.l90, header.peakCount,
                                number(duration), quotedDateTime(start), quotedDateTime(stop),
                                number(header.pauseSeconds)}));
    // Each band line repeats the band count and its own position, so band 2 of 9 carries "9" and
    // "2".
    QList<QByteArray> bands;
    for (int i = 0; i < header.bands.size(); ++i) {
        const Band &band = header.bands.at(i);
        bands.append(joinFields(
            {"6", run, number(header.bands.size()), number(i), band.frequency, band.leq}));
    }
    pages.insert(6, SimulatedText::joinInformationLines("VFXPHDR", bands));
    // A calibration left empty gets a null date; a present one is dated relative to the run's
    // start (before) or its stop (after).
    const QDateTime preCalDate =
        header.preCal.isEmpty() ? QDateTime() : start.addSecs(-header.preCalBeforeSeconds);
    const QDateTime posCalDate =
        header.posCal.isEmpty() ? QDateTime() : stop.addSecs(header.posCalAfterSeconds);
    pages.insert(7, joinFields({"7", run, header.preCal, header.posCal, quotedDateTime(preCalDate),
                                quotedDateTime(posCalDate)}));
    pages.insert(8, joinFields({"8", run, number(header.vbatStart), number(header.vbatStop),
                                number(header.coulombCounterStart),
                                number(header.coulombCounterStop), quoted(header.stopReason)}));
    return pages;
}

SimulatedInstrument::Run SimulatedDravo2Runs::makeRun(int index, int records,
                                                      const QDateTime &start, const Header &header)
{
    SimulatedInstrument::Run run;
    run.index = index;
    run.start = start;
    run.listEntry = listEntry(index, records, start, header.name);
    run.records.reserve(records);
    // Record n is stamped (n - 1) sample periods after the start, in qint64 seconds; with 10 s
    // samples, record 3 is 20 s in. A run of 0 records has no records.
    for (int number = 1; number <= records; ++number)
        run.records.append(
            record(index, number, start.addSecs(qint64(number - 1) * header.sampleSeconds)));
    run.pages = pages(index, records, start, header);
    return run;
}

QList<QByteArray> SimulatedDravo2Runs::configurationTexts(const Header &header)
{
    QList<QByteArray> texts;
    // The dosimeters are numbered 1 to 3 in these texts.
    for (int i = 0; i < 3; ++i) {
        const Dosimeter &d = header.dosimeters.at(i);
        texts.append(
            joinFields({number(i + 1), quoted(d.label), d.actionLevel, d.criterionLevel,
                        d.exchangeRate, quoted(d.timeWeighting), quoted(d.freqWeighting)}));
    }
    return texts;
}

void SimulatedDravo2Runs::installConfiguration(SimulatedInstrument &instrument,
                                               const Header &header)
{
    const QList<QByteArray> texts = configurationTexts(header);
    // The handler ignores the command's text and replies with the texts as they were at install,
    // copied into the lambda.
    instrument.setHandler("AT+VFDOSCFG?", [texts](const QByteArray &) {
        return SimulatedInstrument::information("VFDOSCFG", texts);
    });
}

SimulatedInstrument::Run SimulatedDravo2Runs::makeRun(int index, int records,
                                                      const QDateTime &start)
{
    // Uses the default Header, so the run matches the defaults documented there.
    return makeRun(index, records, start, Header());
}

void SimulatedDravo2Runs::installConfiguration(SimulatedInstrument &instrument)
{
    installConfiguration(instrument, Header());
}
