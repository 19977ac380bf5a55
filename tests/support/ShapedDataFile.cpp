/*
 * Builds the text or the file of a ShapedDataFile from a model run. The run goes through
 * SavedChain, and any sample or document member "x" is added on top. A plain shape is written part
 * by part, as the application saves it. Any other shape is first made whole as JSON text, then
 * compacted and padded, and stored as one base64 line.
 */
#include "ShapedDataFile.h"

#include "CompactJson.h"
#include "DataFileEnvelope.h"
#include "Experiment.h"
#include "LongestRun.h"
#include "SavedChain.h"
#include "WholeFile.h"

#include <QJsonObject>

#include <memory>

namespace {

const QString kMember = QStringLiteral("x");

// The chain of the file's runs as the application saves it, with its
// shape's members added.
std::unique_ptr<SavedChain> shapedChain(const ShapedDataFile &shape, Experiment &run)
{
    auto chain = std::make_unique<SavedChain>(run, shape.model, shape.runs);
    if (!shape.documentMember.isUndefined()) {
        QJsonObject root = chain->document.object();
        root.insert(kMember, shape.documentMember);
        chain->document = QJsonDocument(root);
    }
    if (!shape.sampleMember.isUndefined()) {
        for (JsonText::Elements &samples : chain->samples) {
            // Wraps the previous sample maker, so "x" is added to each sample as it is made and
            // the document itself still holds no samples.
            samples.at = [at = samples.at, member = shape.sampleMember](int sample) {
                QJsonObject object = at(sample).toObject();
                object.insert(kMember, member);
                return QJsonValue(object);
            };
        }
    }
    return chain;
}

} // namespace

bool ShapedDataFile::saved() const
{
    // Any one shaping (a member, blanks or compact text) makes the file unlike a saved one.
    return sampleMember.isUndefined() && documentMember.isUndefined() && blankTail == 0 && !compact;
}

QByteArray ShapedDataFile::jsonText() const
{
    std::unique_ptr<Experiment> run(makeModelRun(model, samples));
    if (!run)
        return QByteArray();
    QByteArray text = shapedChain(*this, *run)->jsonText();
    if (compact)
        text = compactJson(text);
    // A blankTail of 0 appends nothing.
    text.append(blankTail, ' ');
    return text;
}

bool ShapedDataFile::write(const QString &path) const
{
    if (!saved()) {
        const QByteArray json = jsonText();
        if (json.isEmpty())
            return false;
        // A shaped file is written whole as a single base64 line ended as the data file envelope
        // ends it.
        const QByteArray line = json.toBase64();
        return WholeFile::write(path, line + DataFileEnvelope::lineEnd(line));
    }
    std::unique_ptr<Experiment> run(makeModelRun(model, samples));
    if (!run)
        return false;
    std::unique_ptr<SavedChain> chain = shapedChain(*this, *run);
    // The samples are moved into the writer, so the chain's generators are spent after this call.
    return WholeFile::write(path, [&](const WholeFile::PartWriter &write) {
        DataFileEnvelope::writeParts(chain->document, Experiment::samplesKey(),
                                     std::move(chain->samples), write);
    });
}
