/*
 * Talks to an instrument over an Interface link with AT commands. It reads the identity fields and
 * the calibration certificate, writes the certificate and the clock, lists the runs and downloads
 * their records in blocks, and keeps the schedules and configuration it owns. Every exchange
 * writes a command and then reads the reply. Replies are judged by their final line: 0 for OK, -1
 * for ERROR, -2 for BUSY and -3 for anything else or a command that was never sent. Texts read
 * from the instrument are fitted to TextLimit, and the fields that get cut are kept for each kind
 * of reading. The device starts with a link of its own, and connectInterface replaces it.
 */
#include "Device.h"

#include "DeviceConfig.h"
#include "DeviceDateTime.h"
#include "Experiment.h"
#include "ExperimentFactory.h"
#include "HeaderPageForm.h"
#include "InstrumentFields.h"
#include "Interface.h"
#include "Results.h"
#include "Schedule.h"
#include "TextEncoding.h"
#include "TextLimit.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTextCodec>

namespace {

// Final lines, matched with endsWith, so data or a prefix may come before them.
const QByteArray kOk = "\r\nOK\r\n";
const QByteArray kError = "\r\nERROR\r\n";
const QByteArray kBusy = "\r\nBUSY\r\n";

// How often the certificate is asked for when the instrument is found.
constexpr int kCertificateReads = 3;

const char *const kCertificateText = QT_TRANSLATE_NOOP("TextLimit", "the calibration certificate");

// The bytes before the first NUL, or all of them when there is none: "AB\0CD" gives "AB".
QByteArray upToNul(const QByteArray &bytes)
{
    const int nul = bytes.indexOf('\0');
    return nul < 0 ? bytes : bytes.left(nul);
}

} // namespace

// The own Interface is a child of the device. The connection to its error signal is kept so that
// connectInterface can drop it when the link changes.
Device::Device(QObject *parent)
    : QObject(parent)
    , m_ownLink(new Interface(this))
{
    m_link = m_ownLink;
    m_ownLink->setLinkType(Interface::SerialLink);
    m_ifaceErrorConnection =
        connect(m_ownLink, &Interface::ifaceErrorOcurred, this, &Device::ifaceErrorOcurred);
}

// Schedules are owned through the list rather than as children, so they are deleted here.
Device::~Device()
{
    qDeleteAll(m_scheduleList);
    // The own link and the configuration are children and go with the device.
}

// Each setter emits its signal only when the value really changes.
void Device::setProductName(const QString &name)
{
    if (m_productName == name)
        return;
    m_productName = name;
    emit devProductnameChanged();
}

void Device::setManufactoryName(const QString &name)
{
    if (m_manufactoryName == name)
        return;
    m_manufactoryName = name;
    emit devManufactoryChanged();
}

void Device::setSn(const QString &sn)
{
    if (m_sn == sn)
        return;
    m_sn = sn;
    emit devSNChanged();
}

void Device::setFw(const QString &fw)
{
    if (m_fw == fw)
        return;
    m_fw = fw;
    emit devFWChanged();
}

// Returns 1 with no link, otherwise whatever the link's open returns.
int Device::open(const QString &portName)
{
    if (!m_link)
        return 1;
    m_link->setPortName(portName);
    return m_link->open();
}

int Device::sendCommand(const char *command)
{
    return sendCommand(QByteArray(command));
}

int Device::sendCommand(const QByteArray &command)
{
    if (!m_link)
        return 1;
    return m_link->write(command);
}

QByteArray Device::readReply()
{
    if (!m_link)
        return QByteArray("");
    return m_link->readReply();
}

QByteArray Device::exchange(const QByteArray &command, bool *sent)
{
    return exchange(command, Interface::Answer::Any, sent);
}

QByteArray Device::informationExchange(const QByteArray &command, bool *sent)
{
    return exchange(command, Interface::Answer::Information, sent);
}

// `sent` is true only when there is a link and its write returned 0; otherwise the reply is empty.
// m_lastReplyBusy is set again after every call, so it is false after an unsent command.
QByteArray Device::exchange(const QByteArray &command, Interface::Answer answer, bool *sent,
                            int maxReplyBytes)
{
    const bool ok = m_link && m_link->write(command, answer, maxReplyBytes) == 0;
    if (sent)
        *sent = ok;
    const QByteArray reply = ok ? readReply() : QByteArray();
    m_lastReplyBusy = reply.endsWith(kBusy);
    return reply;
}

// The same link again does nothing and keeps its connection. The own link is deleted only once,
// because m_ownLink is then null, so a link taken over later is never deleted here. A null link
// leaves the device unable to send anything.
void Device::connectInterface(Interface *link)
{
    if (m_link == link)
        return;
    disconnect(m_ifaceErrorConnection);
    if (m_ownLink) {
        delete m_ownLink;
        m_ownLink = nullptr;
    }
    m_link = link;
    if (link)
        m_ifaceErrorConnection =
            connect(link, &Interface::ifaceErrorOcurred, this, &Device::ifaceErrorOcurred);
}

// Takes the identity, the certificate, the unread flag and the cut texts of a device found by
// probing, and then talks over its link.
void Device::adoptProbedDevice(Device *probed)
{
    if (!probed)
        return;
    setManufactoryName(probed->manufactoryName());
    setProductName(probed->productName());
    setSn(probed->sn());
    setFirmware(probed->firmware());
    setCalibration(probed->calibration());
    m_calibrationUnread = probed->m_calibrationUnread;
    m_cutTexts = probed->m_cutTexts;
    connectInterface(probed->interface());
}

// Takes ownership by reparenting, deleting the previous configuration; passing null deletes it and
// leaves none.
void Device::setConfig(DeviceConfig *config)
{
    if (m_config == config)
        return;
    delete m_config;
    m_config = config;
    if (m_config)
        m_config->setParent(this);
}

// Deletes only the schedules that are not also in the new list, so a schedule kept across the call
// survives; the device then owns every schedule in `schedules`.
void Device::setScheduleList(const QList<Schedule *> &schedules)
{
    for (Schedule *schedule : qAsConst(m_scheduleList)) {
        if (!schedules.contains(schedule))
            delete schedule;
    }
    m_scheduleList = schedules;
}

// `ok` must not be null. It only says whether the text is a JSON object: a missing or non-array
// "scheduleList" gives an empty list with ok true, and an element that is not an object is read as
// an empty one. The caller owns the schedules returned.
QList<Schedule *> Device::schedulesFromJson(const QString &json, int maxDuration, bool *ok)
{
    QList<Schedule *> schedules;
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8());
    *ok = document.isObject();
    const QJsonArray array = document.object().value(QStringLiteral("scheduleList")).toArray();
    for (const QJsonValue &value : array) {
        auto *schedule = new Schedule;
        schedule->setMaxDuration(maxDuration);
        schedule->fromJson(value.toObject());
        schedules.append(schedule);
    }
    return schedules;
}

// Text that is not an object leaves the current list untouched and returns -1.
int Device::setScheduleListJson(const QString &json)
{
    bool ok = false;
    const QList<Schedule *> schedules = schedulesFromJson(json, 0, &ok);
    if (!ok)
        return -1;
    setScheduleList(schedules);
    return 0;
}

void Device::echoOff()
{
    exchange("ATE0\r\n");
}

// Returns 1 when the command is unsent or the reply does not end in OK, leaving `text` unchanged.
// The reply is cut at its first NUL before the prefix, OK and line breaks are stripped. The rest
// is decoded as UTF-8 and fitted to the limit under the name `field`.
int Device::readIdentityField(const char *command, const QByteArray &prefix, const char *field,
                              QString &text)
{
    bool sent = false;
    QByteArray reply = informationExchange(command, &sent);
    if (!sent || !reply.endsWith(kOk))
        return 1;
    reply = upToNul(reply);
    reply.replace(prefix, "");
    reply.replace(kOk, "");
    reply.replace("\r\n", "");
    text = TextLimit::fitted(decodeInstrumentText(reply, TextEncoding::Utf8), field);
    return 0;
}

// Echo is turned off first, so replies carry no copy of the command.
int Device::readIdentity()
{
    echoOff();
    // A port that talks on and on (a console, a GPS receiver) holds no
    // instrument: leave it at once rather than wait out every query.
    if (m_link && m_link->lastWaitEnd() == Interface::WaitEnd::ReplyLimit)
        return 1;
    // A failed field returns 1 and leaves the fields read before it set. `cut` gathers the fields
    // that were shortened while it lives, and they are kept as the Identity reading.
    QString text;
    const TextLimit::Notebook cut;
    if (readIdentityField("AT+CGMI\r\n", "\r\n+CGMI: ",
                          QT_TRANSLATE_NOOP("TextLimit", "the manufacturer"), text) != 0)
        return 1;
    setManufactoryName(text);
    if (readIdentityField("AT+CGMM\r\n", "\r\n+CGMM: ",
                          QT_TRANSLATE_NOOP("TextLimit", "the product name"), text) != 0)
        return 1;
    setProductName(text);
    if (readIdentityField("AT+CGSN\r\n", "\r\n+CGSN: ",
                          QT_TRANSLATE_NOOP("TextLimit", "the serial number"), text) != 0)
        return 1;
    setSn(text);
    if (readIdentityField("AT+CGMR\r\n", "\r\n+CGMR: ",
                          QT_TRANSLATE_NOOP("TextLimit", "the firmware version"), text) != 0)
        return 1;
    setFirmware(text);
    keepCutTexts(Reading::Identity, cut.fields());
    // Every run downloaded keeps the certificate: one the instrument could
    // not give (busy, silent, a reply the link garbled) is asked for again,
    // and one that stays unread is told with the download.
    for (int read = 1; read <= kCertificateReads; ++read) {
        // Stops at 0 (read) or -1 (the instrument holds none); -2 and -3 try again. The
        // certificate's outcome never changes the return value.
        const int code = readCalibration();
        if (code == 0 || code == -1)
            break;
    }
    return 0;
}

// OK is tested first. For example "...\r\nBUSY\r\n" gives -2, and an empty reply gives -3.
int Device::finalLineCode(const QByteArray &reply)
{
    if (reply.endsWith(kOk))
        return 0;
    if (reply.endsWith(kBusy))
        return -2;
    if (reply.endsWith(kError))
        return -1;
    return -3;
}

// Only a reply that is nothing but a final line counts: "\r\n+X: 1\r\nOK\r\n" gives -3.
int Device::exactFinalLineCode(const QByteArray &reply)
{
    if (reply == kOk || reply == kError || reply == kBusy)
        return finalLineCode(reply);
    return -3;
}

// Strips the prefix, every OK and every line break, and then cuts at NUL; readIdentityField cuts
// at NUL first.
QByteArray Device::informationText(QByteArray reply, const QByteArray &prefix)
{
    reply.replace(prefix, "");
    reply.replace(kOk, "");
    reply.replace("\r\n", "");
    return upToNul(reply);
}

// A BUSY reply gives -2 here without emitting busy().
int Device::setClock(const QDateTime &dateTime)
{
    const QByteArray command = "AT+CCLK=\"" + formatDeviceDateTime(dateTime).toLatin1() + "\"\r\n";
    bool sent = false;
    const QByteArray reply = exchange(command, &sent);
    if (!sent)
        return -3;
    return finalLineCode(reply);
}

// An unsent command gives an empty reply and so -3.
int Device::eraseMemory()
{
    QByteArray reply = exchange("AT+VFERSMM\r\n");
    reply.replace("\r\n+VFERSMM: ", "");
    return finalLineCode(reply);
}

// Refuses control characters, characters outside ISO 8859-1 and texts that InstrumentFields says
// would not read back whole.
bool Device::isQuotableText(const QString &text)
{
    // CR, LF or any other control character could end or garble the command
    // line.
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control)
            return false;
    }
    QTextCodec *latin1 = QTextCodec::codecForName("ISO 8859-1");
    return latin1->canEncode(text) && InstrumentFields::readsBackWhole(latin1->fromUnicode(text));
}

// Quotability is checked before length, so a text that is both unquotable and too long reports
// Unquotable.
Device::TextFault Device::sentTextFault(const QString &text)
{
    if (!isQuotableText(text))
        return TextFault::Unquotable;
    // A longer text would come back cut.
    if (!TextLimit::fits(text))
        return TextFault::TooLong;
    return TextFault::None;
}

int Device::writeCalibration(const CalibrationCertificate &certificate)
{
    return writeCertificate("VFCTF", certificate);
}

int Device::readCalibration()
{
    return readCertificate("VFCTF");
}

// Returns -1 for a certificate that cannot be written, a text fault or an unsent command. Only a
// reply that is exactly OK, once its prefix is removed, succeeds. The multi-argument arg() fills
// %1 to %3 in one pass, so a '%' inside the certificate text is not substituted again.
int Device::writeCertificate(const QByteArray &name, const CalibrationCertificate &certificate)
{
    const QString certification = certificate.instrumentText();
    if (!certificate.isWritable() || sentTextFault(certification) != TextFault::None)
        return -1;
    QTextCodec *latin1 = QTextCodec::codecForName("ISO 8859-1");
    const QString command = QStringLiteral("AT+%1=\"%2\",\"%3\"\r\n")
                                .arg(QString::fromLatin1(name), certification,
                                     formatDeviceDateTime(certificate.date()));
    bool sent = false;
    QByteArray reply = exchange(latin1->fromUnicode(command), &sent);
    if (!sent)
        return -1;
    reply.replace("\r\n+" + name + ": ", "");
    if (reply == kOk)
        return 0;
    if (reply == kBusy) {
        emit busy();
        return -2;
    }
    return -1;
}

// -1 means the instrument holds no certificate, so only -2 and -3 leave it marked unread.
int Device::readCertificate(const QByteArray &name)
{
    const int code = readCertificateReply(name);
    // Only the instrument's answer says what it holds.
    m_calibrationUnread = code != 0 && code != -1;
    return code;
}

// A BUSY reply gives -2 without emitting busy(). ERROR clears the kept certificate. An unsent
// command or an unparsable reply gives -3.
int Device::readCertificateReply(const QByteArray &name)
{
    const QByteArray reply = informationExchange("AT+" + name + "?\r\n");
    if (reply.endsWith(kBusy))
        return -2;
    // The instrument holds none.
    if (reply.endsWith(kError)) {
        m_calibration = CalibrationCertificate();
        return -1;
    }
    if (!reply.endsWith(kOk))
        return -3;
    // The certificate is written in ISO 8859-1 and comes back so.
    const QByteArray text = informationText(reply, "\r\n+" + name + ": ");
    const TextLimit::Notebook cut;
    if (m_calibration.fromReply(QString::fromLatin1(text)) != 0)
        return -3;
    keepCutTexts(Reading::Calibration, cut.fields());
    return 0;
}

// Line breaks before the prefix are removed, so each page line starts with it. A blank line
// followed by OK becomes one newline: "\r\n+VFXPHDR: a\r\n\r\nOK\r\n" gives "+VFXPHDR: a\n". An
// unsent command gives -3.
int Device::readInformationPage(const QByteArray &command, const QByteArray &prefix,
                                QByteArray &text)
{
    bool sent = false;
    QByteArray reply = exchange(command, &sent);
    if (!sent)
        return -3;
    reply.replace("\r\n" + prefix, prefix);
    if (reply.endsWith(kOk)) {
        reply.replace("\r\n\r\nOK\r\n", "\n");
        reply.replace(kOk, "");
        text = reply;
        return 0;
    }
    if (reply.endsWith(kBusy)) {
        emit busy();
        return -2;
    }
    // ERROR is the instrument's own answer; a reply that ends in no final
    // line (silence, cut short, past its bound) is the link's.
    return finalLineCode(reply);
}

int Device::readHeaderPage(int page, int index, QByteArray &text)
{
    return readInformationPage("AT+VFXPHDR=" + QByteArray::number(page) + ',' +
                                   QByteArray::number(index) + "\r\n",
                               "+VFXPHDR: ", text);
}

// `lines` is written even when the form finds the page unreadable, in which case the result is -3.
int Device::readHeaderPage(int index, const HeaderPageForm &form, QByteArray &text, int *lines)
{
    const int code = readHeaderPage(form.page(), index, text);
    if (code != 0)
        return code;
    const int read = form.lines(text);
    if (lines)
        *lines = read;
    return read < 0 ? -3 : 0;
}

// A null `results` gives -1 only after the page was read. A page that fails to parse gives -3, so
// that -1 is otherwise the instrument's ERROR.
int Device::readCommonHeader(Results *results, int index)
{
    QByteArray page;
    const int code = readHeaderPage(index, Results::commonPageForm(), page);
    if (code != 0)
        return code;
    if (!results)
        return -1;
    // Only ERROR says that the instrument keeps no page 8 for the run.
    return results->parseCommonHeader(page) == 0 ? 0 : -3;
}

QList<QObject *> Device::readExperimentList(int *status)
{
    int code = 0;
    const QList<QObject *> runs = listRuns(code);
    if (status)
        *status = code;
    return runs;
}

// Any reply that does not end in OK leaves the previous list as it was. A bare OK reduces to an
// empty text, which splits into one empty line and gives an empty list with status 0.
QList<QObject *> Device::listRuns(int &status)
{
    bool sent = false;
    // A line per run: the list may be long.
    QByteArray reply =
        exchange("AT+VFXPLST\r\n", Interface::Answer::Any, &sent, Interface::RunListMaxReplyBytes);
    if (!sent) {
        m_experimentList.clear();
        status = -3;
        return m_experimentList;
    }
    reply.replace("\r\n+VFXPLST: ", "");
    if (!reply.endsWith(kOk)) {
        // A busy instrument is announced as in every other exchange; ERROR,
        // silence and garbage alike leave the list unread.
        status = reply.endsWith(kBusy) ? -2 : -1;
        if (status == -2)
            emit busy();
        return m_experimentList;
    }
    reply.replace("\r\n\r\nOK\r\n", "");
    reply.replace(kOk, "");
    reply.replace("\n", "");
    const QList<QByteArray> lines = reply.split('\r');
    m_experimentList.clear();
    status = 0;
    if (lines.size() == 1 && lines.first().isEmpty())
        return m_experimentList;
    for (const QByteArray &line : lines) {
        // Each run is made by the factory for the product name read at identification, so
        // readIdentity has to come first.
        Experiment *run = ExperimentFactory::create(m_productName);
        // A run that no model class can hold is left out of the list.
        if (!run)
            continue;
        // A negative size would be downloaded as a request for no records.
        const TextLimit::Notebook cut;
        // One bad entry deletes every run listed so far and returns an empty list with -1.
        if (run->parseListEntry(line) != 0 || run->size() < 0) {
            delete run;
            clearExperimentList();
            status = -1;
            break;
        }
        run->addCutTexts(cut.fields());
        m_experimentList.append(run);
    }
    return m_experimentList;
}

QList<QByteArray> Device::readExperimentData(Experiment *run, int *status)
{
    int code = 0;
    const QList<QByteArray> records = downloadRecords(run, code);
    if (status)
        *status = code;
    return records;
}

// Record blocks are reset first, so a failed download leaves the run with none. Status starts at
// -1, which is what a null run, a negative size or a stop request returns. Requests cover
// consecutive ranges: size 5 in blocks of 2 asks for 1-2, 3-4 and then 5-5.
QList<QByteArray> Device::downloadRecords(Experiment *run, int &status)
{
    QList<QByteArray> records;
    status = -1;
    if (!run)
        return records;
    const int index = run->index();
    const int size = run->size();
    run->setRecordBlocks({});
    if (size < 0)
        return records;
    emit dataRegisterProgessUpdate(0.0);
    // What each request asked for and the lines it brought: what tells the
    // records' numbers from whatever else an instrument puts in their place.
    RecordBlocks blocks;

    int done = 0;
    int first = 1;
    do {
        if (m_stopRequested)
            return {};
        const int count = qMin(RecordBlockSize, size - done);
        const int last = first + count - 1;
        const QByteArray command = "AT+VFRDXP=" + QByteArray::number(index) + ',' +
                                   QByteArray::number(first) + ',' + QByteArray::number(last) +
                                   "\r\n";
        bool sent = false;
        QByteArray reply = exchange(command, &sent);
        // Unlike the other failures, an unsent command returns the records gathered so far.
        if (!sent) {
            status = -3;
            return records;
        }
        reply.replace("\r\n+VFRDXP: ", "+VFRDXP: ");
        if (!reply.endsWith(kOk)) {
            status = reply.endsWith(kBusy) ? -2 : -1;
            if (status == -2)
                emit busy();
            return {};
        }
        reply.replace("\r\n\r\nOK\r\n", "");
        reply.replace(kOk, "");
        // Each CRLF becomes LF-CR before the split on CR, so every line but the last keeps its LF:
        // "+VFRDXP: a\r\n+VFRDXP: b" gives "+VFRDXP: a\n" and "+VFRDXP: b".
        reply.replace("\r\n", "\n\r");
        const QList<QByteArray> lines = reply.split('\r');
        records.append(lines);
        blocks.add(first, last, lines.size());
        done += count;
        // Progress runs from 0 to 100; a size of 0 reports 100 after its single request.
        emit dataRegisterProgessUpdate(size > 0 ? done * 100.0 / size : 100.0);
        first = last + 1;
    } while (done < size);

    status = 0;
    // A run without records answers its one request with a bare OK: there is
    // no record line to hand on.
    if (size == 0)
        return {};
    run->setRecordBlocks(blocks);
    return records;
}

void Device::clearExperimentList()
{
    qDeleteAll(m_experimentList);
    m_experimentList.clear();
}

// The configuration is not part of this JSON; only the identity, the certificate and the readable
// schedules are.
QJsonObject Device::toJson() const
{
    // A slot that could not be read holds no schedule to record.
    QJsonArray schedules;
    for (const Schedule *schedule : m_scheduleList) {
        if (!schedule->unreadable())
            schedules.append(schedule->toJson());
    }
    return {{QStringLiteral("name"), m_productName},
            {QStringLiteral("manufactory"), m_manufactoryName},
            {QStringLiteral("SN"), m_sn},
            {QStringLiteral("Fw"), m_fw},
            {QStringLiteral("calibration"), m_calibration.toJson()},
            {QStringLiteral("scheduleList"), schedules}};
}

// Defaults for a device with nothing more to read or write: no header, reading the configuration
// succeeds, and writing it or the schedules fails with -1.
Results *Device::readExperimentHeader(Experiment *run)
{
    Q_UNUSED(run)
    return nullptr;
}

int Device::readConfig()
{
    return 0;
}

int Device::writeConfig()
{
    return -1;
}

int Device::readSchedules()
{
    return -1;
}

int Device::writeSchedules()
{
    return -1;
}

int Device::readServiceConfig()
{
    return 0;
}

// Replaces the fields for this reading, so a repeated read does not pile up old entries.
void Device::keepCutTexts(Reading reading, const QStringList &fields)
{
    m_cutTexts[reading] = fields;
}

QStringList Device::cutTexts() const
{
    QStringList fields;
    for (const QStringList &cut : m_cutTexts)
        fields += cut;
    return fields;
}

// The text is only marked with QT_TRANSLATE_NOOP, so it is translated here, when it is asked for.
QStringList Device::unreadTexts() const
{
    return m_calibrationUnread ? QStringList{TextLimit::tr(kCertificateText)} : QStringList();
}

// Only the last error the link reported is kept.
void Device::ifaceErrorOcurred(QSerialPort::SerialPortError s)
{
    m_linkError = s;
}
