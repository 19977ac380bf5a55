#include "Dravo2HeaderReader.h"

#include "Device.h"
#include "Dravo2Results.h"
#include "HeaderPageForm.h"

#include <memory>

namespace {

using F = HeaderPageForm;

struct Page
{
    int number;
    bool multiLine;
    int (Dravo2Results::*parser)(QByteArray);
};

// Pages 6 and 7 may hold several lines; their parsers split at "\r".
const Page kPages[] = {
    {1, false, &Dravo2Results::parseHeader1}, {2, false, &Dravo2Results::parseHeader2},
    {3, false, &Dravo2Results::parseHeader3}, {4, false, &Dravo2Results::parseHeader4},
    {5, false, &Dravo2Results::parseHeader5}, {6, true, &Dravo2Results::parseHeader6},
    {7, true, &Dravo2Results::parseHeader7},
};

constexpr int kBandPage = 6;

// A dosimeter's page: its dose, TWA and Lavg, and its label where the
// instrument sends one.
HeaderPageForm dosimeterPage(int page)
{
    return HeaderPageForm(page, {F::Page, F::Text, F::Value, F::Value, F::Value, F::Text})
        .leastFields(5)
        .mostFields(6);
}

} // namespace

const HeaderPageForm &Dravo2HeaderReader::configurationForm()
{
    // A line per dosimeter: its number, label, three levels and two
    // weightings.
    static const HeaderPageForm form =
        HeaderPageForm(0, {F::Whole, F::Text, F::Value, F::Value, F::Value, F::Text, F::Text})
            .prefix("+VFDOSCFG: ")
            .listOfLines()
            .leastLines(1);
    return form;
}

const HeaderPageForm &Dravo2HeaderReader::pageForm(int page)
{
    static const HeaderPageForm forms[] = {
        // The label, the sample time, the user dosimeter's three levels and
        // two weightings, and the octave analysis of newer firmware.
        HeaderPageForm(1, {F::Page, F::Text, F::Text, F::Value, F::Value, F::Value, F::Value,
                           F::Text, F::Text, F::Text})
            .leastFields(9),
        dosimeterPage(2),
        dosimeterPage(3),
        dosimeterPage(4),
        // L10, L50, L90, the peak count, the duration, start and stop, the
        // pause.
        HeaderPageForm(5, {F::Page, F::Text, F::Value, F::Value, F::Value, F::Value, F::Value,
                           F::Date, F::Time, F::Date, F::Time, F::Value}),
        // A line per band: the count, its index, frequency and level.
        HeaderPageForm(kBandPage, {F::Page, F::Text, F::Whole, F::Value, F::Value, F::Value})
            .listOfLines(2)
            .passingOverOtherLines(),
        // The calibration checks before and after the run, and their times.
        HeaderPageForm(7,
                       {F::Page, F::Text, F::Value, F::Value, F::Date, F::Time, F::Date, F::Time}),
    };
    return forms[qBound(1, page, 7) - 1];
}

Dravo2HeaderReader::Step Dravo2HeaderReader::readPage(Device *device, const QByteArray &command,
                                                      const HeaderPageForm &form, bool multiLine,
                                                      bool optional, Dravo2Results *results,
                                                      Parser parser, int *lines)
{
    QByteArray page;
    const int code = device->readInformationPage(command, form.linePrefix(), page);
    if (code == 0) {
        const int read = form.lines(page);
        if (lines)
            *lines = read;
        if (read < 0)
            return Step::Failed;
        if (multiLine)
            page.replace("\r\n", "\n\r");
        return (results->*parser)(page) == 0 ? Step::Parsed : Step::Failed;
    }
    return optional && code == -1 ? Step::Skipped : Step::Failed;
}

Dravo2Results *Dravo2HeaderReader::read(Device *device, int index, bool octaveOption)
{
    if (!device)
        return nullptr;
    auto results = std::make_unique<Dravo2Results>();
    // Without the configurations (the instrument refused them) the defaults
    // of the three dosimeters stand.
    if (readPage(device, "AT+VFDOSCFG?\r\n", configurationForm(), true, true, results.get(),
                 &Dravo2Results::parseDosimeterConfig) == Step::Failed)
        return nullptr;
    const QByteArray run = QByteArray::number(index);
    for (const Page &page : kPages) {
        const QByteArray command =
            "AT+VFXPHDR=" + QByteArray::number(page.number) + ',' + run + "\r\n";
        int lines = 0;
        if (readPage(device, command, pageForm(page.number), page.multiLine, false, results.get(),
                     page.parser, &lines) != Step::Parsed)
            return nullptr;
        // A run of octave analysis without a band is no band page of it.
        if (page.number == kBandPage && lines == 0 && octaveOption &&
            HeaderPageForm::bandsExpected(results->octaveAnalysis()))
            return nullptr;
    }
    // A page 8 the instrument refused leaves its battery and stop fields at
    // their defaults.
    if (Device::failsOptionalPart(device->readCommonHeader(results.get(), index)))
        return nullptr;
    return results.release();
}
