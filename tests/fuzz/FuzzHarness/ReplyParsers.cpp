#include "ReplyParsers.h"

#include "CalibrationCertificate.h"
#include "DeviceDateTime.h"
#include "Experiment.h"
#include "HeaderPageForm.h"
#include "InstrumentFields.h"
#include "Interface.h"
#include "Log.h"
#include "ModelRegistry.h"
#include "Results.h"
#include "Schedule.h"
#include "TextEncoding.h"

#include <QJsonArray>
#include <QRegularExpression>

#include <memory>

namespace {

QList<FuzzParser> commonParsers()
{
    return {
        {QStringLiteral("device date-time"), "AT+VFCTF?",
         [](const QByteArray &text) {
             // Written as a device date-time: two digits between separators,
             // and a zone of a sign and two digits or none. Only such a text
             // reads, and it is written back as it was read, a zone of none
             // or "-00" as "+00".
             static const QRegularExpression written(
                 QStringLiteral("\\A\\d\\d/\\d\\d/\\d\\d,\\d\\d:\\d\\d:\\d\\d(?:[+-]\\d\\d)?\\z"));
             const QString latin1 = QString::fromLatin1(text.constData(), text.size());
             const bool isWritten = written.match(latin1).hasMatch();
             if (isDeviceDateTimeText(latin1) != isWritten)
                 qFatal("a date-time's form judged otherwise");
             const QDateTime read = parseDeviceDateTime(latin1);
             const QString back = formatDeviceDateTime(read);
             if (read.isValid() && (!isWritten || back.left(17) != latin1.left(17) ||
                                    (latin1.size() == 20 &&
                                     !latin1.endsWith(QLatin1String("-00")) && back != latin1)))
                 qFatal("a date-time read otherwise than written");
             // Its date and time as a reply splits them: what the link
             // garbled is neither a date-time nor none.
             const int comma = latin1.indexOf(QLatin1Char(','));
             if (comma >= 0) {
                 static const QRegularExpression absent(QStringLiteral("\\A[- ]*\\z"));
                 const QString date = latin1.left(comma);
                 const QString time = latin1.mid(comma + 1);
                 if (isReplyDateTime(date, time) !=
                     (isWritten || absent.match(date).hasMatch() || absent.match(time).hasMatch()))
                     qFatal("a reply's date-time judged otherwise");
             }
             return QJsonValue(back);
         }},
        {QStringLiteral("calibration certificate"), "AT+VFCTF?",
         [](const QByteArray &text) {
             // As the device reads it: written in ISO 8859-1, read so.
             CalibrationCertificate certificate;
             certificate.fromReply(decodeInstrumentText(text, TextEncoding::Latin1));
             return QJsonValue(certificate.toJson());
         }},
        {QStringLiteral("common header page 8"), "AT+VFXPHDR=8,",
         [](const QByteArray &text) {
             Results results;
             QByteArray reply = text;
             results.parseCommonHeader(reply);
             QJsonObject json;
             results.writeCommonJson(json);
             return QJsonValue(json);
         }},
        {QStringLiteral("header page forms"), "AT+VFXPHDR=8,",
         [](const QByteArray &text) {
             // Page 8's form, and forms of every kind the models describe
             // their pages with: counted lists, lists of lines per entry that
             // pass over other lines, a check of a line's fields together.
             using F = HeaderPageForm;
             static const HeaderPageForm forms[] = {
                 Results::commonPageForm(),
                 HeaderPageForm(6, {F::Page, F::Text, F::Whole, F::Value, F::Value, F::Value})
                     .listOfLines(2)
                     .passingOverOtherLines(),
                 HeaderPageForm(7, {F::Page, F::Text, F::Whole, F::Value, F::Whole, F::Value})
                     .listOfLines(2, 3),
                 HeaderPageForm(2, {F::Page, F::Text, F::Value, F::Date, F::Time})
                     .listOfLines()
                     .leastLines(3),
                 HeaderPageForm(0, {F::Whole, F::Text, F::Value})
                     .prefix("+VFDOSCFG: ")
                     .listOfLines(),
                 HeaderPageForm(5, {F::Page, F::Text, F::Date, F::Time, F::Value})
                     .leastFields(3)
                     .mostFields(6)
                     .lineCheck([](const QList<QByteArray> &fields) {
                         return fields.size() < 5 || F::fits(F::Value, fields.at(4));
                     }),
             };
             QJsonArray lines;
             for (const HeaderPageForm &form : forms)
                 lines.append(form.lines(text));
             return QJsonValue(lines);
         }},
        {QStringLiteral("reply line fields"), "AT+VFXPHDR=1,",
         [](const QByteArray &text) {
             // A line is readable when it is fields parted by commas, each
             // either without a quote or a quoted text: a quote, then bytes
             // whose quotes stand next to no comma, then a quote that a
             // comma or the line's end follows. Its fields then hold every
             // byte of it but the quotes of its quoted texts, and the
             // commas that parted them, a date-time's among them.
             static const QString quoted =
                 QStringLiteral("\"(?:[^\"]|(?<!,)\"(?!,|\\z))*\"(?=,|\\z)");
             static const QString field = QStringLiteral("(?:%1|[^\",]*)").arg(quoted);
             static const QRegularExpression line(QStringLiteral("\\A%1(?:,%1)*\\z").arg(field));
             static const QRegularExpression value(
                 QStringLiteral("\\A(?:%1|[^\"]*)\\z").arg(quoted));
             // Every byte, a NUL among them.
             const QString latin1 = QString::fromLatin1(text.constData(), text.size());
             const bool readable = line.match(latin1).hasMatch();
             int count = 0;
             for (const QVector<int> &dateTimes : {QVector<int>{}, QVector<int>{0, 3, 5}}) {
                 const std::optional<InstrumentFields::Fields> fields =
                     InstrumentFields::read(text, dateTimes);
                 const std::optional<InstrumentFields::Fields> kept =
                     InstrumentFields::read(text, dateTimes, InstrumentFields::Quotes::Kept);
                 if (fields.has_value() != readable || kept.has_value() != readable)
                     qFatal("a line read whatever its quotes");
                 if (!readable)
                     continue;
                 if (kept->join(',') != text || fields->size() != kept->size())
                     qFatal("a line's fields lost or gained bytes");
                 for (int i = 0; dateTimes.isEmpty() && i < kept->size(); ++i) {
                     const QByteArray &each = kept->at(i);
                     if (fields->at(i) !=
                         (each.startsWith('"') ? each.mid(1, each.size() - 2) : each))
                         qFatal("a field lost or gained bytes but its quotes");
                 }
                 count += fields->size();
             }
             if (InstrumentFields::value(text).has_value() != value.match(latin1).hasMatch())
                 qFatal("a value read whatever its quotes");
             // A text that reads back whole is one field between its quotes.
             if (InstrumentFields::readsBackWhole(text) &&
                 InstrumentFields::read("1,\"" + text + "\",\"x\"") !=
                     InstrumentFields::Fields{"1", text, "x"})
                 qFatal("a text sent in quotes read back otherwise");
             return QJsonValue(count);
         }},
        {QStringLiteral("schedule record"), "AT+VFSCH=0,",
         [](const QByteArray &text) {
             Schedule schedule;
             schedule.parseScheduleReply(text);
             schedule.measuredSeconds();
             return QJsonValue(schedule.toJson());
         }},
        {QStringLiteral("replies of earlier commands"), "AT+VFXPLST",
         [](const QByteArray &text) {
             // What the link keeps answers its own command, and keeping it
             // again drops nothing more.
             for (const QByteArray &prefix : {QByteArray("+VFXPLST: "), QByteArray("+CGMI: ")}) {
                 for (const auto answer :
                      {Interface::Answer::Any, Interface::Answer::Information}) {
                     const QByteArray kept = Interface::withoutEarlierReplies(text, prefix, answer);
                     if (kept.size() > text.size() ||
                         Interface::withoutEarlierReplies(kept, prefix, answer) != kept)
                         qFatal("replies of earlier commands dropped twice over");
                 }
             }
             return QJsonValue();
         }},
        {QStringLiteral("duration text"), "AT+VFXPDUR?",
         [](const QByteArray &text) {
             return QJsonValue(Results::durationToString(QString::fromLatin1(text)));
         }},
    };
}

// The run-list entry and record parsers of every registered model.
QList<FuzzParser> registryParsers()
{
    QList<FuzzParser> parsers;
    for (const ModelEntry &entry : ModelRegistry::instance().entries()) {
        if (entry.makeExperiment) {
            const auto make = entry.makeExperiment;
            parsers.append({entry.productName + QStringLiteral(" run-list entry"), "AT+VFXPLST",
                            [make](const QByteArray &text) {
                                std::unique_ptr<Experiment> run(make());
                                if (run && run->parseListEntry(text) == 0)
                                    return QJsonValue(run->toJson());
                                return QJsonValue();
                            }});
        }
        if (entry.makeLog) {
            const auto make = entry.makeLog;
            parsers.append({entry.productName + QStringLiteral(" record"),
                            "AT+VFRDXP=", [make](const QByteArray &text) {
                                std::unique_ptr<Log> log(make());
                                if (!log || log->parseRecord(text) != 0)
                                    return QJsonValue();
                                // A record taken is a line the instrument
                                // sent whole: its quotes read.
                                QByteArray line = text;
                                line.replace("+VFRDXP: ", "").replace("\n", "");
                                if (line.contains('\0'))
                                    line.truncate(line.indexOf('\0'));
                                if (!InstrumentFields::read(line))
                                    qFatal("a record read whatever its quotes");
                                return QJsonValue(log->toJson());
                            }});
        }
    }
    return parsers;
}

} // namespace

const QList<FuzzParser> &ReplyParsers::all()
{
    static const QList<FuzzParser> parsers = [] {
        QList<FuzzParser> list = commonParsers() + registryParsers();
        for (const FuzzModel &model : fuzzModels())
            list += model.parsers;
        return list;
    }();
    return parsers;
}
