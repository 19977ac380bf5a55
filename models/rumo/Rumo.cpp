/*
 * Downloads a logger run's header, reads and writes the sample interval, and reads and writes the
 * sensor's calibration certificate. readExperimentHeader walks header pages 1 to 7 in the order of
 * a table that pairs each page number with its RumoResults parser. It checks that pages 3 to 5
 * list the same number of lines, then adds the common page 8. readConfig fills a fresh
 * configuration through readSampleInterval and keeps it only on success. writeConfig sends the
 * held configuration's interval.
 */
#include "Rumo.h"

#include "Experiment.h"
#include "HeaderPageForm.h"
#include "RumoConfig.h"
#include "RumoModel.h"
#include "RumoResults.h"

#include <memory>

namespace {

const QByteArray kIntervalEcho = "\r\n+VFINTVL: ";
const QByteArray kCertificate = "VFSENCTF";

using PageParser = int (RumoResults::*)(QByteArray);

struct HeaderPage
{
    int number;
    PageParser parser;
};

// The table's order is the order the pages are read. Any page whose read or parse fails returns
// null, and the unique_ptr then deletes the partly filled results.
const HeaderPage kPages[] = {
    {1, &RumoResults::parseHeaderPart1}, {2, &RumoResults::parseHeaderPart2},
    {3, &RumoResults::parseHeaderPart3}, {4, &RumoResults::parseHeaderPart4},
    {5, &RumoResults::parseHeaderPart5}, {6, &RumoResults::parseHeaderPart6},
    {7, &RumoResults::parseHeaderPart7},
};

// Pages 3, 4 and 5 list the run's quantities.
constexpr int kFirstQuantityPage = 3;
constexpr int kLastQuantityPage = 5;

} // namespace

Rumo::Rumo()
    : Device(nullptr)
{
    setProductName(rumoProductName());
    setConfig(new RumoConfig);
}

Rumo::Rumo(Device *probed)
    : Device(nullptr)
{
    adoptProbedDevice(probed);
    setConfig(new RumoConfig);
}

Results *Rumo::readExperimentHeader(Experiment *run)
{
    if (!run)
        return nullptr;
    const int index = run->index();
    auto results = std::make_unique<RumoResults>();
    // Stays -1 until the first quantity page is read. For example, page 3 with 4 lines sets 4;
    // page 4 with 5 lines then returns null.
    int quantities = -1;
    for (const HeaderPage &page : kPages) {
        QByteArray text;
        int lines = 0;
        if (readHeaderPage(index, RumoResults::pageForm(page.number), text, &lines) != 0 ||
            (results.get()->*page.parser)(text) != 0)
            return nullptr;
        // The quantities' averages, extremes and names list them alike: a
        // page that lists another number of them is not of this run.
        const int number = page.number;
        if (number >= kFirstQuantityPage && number <= kLastQuantityPage) {
            if (quantities >= 0 && lines != quantities)
                return nullptr;
            quantities = lines;
        }
    }
    // A page 8 the instrument refused leaves its battery and stop fields at
    // their defaults.
    if (failsOptionalPart(readCommonHeader(results.get(), index)))
        return nullptr;
    // Ownership passes to the caller only once every page has been taken.
    return results.release();
}

int Rumo::readSampleInterval(RumoConfig *config)
{
    bool sent = false;
    const QByteArray reply = exchange("AT+VFINTVL?\r\n", &sent);
    // Returns -3 when the command never went out, before any reply is looked at.
    if (!sent)
        return -3;
    const int code = finalLineCode(reply);
    // The interval is stored only on a final OK; ERROR or BUSY comes back as the code and leaves
    // `config` untouched.
    if (code == 0)
        config->setSampleTimeSeconds(informationText(reply, kIntervalEcho));
    return code;
}

int Rumo::writeSampleInterval(const QString &sampleTime)
{
    const int seconds = RumoConfig::intervalSeconds(sampleTime);
    // A negative count marks an interval the instrument does not take, so nothing is sent.
    if (seconds < 0)
        return -1;
    bool sent = false;
    QByteArray reply = exchange("AT+VFINTVL=" + QByteArray::number(seconds) + "\r\n", &sent);
    if (!sent)
        return -3;
    // Removing the echo leaves ERROR or BUSY as the reply's only text when the instrument refused.
    reply.replace(kIntervalEcho, "");
    // A final OK counts whatever came before it; ERROR and BUSY only alone.
    return finalLineCode(reply) == 0 ? 0 : exactFinalLineCode(reply);
}

int Rumo::readConfig()
{
    auto read = std::make_unique<RumoConfig>();
    const int code = readSampleInterval(read.get());
    if (code == 0)
        setConfig(read.release());
    return code;
}

int Rumo::writeConfig()
{
    auto *config = qobject_cast<RumoConfig *>(this->config());
    // A held configuration of another type gives -1 without sending anything.
    return config ? writeSampleInterval(config->sampleTime()) : -1;
}

int Rumo::writeCalibration(const CalibrationCertificate &certificate)
{
    return writeCertificate(kCertificate, certificate);
}

int Rumo::readCalibration()
{
    return readCertificate(kCertificate);
}
