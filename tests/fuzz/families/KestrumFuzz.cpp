/*
 * Gives the fuzz rows of two models that share the unit and interval configuration parsers and the
 * command shapes. Each model adds header page parsers that read into its own results type. KESTRUM
 * 4 also adds a parser that compares its sample's own reading of JSON text with Qt's reader and
 * aborts when they differ. Report options come from KestrumReportRun, given the model's product
 * name and an empty string.
 */
#include "KestrumFuzz.h"

#include "KestrumReportRun.h"

#include "models/kestrum/Kestrum2Config.h"
#include "models/kestrum/Kestrum2Results.h"
#include "models/kestrum/Kestrum4Config.h"
#include "models/kestrum/Kestrum4Log.h"
#include "models/kestrum/Kestrum4Results.h"
#include "models/kestrum/KestrumModel.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cstdio>
#include <cstdlib>

namespace {

template <typename MonitorResults>
FuzzParser pageParser(const QString &name, int page, int (MonitorResults::*parser)(QByteArray))
{
    // The command is the page number followed by a comma, e.g. page 2 gives "AT+VFXPHDR=2,"; the
    // parse's return value is ignored.
    return {name, "AT+VFXPHDR=" + QByteArray::number(page) + ',', [parser](const QByteArray &text) {
                MonitorResults results;
                (results.*parser)(text);
                return QJsonValue(results.toJson());
            }};
}

// Both parsers return null JSON: the configuration is written to JSON only to run its writer,
// because no data file keeps it.
template <typename MonitorConfig>
QList<FuzzParser> configParsers(const QString &productName)
{
    return {
        {productName + QStringLiteral(" unit"), "AT+VFUNIT?",
         [](const QByteArray &text) {
             MonitorConfig config;
             config.setUnityFromReply(text);
             config.toJson();
             return QJsonValue();
         }},
        {productName + QStringLiteral(" interval"), "AT+VFINTVL?",
         [](const QByteArray &text) {
             MonitorConfig config;
             config.setSampleTimeFromReply(text);
             // intervalSeconds is called and its value dropped, so that its conversion runs on
             // every reply.
             config.intervalSeconds();
             config.toJson();
             return QJsonValue();
         }},
    };
}

// A sample of a data file read straight from its text: whatever text it
// reads, Qt reads as JSON too, and fromJson makes the same sample of it.
FuzzParser sampleTextParser()
{
    const QJsonObject board{
        {"dryTemperature", "30.4"}, {"wetTemperature", "---"}, {"globeTemperature", "33.0"},
        {"WBGTi", "27.2"},          {"WBGTo", "27.9"},         {"airVelocity", "0.4"},
        {"waterLevel", 1},          {"tiltStatus", 0}};
    // The seed sample holds two identical boards; its "---" value and the mix of strings and
    // numbers give the text reader both kinds.
    const QJsonDocument sample(QJsonObject{{"date", "21/06/15,08:31:00-12"},
                                           {"enviromentalFactorsList", QJsonArray{board, board}}});
    FuzzParser parser{
        QStringLiteral("KESTRUM 4 sample's text in a file"), "AT+VFRDXP",
        [](const QByteArray &text) {
            // A text that readJsonText refuses ends the parse; only an accepted text is compared
            // with Qt's reading.
            Kestrum4Log direct;
            // Read from a file, not from an instrument.
            if (!direct.readJsonText(text.constData(), text.constData() + text.size() - 1))
                return QJsonValue();
            QJsonParseError error;
            // Wrapping the text in brackets makes Qt read it as an array, so a second value after
            // the first shows as a size above 1, and a non-object shows as an element that is not
            // an object.
            const QJsonArray parsed = QJsonDocument::fromJson('[' + text + ']', &error).array();
            Kestrum4Log fromQt;
            fromQt.fromJson(parsed.at(0).toObject());
            // The text must parse without error into exactly one object, and both samples must
            // give the same JSON and the same register date.
            if (error.error != QJsonParseError::NoError || parsed.size() != 1 ||
                !parsed.at(0).isObject() || fromQt.toJson() != direct.toJson() ||
                fromQt.registerDate() != direct.registerDate()) {
                std::fprintf(stderr, "a sample read from its text is not Qt's\n");
                std::abort();
            }
            return QJsonValue();
        }};
    // The same sample is written indented and compact, so the seeds feed the reader text both with
    // and without whitespace.
    parser.seeds = {sample.toJson(QJsonDocument::Indented), sample.toJson(QJsonDocument::Compact)};
    return parser;
}

// The unit from its fixed set and the interval in seconds.
const QStringList kCommandShapes{
    QStringLiteral("AT\\+VFUNIT=\"(C|F)\""),
    QStringLiteral("AT\\+VFINTVL=\\d+"),
};

} // namespace

QList<FuzzModel> kestrumFuzzModels()
{
    FuzzModel kestrum2;
    kestrum2.productName = kestrum2ProductName();
    kestrum2.parsers = configParsers<Kestrum2Config>(kestrum2.productName);
    kestrum2.parsers += {
        pageParser(QStringLiteral("KESTRUM 2 header page 1"), 1, &Kestrum2Results::parseHeader1),
        pageParser(QStringLiteral("KESTRUM 2 header page 2"), 2, &Kestrum2Results::parseHeader2),
        pageParser(QStringLiteral("KESTRUM 2 header page 3"), 3, &Kestrum2Results::parseHeader3),
    };
    // Both models share kCommandShapes: a unit of C or F, and an interval of any run of digits.
    kestrum2.commandShapes = kCommandShapes;
    kestrum2.reportOptions = [] {
        return KestrumReportRun::everySection(kestrum2ProductName(), QString());
    };

    FuzzModel kestrum4;
    kestrum4.productName = kestrum4ProductName();
    kestrum4.parsers = configParsers<Kestrum4Config>(kestrum4.productName);
    kestrum4.parsers += {
        pageParser(QStringLiteral("KESTRUM 4 header page 1"), 1,
                   &Kestrum4Results::parseHeaderPage1),
        pageParser(QStringLiteral("KESTRUM 4 header page 2"), 2,
                   &Kestrum4Results::parseHeaderPage2),
        pageParser(QStringLiteral("KESTRUM 4 header page 3"), 3,
                   &Kestrum4Results::parseHeaderPage3),
        pageParser(QStringLiteral("KESTRUM 4 header page 4"), 4,
                   &Kestrum4Results::parseHeaderPage4),
        sampleTextParser(),
    };
    kestrum4.commandShapes = kCommandShapes;
    // Each row's lambda calls its own model's product-name function, so the two rows' report
    // options differ only in that name.
    kestrum4.reportOptions = [] {
        return KestrumReportRun::everySection(kestrum4ProductName(), QString());
    };
    return {kestrum2, kestrum4};
}
