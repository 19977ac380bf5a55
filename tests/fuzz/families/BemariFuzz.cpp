/*
 * Gives the fuzz rows of two models that share one builder. Each row's parsers read header pages 1
 * to 5 into that model's results type. Its command shapes allow only the listed quoted values of
 * three settings. Its report options switch on a shared set of keys plus the model's own switches.
 * The two rows differ only in the results type and in those extra switches.
 */
#include "BemariFuzz.h"

#include "models/bemari/BemariModel.h"
#include "models/bemari/BemariPlusResults.h"
#include "models/bemari/BemariResults.h"

#include <memory>

namespace {

// The five header pages of a model, each read into new results.
template <typename LevelResults>
QList<FuzzParser> pageParsers(const QString &productName)
{
    QList<FuzzParser> parsers;
    // Each page gets its own command and name, so page 3 gives "AT+VFXPHDR=3," and "<product>
    // header page 3".
    for (int page = 1; page <= 5; ++page) {
        parsers.append({productName + QStringLiteral(" header page %1").arg(page),
                        "AT+VFXPHDR=" + QByteArray::number(page) + ',',
                        [page](const QByteArray &text) {
                            // New results for each call, so nothing read from one text carries
                            // into the next; parsePage's return value is ignored.
                            auto results = std::make_unique<LevelResults>();
                            results->parsePage(page, text);
                            return QJsonValue(results->toJson());
                        }});
    }
    return parsers;
}

template <typename LevelResults>
FuzzModel soundLevelMeter(const QString &productName, const QStringList &modelSwitches)
{
    FuzzModel model;
    model.productName = productName;
    model.parsers = pageParsers<LevelResults>(productName);
    // Each shape must match a whole command line, and the quoted value must be one of the
    // alternatives listed.
    model.commandShapes = QStringList{
        QStringLiteral("AT\\+VFFQWGHT=\"(A|C|Z)\""),
        QStringLiteral("AT\\+VFTMWGHT=\"(Fast|Slow|Impulse)\""),
        QStringLiteral("AT\\+VFOCTAVE=\"(1/1|1/3)\""),
    };
    model.reportOptions = [modelSwitches] {
        QJsonObject options;
        // The keys shared by both models are set first and the model's switches after; a key in
        // both lists stays true.
        for (const char *key :
             {"ckbTable", "cmpnyInfoEnable", "siteInfoEnable", "emplInfoEnable",
              "ownCompanyInfoEnable", "collectorInfoEnable", "repInfoEnable", "repIdInfoEnable",
              "obsEnable", "ckbChartLvl", "ckbLeqZ", "ckbLeqA", "ckbLeqC", "ckbCalField",
              "ckbPreChk", "ckbPosChk", "ckbCalLab", "ckbCalAudLab"})
            options.insert(QLatin1String(key), true);
        for (const QString &key : modelSwitches)
            options.insert(key, true);
        return options;
    };
    return model;
}

} // namespace

QList<FuzzModel> bemariFuzzModels()
{
    return {soundLevelMeter<BemariResults>(bemariProductName(), {QStringLiteral("ckbChartLeq")}),
            soundLevelMeter<BemariPlusResults>(
                bemariPlusProductName(),
                {QStringLiteral("ckbResZ"), QStringLiteral("ckbResA"), QStringLiteral("ckbResC"),
                 QStringLiteral("ckbMaxMinZ"), QStringLiteral("ckbMaxMinA"),
                 QStringLiteral("ckbMaxMinC"), QStringLiteral("ckbStatistics")})};
}
