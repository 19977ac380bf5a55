#pragma once

#include "PseudoTerminal.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <functional>

class QSocketNotifier;

// A simulated Valtrix instrument at the far end of a pseudo-terminal. It reads
// "\r\n"-terminated commands and answers in the AT manner. Each command is
// handled by the handler of its longest matching prefix; model families add
// their own commands (see SimulatedModels.h). Any command can be scripted to
// fail at its N-th occurrence.
class SimulatedInstrument : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<QByteArray(const QByteArray &command)>;

    enum class Fault
    {
        Error,    // "\r\nERROR\r\n"
        Busy,     // "\r\nBUSY\r\n"
        Silence,  // no answer at all
        Truncate, // the first half of the normal reply, no final line
        Garble,   // the normal reply with its information bytes scrambled
        Trickle,  // the normal reply in small pieces with pauses
        DropLink, // the line vanishes instead of an answer
        Reply,    // a scripted reply text instead of the normal one
        // The normal reply, but late (setLateReply): the instrument answers
        // the commands that come meanwhile only after it, one by one.
        Late,
        // A block of records ("AT+VFRDXP=") answered OK, but faulty: without
        // its second record, with its first record alone, with its second
        // record twice, with its second and third records swapped, or with
        // those two on one line. A record is what the run holds for its
        // number (several lines for a "RUMO").
        DropRecord,
        LoneRecord,
        RepeatRecord,
        SwapRecords,
        GlueRecords,
        // A block whose third record carries the first one's time and
        // readings under its own number: the clock was set back during the
        // run, and the readings stayed steady. Every record arrived once.
        ClockSetBack,
        // The normal reply to another command (the scripted reply text names
        // it, without its "\r\n"): a stale or misrouted reply.
        ReplyOf,
        // The final OK alone, without the information asked for.
        BareOk,
        // The normal reply with every digit turned into a letter ("0" "a",
        // ... "9" "j"); or with every digit but those of each information
        // line's first field (a page's number), so that only the values
        // are garbled.
        Letters,
        LettersPastFirstField,
        // The normal reply with the information line that holds the quoted
        // text the scripted reply names cut inside that text (see
        // SimulatedText::cutInText), as a line cut short would: the lines
        // after it and the final OK still come.
        CutInText,
        // The normal reply with a byte glued to the quoted text the scripted
        // reply names, on the first line that holds it: "x" after its
        // closing quote, or "y" before its opening one (see
        // SimulatedText::glueToText).
        GlueAfterText,
        GlueBeforeText,
        // The same for the quoted field whose place among the reply's
        // quoted fields (from 0, a date-time one) the scripted reply gives
        // in decimal.
        GlueAfterField,
        GlueBeforeField,
        // That quoted field garbled inside its quotes: "7" glued before its
        // closing quote, or the byte before that quote lost (a date-time
        // with a digit glued after its zone, or a zone of one digit).
        GlueInsideField,
        ChopInsideField,
    };

    // One run held in the instrument's memory.
    struct Run
    {
        int index = 0;
        QDateTime start;
        QByteArray listEntry;        // the text after "+VFXPLST: "
        QList<QByteArray> records;   // the texts after "+VFRDXP: "
        QMap<int, QByteArray> pages; // header page number -> text after "+VFXPHDR: "
    };

    explicit SimulatedInstrument(QObject *parent = nullptr);
    ~SimulatedInstrument() override;

    QString portPath() const { return m_pty.slavePath(); }
    // The node of the line's pseudo-terminal, "/dev/pts/N".
    QString lineNode() const { return m_pty.nodePath(); }
    // This process's own descriptor of the line, by which it is known (-1
    // for none).
    int lineDescriptor() const { return m_pty.slaveFd(); }
    bool isConnected() const { return m_pty.isOpen(); }
    // No command has reached the instrument unread, and no answer is held
    // back for want of room in the line.
    bool isQuiet() const;

    // Identity replies to AT+CGMI, AT+CGMM, AT+CGSN and AT+CGMR.
    void setIdentity(const QByteArray &manufacturer, const QByteArray &product,
                     const QByteArray &serial, const QByteArray &firmware);
    QByteArray productName() const { return m_product; }
    // The text after "+VFCTF: " that AT+VFCTF? answers.
    void setCalibrationText(const QByteArray &text) { m_calibration = text; }
    QByteArray calibrationText() const { return m_calibration; }
    QByteArray clockText() const { return m_clock; }
    // The text that the free texts of the instrument's runs hold in the
    // places `places` (a mask, see setSimulatedFreeTexts), for the runs
    // added after it; `freeText` gives it for a place of the mask, else none.
    void setFreeText(const QByteArray &text, int places)
    {
        m_freeText = text;
        m_freeTextPlaces = places;
    }
    QByteArray freeText(int place) const
    {
        return m_freeTextPlaces & place ? m_freeText : QByteArray();
    }
    // The text that one free text of the runs added after it holds, by the
    // name setSimulatedFieldText gives it (null: the run's own).
    void setFieldText(const QByteArray &field, const QByteArray &text)
    {
        m_fieldTexts.insert(field, text);
    }
    QByteArray fieldText(const QByteArray &field) const { return m_fieldTexts.value(field); }

    // What field 1 of each line of a record sent holds: its number, nothing,
    // or something else that some instruments put there.
    enum class RecordNumbering
    {
        Numbered,   // the record's number in its run
        None,       // the field left empty
        One,        // "1" in every record
        BlockCount, // the record's place in its reply, from 1 in each block
        RunIndex,   // the index of the run (its field 0)
    };
    void setRecordNumbering(RecordNumbering numbering) { m_recordNumbering = numbering; }
    // The reply to a record command that sends `records` (texts after
    // "+VFRDXP: "), field 1 of each as the numbering makes it.
    QByteArray recordsReply(QList<QByteArray> records) const;

    void addRun(const Run &run) { m_runs.append(run); }
    QList<Run> runs() const { return m_runs; }
    void clearRuns() { m_runs.clear(); }
    Run *run(int index);

    // The handler of every command that starts with `prefix`.
    void setHandler(const QByteArray &prefix, const Handler &handler);

    // Fails the `occurrence`-th command (1-based, counted from now) that starts
    // with `prefix`; 0 fails every one.
    void scriptFault(const QByteArray &prefix, Fault fault, int occurrence = 1,
                     const QByteArray &reply = QByteArray());
    void clearFaults() { m_faults.clear(); }
    // Pause between the pieces of a trickled reply, and piece size.
    void setTrickle(int pauseMs, int pieceSize);
    // Delay before every answer, as a slow instrument would take.
    void setAnswerDelay(int milliseconds) { m_answerDelayMs = milliseconds; }
    // How late a Late reply comes (800 ms, past a link's idle time-out).
    void setLateReply(int milliseconds) { m_lateReplyMs = milliseconds; }

    // The commands received, without their "\r\n", in order.
    QList<QByteArray> commands() const { return m_commands; }
    QList<QByteArray> commandsStartingWith(const QByteArray &prefix) const;
    void clearCommands() { m_commands.clear(); }
    // Every byte received, as it came (commands are cut from these at "\r\n").
    QByteArray received() const { return m_received; }
    void clearReceived() { m_received.clear(); }

    // Answers the next commands with these replies, one each and in order,
    // instead of their handlers' (scripted faults still come first). Once they
    // are used up the handlers answer again.
    void scriptReplies(const QList<QByteArray> &replies) { m_scriptedReplies = replies; }

    // Sends `line` every `intervalMs` from now on, whatever is asked, as a
    // console or a GPS receiver on a serial port does.
    void startChatter(const QByteArray &line, int intervalMs);

    // Closes the line now, as a pulled cable would.
    void dropLink();

    // Reply builders.
    static QByteArray ok() { return "\r\nOK\r\n"; }
    static QByteArray error() { return "\r\nERROR\r\n"; }
    static QByteArray busy() { return "\r\nBUSY\r\n"; }
    // "\r\n+NAME: text\r\n" for each text, then OK.
    static QByteArray information(const QByteArray &name, const QList<QByteArray> &texts);

signals:
    void commandReceived(const QByteArray &command);
    // A command and the reply it was given (without its faults).
    void answered(const QByteArray &command, const QByteArray &reply);

private:
    struct ScriptedFault
    {
        QByteArray prefix;
        Fault fault;
        int countdown;
        QByteArray reply;
    };

    void installCommonCommands();
    // The records of the run that a record command asks for, those the run
    // holds; false when it names no run.
    bool recordsAskedFor(const QByteArray &command, QList<QByteArray> &records);
    // The reply to a record command with one of the record faults.
    QByteArray faultyRecords(const QByteArray &command, Fault fault);
    void readCommands();
    void handle(const QByteArray &command);
    QByteArray normalReply(const QByteArray &command);
    bool takeFault(const QByteArray &command, ScriptedFault &fault);
    void send(const QByteArray &bytes);
    void sendLate(const QByteArray &bytes);
    void sendAt(qint64 dueMs, const QByteArray &bytes);
    void sendNow(const QByteArray &bytes);
    void flushOutput();
    void trickle(const QByteArray &bytes);

    PseudoTerminal m_pty;
    QSocketNotifier *m_notifier = nullptr;
    QSocketNotifier *m_writeNotifier = nullptr;
    QByteArray m_input;
    QByteArray m_output;
    QMap<QByteArray, Handler> m_handlers;
    QList<ScriptedFault> m_faults;
    QList<QByteArray> m_commands;
    QByteArray m_received;
    QList<QByteArray> m_scriptedReplies;
    QList<Run> m_runs;
    QByteArray m_manufacturer = "valtrix";
    QByteArray m_product = "DRAVO 2";
    QByteArray m_serial = "123456";
    QByteArray m_firmware = "1.0.0";
    QByteArray m_calibration = "\"CERT-0001\",\"21/10/29,14:20:02+00\"";
    QByteArray m_freeText;
    int m_freeTextPlaces = 0;
    QMap<QByteArray, QByteArray> m_fieldTexts;
    RecordNumbering m_recordNumbering = RecordNumbering::Numbered;
    QByteArray m_clock;
    int m_tricklePauseMs = 20;
    int m_tricklePiece = 3;
    int m_answerDelayMs = 0;
    int m_lateReplyMs = 800;
    // Until when (on the LinkClock) the instrument is still working on a late
    // reply and the answers after it.
    qint64 m_busyUntilMs = 0;
};

// Builders of the texts of information lines: fields joined by ",", a text in
// double quotes, and the instrument's quoted date-time, or a quoted "," when
// `dateTime` is not valid, so that the date and time fields stay in place but
// empty.
namespace SimulatedText {
QByteArray joinFields(const QList<QByteArray> &fields);
QByteArray quoted(const QByteArray &text);
QByteArray quotedDateTime(const QDateTime &dateTime);
// Several "+<name>: " lines as the text of one: the lines after the first
// carry their own framing, so that information(name, {text}) frames each.
QByteArray joinInformationLines(const QByteArray &name, const QList<QByteArray> &lines);
// A record (the text after "+VFRDXP: ", of several lines for a "RUMO") with
// the time and readings of `other`: each of its lines keeps its first three
// fields (run, number, the line's place) and takes the rest of the other's.
QByteArray withReadingsOf(const QByteArray &record, const QByteArray &other);
// `reply` with every digit turned into a letter ("0" "a", ... "9" "j"), but
// those of each information line's first field when `keepFirstFields`.
QByteArray digitsAsLetters(const QByteArray &reply, bool keepFirstFields);
// `reply` with the first line that holds `text` in quotes cut inside that
// text, up to the line's end: after the text's first comma, or after its
// first half (its opening quote for a text of one character). The reply as
// it was when no line holds it.
QByteArray cutInText(const QByteArray &reply, const QByteArray &text);
// Where glueToText and glueToField glue their byte.
enum class GluedSide
{
    After,  // "x" after the closing quote
    Before, // "y" before the opening quote
    // "7" before the closing quote, inside the text: for a date-time, a
    // digit glued after its zone.
    Inside,
};
// `reply` with a byte glued to the first `text` in quotes; the reply as it
// was when no line holds it.
QByteArray glueToText(const QByteArray &reply, const QByteArray &text, GluedSide side);
// `reply` with a byte glued to its quoted field `field` (from 0), its
// quotes paired in turn (a reply whose texts hold no quote); the reply as it
// was when it holds fewer.
QByteArray glueToField(const QByteArray &reply, int field, GluedSide side);
// `reply` with the last byte inside its quoted field `field` lost (for a
// date-time, its zone of one digit); the reply as it was when it holds fewer.
QByteArray chopInField(const QByteArray &reply, int field);
// The quoted fields of `reply` that glueToField counts.
int quotedFields(const QByteArray &reply);
// The text between the quotes of quoted field `field` of `reply`, as
// glueToField counts them; null when it holds fewer.
QByteArray quotedField(const QByteArray &reply, int field);
} // namespace SimulatedText
