/*
 * Builds one fuzz model each for the Tolvar and Tolvar4 products from the same pump template. Each
 * model has one parser under the prefix AT+VFXPHDR=1, and a factory for TolvarReportRun options
 * over every section. Neither model sets command patterns or user JSON.
 */
#include "TolvarFuzz.h"

#include "TolvarReportRun.h"
#include "models/tolvar/Tolvar4Results.h"
#include "models/tolvar/TolvarModel.h"
#include "models/tolvar/TolvarResults.h"

#include <memory>

namespace {

// The pumps write only the common commands; their run header is their one
// page of their own.
template <typename PumpResults>
FuzzModel pumpModel(const QString &productName)
{
    FuzzModel model;
    model.productName = productName;
    model.parsers = {
        {productName + QStringLiteral(" run header"), "AT+VFXPHDR=1,",
         [](const QByteArray &text) {
             // A new results object per input, freed when the lambda returns, so parses do not
             // share state.
             auto results = std::make_unique<PumpResults>();
             results->parseHeader(text);
             return QJsonValue(results->toJson());
         }},
    };
    model.reportOptions = [] { return TolvarReportRun::everySection(QString()); };
    return model;
}

} // namespace

QList<FuzzModel> tolvarFuzzModels()
{
    // Both models differ only in their product name and in the results type the template parses
    // into.
    return {pumpModel<TolvarResults>(tolvarProductName()),
            pumpModel<Tolvar4Results>(tolvar4ProductName())};
}
