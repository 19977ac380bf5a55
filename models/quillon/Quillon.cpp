#include "Quillon.h"

#include "Experiment.h"
#include "HeaderPageForm.h"
#include "QuillonConfig.h"
#include "QuillonModel.h"
#include "QuillonResults.h"
#include "SampleInterval.h"

#include <memory>

namespace {

const QByteArray kOk = "\r\nOK\r\n";
const QByteArray kError = "\r\nERROR\r\n";
const QByteArray kIntervalPrefix = "\r\n+VFINTVL: ";

using F = HeaderPageForm;

// A group of section 4: an axis's value, maximum and minimum in one time
// weighting, and the maximum's time.
const QVector<F::Field> kWeightedGroup = {F::Value, F::Value, F::Value, F::Date, F::Time};

QVector<F::Field> section4Forms()
{
    QVector<F::Field> forms{F::Page, F::Text};
    for (int group = 0; group < 9; ++group)
        forms += kWeightedGroup;
    return forms;
}

struct HeaderSection
{
    int (QuillonResults::*parser)(QByteArray);
    HeaderPageForm form;
};

constexpr int kBandSection = 7;

// The order the instrument's header is read in; it has no section 6.
const HeaderSection kSections[] = {
    // The label, start and stop, sample time, duration and pause, the time
    // weighting, the axes' frequency weightings and factors, the evaluation
    // type and profile, and in newer firmware the exposure time, the band
    // analysis and the total time.
    {&QuillonResults::parseHeaderSection1,
     HeaderPageForm(1, {F::Page,  F::Text,  F::Text, F::Date,  F::Time, F::Date, F::Time,  F::Value,
                        F::Value, F::Value, F::Text, F::Text,  F::Text, F::Text, F::Value, F::Value,
                        F::Value, F::Value, F::Text, F::Value, F::Text, F::Value})
         .leastFields(19)},
    // a_rep, the axes' VDV and crest factors, and a_mr of newer firmware.
    {&QuillonResults::parseHeaderSection2,
     HeaderPageForm(2, {F::Page, F::Text, F::Value, F::Value, F::Value, F::Value, F::Value,
                        F::Value, F::Value, F::Value})
         .leastFields(9)},
    // The axes' maxima, minima, peaks, a_m and a_rep.
    {&QuillonResults::parseHeaderSection3,
     HeaderPageForm(3, QVector<F::Field>{F::Page, F::Text} + QVector<F::Field>(15, F::Value))},
    // Each axis's value, maximum, minimum and the maximum's time in F, S and L.
    {&QuillonResults::parseHeaderSection4, HeaderPageForm(4, section4Forms())},
    // The sensor's label and serial number, the axes' sensitivities.
    {&QuillonResults::parseHeaderSection5,
     HeaderPageForm(5, {F::Page, F::Text, F::Text, F::Text, F::Value, F::Value, F::Value})},
    // A line per band and axis: the bands per axis, the band's index, its
    // axis, frequency and value.
    {&QuillonResults::parseHeaderSection7,
     HeaderPageForm(kBandSection,
                    {F::Page, F::Text, F::Whole, F::Value, F::Whole, F::Value, F::Value})
         .listOfLines(2, QuillonResults::AxisCount)
         .passingOverOtherLines()},
};

enum class SectionRead
{
    Parsed,
    Skipped,
    Failed
};

// One header section of run `index` into `results`. Sections 1 to 5 must be
// answered with OK; the band section may be refused with ERROR (a run
// measured without band analysis), which leaves the bands out. BUSY, silence,
// a reply cut before its final line or without one, or past its bound, say
// nothing of the bands: the section fails. So does a reply answered OK that
// does not read as the section (another section's, garbled, junk before the
// OK), and a band section without a band for a run of octave analysis.
SectionRead readSection(Device *device, const HeaderSection &section, int index,
                        QuillonResults *results)
{
    bool sent = false;
    QByteArray reply = device->exchange("AT+VFXPHDR=" + QByteArray::number(section.form.page()) +
                                            ',' + QByteArray::number(index) + "\r\n",
                                        &sent);
    if (!sent)
        return SectionRead::Failed;
    reply.replace("\r\n+VFXPHDR: ", "+VFXPHDR: ");
    if (reply.endsWith(kOk)) {
        reply.replace("\r\n\r\nOK\r\n", "\n");
        reply.replace(kOk, "");
        const int lines = section.form.lines(reply);
        if (lines < 0)
            return SectionRead::Failed;
        if (section.form.page() == kBandSection && lines == 0 &&
            HeaderPageForm::bandsExpected(results->octaveAnalysis()))
            return SectionRead::Failed;
        return (results->*section.parser)(reply) == 0 ? SectionRead::Parsed : SectionRead::Failed;
    }
    if (section.form.page() == kBandSection && reply.endsWith(kError))
        return SectionRead::Skipped;
    return SectionRead::Failed;
}

} // namespace

Quillon::Quillon()
    : Device(nullptr)
{
    setProductName(quillonProductName());
    setConfig(new QuillonConfig);
}

Quillon::Quillon(Device *probed)
    : Device(nullptr)
{
    adoptProbedDevice(probed);
    setConfig(new QuillonConfig);
}

int Quillon::readServiceConfig()
{
    bool sent = false;
    const QByteArray reply = exchange("AT+VFSVCCFG?\r\n", &sent);
    if (!sent)
        return -3;
    const int code = finalLineCode(reply);
    if (code != 0)
        return code;
    m_serviceConfig = informationText(reply, "\r\n+VFSVCCFG: ").trimmed().toInt();
    return 0;
}

int Quillon::readInterval(QuillonConfig *config)
{
    bool sent = false;
    const QByteArray reply = exchange("AT+VFINTVL?\r\n", &sent);
    if (!sent)
        return -3;
    const int code = finalLineCode(reply);
    if (code != 0)
        return code;
    if (config)
        config->setSampleTimeSeconds(QString::fromLatin1(informationText(reply, kIntervalPrefix)));
    return 0;
}

int Quillon::writeInterval(const QString &sampleTime)
{
    // Only digits reach the command: the text cannot add a field or a line.
    const int seconds = minutesSecondsToSeconds(sampleTime);
    if (seconds < 0)
        return -1;
    bool sent = false;
    QByteArray reply = exchange("AT+VFINTVL=" + QByteArray::number(seconds) + "\r\n", &sent);
    if (!sent)
        return -3;
    reply.replace(kIntervalPrefix, "");
    if (reply.endsWith(kOk))
        return 0;
    // A refusal counts only as the whole reply; anything else is unreadable.
    return exactFinalLineCode(reply);
}

int Quillon::readConfig()
{
    auto read = std::make_unique<QuillonConfig>();
    const int code = readInterval(read.get());
    if (code != 0)
        return code;
    setConfig(read.release());
    return 0;
}

int Quillon::writeConfig()
{
    const auto *config = qobject_cast<QuillonConfig *>(this->config());
    if (!config)
        return -1;
    return writeInterval(config->sampleTime());
}

Results *Quillon::readExperimentHeader(Experiment *run)
{
    if (!run)
        return nullptr;
    const int index = run->index();
    auto results = std::make_unique<QuillonResults>();
    for (const HeaderSection &section : kSections) {
        if (readSection(this, section, index, results.get()) == SectionRead::Failed)
            return nullptr;
    }
    // A page 8 the instrument refused leaves its battery and stop fields at
    // their defaults.
    if (failsOptionalPart(readCommonHeader(results.get(), index)))
        return nullptr;
    return results.release();
}
