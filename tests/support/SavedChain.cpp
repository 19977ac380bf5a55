/*
 * Turns one run into the chain of runs the application saves and into that chain's indented JSON
 * text. The constructor numbers the copies, keeps the document without samples, and keeps a
 * per-run generator for the samples. jsonText then makes each sample as the text is written.
 */
#include "SavedChain.h"

#include "DataFileEnvelope.h"
#include "Device.h"
#include "Experiment.h"
#include "Log.h"

#include <QJsonArray>

SavedChain::SavedChain(Experiment &run, const QString &productName, int count)
{
    const QList<Log *> logs = run.logs();
    QList<QJsonObject> runs;
    for (int i = 0; i < count; ++i) {
        // A single copy keeps the run's own index; with three copies the runs become 1, 2 and 3.
        if (count > 1)
            run.setIndex(i + 1);
        const QJsonObject summary = run.summaryJson();
        // A run with logs whose summary has no samples array goes in whole, with an empty entry so
        // each entry stays paired with its run.
        if (!logs.isEmpty() && !summary.value(Experiment::samplesKey()).isArray()) {
            runs.append(run.toJson());
            samples.push_back({});
            continue;
        }
        runs.append(summary);
        // The lambda holds the Log pointers, not copies of the logs, and turns one log into JSON
        // only when its sample is asked for.
        samples.push_back(
            {logs.size(), [logs](int sample) { return QJsonValue(logs.at(sample)->toJson()); }});
    }
    Device device;
    device.setProductName(productName);
    document = DataFileEnvelope::document(QStringLiteral("test"), device.toJson(), runs);
}

QByteArray SavedChain::jsonText() const
{
    QByteArray text;
    JsonText::indentedParts(document.object(),
                            {QStringLiteral("Body"), Experiment::samplesKey(), samples},
                            [&text](QByteArray part) { text += part; });
    return text;
}
