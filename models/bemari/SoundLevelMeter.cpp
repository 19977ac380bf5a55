/*
 * Drives a sound level meter over a text command link: each method builds an "AT+" command, passes
 * it to exchange, and turns the reply into a code (0, -1, -2 BUSY, -3) through finalLineCode or
 * exactFinalLineCode. Settings are read one query at a time into a fresh configuration, which
 * replaces the held one only when all three queries succeed. Writes go out from the held
 * configuration in a fixed order and stop at the first nonzero code. Header pages are read into
 * one results object; readResultsPage owns it for the call and deletes it on any failure, so
 * callers must not touch it after a nonzero return.
 */
#include "SoundLevelMeter.h"

#include "Experiment.h"
#include "HeaderPageForm.h"
#include "InstrumentFields.h"
#include "SoundLevelConfig.h"
#include "SoundLevelResults.h"

#include <memory>

namespace {

// The tail that follows the service word's value; it is cut off before the number is read.
const QByteArray kInformationEnd = "\r\n\r\nOK\r\n";

QByteArray prefixOf(const QByteArray &name)
{
    // For "VFFQWGHT" this gives "\r\n+VFFQWGHT: ", the echo that stands before a value in the
    // reply.
    return "\r\n+" + name + ": ";
}

} // namespace

SoundLevelMeter::SoundLevelMeter(const QString &productName)
    : Device(nullptr)
{
    setProductName(productName);
}

SoundLevelMeter::SoundLevelMeter(Device *probed)
    : Device(nullptr)
{
    adoptProbedDevice(probed);
}

SoundLevelConfig *SoundLevelMeter::soundLevelConfig() const
{
    return qobject_cast<SoundLevelConfig *>(config());
}

int SoundLevelMeter::busyCode(int code)
{
    // BUSY is announced through the signal, and the code is passed on unchanged so callers still
    // see -2.
    if (code == -2)
        emit busy();
    return code;
}

int SoundLevelMeter::readServiceConfig()
{
    bool sent = false;
    QByteArray reply = exchange("AT+VFSVCCFG?\r\n", &sent);
    // Nothing was sent, so the stored service word stays as it was.
    if (!sent)
        return -3;
    // Once the echoed prefix is removed, the reply holds the value followed by the final lines.
    reply.replace(prefixOf("VFSVCCFG"), "");
    const int code = finalLineCode(reply);
    // The word is only kept; a text that is no number reads as 0. BUSY here
    // is not the device being busy for the user.
    if (code == 0)
        m_serviceConfig = reply.replace(kInformationEnd, "").toInt();
    return code;
}

int SoundLevelMeter::querySetting(const QByteArray &name, QString *value)
{
    bool sent = false;
    QByteArray reply = exchange("AT+" + name + "?\r\n", &sent);
    if (!sent)
        return -3;
    const int code = finalLineCode(reply);
    if (code != 0)
        return busyCode(code);
    // A value whose quote is left open says nothing of the setting.
    const std::optional<QByteArray> text =
        InstrumentFields::value(informationText(reply, prefixOf(name)));
    if (!text)
        return -3;
    *value = QString::fromLatin1(*text);
    return 0;
}

int SoundLevelMeter::readFrequencyWeighting(SoundLevelConfig *config)
{
    QString value;
    const int code = querySetting("VFFQWGHT", &value);
    if (code == 0)
        config->setFrequencyWeighting(value);
    return code;
}

int SoundLevelMeter::readTimeWeighting(SoundLevelConfig *config)
{
    QString value;
    const int code = querySetting("VFTMWGHT", &value);
    if (code == 0)
        config->setTimeWeighting(value);
    return code;
}

int SoundLevelMeter::readOctaveAnalysis(SoundLevelConfig *config)
{
    QString value;
    const int code = querySetting("VFOCTAVE", &value);
    if (code == 0)
        config->setOctaveAnalysis(value);
    return code;
}

int SoundLevelMeter::readConfig()
{
    // The unique_ptr deletes the new configuration on any early return, which leaves the held one
    // in place.
    std::unique_ptr<SoundLevelConfig> read(newConfig());
    // Queries run in this order; the first nonzero code stops the loop and is returned.
    for (auto query : {&SoundLevelMeter::readFrequencyWeighting,
                       &SoundLevelMeter::readTimeWeighting, &SoundLevelMeter::readOctaveAnalysis}) {
        const int code = (this->*query)(read.get());
        if (code != 0)
            return code;
    }
    // Ownership passes to setConfig only after all three settings were read.
    setConfig(read.release());
    return 0;
}

int SoundLevelMeter::sendSetting(const QByteArray &name, const QString &value, QByteArray *reply)
{
    bool sent = false;
    *reply = exchange("AT+" + name + "=\"" + value.toLatin1() + "\"\r\n", &sent);
    return sent ? 0 : -3;
}

int SoundLevelMeter::writeSetting(const QByteArray &name, const QString &value,
                                  const QStringList &choices)
{
    // Only a value of the setting's set goes out, so nothing the window holds
    // can end the quoted field or the command early.
    if (!choices.contains(value))
        return -1;
    QByteArray reply;
    if (sendSetting(name, value, &reply) != 0)
        return -3;
    // The prefix echo is removed so exactFinalLineCode sees the final line alone.
    reply.replace(prefixOf(name), "");
    return busyCode(exactFinalLineCode(reply));
}

int SoundLevelMeter::writeFrequencyWeighting(const QString &weighting)
{
    return writeSetting("VFFQWGHT", weighting, SoundLevelConfig::frequencyWeightings());
}

int SoundLevelMeter::writeTimeWeighting(const QString &weighting)
{
    return writeSetting("VFTMWGHT", weighting, SoundLevelConfig::timeWeightings());
}

int SoundLevelMeter::writeOctaveAnalysis(const QString &analysis)
{
    return writeSetting("VFOCTAVE", analysis, SoundLevelConfig::octaveAnalyses());
}

int SoundLevelMeter::writeConfig()
{
    const SoundLevelConfig *config = soundLevelConfig();
    // qobject_cast gives null for a configuration of another class; one made for a different
    // product is refused too, and in both cases nothing is sent.
    if (!config || config->productName() != productName())
        return -1;
    // Each write runs only after the previous one returned 0, so a failure leaves the later
    // settings unsent.
    int code = writeFrequencyWeighting(config->frequencyWeighting());
    if (code == 0)
        code = writeTimeWeighting(config->timeWeighting());
    if (code == 0)
        code = writeOctaveAnalysis(config->octaveAnalysis());
    return code;
}

int SoundLevelMeter::readResultsPage(int page, SoundLevelResults *results, int index)
{
    // Ownership is taken at once, so every return before release() deletes the results, a null
    // pointer included.
    std::unique_ptr<SoundLevelResults> owned(results);
    if (!owned)
        return -1;
    QByteArray text;
    int lines = 0;
    // Fills the page text and a line count; the count is used below to tell an empty band page.
    const int code = readHeaderPage(index, owned->pageForm(page), text, &lines);
    if (code != 0)
        return code;
    // A run of octave analysis without a band is no band page of it.
    if (page == BandPage && lines == 0 && HeaderPageForm::bandsExpected(owned->octaveAnalysis()))
        return -3;
    if (owned->parsePage(page, text) != 0)
        return -1;
    // On success ownership goes back to the caller.
    owned.release();
    return 0;
}

// Thin wrappers that fix the page number.
int SoundLevelMeter::readHeaderPage1(SoundLevelResults *results, int index)
{
    return readResultsPage(1, results, index);
}

int SoundLevelMeter::readHeaderPage2(SoundLevelResults *results, int index)
{
    return readResultsPage(2, results, index);
}

int SoundLevelMeter::readHeaderPage3(SoundLevelResults *results, int index)
{
    return readResultsPage(3, results, index);
}

int SoundLevelMeter::readHeaderPage4(SoundLevelResults *results, int index)
{
    return readResultsPage(4, results, index);
}

int SoundLevelMeter::readHeaderPage5(SoundLevelResults *results, int index)
{
    return readResultsPage(5, results, index);
}

Results *SoundLevelMeter::readExperimentHeader(Experiment *run)
{
    if (!run)
        return nullptr;
    const int index = run->index();
    SoundLevelResults *results = newResults();
    // Pages 1 to 5 go in order into the same object, each page adding its fields.
    for (int page = 1; page <= HeaderPages; ++page) {
        // A failed page has deleted the results.
        if (readResultsPage(page, results, index) != 0)
            return nullptr;
    }
    // Without page 8 (the instrument refused it) the battery and stop fields
    // keep their defaults.
    if (failsOptionalPart(readCommonHeader(results, index))) {
        delete results;
        return nullptr;
    }
    return results;
}
