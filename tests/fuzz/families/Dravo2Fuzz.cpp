/*
 * Gives the single fuzz row of the Dravo2 model. Its parsers read the dosimeter configuration
 * reply and seven header pages into Dravo2Results, and three configuration replies into
 * Dravo2Config. The row also carries the command lines the model may write, its report options and
 * one user-JSON seed. Two helpers wrap a member function pointer into a FuzzParser, so each entry
 * names only its label, its command and the parser.
 */
#include "Dravo2Fuzz.h"

#include "CommandCheck.h"

#include "Dravo2ReportRun.h"
#include "models/dravo2/Dravo2Config.h"
#include "models/dravo2/Dravo2Model.h"
#include "models/dravo2/Dravo2Results.h"

namespace {

using PageParser = int (Dravo2Results::*)(QByteArray);

// Each call parses into fresh results and ignores the parser's return value; the results' JSON is
// what a data file keeps.
FuzzParser pageParser(const QString &name, const QByteArray &command, PageParser parser)
{
    return {name, command, [parser](const QByteArray &text) {
                Dravo2Results results;
                (results.*parser)(text);
                return QJsonValue(results.toJson());
            }};
}

using ConfigParser = int (Dravo2Config::*)(const QByteArray &);

// The configuration is written to JSON only so that its writer runs; null is returned because no
// data file keeps a configuration.
FuzzParser configParser(const QString &name, const QByteArray &command, ConfigParser parser)
{
    return {name, command, [parser](const QByteArray &text) {
                Dravo2Config config;
                (config.*parser)(text);
                config.toJson();
                return QJsonValue();
            }};
}

} // namespace

QList<FuzzModel> dravo2FuzzModels()
{
    FuzzModel model;
    model.productName = dravo2ProductName();
    model.parsers = {
        pageParser("dosimeter configurations", "AT+VFDOSCFG?",
                   &Dravo2Results::parseDosimeterConfig),
        pageParser("header page 1", "AT+VFXPHDR=1,", &Dravo2Results::parseHeader1),
        pageParser("header page 2", "AT+VFXPHDR=2,", &Dravo2Results::parseHeader2),
        pageParser("header page 3", "AT+VFXPHDR=3,", &Dravo2Results::parseHeader3),
        pageParser("header page 4", "AT+VFXPHDR=4,", &Dravo2Results::parseHeader4),
        pageParser("header page 5", "AT+VFXPHDR=5,", &Dravo2Results::parseHeader5),
        pageParser("header page 6", "AT+VFXPHDR=6,", &Dravo2Results::parseHeader6),
        pageParser("header page 7", "AT+VFXPHDR=7,", &Dravo2Results::parseHeader7),
        configParser("run duration", "AT+VFXPDUR?", &Dravo2Config::setExperimentDurationFromReply),
        configParser("schedule switch", "AT+VFSCH=3", &Dravo2Config::setScheduleStatusFromReply),
        configParser("schedule limit", "AT+VFSCH=4", &Dravo2Config::setScheduleMaxTimeFromReply),
    };
    // label fills %1 and dateTime fills %2 in the last shape, so a schedule line holds a text,
    // then five date-time fields, of which the third and fourth may be empty.
    const QString dateTime = CommandCheck::dateTimeField();
    const QString label = CommandCheck::textField();
    // The first shape matches 0 to 100 with no leading zero (7, 42, 100, but not 07 or 101), the
    // second 50 to 100, and the third 3 to 6.
    model.commandShapes = QStringList{
        QStringLiteral("AT\\+VFTRHLVL=(\\d|[1-9]\\d|100)"),
        QStringLiteral("AT\\+VFCRTLVL=([5-9]\\d|100)"),
        QStringLiteral("AT\\+VFXCHRAT=[3-6]"),
        QStringLiteral("AT\\+VFFQWGHT=\"(A|C|Z)\""),
        QStringLiteral("AT\\+VFTMWGHT=\"(Fast|Slow|Impulse)\""),
        QStringLiteral("AT\\+VFOCTAVE=\"(1/1|1/3)\""),
        QStringLiteral("AT\\+VFXPDUR=\\d+"),
        QStringLiteral("AT\\+VFSCH=[34]"),
        QStringLiteral("AT\\+VFSCH=3,[01]"),
        QStringLiteral("AT\\+VFSCH=[02],\\d"),
        QStringLiteral("AT\\+VFSCH=1,\\d,%1,%2,(%2)?,(%2)?,%2").arg(label, dateTime),
    };
    model.reportOptions = [] { return Dravo2ReportRun::everySection(QString()); };
    // The seed is one text that refreshGeneralData may receive, holding a hearing protector's
    // fields as strings and numbers.
    model.userJson = {
        {"refreshGeneralData",
         R"({"datatype": "hearingprotect", "hearProtectMfc": "Maker", "hearProtectModel": "Model",
             "hearProtectCANumber": "12345", "hearingProtectorType": "plug", "stdApplied": "long",
             "stdNumber": 1, "NPS": 21.5, "NPSp": 18.0, "nps125": 78.1, "npsp125": 70.2,
             "att125": 20.3, "desv125": 3.1, "nps8000": 71.0, "npsp8000": 60.4, "att8000": 33.0,
             "desv8000": 4.2})"},
    };
    return {model};
}
