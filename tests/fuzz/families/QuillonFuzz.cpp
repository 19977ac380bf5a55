/*
 * Builds the fuzz model for the QUILLON product. It pairs header sections 1 to 5 and 7 with the
 * byte prefix AT+VFXPHDR=<section>, and a parser for each section. It also sets one command
 * pattern for the sample interval, a factory for report options covering every section, and three
 * named user JSON texts.
 */
#include "QuillonFuzz.h"

#include "QuillonReportRun.h"
#include "models/quillon/QuillonModel.h"
#include "models/quillon/QuillonResults.h"

namespace {

// Each call to the returned lambda parses into a fresh QuillonResults, so no state carries from
// one input to the next. The parser's int result is dropped and only toJson() is returned. For
// example, section 3 gives the name "QUILLON header section 3" and the prefix "AT+VFXPHDR=3,".
FuzzParser sectionParser(int section, int (QuillonResults::*parser)(QByteArray))
{
    return {QStringLiteral("QUILLON header section %1").arg(section),
            "AT+VFXPHDR=" + QByteArray::number(section) + ',', [parser](const QByteArray &text) {
                QuillonResults results;
                (results.*parser)(text);
                return QJsonValue(results.toJson());
            }};
}

} // namespace

QList<FuzzModel> quillonFuzzModels()
{
    FuzzModel model;
    model.productName = quillonProductName();
    model.parsers = {
        sectionParser(1, &QuillonResults::parseHeaderSection1),
        sectionParser(2, &QuillonResults::parseHeaderSection2),
        sectionParser(3, &QuillonResults::parseHeaderSection3),
        sectionParser(4, &QuillonResults::parseHeaderSection4),
        sectionParser(5, &QuillonResults::parseHeaderSection5),
        sectionParser(7, &QuillonResults::parseHeaderSection7),
    };
    // The sample interval, in seconds.
    model.commandShapes = QStringList{QStringLiteral("AT\\+VFINTVL=\\d+")};
    // The report with both chart pages, the sample table and the CSV beside it.
    model.reportOptions = [] { return QuillonReportRun::everySection(QString()); };
    // The two refreshGeneralData texts differ only in arep, so both its true and false values are
    // present.
    model.userJson = {
        {"refreshGeneralData", R"({"datatype": "updateAvORArep", "arep": true})"},
        {"refreshGeneralData", R"({"datatype": "updateAvORArep", "arep": false})"},
        {"refreshPartialResults",
         R"([{"event": 1, "exposureTime": "04:00"}, {"event": 2, "exposureTime": "01:30"}])"},
    };
    return {model};
}
