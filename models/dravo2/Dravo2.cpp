/*
 * Drives a Dravo2 instrument over AT commands. Reading a setting sends "AT+NAME?" and expects
 * exactly one "+NAME: value" line before the final line. Writing a setting sends "AT+NAME=value"
 * and expects only a final line. readConfig fills a fresh Dravo2Config and installs it only when
 * every setting was read. writeConfig checks the held config, then writes the settings in a fixed
 * order. Schedules are read slot by slot; to write them, scheduling is switched off, the slots are
 * rewritten, and scheduling is switched back on. -3 means the command was not sent or the reply
 * was not understood, and -2 also emits busy.
 */
#include "Dravo2.h"

#include "DeviceDateTime.h"
#include "Dravo2Config.h"
#include "Dravo2HeaderReader.h"
#include "Dravo2Model.h"
#include "Dravo2Results.h"
#include "Experiment.h"
#include "InstrumentFields.h"
#include "Schedule.h"
#include "TextEncoding.h"
#include "TextLimit.h"

#include <QSet>
#include <QTextCodec>
#include <memory>

namespace {

// An information line is followed by an empty line before the final OK.
const QByteArray kInformationEnd = "\r\n\r\nOK\r\n";
// The name the instrument puts before schedule records, as in "+VFSCH: ".
const QByteArray kScheduleName = "VFSCH";

// A reply that holds exactly one "+<name>: " line before the final OK.
bool isOneInformationLine(const QByteArray &reply, const QByteArray &prefix)
{
    // The size check keeps the prefix and the ending from overlapping. Example: with prefix
    // "\r\n+VFXPDUR: ", the reply "\r\n+VFXPDUR: 3600\r\n\r\nOK\r\n" leaves "3600", which has no
    // line break, so the reply is taken.
    if (!reply.startsWith(prefix) || !reply.endsWith(kInformationEnd) ||
        reply.size() < prefix.size() + kInformationEnd.size())
        return false;
    const QByteArray text =
        reply.mid(prefix.size(), reply.size() - prefix.size() - kInformationEnd.size());
    return !text.contains('\r') && !text.contains('\n');
}

QTextCodec *latin1()
{
    return QTextCodec::codecForName("ISO 8859-1");
}

QString quotedDateTime(const QDateTime &dateTime)
{
    // Schedule times go out as quoted device date texts.
    return QLatin1Char('"') + formatDeviceDateTime(dateTime) + QLatin1Char('"');
}

} // namespace

Dravo2::Dravo2()
    : Device(nullptr)
{
    setProductName(dravo2ProductName());
    // Each device starts with its own Dravo2Config.
    setConfig(new Dravo2Config);
}

Dravo2::Dravo2(Device *probed)
    : Device(nullptr)
{
    // Unlike the default constructor, no product name is set here; the probed device is handed to
    // adoptProbedDevice.
    adoptProbedDevice(probed);
    setConfig(new Dravo2Config);
}

Dravo2Config *Dravo2::dravo2Config() const
{
    // Null when the held config is not a Dravo2Config; writeConfig then refuses with -1.
    return qobject_cast<Dravo2Config *>(config());
}

int Dravo2::reportBusy(int status)
{
    // Every status is returned unchanged; only -2 also emits busy.
    if (status == -2)
        emit busy();
    return status;
}

int Dravo2::queryCommand(const QByteArray &command, const QByteArray &name, bool quoted,
                         const Store &store)
{
    bool sent = false;
    const QByteArray reply = exchange(command, &sent);
    if (!sent)
        return -3;
    // A non-zero final line code is passed through, e.g. -2 for a busy instrument.
    const int code = finalLineCode(reply);
    if (code != 0)
        return reportBusy(code);
    const QByteArray prefix = "\r\n+" + name + ": ";
    if (!isOneInformationLine(reply, prefix))
        return -3;
    const QByteArray text = informationText(reply, prefix);
    // A value whose quote is left open says nothing of the setting.
    const std::optional<QByteArray> value = quoted ? InstrumentFields::value(text) : text;
    // A value that cannot be unquoted, or one the store rejects, gives -3.
    return value && store(*value) ? 0 : -3;
}

int Dravo2::query(const QByteArray &name, bool quoted, const Store &store)
{
    return queryCommand("AT+" + name + "?\r\n", name, quoted, store);
}

int Dravo2::exchangeExpectingFinalLine(const QByteArray &command, const QByteArray &echoPrefix)
{
    bool sent = false;
    QByteArray reply = exchange(command, &sent);
    if (!sent)
        return -3;
    // Removing the setting's echo first means that only an unexpected value makes the exact final
    // line check fail.
    if (!echoPrefix.isEmpty())
        reply.replace(echoPrefix, "");
    // A value before the final line means the instrument did something else
    // than take the setting.
    return reportBusy(exactFinalLineCode(reply));
}

int Dravo2::writeSetting(const QByteArray &name, const QByteArray &value)
{
    // Example: name "VFXCHRAT" and value "3" send "AT+VFXCHRAT=3\r\n" and strip "\r\n+VFXCHRAT: "
    // from the reply.
    return exchangeExpectingFinalLine("AT+" + name + "=" + value + "\r\n", "\r\n+" + name + ": ");
}

int Dravo2::queryNumber(const QByteArray &name, const std::function<void(int)> &set)
{
    return query(name, false, [&set](const QByteArray &value) {
        int number = 0;
        // Unlike querySetting, a reply that is not an integer fails the query with -3.
        if (!Dravo2Config::replyInteger(value, &number))
            return false;
        set(number);
        return true;
    });
}

int Dravo2::querySetting(const QByteArray &name, const std::function<void(int)> &set)
{
    // A setting the instrument sent garbled reads as 0, as every number
    // field does; the window then shows it for the user to correct.
    return query(name, false, [&set](const QByteArray &value) {
        set(value.toInt());
        // QByteArray::toInt gives 0 for text that is not a number, so the query still succeeds.
        return true;
    });
}

int Dravo2::queryText(const QByteArray &name, const std::function<void(const QString &)> &set)
{
    return query(name, true, [&set](const QByteArray &value) {
        set(decodeInstrumentText(value, TextEncoding::Utf8));
        return true;
    });
}

Results *Dravo2::readExperimentHeader(Experiment *run)
{
    // With no run there is no header to read, and nullptr is returned.
    return run ? Dravo2HeaderReader::read(this, run->index(), hasOctaveOption()) : nullptr;
}

int Dravo2::readServiceConfig()
{
    return queryNumber("VFSVCCFG", [this](int word) { m_serviceConfig = word; });
}

int Dravo2::readThresholdLevel(Dravo2Config *config)
{
    return querySetting("VFTRHLVL", [config](int level) { config->setActionLevel(level); });
}

int Dravo2::readCriterionLevel(Dravo2Config *config)
{
    return querySetting("VFCRTLVL", [config](int level) { config->setCriterionLevel(level); });
}

int Dravo2::readExchangeRate(Dravo2Config *config)
{
    return querySetting("VFXCHRAT", [config](int rate) { config->setExchangeRate(rate); });
}

int Dravo2::readFrequencyWeighting(Dravo2Config *config)
{
    return queryText("VFFQWGHT",
                     [config](const QString &text) { config->setFrequencyWeighting(text); });
}

int Dravo2::readTimeWeighting(Dravo2Config *config)
{
    return queryText("VFTMWGHT", [config](const QString &text) { config->setTimeWeighting(text); });
}

int Dravo2::readOctaveAnalysis(Dravo2Config *config)
{
    return queryText("VFOCTAVE",
                     [config](const QString &text) { config->setOctaveAnalysis(text); });
}

int Dravo2::readExperimentDuration(Dravo2Config *config)
{
    return query("VFXPDUR", false, [config](const QByteArray &value) {
        // A reply the config cannot take as a duration fails the query with -3.
        return config->setExperimentDurationFromReply(value) == 0;
    });
}

int Dravo2::readScheduleStatus(Dravo2Config *config)
{
    // A record that cannot be read leaves the switch off.
    return queryCommand("AT+VFSCH=3\r\n", kScheduleName, false, [config](const QByteArray &value) {
        config->setScheduleStatusFromReply(value);
        // The result of setScheduleStatusFromReply is not checked, so any one-line record counts
        // as read.
        return true;
    });
}

int Dravo2::readScheduleMaxTime(Dravo2Config *config)
{
    // The default is set first, so a failed or unreadable query leaves it in place.
    config->setScheduleMaxTime(Dravo2Config::DefaultScheduleMaxTime);
    return queryCommand("AT+VFSCH=4\r\n", kScheduleName, false, [config](const QByteArray &value) {
        return config->setScheduleMaxTimeFromReply(value) == 0;
    });
}

int Dravo2::writeThresholdLevel(int level)
{
    return writeSetting("VFTRHLVL", QByteArray::number(level));
}

int Dravo2::writeCriterionLevel(int level)
{
    return writeSetting("VFCRTLVL", QByteArray::number(level));
}

int Dravo2::writeExchangeRate(int rate)
{
    return writeSetting("VFXCHRAT", QByteArray::number(rate));
}

int Dravo2::writeChoice(const QByteArray &name, const QString &value, const QStringList &choices)
{
    // Only a value of the fixed set goes out, so it cannot end the quoted
    // field or the command early.
    if (!choices.contains(value))
        return -1;
    // The value is sent as Latin-1 between double quotes.
    return writeSetting(name, '"' + value.toLatin1() + '"');
}

int Dravo2::writeFrequencyWeighting(const QString &weighting)
{
    return writeChoice("VFFQWGHT", weighting, Dravo2Config::frequencyWeightings());
}

int Dravo2::writeTimeWeighting(const QString &weighting)
{
    return writeChoice("VFTMWGHT", weighting, Dravo2Config::timeWeightings());
}

int Dravo2::writeOctaveAnalysis(const QString &analysis)
{
    return writeChoice("VFOCTAVE", analysis, Dravo2Config::octaveAnalyses());
}

int Dravo2::writeExperimentDuration(const QString &duration)
{
    const int seconds = Dravo2Config::durationSeconds(duration);
    // A duration that does not convert to seconds is refused with -1 before anything is sent.
    if (seconds < 0)
        return -1;
    return writeSetting("VFXPDUR", QByteArray::number(seconds));
}

int Dravo2::writeScheduleStatus(bool on)
{
    // No echo is stripped, so any value before the final line fails the write.
    return exchangeExpectingFinalLine(on ? "AT+VFSCH=3,1\r\n" : "AT+VFSCH=3,0\r\n");
}

int Dravo2::readSettings(Dravo2Config *config)
{
    // The order in which settings are asked for. Without the octave option, the octave step counts
    // as done.
    const QList<std::function<int()>> queries = {
        [&] { return readThresholdLevel(config); },
        [&] { return readCriterionLevel(config); },
        [&] { return readExchangeRate(config); },
        [&] { return readFrequencyWeighting(config); },
        [&] { return readTimeWeighting(config); },
        [&] { return hasOctaveOption() ? readOctaveAnalysis(config) : 0; },
        [&] { return readExperimentDuration(config); },
        [&] { return readScheduleStatus(config); },
    };
    for (const auto &queryOne : queries) {
        const int status = queryOne();
        // The first failure stops the reads and leaves the remaining fields of config as they
        // were.
        if (status != 0)
            return status;
    }
    return 0;
}

int Dravo2::writeSettings(const Dravo2Config &config)
{
    const QList<std::function<int()>> writes = {
        [&] { return writeThresholdLevel(config.actionLevel()); },
        [&] { return writeCriterionLevel(config.criterionLevel()); },
        [&] { return writeExchangeRate(config.exchangeRate()); },
        [&] { return writeFrequencyWeighting(config.frequencyWeighting()); },
        [&] { return writeTimeWeighting(config.timeWeighting()); },
        [&] { return hasOctaveOption() ? writeOctaveAnalysis(config.octaveAnalysis()) : 0; },
        [&] { return writeExperimentDuration(config.experimentDuration()); },
        [&] { return writeScheduleStatus(config.scheduleStatus()); },
    };
    for (const auto &writeOne : writes) {
        const int status = writeOne();
        // The first failure stops the writes; the settings before it have already reached the
        // instrument.
        if (status != 0)
            return status;
    }
    return 0;
}

int Dravo2::readConfig()
{
    // A fresh config means a failed read leaves the installed one untouched; unique_ptr deletes it
    // on the early return.
    auto read = std::make_unique<Dravo2Config>();
    const int status = readSettings(read.get());
    if (status != 0)
        return status;
    // The limit belongs to the instrument; a failed query leaves the default.
    readScheduleMaxTime(read.get());
    // Kept on the device so that writeConfig can apply it to a config made in the window.
    m_scheduleMaxTime = read->scheduleMaxTime();
    // Ownership passes to setConfig only after a complete read.
    setConfig(read.release());
    return 0;
}

int Dravo2::writeConfig()
{
    Dravo2Config *config = dravo2Config();
    if (!config)
        return -1;
    // A record made from the configuration window knows no schedule limit.
    if (m_scheduleMaxTime >= 0)
        config->setScheduleMaxTime(m_scheduleMaxTime);
    // The run may last no longer than the instrument's limit, as the
    // window tells the user.
    const int limit =
        m_scheduleMaxTime >= 0 ? m_scheduleMaxTime : Dravo2Config::DefaultScheduleMaxTime;
    // Example: a duration of 7200 seconds against a limit of 3600 is refused with -1, and nothing
    // is sent.
    if (!config->isWritable(hasOctaveOption()) ||
        Dravo2Config::durationSeconds(config->experimentDuration()) > limit)
        return -1;
    return writeSettings(*config);
}

bool Dravo2::isValidScheduleLabel(const QString &label)
{
    // A label is accepted only when sentTextFault finds no fault in it.
    return sentTextFault(label) == TextFault::None;
}

bool Dravo2::isWritableSchedule(const Schedule *schedule)
{
    if (!schedule || !isValidScheduleLabel(schedule->label()))
        return false;
    const bool timesValid =
        schedule->startDateTime().isValid() && schedule->stopDateTime().isValid();
    // Pause and resume times are needed only for a pausable schedule.
    const bool pauseValid = !schedule->pausable() || (schedule->pauseDateTime().isValid() &&
                                                      schedule->resumeDateTime().isValid());
    return timesValid && pauseValid;
}

QByteArray Dravo2::scheduleSetCommand(int slot, const Schedule &schedule)
{
    const QString pause =
        schedule.pausable() ? quotedDateTime(schedule.pauseDateTime()) : QString();
    const QString resume =
        schedule.pausable() ? quotedDateTime(schedule.resumeDateTime()) : QString();
    // Example: slot 2, label "Site", not pausable gives AT+VFSCH=1,2,"Site","start",,,"stop"\r\n,
    // with empty pause and resume fields.
    const QString command = QStringLiteral("AT+VFSCH=1,%1,\"%2\",%3,%4,%5,%6\r\n")
                                .arg(slot)
                                .arg(schedule.label(), quotedDateTime(schedule.startDateTime()),
                                     pause, resume, quotedDateTime(schedule.stopDateTime()));
    // The command is encoded as ISO 8859-1 bytes.
    return latin1()->fromUnicode(command);
}

int Dravo2::readScheduleSlot(int slot, Schedule **schedule)
{
    *schedule = nullptr;
    bool sent = false;
    const QByteArray reply = exchange("AT+VFSCH=0," + QByteArray::number(slot) + "\r\n", &sent);
    // Only a failed send fails the slot. Every reply leaves a result of 0, with the schedule null,
    // read, or unreadable.
    if (!sent)
        return -3;
    // An empty slot is answered with ERROR or with no record.
    if (finalLineCode(reply) == -1 || exactFinalLineCode(reply) == 0)
        return 0;
    // A busy or silent instrument, or a record that cannot be read, leaves
    // the slot's content unknown: it stays in the list as unreadable.
    const QByteArray prefix = "\r\n+" + kScheduleName + ": ";
    auto read = std::make_unique<Schedule>();
    // A record stored for another slot index is treated as unreadable, like one that fails to
    // parse.
    if (isOneInformationLine(reply, prefix) &&
        read->parseScheduleReply(informationText(reply, prefix)) == 0 && read->index() == slot)
        *schedule = read.release();
    else
        *schedule = Schedule::unreadableSlot(slot);
    return 0;
}

int Dravo2::readSchedules()
{
    // The notebook spans every slot read; its fields are handed to keepCutTexts with
    // Reading::Schedules once the list is set.
    const TextLimit::Notebook cut;
    QList<Schedule *> schedules;
    for (int slot = 0; slot < ScheduleSlots; ++slot) {
        Schedule *schedule = nullptr;
        if (readScheduleSlot(slot, &schedule) != 0) {
            // The list in place may be on show; a line that is gone never
            // replaces it.
            qDeleteAll(schedules);
            return -3;
        }
        // Empty slots add nothing, so the list can be shorter than ScheduleSlots.
        if (schedule)
            schedules.append(schedule);
    }
    setScheduleList(schedules);
    keepCutTexts(Reading::Schedules, cut.fields());
    return 0;
}

int Dravo2::writeSchedules()
{
    // The slots that could not be read keep what they hold; the schedules
    // fill the other slots in list order, and the slots left are cleared.
    QList<const Schedule *> schedules;
    QSet<int> keptSlots;
    for (const Schedule *schedule : scheduleList()) {
        // An unreadable slot keeps its index, so its content on the instrument is left as it is.
        if (schedule && schedule->unreadable())
            keptSlots.insert(schedule->index());
        else
            schedules.append(schedule);
    }
    // Schedules beyond the free slots are dropped; with two kept slots, only the first
    // ScheduleSlots - 2 are written.
    schedules = schedules.mid(0, ScheduleSlots - keptSlots.size());
    for (const Schedule *schedule : schedules) {
        // Every schedule is checked before anything is sent, so one bad schedule leaves the
        // instrument untouched.
        if (!isWritableSchedule(schedule))
            return -1;
    }
    // Scheduling is switched off while the slots change; a failure after this returns without
    // switching it back on.
    int status = writeScheduleStatus(false);
    if (status != 0)
        return status;
    int next = 0;
    for (int slot = 0; slot < ScheduleSlots; ++slot) {
        if (keptSlots.contains(slot))
            continue;
        // Kept slots are skipped, each free slot takes the next schedule, and the free slots left
        // are cleared with AT+VFSCH=2. With four slots, slot 1 kept and schedules A and B, this
        // gives A in slot 0, B in slot 2 and slot 3 cleared.
        const QByteArray command = next < schedules.size()
                                       ? scheduleSetCommand(slot, *schedules.at(next++))
                                       : "AT+VFSCH=2," + QByteArray::number(slot) + "\r\n";
        status = exchangeExpectingFinalLine(command);
        if (status != 0)
            return status;
    }
    // Scheduling is switched on once all slots are written, whatever scheduleStatus the config
    // holds.
    return writeScheduleStatus(true);
}
