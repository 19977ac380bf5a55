/*
 * Holds one programmed run as a day of the month plus a start, an optional pause and resume, and a
 * stop. fromJson and parseScheduleReply both set all four date-times to the date nextMonthDay
 * gives for that day, overwrite their times of day, then call normalizeDays. normalizeDays moves
 * later times forward by a day until they follow each other in order. The getters and toJson show
 * only "hh:mm". measuredSeconds, fitsMaxDuration and isFree work on the rebuilt date-times.
 */
#include "Schedule.h"

#include "DeviceDateTime.h"
#include "InstrumentFields.h"
#include "TextLimit.h"

#include <QTextCodec>

namespace {

const QString kTimePattern = QStringLiteral("hh:mm");

QTime timeOfDay(const QString &text)
{
    const QTime time = QTime::fromString(text, kTimePattern);
    // Empty or unreadable text becomes midnight, which is why fromJson never fails.
    return time.isValid() ? time : QTime(0, 0);
}

void setTimeOfDay(QDateTime &dateTime, const QTime &time)
{
    // Only the time is replaced; the date set by setAllDates stays.
    dateTime.setTime(time);
}

} // namespace

Schedule::Schedule(QObject *parent)
    : QObject(parent)
{
}

Schedule *Schedule::unreadableSlot(int slot)
{
    // The returned object has no parent, so the caller owns it.
    auto *schedule = new Schedule;
    schedule->m_index = slot;
    schedule->m_unreadable = true;
    return schedule;
}

QString Schedule::startTime() const
{
    return m_start.toString(kTimePattern);
}

QString Schedule::pauseTime() const
{
    return m_pausable ? m_pause.toString(kTimePattern) : QString();
}

QString Schedule::resumeTime() const
{
    return m_pausable ? m_resume.toString(kTimePattern) : QString();
}

QString Schedule::stopTime() const
{
    return m_stop.toString(kTimePattern);
}

void Schedule::setAllDates(const QDateTime &date)
{
    m_start = m_pause = m_resume = m_stop = date;
}

void Schedule::normalizeDays()
{
    if (!m_pausable) {
        // Stop 06:00 after start 22:00 moves to the next day, giving 8 hours; an equal stop and
        // start gives a full day.
        if (m_stop <= m_start)
            m_stop = m_stop.addDays(1);
        return;
    }
    // Shifting the pause moves resume and stop along with it, so the later checks compare times on
    // the same shifted day. For start 23:00, pause 01:00, resume 02:00 and stop 04:00, only this
    // step applies.
    if (m_pause <= m_start) {
        m_pause = m_pause.addDays(1);
        m_resume = m_resume.addDays(1);
        m_stop = m_stop.addDays(1);
    }
    if (m_resume <= m_pause) {
        m_resume = m_resume.addDays(1);
        m_stop = m_stop.addDays(1);
    }
    if (m_stop <= m_resume)
        m_stop = m_stop.addDays(1);
}

void Schedule::fromJson(const QJsonObject &json)
{
    m_monthDay = json.value(QStringLiteral("monthDay")).toInt();
    // Missing keys read as 0, false or an empty label.
    m_pausable = json.value(QStringLiteral("pausable")).toBool();
    m_label = json.value(QStringLiteral("label")).toString();
    setAllDates(nextMonthDay(m_monthDay));
    setTimeOfDay(m_start, timeOfDay(json.value(QStringLiteral("startTime")).toString()));
    setTimeOfDay(m_stop, timeOfDay(json.value(QStringLiteral("stopTime")).toString()));
    if (m_pausable) {
        setTimeOfDay(m_pause, timeOfDay(json.value(QStringLiteral("pauseTime")).toString()));
        setTimeOfDay(m_resume, timeOfDay(json.value(QStringLiteral("resumeTime")).toString()));
    }
    normalizeDays();
}

QJsonObject Schedule::toJson() const
{
    // JSON marks absent pause and resume with "-", while the getters give empty text.
    const QString none = QStringLiteral("-");
    return {{QStringLiteral("index"), m_index},
            {QStringLiteral("monthDay"), m_monthDay},
            {QStringLiteral("label"), m_label},
            {QStringLiteral("startTime"), startTime()},
            {QStringLiteral("pauseTime"), m_pausable ? pauseTime() : none},
            {QStringLiteral("resumeTime"), m_pausable ? resumeTime() : none},
            {QStringLiteral("stopTime"), stopTime()}};
}

int Schedule::parseScheduleReply(QByteArray record)
{
    record.replace("\n", "");
    // Each date-time stays one field, as its quoted text holds it.
    const std::optional<InstrumentFields::Fields> read = InstrumentFields::read(record);
    if (!read || read->size() < 7)
        return -1;
    const InstrumentFields::Fields &fields = *read;
    if (fields.at(0).toInt() != 0)
        return -1;
    // Every date-time the record holds reads, or the record says nothing of
    // when the instrument measures: a time of day read from a date-time cut
    // or garbled would be sent back as the slot's schedule.
    QDateTime times[4];
    // Fields 3 to 6 hold start, pause, resume and stop.
    for (int i = 0; i < 4; ++i) {
        const QByteArray &field = fields.at(3 + i);
        times[i] = parseDeviceDateTime(QString::fromLatin1(field));
        const bool maybeEmpty = i == 1 || i == 2;
        // Any refusal here happens before a member is changed.
        if (!times[i].isValid() && !(maybeEmpty && field.isEmpty()))
            return -1;
    }
    const QDateTime &start = times[0];
    m_index = fields.at(1).toInt();
    // The label is decoded as ISO 8859-1 and cut to TextLimit's length.
    m_label = TextLimit::fitted(QTextCodec::codecForName("ISO 8859-1")->toUnicode(fields.at(2)),
                                QT_TRANSLATE_NOOP("TextLimit", "a schedule label"));
    // Only the start's day of the month is kept; its month and year are dropped and the dates are
    // rebuilt from nextMonthDay.
    m_monthDay = start.date().day();
    setAllDates(nextMonthDay(m_monthDay));
    setTimeOfDay(m_start, start.time());
    setTimeOfDay(m_stop, times[3].time());
    // One of pause or resume without the other leaves the schedule not pausable.
    m_pausable = !fields.at(4).isEmpty() && !fields.at(5).isEmpty();
    if (m_pausable) {
        setTimeOfDay(m_pause, times[1].time());
        setTimeOfDay(m_resume, times[2].time());
    }
    normalizeDays();
    return 0;
}

qint64 Schedule::measuredSeconds() const
{
    if (!m_pausable)
        return m_start.secsTo(m_stop);
    // For start 08:00, pause 10:00, resume 11:00 and stop 12:00, the result is 7200 + 3600 = 10800
    // seconds.
    return m_start.secsTo(m_pause) + m_resume.secsTo(m_stop);
}

bool Schedule::fitsMaxDuration() const
{
    // m_maxDuration stays 0 until setMaxDuration is called.
    return measuredSeconds() <= m_maxDuration;
}

int Schedule::isFree(const QList<Schedule *> &schedules) const
{
    for (const Schedule *other : schedules) {
        if (!other || other->m_unreadable)
            continue;
        // Only start and stop are compared; a pause gap is still counted as busy. Touching ends
        // count as meeting. A list holding this readable schedule itself always answers 0.
        const bool otherWithin = other->m_start >= m_start && other->m_stop <= m_stop;
        const bool startsWithin = other->m_start <= m_start && m_start <= other->m_stop;
        const bool stopsWithin = other->m_start <= m_stop && m_stop <= other->m_stop;
        if (otherWithin || startsWithin || stopsWithin)
            return 0;
    }
    return 1;
}
