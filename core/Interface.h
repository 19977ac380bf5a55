#pragma once

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>

class LinkTimer;
class QEventLoop;

// The serial link of one instrument: writes one command line at a time and
// collects the reply until it ends with a final result line ("\r\nOK\r\n",
// "\r\nERROR\r\n" or "\r\nBUSY\r\n") or the line has been idle for the idle
// time-out (500 ms) while the thread listened: a time-out that comes late,
// after the thread was busy elsewhere, waits once more. Each arrival of bytes
// restarts the idle time-out; the reply limit bounds the whole wait, so that a
// port that never falls silent (a console, a GPS receiver, a confused
// instrument) cannot hold it forever. Its timers run on the LinkClock.
//
// A reply far longer than its command can bring is refused as one that does
// not end is: a line of more than MaxLineBytes, or more bytes than the
// command's bound, end the wait at once, and the reply handed out is empty.
// So no text of any length holds the thread for longer than its first bytes
// take, and what comes after it is dropped until the next command.
//
// A reply is taken only by the command it answers. An instrument that answers
// late (after the idle time-out gave up on it) still sends its reply, which
// then arrives while a later command waits. So every write drops whatever is
// waiting, and the wait drops the replies of earlier commands as they come:
// a complete reply whose information lines carry another command's response
// prefix, a final line alone that another reply follows, and, for a command
// whose answer must hold its own information line, a bare final OK that comes
// before that line. A final line alone that nothing follows cannot be told
// from the command's own answer: it is taken, and fails that command.
class Interface : public QObject
{
    Q_OBJECT

public:
    enum LinkType
    {
        SerialLink = 0
    };
    static constexpr int DefaultIdleTimeoutMs = 500;
    // The longest reply is a block of ten records, a few kilobytes: even a
    // line of 9600 baud carries it in about 5 s, and a slow instrument gets
    // the rest.
    static constexpr int DefaultReplyLimitMs = 10000;
    // No line of a reply holds more than a few texts of TextLimit's length
    // (4 bytes a character at most) and some dozens of numbers: a few
    // kilobytes. A line past this bound is no instrument's.
    static constexpr int MaxLineBytes = 64 * 1024;
    // The bytes of a reply of a bounded number of lines: a block of ten
    // records (a record may take a line per quantity), a header page, an
    // identity, a configuration, all a few kilobytes at most.
    static constexpr int DefaultMaxReplyBytes = 1024 * 1024;
    // The bytes of the run list, a line per run: some hundred thousand runs
    // of the longest lines.
    static constexpr int RunListMaxReplyBytes = 16 * 1024 * 1024;

    // What the answer to a command holds when the instrument takes it.
    enum class Answer
    {
        Any,         // information lines, or the final line alone
        Information, // at least one information line with the command's prefix
    };

    // How the last wait for a reply ended.
    enum class WaitEnd
    {
        Complete, // a final result line ended the reply
        Idle,     // the line fell silent
        // The port kept sending until the reply limit, or sent a reply far
        // longer than its command can bring.
        ReplyLimit,
    };

    explicit Interface(QObject *parent = nullptr);
    ~Interface() override;

    void setPortName(const QString &portName) { m_portName = portName; }
    QString portName() const { return m_portName; }
    void setLinkType(int linkType) { m_linkType = linkType; }
    int linkType() const { return m_linkType; }

    // 0 open; 1 failed. Link types 1 and 2 are reserved and open nothing.
    int open();
    int openSerial();
    // Why the last open of the serial port failed (NoError when it did not).
    QSerialPort::SerialPortError openError() const { return m_openError; }
    QString openErrorString() const { return m_openErrorString; }
    // Link type 0 closes the port and gives 0; any other type is returned.
    int close();
    void closeSerial();

    // 0 sent, 1 failed. A write while a reply is being awaited is refused, so
    // that two commands never interleave on the line. Bytes received and not
    // yet handed out are dropped first: they answer an earlier command. A
    // reply of more than `maxReplyBytes` is refused.
    int write(const QByteArray &command, Answer answer = Answer::Any,
              int maxReplyBytes = DefaultMaxReplyBytes);
    // Waits for the reply of the last write and hands out what arrived,
    // possibly incomplete or empty.
    QByteArray readReply();

    QSerialPort *serialPort() const { return m_port; }
    bool isWaiting() const { return m_waiting; }

    // Tests shorten the idle time-out so that silence does not cost 500 ms.
    void setIdleTimeout(int milliseconds) { m_idleTimeoutMs = milliseconds; }
    int idleTimeout() const { return m_idleTimeoutMs; }
    void setReplyLimit(int milliseconds) { m_replyLimitMs = milliseconds; }
    int replyLimit() const { return m_replyLimitMs; }
    WaitEnd lastWaitEnd() const { return m_lastWaitEnd; }

    // The response prefix of the information lines that answer `command`:
    // "+NAME: " for "AT+NAME...", empty for a command without a name ("ATE0").
    static QByteArray responsePrefix(const QByteArray &command);
    // `bytes` received for a command of response prefix `prefix`, without the
    // replies of earlier commands: every complete reply (up to its final
    // line) whose information lines all carry another prefix, the lines of
    // another prefix in a reply that also holds its own, a final line alone
    // that another complete reply follows, and, for an Information answer,
    // a bare OK that more bytes follow.
    static QByteArray withoutEarlierReplies(const QByteArray &bytes, const QByteArray &prefix,
                                            Answer answer);

signals:
    void ifaceErrorOcurred(QSerialPort::SerialPortError s);

public slots:
    void readData();
    void serialErrorOcurred(QSerialPort::SerialPortError s);

private:
    static bool endsWithFinalLine(const QByteArray &buffer);
    bool isComplete() const;
    // Takes `arrived` into the reply; false when the reply is now longer
    // than its command can bring.
    bool takeArrived(const QByteArray &arrived);
    // Ends the wait in progress, as the reply is complete or the port gone.
    void endWait();
    void restartIdleTimer();
    void noteHeartbeat();
    qint64 lateMsOfBeat() const;
    qint64 busyMsSinceIdleStart() const;
    qint64 busyMsOfWait() const;

    QByteArray m_reply{""};
    bool m_complete = false;
    // The bounds of the reply awaited, the bytes received for it, the bytes
    // of its last line so far, and whether it went past a bound (the bytes
    // after that are dropped).
    int m_maxReplyBytes = DefaultMaxReplyBytes;
    qint64 m_receivedBytes = 0;
    qint64 m_lineBytes = 0;
    bool m_overlong = false;
    // Whether the reply holds a final line anywhere: until it does, what
    // arrives holds no earlier reply to drop.
    bool m_holdsFinalLine = false;
    // What the command awaiting its reply answers with.
    QByteArray m_responsePrefix;
    Answer m_answer = Answer::Any;
    int m_linkType = SerialLink;
    QSerialPort *m_port = nullptr;
    QString m_portName;
    QSerialPort::SerialPortError m_openError = QSerialPort::NoError;
    QString m_openErrorString;
    QMetaObject::Connection m_errorConnection;
    QMetaObject::Connection m_readConnection;
    bool m_waiting = false;
    int m_idleTimeoutMs = DefaultIdleTimeoutMs;
    int m_replyLimitMs = DefaultReplyLimitMs;
    WaitEnd m_lastWaitEnd = WaitEnd::Complete;
    QEventLoop *m_waitLoop = nullptr;
    LinkTimer *m_idleTimer = nullptr;
    // Beats while a reply is awaited on the wall clock; a beat that comes
    // late shows how long the thread was busy elsewhere instead of listening.
    LinkTimer *m_heartbeat = nullptr;
    qint64 m_lastBeatMs = 0;
    // Time the thread was busy elsewhere up to the last beat: since the last
    // byte (or the start of the wait), and in the whole wait.
    qint64 m_busyMs = 0;
    qint64 m_waitBusyMs = 0;
    // Busy time by which the reply limit has been extended.
    qint64 m_limitCreditMs = 0;
    LinkTimer *m_limitTimer = nullptr;
};
