/*
 * Runs the command exchanges shared by the heat-stress monitors. Each command goes through
 * exchange, the reply's echo prefix is removed, and the final line's code decides the result.
 * Queries hand the information text to a callback that stores it, while writes look only at the
 * final line. readConfig builds a fresh configuration and installs it only after both the unit and
 * the interval have been read. readHeaderPages asks for each listed header page of a run in order,
 * reshapes the reply's framing, checks it against the page's form and parser, and ends with the
 * common header.
 */
#include "KestrumDevice.h"

#include "Experiment.h"
#include "InstrumentFields.h"
#include "KestrumConfig.h"
#include "Results.h"
#include "SampleInterval.h"

namespace {

const QByteArray kServicePrefix = "\r\n+VFSVCCFG: ";
const QByteArray kUnitPrefix = "\r\n+VFUNIT: ";
const QByteArray kIntervalPrefix = "\r\n+VFINTVL: ";

} // namespace

KestrumDevice::KestrumDevice(const QString &productName)
    : Device(nullptr)
{
    setProductName(productName);
}

KestrumDevice::KestrumDevice(Device *probed)
    : Device(nullptr)
{
    adoptProbedDevice(probed);
}

KestrumConfig *KestrumDevice::kestrumConfig() const
{
    return qobject_cast<KestrumConfig *>(config());
}

int KestrumDevice::query(const QByteArray &command, const QByteArray &prefix,
                         const std::function<void(const QByteArray &)> &store)
{
    bool sent = false;
    QByteArray reply = exchange(command, &sent);
    if (!sent)
        return -3;
    // The prefix is stripped from the whole reply, so both the final-line code and the information
    // text are read from what remains.
    reply.replace(prefix, "");
    const int code = finalLineCode(reply);
    if (code != 0)
        return code;
    store(informationText(reply, prefix));
    return 0;
}

int KestrumDevice::write(const QByteArray &command, const QByteArray &prefix)
{
    bool sent = false;
    QByteArray reply = exchange(command, &sent);
    if (!sent)
        return -3;
    reply.replace(prefix, "");
    // When the final line is not OK, exactFinalLineCode decides between ERROR, BUSY and an
    // unusable reply.
    return finalLineCode(reply) == 0 ? 0 : exactFinalLineCode(reply);
}

int KestrumDevice::readServiceConfig()
{
    return query("AT+VFSVCCFG?\r\n", kServicePrefix, [this](const QByteArray &value) {
        bool ok = false;
        const int word = value.trimmed().toInt(&ok);
        // A service word that is not a whole number is kept as 0, and the query still returns 0.
        m_serviceConfig = ok ? word : 0;
    });
}

int KestrumDevice::readUnit(KestrumConfig *config)
{
    // A unit whose quotes do not read (one left open, a byte glued to them)
    // says nothing of the unit.
    std::optional<QByteArray> unit;
    const int code = query("AT+VFUNIT?\r\n", kUnitPrefix, [&unit](const QByteArray &value) {
        unit = InstrumentFields::value(value);
    });
    if (code != 0)
        return code;
    // The instrument answered OK but its value did not read, so this counts as an unusable reply
    // and the configuration is left untouched.
    if (!unit)
        return -3;
    config->setUnityFromReply(*unit);
    return 0;
}

int KestrumDevice::readInterval(KestrumConfig *config)
{
    return query("AT+VFINTVL?\r\n", kIntervalPrefix,
                 [config](const QByteArray &value) { config->setSampleTimeFromReply(value); });
}

int KestrumDevice::writeUnit(const QString &letter)
{
    // Only a unit of the fixed set goes out, so the text cannot end the
    // quoted field or the command early.
    if (letter != QLatin1String("C") && letter != QLatin1String("F"))
        return -1;
    return write("AT+VFUNIT=\"" + letter.toLatin1() + "\"\r\n", kUnitPrefix);
}

int KestrumDevice::writeInterval(const QString &sampleTime)
{
    const int seconds = minutesSecondsToSeconds(sampleTime);
    if (seconds < 0)
        return -1;
    return write("AT+VFINTVL=" + QByteArray::number(seconds) + "\r\n", kIntervalPrefix);
}

int KestrumDevice::readConfig()
{
    // The values are read into a new configuration that the unique_ptr destroys on any failure, so
    // the held configuration stays as it was; release passes it to setConfig only after both reads
    // succeed.
    std::unique_ptr<KestrumConfig> read(makeConfig());
    int status = readUnit(read.get());
    if (status != 0)
        return status;
    status = readInterval(read.get());
    if (status != 0)
        return status;
    setConfig(read.release());
    return 0;
}

int KestrumDevice::writeConfig()
{
    const KestrumConfig *config = kestrumConfig();
    // Every check happens before anything is sent; once they pass, if the unit write succeeds and
    // the interval write then fails, the instrument keeps the new unit.
    if (!config || config->unitLetter().isEmpty() || config->intervalSeconds() < 0)
        return -1;
    const int status = writeUnit(config->unitLetter());
    if (status != 0)
        return status;
    return writeInterval(config->sampleTime());
}

Results *KestrumDevice::readHeaderPages(int index, std::unique_ptr<Results> results,
                                        const QList<HeaderPage> &pages)
{
    const QByteArray run = QByteArray::number(index);
    for (const HeaderPage &page : pages) {
        bool sent = false;
        QByteArray reply = exchange(
            "AT+VFXPHDR=" + QByteArray::number(page.form.page()) + ',' + run + "\r\n", &sent);
        if (!sent)
            return nullptr;
        // Dropping the CRLF before the prefix makes the reply start with "+VFXPHDR: ", the framing
        // that KestrumFields::headerPage expects.
        reply.replace("\r\n+VFXPHDR: ", "+VFXPHDR: ");
        if (finalLineCode(reply) != 0)
            return nullptr;
        // The longer pattern must be replaced first, or the bare-OK replacement would take its
        // tail and leave a stray "\r\n". For example, "+VFXPHDR: 1,...\r\n\r\nOK\r\n" becomes
        // "+VFXPHDR: 1,...\n".
        reply.replace("\r\n\r\nOK\r\n", "\n");
        reply.replace("\r\nOK\r\n", "");
        // The form's check and the parser must both pass. Returning here discards the results
        // through the unique_ptr and asks for no later pages.
        if (!page.form.reads(reply) || page.parse(reply) != 0)
            return nullptr;
    }
    // A page 8 the instrument refused leaves its battery and stop fields at
    // their defaults.
    if (failsOptionalPart(readCommonHeader(results.get(), index)))
        return nullptr;
    return results.release();
}
