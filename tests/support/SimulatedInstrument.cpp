/*
 * Simulates an instrument on the master side of a pseudo-terminal. A read notifier calls
 * readCommands, which buffers the bytes, cuts commands at "\r\n" and hands each to handle. handle
 * logs the command and looks for a scripted fault first. Without one, it takes a scripted reply or
 * the reply of the handler with the longest matching prefix. Every answer passes through send,
 * which applies the answer delay and keeps answers queued behind a late reply via m_busyUntilMs.
 * sendNow then appends to m_output, and flushOutput writes what the pty accepts, using a write
 * notifier for the rest. The anonymous helpers split multi-line records and rewrite their field 1,
 * and the SimulatedText functions build and corrupt reply texts.
 */
#include "SimulatedInstrument.h"

#include "DeviceDateTime.h"

#include "LinkClock.h"
#include "LinkTimer.h"
#include "SimulatedClock.h"

#include <QSocketNotifier>

#include <cerrno>
#include <functional>
#include <unistd.h>

namespace {

// Each comma-separated field after the prefix goes through toInt, so a non-numeric field counts as
// 0; "AT+VFRDXP=3,1,5" with prefix "AT+VFRDXP=" gives [3,1,5].
QList<int> numbersAfter(const QByteArray &command, const QByteArray &prefix)
{
    QList<int> numbers;
    for (const QByteArray &field : command.mid(prefix.size()).split(','))
        numbers.append(field.toInt());
    return numbers;
}

// Between the lines of one record that spans several ("RUMO").
const QByteArray kRecordLineBreak = "\r\n\r\n+VFRDXP: ";

// Always returns at least one line: a record without the separator is a single line, and
// "a\r\n\r\n+VFRDXP: b" gives ["a","b"].
QList<QByteArray> recordLines(const QByteArray &record)
{
    QList<QByteArray> lines;
    int from = 0;
    // The search resumes just past each separator, so two separators in a row yield an empty line
    // between them.
    for (int at; (at = record.indexOf(kRecordLineBreak, from)) >= 0;
         from = at + kRecordLineBreak.size())
        lines.append(record.mid(from, at - from));
    lines.append(record.mid(from));
    return lines;
}

QByteArray joinRecordLines(const QList<QByteArray> &lines)
{
    // The inverse of recordLines, so joinRecordLines(recordLines(r)) gives back r.
    return lines.join(kRecordLineBreak);
}

// Where field `field` of a record line starts (the end for a line of fewer
// fields); the fields before the date-time are plain numbers.
int fieldStart(const QByteArray &line, int field)
{
    // Skips one comma per field, so in "4,12,1" field 0 starts at 0 and field 1 at 2.
    int at = 0;
    for (int i = 0; i < field; ++i) {
        const int comma = line.indexOf(',', at);
        if (comma < 0)
            return line.size();
        at = comma + 1;
    }
    return at;
}

// Field `field` of a record line (empty for a line of fewer fields).
QByteArray fieldOf(const QByteArray &line, int field)
{
    // Runs up to the next comma or the line's end, so field 1 of "4,12,1" is "12".
    const int start = fieldStart(line, field);
    const int comma = line.indexOf(',', start);
    return line.mid(start, (comma < 0 ? line.size() : comma) - start);
}

// `record` with field 1 of each of its lines, its number, made what
// `number` gives for the line.
QByteArray withNumber(const QByteArray &record,
                      const std::function<QByteArray(const QByteArray &line)> &number)
{
    // Each line is rewritten on its own, and the number is asked for per line so that a caller can
    // derive it from that line (RunIndex reads its field 0).
    QList<QByteArray> lines = recordLines(record);
    for (QByteArray &line : lines) {
        const int start = fieldStart(line, 1);
        // A line of one field has none to change.
        if (start >= line.size() && !line.endsWith(','))
            continue;
        // number(line) is evaluated before replace runs, so it sees the unchanged line; the new
        // field may be longer or shorter than the old.
        line.replace(start, fieldOf(line, 1).size(), number(line));
    }
    return joinRecordLines(lines);
}

QByteArray withNumber(const QByteArray &record, const QByteArray &number)
{
    // Capturing `number` by reference holds because the lambda is only called during this
    // synchronous call.
    return withNumber(record, [&number](const QByteArray &) { return number; });
}

} // namespace

// The notifiers exist only when the pty opened. Otherwise the handlers are still installed but
// nothing is read or written, and isQuiet reports true.
SimulatedInstrument::SimulatedInstrument(QObject *parent)
    : QObject(parent)
{
    if (m_pty.isOpen()) {
        m_notifier = new QSocketNotifier(m_pty.masterFd(), QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &SimulatedInstrument::readCommands);
        m_writeNotifier = new QSocketNotifier(m_pty.masterFd(), QSocketNotifier::Write, this);
        // Starts disabled: flushOutput enables it only while unwritten output remains, so a
        // writable descriptor does not keep activating it.
        m_writeNotifier->setEnabled(false);
        connect(m_writeNotifier, &QSocketNotifier::activated, this,
                &SimulatedInstrument::flushOutput);
    }
    // Installed here, so a later setHandler with the same prefix replaces a common command, since
    // QMap::insert overwrites.
    installCommonCommands();
    SimulatedClock::join(this);
}

SimulatedInstrument::~SimulatedInstrument()
{
    SimulatedClock::leave(this);
}

// A closed line counts as quiet, and pending output is never quiet; otherwise the answer is what
// SimulatedClock::hasBytesToRead reports for the master descriptor.
bool SimulatedInstrument::isQuiet() const
{
    if (!m_pty.isOpen())
        return true;
    if (!m_output.isEmpty())
        return false;
    return !SimulatedClock::hasBytesToRead(m_pty.masterFd());
}

void SimulatedInstrument::setIdentity(const QByteArray &manufacturer, const QByteArray &product,
                                      const QByteArray &serial, const QByteArray &firmware)
{
    m_manufacturer = manufacturer;
    m_product = product;
    m_serial = serial;
    m_firmware = firmware;
}

// Matches the Run::index field, not the list position. The pointer refers into m_runs and is
// invalidated when the list changes (addRun, clearRuns, AT+VFERSMM).
SimulatedInstrument::Run *SimulatedInstrument::run(int index)
{
    for (Run &run : m_runs) {
        if (run.index == index)
            return &run;
    }
    return nullptr;
}

void SimulatedInstrument::setHandler(const QByteArray &prefix, const Handler &handler)
{
    m_handlers.insert(prefix, handler);
}

void SimulatedInstrument::scriptFault(const QByteArray &prefix, Fault fault, int occurrence,
                                      const QByteArray &reply)
{
    // The occurrence is stored as a countdown that takeFault decrements.
    m_faults.append({prefix, fault, occurrence, reply});
}

void SimulatedInstrument::setTrickle(int pauseMs, int pieceSize)
{
    m_tricklePauseMs = pauseMs;
    // A piece size of at least 1 keeps trickle's loop advancing.
    m_tricklePiece = qMax(1, pieceSize);
}

QList<QByteArray> SimulatedInstrument::commandsStartingWith(const QByteArray &prefix) const
{
    QList<QByteArray> matching;
    for (const QByteArray &command : m_commands) {
        if (command.startsWith(prefix))
            matching.append(command);
    }
    return matching;
}

void SimulatedInstrument::startChatter(const QByteArray &line, int intervalMs)
{
    // Parented to the instrument, so the chatter lasts as long as it does. The lines go through
    // sendNow, bypassing the answer delay and the late-reply queue.
    auto *timer = new LinkTimer(this);
    connect(timer, &LinkTimer::timeout, this, [this, line] { sendNow(line); });
    timer->start(intervalMs);
}

void SimulatedInstrument::dropLink()
{
    // The notifiers are deleted before the close so none fires on a closed descriptor. Unsent
    // output is discarded, and after this readCommands stops handling commands and flushOutput
    // writes nothing.
    delete m_notifier;
    m_notifier = nullptr;
    delete m_writeNotifier;
    m_writeNotifier = nullptr;
    m_output.clear();
    m_pty.close();
}

// Name "CGSN" and texts {"123456"} give "\r\n+CGSN: 123456\r\n\r\nOK\r\n"; an empty list gives OK
// alone.
QByteArray SimulatedInstrument::information(const QByteArray &name, const QList<QByteArray> &texts)
{
    QByteArray reply;
    for (const QByteArray &text : texts)
        reply += "\r\n+" + name + ": " + text + "\r\n";
    return reply + ok();
}

// {"a","b"} gives "a,b"; an empty list gives an empty text.
QByteArray SimulatedText::joinFields(const QList<QByteArray> &fields)
{
    QByteArray text;
    for (int i = 0; i < fields.size(); ++i)
        text += (i ? "," : "") + fields.at(i);
    return text;
}

QByteArray SimulatedText::quoted(const QByteArray &text)
{
    return '"' + text + '"';
}

QByteArray SimulatedText::quotedDateTime(const QDateTime &dateTime)
{
    return quoted(dateTime.isValid() ? formatDeviceDateTime(dateTime).toLatin1() : ",");
}

// Lines are paired by position, and lines beyond the shorter record stay as they were.
// "4,3,1,t0,r0" with "4,1,1,t9,r9" gives "4,3,1,t9,r9": everything up to field 3, including its
// comma, is kept.
QByteArray SimulatedText::withReadingsOf(const QByteArray &record, const QByteArray &other)
{
    QList<QByteArray> lines = recordLines(record);
    const QList<QByteArray> others = recordLines(other);
    for (int i = 0; i < lines.size() && i < others.size(); ++i)
        lines[i] = lines.at(i).left(fieldStart(lines.at(i), 3)) +
                   others.at(i).mid(fieldStart(others.at(i), 3));
    return joinRecordLines(lines);
}

// {"a","b"} with name "X" gives "a\r\n\r\n+X: b"; information("X", {that}) then frames it as two
// lines.
QByteArray SimulatedText::joinInformationLines(const QByteArray &name,
                                               const QList<QByteArray> &lines)
{
    QByteArray text;
    for (int i = 0; i < lines.size(); ++i)
        text += (i ? "\r\n\r\n+" + name + ": " : QByteArray()) + lines.at(i);
    return text;
}

// Longest-prefix matching keeps "AT+VFCTF?" and "AT+VFCTF=" apart, although both start with
// "AT+VFCTF".
void SimulatedInstrument::installCommonCommands()
{
    setHandler("ATE0", [](const QByteArray &) { return ok(); });
    setHandler("AT+CGMI",
               [this](const QByteArray &) { return information("CGMI", {m_manufacturer}); });
    setHandler("AT+CGMM", [this](const QByteArray &) { return information("CGMM", {m_product}); });
    setHandler("AT+CGSN", [this](const QByteArray &) { return information("CGSN", {m_serial}); });
    setHandler("AT+CGMR", [this](const QByteArray &) { return information("CGMR", {m_firmware}); });
    setHandler("AT+CCLK=", [this](const QByteArray &command) {
        // 8 is the length of "AT+CCLK="; the rest is stored as sent, quotes included.
        m_clock = command.mid(8);
        return ok();
    });
    setHandler("AT+VFCTF?",
               [this](const QByteArray &) { return information("VFCTF", {m_calibration}); });
    setHandler("AT+VFCTF=", [this](const QByteArray &command) {
        // 9 is the length of "AT+VFCTF=".
        m_calibration = command.mid(9);
        return ok();
    });
    setHandler("AT+VFERSMM", [this](const QByteArray &) {
        m_runs.clear();
        return ok();
    });
    setHandler("AT+VFXPLST", [this](const QByteArray &) {
        QList<QByteArray> entries;
        for (const Run &run : qAsConst(m_runs))
            entries.append(run.listEntry);
        return information("VFXPLST", entries);
    });
    setHandler("AT+VFXPHDR=", [this](const QByteArray &command) {
        // Expects "page,run": "AT+VFXPHDR=2,7" asks for page 2 of run 7. Any other count of
        // numbers, an unknown run or an unknown page answers ERROR.
        const QList<int> numbers = numbersAfter(command, "AT+VFXPHDR=");
        const Run *found = numbers.size() == 2 ? run(numbers.at(1)) : nullptr;
        if (!found || !found->pages.contains(numbers.at(0)))
            return error();
        return information("VFXPHDR", {found->pages.value(numbers.at(0))});
    });
    setHandler("AT+VFRDXP=", [this](const QByteArray &command) {
        QList<QByteArray> records;
        return recordsAskedFor(command, records) ? recordsReply(records) : error();
    });
}

// Expects "run,first,last". Numbers outside 1..records.size() are skipped, so a range past the end
// yields fewer records and a reversed range yields none while still returning true.
bool SimulatedInstrument::recordsAskedFor(const QByteArray &command, QList<QByteArray> &records)
{
    const QList<int> numbers = numbersAfter(command, "AT+VFRDXP=");
    // The startsWith check matters because a record fault can be scripted on any prefix, so
    // faultyRecords may see other commands.
    const Run *found =
        command.startsWith("AT+VFRDXP=") && numbers.size() == 3 ? run(numbers.at(0)) : nullptr;
    if (!found)
        return false;
    for (int number = numbers.at(1); number <= numbers.at(2); ++number) {
        if (number >= 1 && number <= found->records.size())
            records.append(found->records.at(number - 1));
    }
    return true;
}

// Faults act on places in the reply list, not on record numbers, and each does nothing when too
// few records came. For [r1,r2,r3], DropRecord gives [r1,r3], RepeatRecord gives [r1,r2,r2,r3] and
// SwapRecords gives [r1,r3,r2].
QByteArray SimulatedInstrument::faultyRecords(const QByteArray &command, Fault fault)
{
    QList<QByteArray> records;
    if (!recordsAskedFor(command, records))
        return error();
    switch (fault) {
    case Fault::DropRecord:
        if (records.size() > 1)
            records.removeAt(1);
        break;
    case Fault::LoneRecord:
        records = records.mid(0, 1);
        break;
    case Fault::RepeatRecord:
        if (records.size() > 1)
            records.insert(2, records.at(1));
        break;
    case Fault::SwapRecords:
        if (records.size() > 2)
            records.swapItemsAt(1, 2);
        break;
    case Fault::GlueRecords:
        // The line break between the two is lost.
        if (records.size() > 2) {
            const QByteArray third = records.takeAt(2);
            // "+VFRDXP: " follows the second record directly, with no "\r\n\r\n" before it, so
            // information frames both records as one line.
            records[1] += "+VFRDXP: " + third;
        }
        break;
    case Fault::ClockSetBack:
        if (records.size() > 2)
            records[2] = SimulatedText::withReadingsOf(records.at(2), records.at(0));
        break;
    default:
        break;
    }
    return recordsReply(records);
}

// Numbering is applied to the places in the reply after any fault, so with BlockCount a dropped
// record shifts the numbers of those after it. Numbered sends the stored text unchanged.
QByteArray SimulatedInstrument::recordsReply(QList<QByteArray> records) const
{
    for (int place = 0; place < records.size(); ++place) {
        QByteArray &record = records[place];
        switch (m_recordNumbering) {
        case RecordNumbering::Numbered:
            break;
        case RecordNumbering::None:
            record = withNumber(record, QByteArray());
            break;
        case RecordNumbering::One:
            record = withNumber(record, "1");
            break;
        case RecordNumbering::BlockCount:
            record = withNumber(record, QByteArray::number(place + 1));
            break;
        case RecordNumbering::RunIndex:
            record = withNumber(record, [](const QByteArray &line) { return fieldOf(line, 0); });
            break;
        }
    }
    return information("VFRDXP", records);
}

void SimulatedInstrument::readCommands()
{
    char buffer[4096];
    for (;;) {
        // Reads until read returns 0 or fails with anything but EINTR. m_received keeps every raw
        // byte, while m_input keeps only the text not yet cut into commands.
        const ssize_t n = ::read(m_pty.masterFd(), buffer, sizeof buffer);
        if (n > 0) {
            m_input.append(buffer, int(n));
            m_received.append(buffer, int(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break;
    }
    int end;
    // A command without its "\r\n" stays in m_input for the next call. The isOpen check stops the
    // loop once a handler or fault has dropped the link.
    while (m_pty.isOpen() && (end = m_input.indexOf("\r\n")) >= 0) {
        const QByteArray command = m_input.left(end);
        m_input.remove(0, end + 2);
        handle(command);
    }
}

// A countdown of 0 fires on every match and stays scripted. Otherwise each match decrements it,
// and the entry fires and is removed on reaching 0: with occurrence 2, the first match leaves 1
// and the second fires. Entries that match but do not fire are still decremented before a later
// entry fires.
bool SimulatedInstrument::takeFault(const QByteArray &command, ScriptedFault &fault)
{
    for (int i = 0; i < m_faults.size(); ++i) {
        ScriptedFault &scripted = m_faults[i];
        if (!command.startsWith(scripted.prefix))
            continue;
        if (scripted.countdown == 0) {
            fault = scripted;
            return true;
        }
        if (--scripted.countdown == 0) {
            fault = scripted;
            m_faults.removeAt(i);
            return true;
        }
    }
    return false;
}

// The longest key that prefixes the command wins, so "AT+VFCTF?" beats any shorter prefix; no
// match answers ERROR.
QByteArray SimulatedInstrument::normalReply(const QByteArray &command)
{
    QByteArray longest;
    for (auto it = m_handlers.cbegin(); it != m_handlers.cend(); ++it) {
        if (command.startsWith(it.key()) && it.key().size() > longest.size())
            longest = it.key();
    }
    if (longest.isEmpty())
        return error();
    return m_handlers.value(longest)(command);
}

void SimulatedInstrument::handle(const QByteArray &command)
{
    // Logged and signalled before any fault, so silenced and dropped commands still appear in
    // commands().
    m_commands.append(command);
    emit commandReceived(command);

    ScriptedFault fault;
    if (!takeFault(command, fault)) {
        // A scripted reply is used up only when no fault fired; answered is emitted only on this
        // path.
        const QByteArray reply =
            m_scriptedReplies.isEmpty() ? normalReply(command) : m_scriptedReplies.takeFirst();
        emit answered(command, reply);
        send(reply);
        return;
    }
    switch (fault.fault) {
    case Fault::Error:
        send(error());
        break;
    case Fault::Busy:
        send(busy());
        break;
    case Fault::Silence:
        break;
    case Fault::Truncate: {
        const QByteArray reply = normalReply(command);
        // Half the reply, rounded down and at least one byte: "\r\nOK\r\n" (6 bytes) becomes
        // "\r\nO".
        send(reply.left(qMax(1, reply.size() / 2)));
        break;
    }
    case Fault::Garble: {
        QByteArray reply = normalReply(command);
        // Only the information before the last OK is scrambled, every second byte XORed with a
        // fixed mask. When no OK is found, lastIndexOf gives -1, clamped to 0, and nothing
        // changes.
        const int informationEnd = qMax(0, reply.lastIndexOf(ok()));
        for (int i = 0; i < informationEnd; i += 2)
            reply[i] = char(reply.at(i) ^ 0x5a);
        send(reply);
        break;
    }
    case Fault::Trickle:
        trickle(normalReply(command));
        break;
    case Fault::DropLink:
        dropLink();
        break;
    case Fault::Reply:
        send(fault.reply);
        break;
    case Fault::Late:
        sendLate(normalReply(command));
        break;
    case Fault::ReplyOf:
        // fault.reply names another command, and the reply is computed as if that command had
        // come.
        send(normalReply(fault.reply));
        break;
    case Fault::BareOk:
        send(ok());
        break;
    case Fault::Letters:
        send(SimulatedText::digitsAsLetters(normalReply(command), false));
        break;
    case Fault::LettersPastFirstField:
        send(SimulatedText::digitsAsLetters(normalReply(command), true));
        break;
    case Fault::CutInText:
        send(SimulatedText::cutInText(normalReply(command), fault.reply));
        break;
    case Fault::GlueAfterText:
    case Fault::GlueBeforeText:
        send(SimulatedText::glueToText(normalReply(command), fault.reply,
                                       fault.fault == Fault::GlueAfterText
                                           ? SimulatedText::GluedSide::After
                                           : SimulatedText::GluedSide::Before));
        break;
    case Fault::GlueAfterField:
    case Fault::GlueBeforeField:
        // fault.reply is parsed as a decimal field index; text that is not a number gives 0.
        send(SimulatedText::glueToField(normalReply(command), fault.reply.toInt(),
                                        fault.fault == Fault::GlueAfterField
                                            ? SimulatedText::GluedSide::After
                                            : SimulatedText::GluedSide::Before));
        break;
    case Fault::GlueInsideField:
        send(SimulatedText::glueToField(normalReply(command), fault.reply.toInt(),
                                        SimulatedText::GluedSide::Inside));
        break;
    case Fault::ChopInsideField:
        send(SimulatedText::chopInField(normalReply(command), fault.reply.toInt()));
        break;
    case Fault::DropRecord:
    case Fault::LoneRecord:
    case Fault::RepeatRecord:
    case Fault::SwapRecords:
    case Fault::GlueRecords:
    case Fault::ClockSetBack:
        send(faultyRecords(command, fault.fault));
        break;
    }
}

void SimulatedInstrument::send(const QByteArray &bytes)
{
    const qint64 now = LinkClock::nowMs();
    // With no answer delay and a late reply due at now+800, this answer goes at max(busy, now)+20
    // = busy+20. m_busyUntilMs moves there, so a third answer comes 20 ms later still and order is
    // kept.
    if (m_busyUntilMs > now) {
        // Still on a late reply: this answer follows it, a little later, as
        // the instrument then works through the next command.
        const int kNextAnswerMs = 20;
        m_busyUntilMs = qMax(m_busyUntilMs, now + m_answerDelayMs) + kNextAnswerMs;
        sendAt(m_busyUntilMs, bytes);
        return;
    }
    if (m_answerDelayMs <= 0) {
        sendNow(bytes);
        return;
    }
    sendAt(now + m_answerDelayMs, bytes);
}

void SimulatedInstrument::sendLate(const QByteArray &bytes)
{
    // The busy time only moves forward, so a second late reply never pulls the first one earlier.
    m_busyUntilMs = qMax(m_busyUntilMs, LinkClock::nowMs() + m_lateReplyMs);
    sendAt(m_busyUntilMs, bytes);
}

void SimulatedInstrument::sendAt(qint64 dueMs, const QByteArray &bytes)
{
    // A due time already passed becomes a zero delay.
    const qint64 delay = qMax<qint64>(0, dueMs - LinkClock::nowMs());
    LinkTimer::singleShot(int(delay), this, [this, bytes] { sendNow(bytes); });
}

void SimulatedInstrument::sendNow(const QByteArray &bytes)
{
    // Appending before flushing keeps bytes in call order even while earlier output waits for room
    // in the pty.
    m_output.append(bytes);
    flushOutput();
}

void SimulatedInstrument::flushOutput()
{
    while (m_pty.isOpen() && !m_output.isEmpty()) {
        // A partial write removes only the bytes written; the rest waits.
        const ssize_t n = ::write(m_pty.masterFd(), m_output.constData(), size_t(m_output.size()));
        if (n > 0) {
            m_output.remove(0, int(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            break; // the pty is full: go on when the application has read
        }
    }
    // Enabled only while bytes remain, so the notifier resumes flushing when room appears and
    // stays quiet otherwise.
    if (m_writeNotifier)
        m_writeNotifier->setEnabled(m_pty.isOpen() && !m_output.isEmpty());
}

void SimulatedInstrument::trickle(const QByteArray &bytes)
{
    // All pieces are scheduled at once, piece k after answerDelay + k*pause. An 8-byte reply with
    // piece 3 and pause 20 sends 3, 3 and 2 bytes at 0, 20 and 40 ms. This path bypasses send, so
    // the late-reply queue is not consulted.
    for (int offset = 0, step = 0; offset < bytes.size(); offset += m_tricklePiece, ++step) {
        const QByteArray piece = bytes.mid(offset, m_tricklePiece);
        LinkTimer::singleShot(m_answerDelayMs + step * m_tricklePauseMs, this,
                              [this, piece] { sendNow(piece); });
    }
}

QByteArray SimulatedText::digitsAsLetters(const QByteArray &reply, bool keepFirstFields)
{
    QList<QByteArray> lines = reply.split('\n');
    for (QByteArray &line : lines) {
        int from = 0;
        // An information line "\r+NAME: first,...": its first field stays.
        const int prefixEnd = line.indexOf(": ");
        // Lines are split at '\n', so an information line starts with '+'. Conversion starts at
        // the first comma after ": ", and a line without one keeps all its digits.
        if (keepFirstFields && line.startsWith('+') && prefixEnd > 0) {
            const int comma = line.indexOf(',', prefixEnd);
            from = comma < 0 ? line.size() : comma;
        }
        for (int i = from; i < line.size(); ++i) {
            // Digit d becomes 'a'+d, so "7" becomes "h".
            if (line.at(i) >= '0' && line.at(i) <= '9')
                line[i] = char('a' + (line.at(i) - '0'));
        }
    }
    return lines.join('\n');
}

QByteArray SimulatedText::cutInText(const QByteArray &reply, const QByteArray &text)
{
    const int at = reply.indexOf(quoted(text));
    if (at < 0)
        return reply;
    const int comma = text.indexOf(',');
    // For text "12,ab", the cut keeps the opening quote and "12,". For "abcd" it keeps "ab", and a
    // one-character text keeps only the opening quote.
    const int cut = at + 1 + (comma < 0 ? text.size() / 2 : comma + 1);
    const int lineEnd = reply.indexOf("\r\n", cut);
    // Keeping everything from the line's "\r\n" leaves the later lines and the OK intact.
    return reply.left(cut) + (lineEnd < 0 ? QByteArray() : reply.mid(lineEnd));
}

namespace {

// `reply` with its byte glued to the quoted text of `open` .. `close` (the
// places of its quotes).
QByteArray glued(QByteArray reply, int open, int close, SimulatedText::GluedSide side)
{
    // `reply` is a copy taken by value. After inserts past the closing quote, Before inserts at
    // the opening quote, and Inside inserts just before the closing one.
    switch (side) {
    case SimulatedText::GluedSide::After:
        return reply.insert(close + 1, 'x');
    case SimulatedText::GluedSide::Before:
        return reply.insert(open, 'y');
    case SimulatedText::GluedSide::Inside:
        return reply.insert(close, '7');
    }
    return reply;
}

// The places of the quotes of quoted field `field` of `reply`, its quotes
// paired in turn; false when it holds fewer.
bool fieldQuotes(const QByteArray &reply, int field, int *open, int *close)
{
    *close = -1;
    // Quotes are paired in order, the first and second forming field 0 and the third and fourth
    // field 1. In "a","b" field 1 has its quotes at 4 and 6, and a quote inside a text shifts all
    // later pairs.
    for (int i = 0; i <= field; ++i) {
        *open = reply.indexOf('"', *close + 1);
        *close = *open < 0 ? -1 : reply.indexOf('"', *open + 1);
        if (*close < 0)
            return false;
    }
    return true;
}

} // namespace

QByteArray SimulatedText::glueToText(const QByteArray &reply, const QByteArray &text,
                                     GluedSide side)
{
    const int at = reply.indexOf(quoted(text));
    // quoted(text) is text.size()+2 bytes long, so its closing quote sits at at+text.size()+1.
    return at < 0 ? reply : glued(reply, at, at + text.size() + 1, side);
}

QByteArray SimulatedText::glueToField(const QByteArray &reply, int field, GluedSide side)
{
    int open = -1;
    int close = -1;
    return fieldQuotes(reply, field, &open, &close) ? glued(reply, open, close, side) : reply;
}

QByteArray SimulatedText::chopInField(const QByteArray &reply, int field)
{
    int open = -1;
    int close = -1;
    // An empty field ("") has no byte to lose and is left as it was.
    if (!fieldQuotes(reply, field, &open, &close) || close == open + 1)
        return reply;
    // Drops the byte just before the closing quote.
    return reply.left(close - 1) + reply.mid(close);
}

QByteArray SimulatedText::quotedField(const QByteArray &reply, int field)
{
    int open = -1;
    int close = -1;
    return fieldQuotes(reply, field, &open, &close) ? reply.mid(open + 1, close - open - 1)
                                                    : QByteArray();
}

int SimulatedText::quotedFields(const QByteArray &reply)
{
    // A trailing odd quote is not counted, just as fieldQuotes needs both quotes of a field.
    return reply.count('"') / 2;
}
